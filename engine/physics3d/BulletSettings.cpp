// Bullet's process-wide settings, set once for every world of the process. Each reads only what
// the objects in a contact carry (their colliders' materials), so worlds stay apart.
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <mutex>

#include "engine/physics3d/BulletBridge.h"

namespace engine::physics3d_detail {

namespace {

// The collider whose shape (or an enclosing shape: a triangle's mesh) the wrapper shows.
const btCollisionShape* OurShape(const btCollisionObjectWrapper* w) {
  for (; w; w = w->m_parent)
    if (w->getCollisionShape()->getUserPointer()) return w->getCollisionShape();
  return nullptr;
}

const Collider3D* ColliderOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kColliderObject) return static_cast<const Collider3D*>(o->getUserPointer());
  if (o->getUserIndex() == kBodyObject) return static_cast<const Collider3D*>(o->getCollisionShape()->getUserPointer());
  return nullptr;
}

// Bullet's own rules, for objects that are not ours (a reference scene built on Bullet directly).
constexpr float kMaxFriction = 10;

btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  const Collider3D* ca = ColliderOf(a);
  const Collider3D* cb = ColliderOf(b);
  if (ca && cb) {
    const ContactMaterial &ma = ca->Material(), &mb = cb->Material();
    return ContactMaterial::Combine(ma.friction, ma.frictionCombine, mb.friction, mb.frictionCombine);
  }
  return std::clamp(a->getFriction() * b->getFriction(), -kMaxFriction, kMaxFriction);
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  const Collider3D* ca = ColliderOf(a);
  const Collider3D* cb = ColliderOf(b);
  if (ca && cb) {
    const ContactMaterial &ma = ca->Material(), &mb = cb->Material();
    return ContactMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
  }
  return a->getRestitution() * b->getRestitution();
}

// Every new or renewed contact point of our objects: the two colliders' materials combined (the
// shapes of a compound each have their own), and the colliders' slots written into the point so
// that the world can tell which pair of colliders it belongs to.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                  int, int) {
  const btCollisionShape* s0 = OurShape(w0);
  const btCollisionShape* s1 = OurShape(w1);
  if (!s0 || !s1) return false;
  auto* a = static_cast<const Collider3D*>(s0->getUserPointer());
  auto* b = static_cast<const Collider3D*>(s1->getUserPointer());
  const ContactMaterial &ma = a->Material(), &mb = b->Material();
  cp.m_combinedFriction = ContactMaterial::Combine(ma.friction, ma.frictionCombine, mb.friction, mb.frictionCombine);
  cp.m_combinedRestitution =
      ContactMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
  cp.m_index0 = s0->getUserIndex();
  cp.m_index1 = s1->getUserIndex();
  return true;
}

}  // namespace

void SetProcessSettings() {
  static std::once_flag once;
  std::call_once(once, [] {
    gContactAddedCallback = &ContactAdded;
    gCalculateCombinedFrictionCallback = &CombinedFriction;
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
    // A body sleeps after this long below its own thresholds (each body sets 0.05 and 0.05).
    gDeactivationTime = 1.0f;
  });
}

}  // namespace engine::physics3d_detail
