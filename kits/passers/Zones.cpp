// The run and walk zones.
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Optional.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics3d/Collider3D.h"
#include "kits/passers/AbstractPasser.h"
#include "kits/passers/IPasserManager.h"
#include "kits/passers/ZonaPasser.h"
#include "kits/passers/ZonaPasserWalk.h"

namespace zonehold {

using engine::Vec3;

bool PasserGateOpen(int64_t last, int64_t now, float seconds) {
  // A clock set back behind the last sending opens the gate rather than closing it for that long.
  if (now < last) return true;
  // The limit itself counts as open: with 20 seconds, a difference of exactly 20 * kTicksPerSecond
  // passes and one tick less does not.
  return double(now - last) >= double(seconds) * double(engine::UtcClock::kTicksPerSecond);
}

engine::UtcClock& PasserClock(engine::Container& c, engine::Runtime& world) {
  // Optional: the world's own UTC clock is the one the host binds, so it serves when none is bound.
  engine::Optional<engine::UtcClock> bound;
  bound.Resolve(c);
  return bound ? *bound : world.utcClock();
}

// ---- run zone ----

void ZonaPasser::Inject(engine::Container& c) {
  passerManager = &c.Resolve<IPasserManager>();
  clock_ = &PasserClock(c, runtime());
}

void ZonaPasser::OnCreate() {
  LastCreatPasser = kLongAgo;
  if (auto* col = object().GetComponent<engine::Collider3D>()) {
    // The box is read once here, so moving the zone later does not move the points its runners
    // start from or head for.
    engine::Bounds b = col->WorldBounds();
    posMin = b.Min();
    posMax = b.Max();
  } else {
    engine::Log::Warning("{}: no collider; its box is its position", Path());
    posMin = posMax = transform().Position();
  }
  // The links must be filled in before this runs, since a zone without any is marked as an end: it
  // sends no runners, and those arriving are disposed of.
  isZonaEnd = FriendZonaPasser.empty();
}

ZonaPasser* ZonaPasser::Get_Best_ZonaPasser() {
  float best = 0;
  ZonaPasser* found = nullptr;
  engine::Object* playerObject = transformPlayer.Get();
  // Without a player, distances are measured from the world origin.
  Vec3 player = playerObject ? playerObject->transform().Position() : Vec3{};
  for (const engine::Handle<ZonaPasser>& link : FriendZonaPasser) {
    ZonaPasser* z = link.Get();
    if (!z) continue;
    float d = Vec3::Distance(player, z->transform().Position());
    // The strict comparison keeps the first of equal distances and passes over a link at distance
    // 0: for 4, 9 and 9 the second link wins.
    if (d > best) {
      best = d;
      found = z;
    }
  }
  // Stored even when null, because Passer::Do reads it to pick a runner's next leg and disposes of
  // the runner if there is none.
  Best_ZonaPasser = found;
  return found;
}

Vec3 ZonaPasser::RandomPoint() {
  Rand r = rand();
  float x = r.Float(posMin.x, posMax.x);
  float z = r.Float(posMin.z, posMax.z);
  return {x, 0, z};
}

void ZonaPasser::CreatPasser() {
  ZonaPasser* to = Get_Best_ZonaPasser();
  if (!to) {
    engine::Log::Debug("{}: no linked zone lies away from the player; no runners", Path());
    return;
  }
  // The draw gives 0 to 9, so an accepted entry may send nobody.
  int n = rand().Int(10);
  for (int i = 0; i < n; ++i)
    if (AbstractPasser* p = passerManager->Creat()) p->Run(this, to);
}

void ZonaPasser::OnTriggerEnter(const engine::Contact3D& c) {
  if (!c.otherObject || !c.otherObject->CompareTag("PlayerZonaView") || isZonaEnd) return;
  int64_t now = clock_->NowTicks();
  if (!PasserGateOpen(LastCreatPasser, now, SEC_BETTWIN_CREATE)) return;
  CreatPasser();
  // The wait restarts even if no runner was sent; entries refused above leave it unchanged.
  LastCreatPasser = now;
}

// ---- walk zone ----

void ZonaPasserWalk::Inject(engine::Container& c) {
  passerManager = &c.Resolve<IPasserManager>();
  clock_ = &PasserClock(c, runtime());
}

Vec3 ZonaPasserWalk::Get_RanPosMir() {
  Rand r = rand();
  Vec3 s = transform().LocalScale();
  // The offsets run along the zone's own axes, so the box turns with it: a scale of x 6 and z 4
  // gives up to 3 to either side and 2 forward or back. The height follows the transform, whereas
  // run zones use y = 0.
  float c = r.Float(-s.z / 2, s.z / 2);
  float b = r.Float(-s.x / 2, s.x / 2);
  return transform().Position() + transform().Forward() * c + transform().Right() * b;
}

void ZonaPasserWalk::CreatPasser() {
  int n = rand().Int(3);
  for (int i = 0; i < n; ++i)
    if (AbstractPasser* p = passerManager->Creat()) p->Walk(this);
}

void ZonaPasserWalk::OnTriggerEnter(const engine::Contact3D& c) {
  // Once BigBoom has set isZonaDead, entries end here; walkers already out still draw their points
  // from this zone.
  if (!c.otherObject || !c.otherObject->CompareTag("PlayerZonaView") || isZonaDead) return;
  int64_t now = clock_->NowTicks();
  if (!PasserGateOpen(LastCreatPasser, now, SEC_BETTWIN_CREATE)) return;
  CreatPasser();
  LastCreatPasser = now;
}

}  // namespace zonehold
