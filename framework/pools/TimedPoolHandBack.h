#pragma once
// The timed hand-back shared by the timed pool elements: after `timeHide` seconds of real time the
// copy goes back to its pool, unless it was handed back earlier (and perhaps handed out again to a
// new user, whom the old timer must not rob). The delayed call is not cancelled by an early
// hand-back; it checks instead.
#include "engine/core/Object.h"
#include "engine/tasks/Tween.h"
#include "framework/pools/IPoolManager.h"

namespace zonehold {

inline void ScheduleTimedHandBack(engine::TweenManager& tweens, IPoolManager& pool, engine::Object& copy,
                                  float timeHide) {
  unsigned use = pool.UseCount(copy);
  engine::Handle<engine::Object> handle(copy);
  IPoolManager* p = &pool;
  tweens.DelayedCall(copy, timeHide, [handle, p, use] {
    engine::Object* o = handle.Get();
    if (!o || !o->ActiveSelf() || p->UseCount(*o) != use) return;  // handed back early, or reused
    p->DoHide(*o);
  });
}

}  // namespace zonehold
