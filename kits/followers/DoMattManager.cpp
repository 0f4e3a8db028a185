#include "kits/followers/DoMattManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tasks/Tween.h"
#include "kits/followers/DoMatt_angle.h"
#include "kits/followers/DoMatt_float.h"
#include "kits/followers/DoMatt_rot.h"
#include "kits/followers/DoMatt_vector3.h"

namespace zonehold {

// The fades need the tween service: a scene without it fails its build. It is looked up again on
// each use rather than kept, because followers are freed by their holders, possibly while a world
// is torn down after the service was unbound.
void DoMattManager::Inject(engine::Container& c) {
  c.Resolve<engine::TweenManager>();
  container_ = &c;
}

engine::TweenManager* DoMattManager::Tweens() const {
  return container_ ? container_->TryResolve<engine::TweenManager>() : nullptr;
}

template <class T>
std::shared_ptr<T> DoMattManager::Make() {
  auto f = std::make_shared<T>();
  f->DoMatt_tween::Init(this);
  f->inManager_ = true;
  list_.push_back(f);
  ++count_;
  is_DoMatt_tween = true;
  return f;
}

std::shared_ptr<DoMatt_vector3> DoMattManager::Create_DoMatt_vector3() { return Make<DoMatt_vector3>(); }
std::shared_ptr<DoMatt_float> DoMattManager::Create_DoMatt_float() { return Make<DoMatt_float>(); }
std::shared_ptr<DoMatt_rot> DoMattManager::Create_DoMatt_rot() { return Make<DoMatt_rot>(); }
std::shared_ptr<DoMatt_angle> DoMattManager::Create_DoMatt_angle() { return Make<DoMatt_angle>(); }

void DoMattManager::Remove(DoMatt_tween* f) {
  if (!f || !f->inManager_ || f->manager_ != this) return;
  f->inManager_ = false;
  --count_;
  holes_ = true;  // the entry leaves the list after the pass, so the pass's indices stay valid
}

bool DoMattManager::Contains(const DoMatt_tween* f) const { return f && f->inManager_ && f->manager_ == this; }

void DoMattManager::Step(float deltaTime) {
  if (!is_DoMatt_tween) return;
  // The list keeps every follower alive through the pass (disposed ones leave it afterwards), and
  // followers made during the pass wait for the next one.
  const size_t n = list_.size();
  for (size_t i = 0; i < n; ++i) {
    DoMatt_tween* f = list_[i].get();
    if (!f->inManager_) continue;
    f->Update(deltaTime);
  }
  if (holes_) {
    std::erase_if(list_, [](const std::shared_ptr<DoMatt_tween>& f) { return !f->inManager_; });
    holes_ = false;
  }
}

void DoMattManager::Update() { Step(time().deltaTime); }

void DoMattManager::OnDestroy() {
  for (auto& f : list_) {
    f->KillFade();
    f->inManager_ = false;
    f->manager_ = nullptr;
  }
  list_.clear();
  count_ = 0;
  AbstractService::OnDestroy();
}

}  // namespace zonehold
