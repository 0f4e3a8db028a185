#include "kits/passers/Passer_look.h"

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "kits/passers/Passer.h"

namespace zonehold {

void Passer_look::Inject(engine::Container& c) { tweens_ = &c.Resolve<engine::TweenManager>(); }

void Passer_look::OnCreate() {
  passer = object().GetComponentInParent<Passer>();
  if (!passer) engine::Log::Error("{}: no passer above it; it returns nothing", Path());
}

void Passer_look::Wait(bool thenAllow) {
  mySequence.Kill();
  mySequence = tweens_->Sequence(*this);
  mySequence.AppendInterval(SEC_FOR_DEL).AppendCallback([this, thenAllow, gen = generation_] {
    if (gen != generation_) return;  // a wait from before the last disabling
    if (thenAllow) isCanDel = true;
    TryDel();
  });
}

void Passer_look::OnEnable() {
  AbstractBehaviour::OnEnable();
  isVisible = false;
  isCanDel = false;
  Wait(true);
}

// The pool's despawn kills the waits owned by the passer's subtree, so the handle is only dropped
// here (the tween service may already be gone when a scene is torn down); a wait that survives an
// ordinary disabling is outdated by the generation.
void Passer_look::OnDisable() {
  isVisible = false;
  isCanDel = false;
  mySequence = {};
  ++generation_;
  AbstractBehaviour::OnDisable();
}

void Passer_look::OnBecameInvisible() {
  isVisible = false;
  if (mySequence.IsActive()) return;
  Wait(false);
}

void Passer_look::TryDel() {
  if (!isCanDel || isVisible) return;
  mySequence.Kill();
  if (passer && passer->IsOut()) passer->Dispose();
}

}  // namespace zonehold
