/*
 * Runs a banner's entrance and exit, each by its own mode: instant, fade or scale, with a flight
 * to a target as an extra exit. Init leaves the banner inactive; after that isShow makes a
 * repeated show or hide do nothing. Showing activates the object before animating it, while an
 * animated hide deactivates it only when its tween completes.
 */
#include "framework/overlays/OneJustElem.h"

#include <stdexcept>

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Canvas.h"
#include "framework/overlays/IUIJustManager.h"

namespace zonehold {

namespace {
std::string ModeName(TypeOneJustElem_show mode) { return std::to_string(static_cast<int>(mode)); }
}  // namespace

void OneJustElem::Inject(engine::Container& c) {
  uiJustManager = &c.Resolve<IUIJustManager>();
  tweens = &c.Resolve<engine::TweenManager>();
}

engine::TweenManager& OneJustElem::Tweens() const { return *tweens; }

// Looked up on each call; only the fade modes need the group, so other banners may lack one.
engine::UiGroup& OneJustElem::Group() const {
  auto* g = object().GetComponent<engine::UiGroup>();
  if (!g) throw std::logic_error(Path() + ": a fading banner needs a UI group");
  return *g;
}

void OneJustElem::Init() {
  UIElemExtension::Init();
  object().SetActive(false);
  isShow = false;
}

void OneJustElem::DoShow() {
  if (isShow) return;
  isShow = true;
  engine::Transform& t = transform();
  switch (typeOneJustElem_show) {
    case TypeOneJustElem_show::fade: {
      engine::UiGroup& g = Group();
      object().SetActive(true);
      g.SetAlpha(0);
      Tweens().To(*this, [&g] { return g.Alpha(); }, [&g](float a) { g.SetAlpha(a); }, 1.0f, duringShow).SetTarget(&g);
      break;
    }
    case TypeOneJustElem_show::scale:
      object().SetActive(true);
      t.SetLocalScale({0, 0, 0});
      Tweens().Scale(t, 1.0f, duringShow).SetEase(EaseShow);
      break;
    case TypeOneJustElem_show::not_:
      object().SetActive(true);
      break;
    // FromToUI lands here too, since it is an exit only.
    default:
      throw std::out_of_range(Path() + ": banner show mode " + ModeName(typeOneJustElem_show) + " is not one of ours");
  }
  // The delay starts together with the entrance: with duringShow 0.5 and timeShow 2, the banner
  // stands fully shown for about 1.5 s. The callback holds a tracked reference and the kind, so a
  // manager that is gone by then is skipped.
  if (isAutoHide) {
    const TypeUIJust kind = _typeUIJust;
    TrackedRef<IUIJustManager> manager = uiJustManager;
    Tweens().DelayedCall(*this, timeShow, [manager, kind] {
      if (IUIJustManager* m = manager.Get()) m->HideUIJust(kind);
    });
  }
}

void OneJustElem::DoHide() {
  if (!isShow) return;
  engine::Transform& t = transform();
  Tweens().Kill(&t);
  switch (typeOneJustElem_hide) {
    case TypeOneJustElem_show::not_:
      object().SetActive(false);
      break;
    case TypeOneJustElem_show::scale:
      Tweens().Scale(t, 0.0f, duringHide).OnComplete([this, &t] {
        // Full scale is restored for the next show, because only the scale entrance sets it.
        t.SetLocalScale({1, 1, 1});
        object().SetActive(false);
      });
      break;
    case TypeOneJustElem_show::fade: {
      engine::UiGroup& g = Group();
      Tweens()
          .To(*this, [&g] { return g.Alpha(); }, [&g](float a) { g.SetAlpha(a); }, 0.0f, duringHide)
          .SetTarget(&g)
          .OnComplete([this] { object().SetActive(false); });
      break;
    }
    case TypeOneJustElem_show::FromToUI: {
      if (!ToTFM) throw std::logic_error(Path() + ": a flying banner has no target to fly to");
      // The start position is kept because the flight moves the banner itself; it is put back on
      // arrival.
      const engine::Vec3 from = t.Position();
      Tweens().Move(t, ToTFM->Position(), duringHide).OnComplete([&t, from] { t.SetPosition(from); });
      Tweens().Scale(t, 0.1f, duringHide).SetEase(engine::Ease::InQuad).OnComplete([this, &t] {
        t.SetLocalScale({1, 1, 1});
        object().SetActive(false);
      });
      break;
    }
    default:
      throw std::out_of_range(Path() + ": banner hide mode " + ModeName(typeOneJustElem_hide) + " is not one of ours");
  }
  // Cleared as the exit begins, so the object can still be active and animating while isShow is
  // false.
  isShow = false;
}

}  // namespace zonehold
