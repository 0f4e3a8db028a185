/*
 * Plays a fixed script of breaking, cutting and shaking, with step_ as its position. Inject
 * fetches the three managers that Update calls. Update runs at most one step a frame, so after a
 * long frame the steps catch up one by one, still in order. A step whose object handle is empty
 * still moves the script on.
 */
#include "demos/KitsDemo.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "kits/cutting/ISplitTarget.h"

namespace zonehold {

void KitsDemo::Inject(engine::Container& container) {
  breaking_ = &container.Resolve<IBreakObManager>();
  split_ = &container.Resolve<ISplitManager>();
  shake_ = &container.Resolve<ISplitManager_Tremora3d>();
}

void KitsDemo::Update() {
  const double t = time().time;
  if (step_ == 0 && t >= 0.5) {
    if (engine::Object* w = wallNow.Get()) breaking_->BreakObject(*w, w->transform().Position() + engine::Vec3{0.4f, 0.3f, -0.2f});
    if (engine::Object* w = wallPrepared.Get())
      prepared_ = breaking_->BreakObject_LazyStart(*w, w->transform().Position() + engine::Vec3{-0.3f, 0.5f, -0.2f});
    // Taken from the frame that ran the step: started at 0.52, the break is finished at 1.02 or
    // later.
    preparedAt_ = t;
    ++step_;
  } else if (step_ == 1 && t >= preparedAt_ + 0.5) {
    breaking_->BreakObject_LazyFinish(prepared_);
    ++step_;
  } else if (step_ == 2 && t >= 1.5) {
    if (engine::Object* b = block.Get()) breaking_->BreakObject(*b, b->transform().Position());
    ++step_;
  } else if (step_ == 3 && t >= 2.5) {
    if (engine::Object* l = loaf.Get())
      if (auto* target = l->GetComponent<ISplitTarget>()) split_->Cat_2part(*target, KordinataSplit::XXX, 0.3f);
    ++step_;
  } else if (step_ == 4 && t >= 3.0) {
    if (engine::Object* l = loaf.Get()) shake_->NewMesh_Anim(*l, {0, 0, 0}, 0.8f, 0.4f, 1.5f, engine::Curve());
    ++step_;
  }
}

}  // namespace zonehold
