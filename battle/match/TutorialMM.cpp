/*
 * Runs the build tutorial as one coroutine that Init starts: three guided builds in turn, a camera
 * step, a save and the request for the arena. Each guided build opens a gate through the public
 * TUTORIAL_ fields and then sleeps in Store_to_Mir until the drag action closes it again, so those
 * fields are the only link between the two. The tutorial's scene state is pushed before the first
 * step and popped just before the arena is asked for.
 */
#include "battle/match/TutorialMM.h"

#include <cmath>

#include "battle/hud/ScreenPoints.h"
#include "battle/match/Hod_Arena.h"
#include "battle/match/IBattleCamera.h"
#include "battle/match/StoreMM.h"
#include "battle/match/TutorialLand.h"
#include "battle/rules/GameSettingMM.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tasks/TaskManager.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/UiRect.h"
#include "framework/flow/HodManager.h"
#include "framework/flow/ISceneStateManager.h"
#include "framework/flow/SceneState.h"
#include "framework/overlays/IHandManager.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/SaveOrWarn.h"

namespace zonehold {

using K = DataMainPeremen;

// Solves for the distance along the ray at which it reaches the plane. From (0, 0, -10) along (0,
// 0, 1), denom is -1 and enter is 10, so hit is the origin. On false, hit is left as it was.
bool TutorialMM::PlaneZ0::Raycast(engine::Vec3 origin, engine::Vec3 direction, engine::Vec3& hit) const {
  const engine::Vec3 normal{0, 0, -1};
  float denom = engine::Vec3::Dot(normal, direction);
  // A ray almost parallel to the plane would divide by nearly zero.
  if (std::fabs(denom) < 1e-6f) return false;
  float enter = -engine::Vec3::Dot(normal, origin) / denom;
  // Written as a negation so that a NaN distance is refused along with a plane behind the ray's
  // start.
  if (!(enter > 0)) return false;
  hit = origin + direction * enter;
  return true;
}

void TutorialMM::Inject(engine::Container& container) {
  dataMainManager = &container.Resolve<IDataMainManager>();
  sceneStateManager = &container.Resolve<ISceneStateManager>();
  handManager = &container.Resolve<IHandManager>();  // the hints are the tutorial: it cannot run without hands
  storeMM = &container.Resolve<StoreMM>();
  cameraMM = &CameraMMLink::Resolve(container, cameraLink_);
  gameSettingMM = &container.Resolve<GameSettingMM>();
  tasks = &container.Resolve<engine::TaskManager>();
  tweens = &container.Resolve<engine::TweenManager>();
}

void TutorialMM::Init() {
  runtime().SetTimeScale(1);
  cametaMain = ScreenPoints::MainCamera(object());
  myPlaneZ0 = PlaneZ0{};
  cts.Renew();
  tasks->Forget(*this, ProcessTutorial(cts.Token()));
}

TutorialLand* TutorialMM::Get_TutorialLand() {
  // Without the isTutorialLand flag the scene is searched on each call; with it the stored handle
  // is used as it stands, even when it is empty.
  if (!isTutorialLand) tutorialLand = object().scene().FindFirst<TutorialLand>();
  return tutorialLand.Get();
}

void TutorialMM::Hide(const engine::Handle<engine::Object>& o) {
  if (engine::Object* p = o.Get()) p->SetActive(false);
}

void TutorialMM::ShowLabelAt(engine::Object& label, engine::Vec2 point) {
  label.SetActive(true);
  if (cametaMain) {
    engine::Vec2 pixel = cametaMain->WorldToScreenPoint({point.x, point.y, 0}).xy();
    if (auto* rect = label.GetComponent<engine::UiRect>()) {
      // Move the label's pivot onto the pixel, whatever its anchors (the transform's position of
      // an element on an overlay canvas is in screen pixels, its anchored position in canvas units).
      engine::Vec2 now = label.transform().Position().xy();
      // Turns the pixel offset into canvas units: at scale 2, a label 100 pixels off moves by 50
      // units. A scale of zero or less cannot be divided by sensibly and counts as 1.
      float scale = label.transform().LossyScale().x;
      if (!(scale > 0)) scale = 1;
      rect->SetAnchoredPosition(rect->AnchoredPosition() + (pixel - now) / scale);
    }
  }
  engine::Vec3 full = label.transform().LocalScale();
  // A label stored at scale zero would otherwise grow from zero to zero and stay invisible.
  if (full == engine::Vec3{0, 0, 0}) full = {1, 1, 1};
  tweens->Scale(label.transform(), full, kLabelGrow).From(engine::Vec3{0, 0, 0});
}

engine::Task<> TutorialMM::GuidedBuild(const engine::Handle<engine::Object>& label, engine::Vec2 point, TypeCard card,
                                       engine::Object* from, engine::CancellationToken ct) {
  if (engine::Object* l = label.Get()) ShowLabelAt(*l, point);
  co_await engine::Delay(kLabelWait, ct);
  // Gate, card and target are all written before the next wait, so the drag action does not meet
  // an open gate with the previous step's card or target.
  TUTORIAL_isProcessBuyStore = true;
  TUTORIAL_canBuyTypeCard = card;
  TUTORIAL_Vector2_target = point;
  co_await Store_to_Mir(from, {point.x, point.y, 0});
  TUTORIAL_isProcessBuyStore = false;
  Hide(label);
  co_await engine::Delay(kAfterBuild, ct);
}

engine::Task<> TutorialMM::ProcessTutorial(engine::CancellationToken ct) {
  // Saved before the first step, so leaving midway keeps the match marked as started while the
  // tutorial still counts as needed.
  dataMainManager->SetDataMain(K::GAME_isPlayStart, true, false);
  SaveOrWarn(*dataMainManager);
  SceneState* state = object().FindInChildren<SceneState>(true);
  // Kept as a handle because the state is popped many waits later and may be gone by then.
  state_ = state;
  if (state) sceneStateManager->Push(*state);
  else engine::Log::Warning("{}: the tutorial has no scene state of its own", Path());
  for (auto* l : {&lable_buildSklad1, &lable_buildBeacon, &lable_buildSklad2}) Hide(*l);

  TutorialLand* land = Get_TutorialLand();
  if (!land) engine::Log::Error("{}: the scene has no TutorialLand; every guided build is at the map origin", Path());
  auto at = [land](const engine::Handle<engine::Object> TutorialLand::*point) {
    return land ? land->Point(land->*point) : engine::Vec2{0, 0};
  };
  // Both warehouse steps point the hand at the second card place and the beacon step at the first,
  // so the cards in the tray have to be laid out to match.
  engine::Object* place1 = storeMM->TRM_place1.Get();
  engine::Object* place2 = storeMM->TRM_place2.Get();
  co_await GuidedBuild(lable_buildSklad1, at(&TutorialLand::TFM_sklad1), TypeCard::Sklad, place2, ct);
  co_await GuidedBuild(lable_buildBeacon, at(&TutorialLand::TFM_beacon), TypeCard::Beacon, place1, ct);
  co_await GuidedBuild(lable_buildSklad2, at(&TutorialLand::TFM_sklad2), TypeCard::Sklad, place2, ct);

  // Comes only after the three builds, right before the wait that needs the camera to move.
  cameraMM->WORK_SERVICE_StartBuild();
  handManager->ShowInfinity();
  if (cametaMain) {
    // A handle, since the camera may be destroyed during the wait; the condition then counts as
    // met, so the tutorial does not hang.
    engine::Handle<engine::Camera> cam = cametaMain;
    engine::Vec3 start = cametaMain->transform().Position();
    co_await engine::WaitUntil(
        [cam, start] {
          engine::Camera* c = cam.Get();
          return !c || engine::Vec3::Distance(c->transform().Position(), start) > kCameraStep;
        },
        ct);
  } else {
    engine::Log::Error("{}: no main camera; the camera step is skipped", Path());
  }
  handManager->HideInfinity();

  // Both values are set before the one save, so the finished tutorial and its food are stored
  // together.
  dataMainManager->SetDataMain(K::isTutorialNeed, false, false);
  dataMainManager->SetDataMain(K::countGameRes_Food_float, kFoodAfter, false);
  SaveOrWarn(*dataMainManager);
  // Cleared only now: while it is set, the drag action obeys this service's gate, and afterwards
  // building is no longer tied to the tutorial's steps.
  gameSettingMM->isTutorial = false;

  co_await engine::Delay(kAfterCamera, ct);
  if (SceneState* s = state_.Get()) sceneStateManager->Pop(*s);
  if (gameSettingMM->hodManager) gameSettingMM->hodManager->TrySwichHod<Hod_Arena>();
  else engine::Log::Error("{}: no phase manager to ask for the arena", Path());
}

engine::Task<> TutorialMM::Store_to_Mir(engine::Object* TRM_Pixel_from, engine::Vec3 posMir_to) {
  // Stays at the map origin when there is no camera or card place, or when the ray misses the map
  // plane; the hint then starts from there.
  engine::Vec3 start{0, 0, 0};
  if (cametaMain && TRM_Pixel_from) {
    engine::Ray ray = cametaMain->ScreenPointToRay(TRM_Pixel_from->transform().Position().xy());
    engine::Vec3 hit;
    if (myPlaneZ0.Raycast(ray.origin, ray.direction, hit)) start = hit;
  }
  // Projected here through the tutorial's camera, so the hand needs no camera of its own.
  if (cametaMain)
    handManager->SliderPixel(cametaMain->WorldToScreenPoint(start).xy(), cametaMain->WorldToScreenPoint(posMir_to).xy(),
                             kHint);
  // GuidedBuild has already set it, but a direct caller may not have, and the wait below would
  // then end at once.
  TUTORIAL_isProcessBuyStore = true;
  // No token: the build awaited may take as long as the player needs; the wait ends with this
  // service (its owner) all the same.
  co_await engine::WaitUntil([this] { return !TUTORIAL_isProcessBuyStore; });
  handManager->SliderEnd();
}

void TutorialMM::References(engine::DataReferences& refs) const {
  refs.Field("lable_buildSklad1", lable_buildSklad1);
  refs.Field("lable_buildBeacon", lable_buildBeacon);
  refs.Field("lable_buildSklad2", lable_buildSklad2);
}

}  // namespace zonehold
