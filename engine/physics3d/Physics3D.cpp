/*
 * Runs a Bullet world in step with the engine's transforms and turns its contact manifolds into
 * enter and exit notices. A solid collider lends its shape to the nearest body above it; triggers
 * and bodiless colliders get a collision object of their own. Changed bodies leave the world and
 * wait as dirty until FlushBodies, which runs before a step or query. Step delivers waiting exits,
 * syncs, refilters, simulates, writes poses back, then compares touching pairs with the last
 * step's. Queries take candidates from the broadphase by box and keep the nearest hits. State
 * lives in Impl, which is gone after Shutdown.
 */
#include "engine/physics3d/Physics3D.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <functional>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/WorldLists.h"
#include "engine/physics3d/BulletBridge.h"
#include "engine/physics3d/Contact3D.h"

namespace engine {

using namespace physics3d_detail;
using namespace physics_detail;

namespace {

// A manifold point counts as touching up to this gap, so a box resting on the ground (which Bullet
// keeps a hair above or below it) does not flicker in and out of contact.
constexpr float kTouchGap = 0.01f;

// The point of a box (half sizes `h`, centred at the origin) nearest to `p`.
btVector3 ClampToBox(const btVector3& p, const btVector3& h) {
  // The bounds need `h` to be zero or more on each axis, as std::clamp requires the low bound not
  // to exceed the high one. A point already inside comes back unchanged, which is how
  // PointDistance gets 0 for it. With h = (1, 1, 1), p = (3, 0.5, 0) gives (1, 0.5, 0).
  return {std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()), std::clamp(p.z(), -h.z(), h.z())};
}

// Collects the triangles of a mesh near a box, for queries against triangle colliders.
struct TriangleVisitor : btTriangleCallback {
  std::function<void(btVector3*)> fn;
  // The part and triangle numbers are dropped. The corners arrive in the mesh's local frame, so
  // the point or box they are tested against has to be brought into that frame first.
  void processTriangle(btVector3* t, int, int) override { fn(t); }
};

// Bullet's default pools hold 4096 contact manifolds and 4096 collision algorithms (about 4 MB,
// every page touched when the world is made, a few ms of every start, headless too). Past its
// pool Bullet takes each further one from the heap, so a smaller pool changes no result: a scene
// with more contacts than this only allocates as they appear.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

}  // namespace

// ---------------------------------------------------------------- the world

struct Physics3D::Impl {
  // One touching pair of a step. The raw pointers stay valid because DetachCollider runs
  // EndPairsOf, which takes the collider's pairs out of `previous` before its native part goes.
  struct Touch {
    // With the lower order in the high half, sorting by key sorts by the older collider first,
    // then by the younger. Orders 3 and 7 give 3 << 32 | 7, whichever way round Bullet lists the
    // pair.
    uint64_t key;  // creation orders: lower << 32 | higher
    Collider3D* a;
    Collider3D* b;
    Vec3 point, normal;  // normal points from b to a
    // Bullet's signed distance: negative when the shapes overlap, so the smaller value is the
    // deeper point.
    float depth;
    bool trigger;
  };
  // Ids instead of pointers, as a notice may wait until the next step and its collider or object
  // may be gone by then. bodyObject equals object when the collider has no body or sits on the
  // body's own object.
  struct Side {
    HandleId collider, object, bodyObject;
  };
  struct Notice {
    bool begin, trigger;
    // Set by EndPairsOf: the marked side is not told, the other side still is.
    bool skipA = false, skipB = false;
    Side a, b;
    Vec3 point, normal;  // normal from b to a
  };

  // Which pairs Bullet looks at: the layer matrix and the rules of which pairs report at all.
  struct Filter : btOverlapFilterCallback {
    Impl* impl = nullptr;
    // Bullet asks this when two boxes begin to overlap and then keeps the pair, so a changed layer
    // is not noticed by itself; the object has to leave the world and come back, as it does in
    // Step. Triggers are tested first because a kinematic body is enough for them, while two
    // solids need a dynamic one.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
      auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
      Info ia = Of(a), ib = Of(b);
      if (!impl->owner.layers_.Collides(ia.layer, ib.layer)) return false;
      if (ia.trigger || ib.trigger) return ia.moving || ib.moving;
      return ia.dynamic || ib.dynamic;
    }
    struct Info {
      int layer = 0;
      bool trigger = false, moving = false, dynamic = false;
    };
    // A trigger riding on a body counts as moving or dynamic like that body. A collider without a
    // body leaves both false, so two of those never pair. The layer is the copy in native_, which
    // Step brings up to date when it refilters the object.
    static Info Of(const btCollisionObject* o) {
      Info i;
      if (o->getUserIndex() == kBodyObject) {
        auto* body = static_cast<Body3D*>(o->getUserPointer());
        i.layer = body->native_->layer;
        i.dynamic = body->type_ == BodyType3D::Dynamic;
        i.moving = body->type_ != BodyType3D::Static;
      } else if (o->getUserIndex() == kColliderObject) {
        auto* c = static_cast<Collider3D*>(o->getUserPointer());
        i.layer = c->native_->layer;
        i.trigger = c->isTrigger_;
        if (Body3D* body = c->body_) {
          i.dynamic = body->type_ == BodyType3D::Dynamic;
          i.moving = body->type_ != BodyType3D::Static;
        }
      }
      return i;
    }
  };

  explicit Impl(Physics3D& o) : owner(o), config(PoolSizes()), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    filter.impl = this;
    // The callback replaces Bullet's own group and mask test, so the filter values passed in
    // AddObject decide nothing.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Objects that do not move keep their boxes; the world updates those it moves itself.
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_numIterations = 10;
  }

  Physics3D& owner;
  // The order of these members matters: the world keeps pointers to the four declared before it,
  // so it has to be built after them and destroyed before them.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  Filter filter;

  std::vector<Body3D*> bodies;
  std::vector<Collider3D*> colliders;  // every collider in the world
  std::vector<Collider3D*> owns;       // colliders with a collision object of their own
  // A body is listed at most once, guarded by the dirty flag of its native part, and RemoveBody
  // takes it out again.
  std::vector<Body3D*> dirty;          // bodies to rebuild before the next step or query
  // A null entry is a free slot whose number waits in freeSlots. The number of a used slot is also
  // the user index of its collider's shape.
  std::vector<Collider3D*> slots;      // by the slot that contact points carry
  std::vector<int> freeSlots;
  // `previous` holds the pairs of the last step, less those ended since, in key order. `current`
  // is filled by CollectTouches and swapped in by Diff.
  std::vector<Touch> previous, current;
  std::vector<Notice> notices, exits;
  size_t cursor = 0;  // the notice being handed out
  // Makes Deliver turn away nested calls, so a hand-out under way keeps `cursor` and `listeners`
  // to itself.
  bool delivering = false;
  std::vector<std::pair<Component*, IContactListener3D*>> listeners;  // scratch of one notice
  // Starts at the largest value so that the first SyncTransforms does not take the transforms as
  // already seen.
  uint64_t seenChanges = ~uint64_t{0};
  bool boxesStale = false;  // dynamic bodies moved by a step since their boxes were updated

  // Takes the most recently freed slot before the list grows, so `slots` gets no longer than the
  // largest number of colliders attached at once.
  int TakeSlot(Collider3D& c) {
    int s;
    if (!freeSlots.empty()) {
      s = freeSlots.back();
      freeSlots.pop_back();
      slots[s] = &c;
    } else {
      s = static_cast<int>(slots.size());
      slots.push_back(&c);
    }
    return s;
  }
  // A negative slot means that none was taken. The collider's shape must be out of the world
  // first: contact points still carrying this number would be read as touching the next collider
  // that gets it.
  void FreeSlot(int s) {
    if (s < 0) return;
    slots[s] = nullptr;
    freeSlots.push_back(s);
  }

  static Side SideOf(const Collider3D& c) { return {c.Id(), c.object().Id(), c.bodyObject_}; }

  // Reads ids from both colliders, so both must still be alive. An exit takes its kind from the
  // stored pair, not from the colliders' present switches, and leaves point and normal zero.
  Notice MakeNotice(const Touch& t, bool begin) const {
    Notice n;
    n.begin = begin;
    n.trigger = t.trigger;
    n.a = SideOf(*t.a);
    n.b = SideOf(*t.b);
    if (begin) {
      n.point = t.point;
      n.normal = t.normal;
    }
    return n;
  }

  // The pairs touching now, from Bullet's manifolds, sorted by key.
  void CollectTouches() {
    current.clear();
    // Manifolds of sleeping bodies stay with the dispatcher, so a pair that has come to rest is
    // still listed here and gets no exit.
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      int count = m->getNumContacts();
      size_t firstOfManifold = current.size();
      for (int j = 0; j < count; ++j) {
        const btManifoldPoint& p = m->getContactPoint(j);
        float d = p.getDistance();
        // A gap of 0.005 counts as touching and one of 0.02 does not. Overlapping shapes have a
        // negative distance and pass.
        if (d > kTouchGap) continue;
        int sa = p.m_index0, sb = p.m_index1;
        // The two indexes are used as slots, so a number outside the list drops the point, as does
        // a slot without a collider just below.
        if (sa < 0 || sb < 0 || sa >= static_cast<int>(slots.size()) || sb >= static_cast<int>(slots.size())) continue;
        Collider3D* a = slots[sa];
        Collider3D* b = slots[sb];
        if (!a || !b || a == b) continue;
        Vec3 point = FromBt(p.getPositionWorldOnB());
        Vec3 normal = FromBt(p.m_normalWorldOnB);
        // Bullet may list the pair either way round, but the key needs the older collider first.
        // When the sides swap, the normal is turned so that it still points from `b` to `a`, and
        // the point is taken from the other surface, which is now b's.
        if (a->order_ > b->order_) {
          std::swap(a, b);
          point = FromBt(p.getPositionWorldOnA());
          normal = -normal;
        }
        uint64_t key = uint64_t{a->order_} << 32 | b->order_;
        // Points of one manifold mostly belong to one pair: look back within it only.
        auto same = std::find_if(current.begin() + static_cast<std::ptrdiff_t>(firstOfManifold), current.end(),
                                 [key](const Touch& t) { return t.key == key; });
        // Only the deepest point of a pair is kept: distances 0.005 and then -0.02 leave the point
        // at -0.02.
        if (same != current.end()) {
          if (d < same->depth) {
            same->depth = d;
            same->point = point;
            same->normal = normal;
          }
          continue;
        }
        current.push_back({key, a, b, point, normal, d, a->isTrigger_ || b->isTrigger_});
      }
    }
    std::sort(current.begin(), current.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    // Pairs seen through several manifolds (compounds) are listed once, at their deepest point.
    size_t w = 0;
    // After the sort equal keys are neighbours, so one pass merges them in place. `w` counts the
    // entries kept and never passes `r`, so nothing unread is overwritten.
    for (size_t r = 0; r < current.size(); ++r) {
      if (w > 0 && current[w - 1].key == current[r].key) {
        if (current[r].depth < current[w - 1].depth) current[w - 1] = current[r];
        continue;
      }
      current[w++] = current[r];
    }
    current.resize(w);
  }

  // Compares with the step before: enters, then exits, each in key order.
  void Diff() {
    exits.clear();
    size_t i = 0, j = 0;
    // Merges two sorted lists. With previous keys 1, 2, 4 and current keys 2, 3: 1 exits, 2 is in
    // both and causes no notice, 3 enters and 4 exits, so the queue gets enter 3, exit 1, exit 4.
    // Both lists must be sorted and free of duplicates, or a lasting pair could be told as an exit
    // and an enter.
    while (i < previous.size() || j < current.size()) {
      if (j == current.size() || (i < previous.size() && previous[i].key < current[j].key)) {
        exits.push_back(MakeNotice(previous[i++], false));
      } else if (i == previous.size() || current[j].key < previous[i].key) {
        notices.push_back(MakeNotice(current[j++], true));
      } else {
        ++i;
        ++j;
      }
    }
    notices.insert(notices.end(), exits.begin(), exits.end());
    // This step's pairs become the ones to compare with next time. The old list only lends its
    // storage to the next CollectTouches, which clears it.
    std::swap(previous, current);
  }

  // Ends every pair of `c`: exits queued now. During a hand-out, the enters of `c` still waiting
  // are dropped for its side, and so is the exit of each such pair.
  void EndPairsOf(Collider3D& c) {
    HandleId id = c.Id();
    // Pairs whose enter `c` will not be told of. Hiding the exit as well keeps the balance, as `c`
    // would otherwise get an exit without an enter.
    std::vector<uint64_t> unseen;
    if (delivering)
      for (size_t i = cursor + 1; i < notices.size(); ++i) {
        Notice& n = notices[i];
        if (!n.begin) continue;
        if (n.a.collider == id) {
          // Only c's side is marked. The other collider still gets the waiting enter and, later in
          // the same pass, the exit queued below.
          n.skipA = true;
          unseen.push_back(Key(n.a.collider, n.b.collider));
        }
        if (n.b.collider == id) {
          n.skipB = true;
          unseen.push_back(Key(n.a.collider, n.b.collider));
        }
      }
    // Pairs without `c` move down in place, which keeps `previous` sorted as Diff needs it. A pair
    // with `c` leaves the list as its exit is queued, so the next Diff does not report the same
    // exit again.
    size_t w = 0;
    for (size_t r = 0; r < previous.size(); ++r) {
      Touch& t = previous[r];
      if (t.a != &c && t.b != &c) {
        previous[w++] = t;
        continue;
      }
      Notice n = MakeNotice(t, false);
      uint64_t k = Key(n.a.collider, n.b.collider);
      if (std::find(unseen.begin(), unseen.end(), k) != unseen.end()) {
        if (t.a == &c) n.skipA = true;
        if (t.b == &c) n.skipB = true;
      }
      notices.push_back(n);
    }
    previous.resize(w);
  }
  // Built from handle indexes, unlike Touch::key, as a notice carries ids and no creation orders.
  // The enter and the exit of a pair both have the older collider as `a`, so their keys agree
  // without sorting the two ids.
  static uint64_t Key(HandleId a, HandleId b) { return uint64_t{a.index} << 32 | b.index; }

  // Rigid bodies have to go through addRigidBody, which also gives them the world's gravity and
  // has them simulated. For a plain collision object upcast gives null.
  void AddObject(btCollisionObject& o) {
    if (auto* rb = btRigidBody::upcast(&o))
      world.addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    else
      world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    world.updateSingleAabb(&o);
  }
  void RemoveObject(btCollisionObject& o) {
    if (auto* rb = btRigidBody::upcast(&o))
      world.removeRigidBody(rb);
    else
      world.removeCollisionObject(&o);
  }
};

Physics3D::Physics3D(PhysicsLayers layers) : WorldService("Physics3D.Step", Stage::Physics3D), layers_(std::move(layers)) {
  SetProcessSettings();
  impl_ = std::make_unique<Impl>(*this);
  impl_->world.setGravity(ToBt(gravity_));
}

Physics3D::~Physics3D() { Shutdown(); }

Physics3D& Physics3D::Install(Runtime& runtime, PhysicsLayers layers) {
  Object& o = runtime.PersistentScene().CreateObject("Physics3D");
  return o.AddComponent<Physics3D>(std::move(layers));
}

Physics3D& Physics3D::Install(Runtime& runtime) {
  return Install(runtime, PhysicsLayers::Load(runtime.editorData(), PhysicsLayers::kDataFile3D));
}

Physics3D* Physics3D::Find(Runtime& runtime) { return runtime.projectContainer().TryResolve<Physics3D>(); }

void Physics3D::InstallBindings(Container& container) {
  container.Bind<Physics3D>(*this);
  boundIn_ = &container;
}

// Clearing boundIn_ keeps a later Shutdown from unbinding a second time.
void Physics3D::UninstallBindings() {
  if (boundIn_) boundIn_->Unbind(*this);
  boundIn_ = nullptr;
}

void Physics3D::OnCreate() { Attach(runtime()); }

void Physics3D::Run() { Step(world()->time().deltaTime); }

void Physics3D::OnDestroy() { Shutdown(); }

// May run more than once, as both OnDestroy and the destructor call it; a second run finds
// boundIn_ and impl_ null. Bodies and colliders can outlive the service, so their native parts are
// dropped here and registry_ and slot_ go back to -1, the value for none.
void Physics3D::Shutdown() {
  Detach();
  if (boundIn_) boundIn_->Unbind(*this);
  boundIn_ = nullptr;
  if (!impl_) return;
  // Whatever is still in the world forgets it: bodies first, as they hold their colliders' shapes.
  for (Body3D* b : impl_->bodies) {
    // A body waiting in the dirty list is out of the world already, hence the isInWorld test
    // before it is removed.
    if (b->native_ && b->native_->body && b->native_->body->isInWorld()) impl_->RemoveObject(*b->native_->body);
    b->native_.reset();
    b->solids_.clear();
    b->triggers_.clear();
    b->registry_ = -1;
  }
  for (Collider3D* c : impl_->colliders) {
    if (c->native_ && c->native_->own) impl_->RemoveObject(*c->native_->own);
    c->native_.reset();
    c->body_ = nullptr;
    c->registry_ = -1;
    c->slot_ = -1;
  }
  impl_.reset();
}

void Physics3D::SetLayers(PhysicsLayers layers) {
  layers_ = std::move(layers);
  if (!impl_) return;
  // Refiltered at the next step, as a layer change of every object.
  for (Body3D* b : impl_->bodies) b->native_->layer = -1;
  // -1 differs from the layer an object normally has, so the comparison in Step sees a change and
  // refilters it.
  for (Collider3D* c : impl_->owns) c->native_->layer = -1;
}

void Physics3D::SetGravity(Vec3 gravity) {
  // One non-finite part would spread through the solver into velocities and poses, so the whole
  // vector is refused and the old gravity stays.
  if (!Finite(gravity)) {
    Log::Warning("Physics3D: gravity is not finite; it stays ({}, {}, {})", gravity_.x, gravity_.y, gravity_.z);
    return;
  }
  gravity_ = gravity;
  if (!impl_) return;
  impl_->world.setGravity(ToBt(gravity));
  for (Body3D* b : impl_->bodies) b->native_->body->activate(true);
}

size_t Physics3D::BodyCount() const { return impl_ ? impl_->bodies.size() : 0; }
size_t Physics3D::ColliderCount() const { return impl_ ? impl_->colliders.size() : 0; }

// Covers order, pose and velocities of the bodies; colliders, contacts and sleep state are left
// out. It works on raw float bits, so even 0 and -0 give different results. Sorting by creation
// order keeps a body's place in the list out of the hash. Without a world the result is 0.
uint64_t Physics3D::StateHash() const {
  if (!impl_) return 0;
  std::vector<const Body3D*> order(impl_->bodies.begin(), impl_->bodies.end());
  std::sort(order.begin(), order.end(), [](const Body3D* a, const Body3D* b) { return a->order_ < b->order_; });
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* p, size_t n) {
    const auto* c = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
  };
  for (const Body3D* b : order) {
    const btRigidBody& rb = *b->native_->body;
    const btTransform& t = rb.getWorldTransform();
    btQuaternion q = t.getRotation();
    float v[13] = {t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z(), q.x(), q.y(), q.z(), q.w(),
                   rb.getLinearVelocity().x(), rb.getLinearVelocity().y(), rb.getLinearVelocity().z(),
                   rb.getAngularVelocity().x(), rb.getAngularVelocity().y(), rb.getAngularVelocity().z()};
    mix(&b->order_, sizeof b->order_);
    mix(v, sizeof v);
  }
  return h;
}

// ---------------------------------------------------------------- stepping

void Physics3D::Step(float dt) {
  // Written as !(dt > 0) so that a NaN is turned away along with zero and negative times.
  if (!impl_ || !(dt > 0)) return;
  Impl& w = *impl_;
  // Exits queued since the last step, for instance by a collider disabled in between, go out
  // before anything moves, so changes made by their listeners still count for this step.
  Deliver();
  // The step brings the boxes of awake bodies up to date itself.
  impl_->boxesStale = false;
  // Has to come before the layer checks: it also flushes dirty bodies, and the loops below remove
  // objects on the assumption that they are in the world.
  SyncTransforms();
  // A layer change counts from this step: the object is filtered anew.
  for (Body3D* b : w.bodies) {
    // Removing the object drops its overlap pairs, and adding it makes Bullet ask the filter
    // again. The new layer is stored in between because the filter reads that copy.
    int layer = b->object().Layer();
    if (layer == b->native_->layer) continue;
    w.RemoveObject(*b->native_->body);
    b->native_->layer = layer;
    w.AddObject(*b->native_->body);
  }
  for (Collider3D* c : w.owns) {
    // A trigger riding on a body is filtered by the layer of the body's object, not by that of its
    // own. Queries differ: Wanted goes by the collider's own object.
    int layer = c->native_->onBody && c->body_ ? c->body_->object().Layer() : c->object().Layer();
    if (layer == c->native_->layer) continue;
    w.RemoveObject(*c->native_->own);
    c->native_->layer = layer;
    w.AddObject(*c->native_->own);
  }

  // An empty world has nothing to step (a battle scene's 3D world stays empty).
  if (w.world.getNumCollisionObjects() > 0) w.world.stepSimulation(dt, 0, dt);
  w.boxesStale = true;

  // Awake dynamic bodies drive their objects; triggers riding on them follow.
  for (Body3D* b : w.bodies) {
    btRigidBody& rb = *b->native_->body;
    if (b->type_ != BodyType3D::Dynamic || !rb.isActive()) continue;
    const btTransform& t = rb.getWorldTransform();
    Transform& tr = b->transform();
    tr.SetPosition(FromBt(t.getOrigin()));
    tr.SetRotation(FromBt(t.getRotation()));
    // Read back from the Transform instead of copied from Bullet. Setting a world pose below a
    // parent can round it, and SyncTransforms would then take this write for a move made by
    // someone else.
    b->seenPosition_ = tr.Position();
    b->seenRotation_ = tr.Rotation();
    // Only the pose is set here. The box follows in SyncTransforms, through boxesStale, or in the
    // next step.
    for (Collider3D* c : b->triggers_) c->native_->own->setWorldTransform(t * c->native_->local);
  }
  // Counts the writes above as seen, so that they alone do not make the next sync compare poses
  // again.
  w.seenChanges = runtime().TransformChangeCount();

  w.CollectTouches();
  w.Diff();
  Deliver();
}

void Physics3D::SyncTransforms() {
  if (!impl_) return;
  Impl& w = *impl_;
  // Comes before the check of the change count, as a query must find rebuilt bodies in the world
  // even when no transform has changed.
  FlushBodies();
  if (w.boxesStale) {
    // The step moved the awake bodies after it updated their boxes: queries need them where
    // they are now.
    for (Body3D* b : w.bodies)
      if (b->type_ == BodyType3D::Dynamic && b->native_->body->isActive()) w.world.updateSingleAabb(b->native_->body.get());
    for (Body3D* b : w.bodies)
      for (Collider3D* c : b->triggers_) w.world.updateSingleAabb(c->native_->own.get());
    w.boxesStale = false;
  }
  // The count covers the runtime as a whole, so an equal one means that no pose has to be
  // compared.
  if (w.seenChanges == runtime().TransformChangeCount()) return;
  // The object's world pose when it moved since it was last seen; a non-finite one is refused
  // (logged) and the object put back.
  auto moved = [](Component& who, Vec3& seenPosition, Quat& seenRotation, Vec3& p, Quat& q) {
    // A NaN equals nothing, itself included, so a broken pose gets past the comparison and reaches
    // the finite check. Putting the old pose back is a transform change too, which is why the
    // count is stored only at the end of SyncTransforms.
    Transform& t = who.transform();
    p = t.Position();
    q = t.Rotation();
    if (p == seenPosition && q == seenRotation) return false;
    if (!Finite(p) || !Finite(q)) {
      Log::Warning("{}: the object's pose is not finite; it stays where it was", who.Path());
      t.SetPosition(seenPosition);
      t.SetRotation(seenRotation);
      return false;
    }
    seenPosition = p;
    seenRotation = q;
    return true;
  };
  Vec3 p;
  Quat q;
  for (Body3D* b : w.bodies) {
    if (!moved(*b, b->seenPosition_, b->seenRotation_, p, q)) continue;
    btRigidBody& rb = *b->native_->body;
    btTransform pose = Pose(p, Normalized(q));
    rb.setWorldTransform(pose);
    // A kinematic body keeps its interpolation pose, so Bullet derives its velocity from the move.
    if (b->type_ != BodyType3D::Kinematic) rb.setInterpolationWorldTransform(pose);
    // A sleeping body would otherwise stay hanging where its object was put.
    if (b->type_ != BodyType3D::Static) rb.activate(true);
    w.world.updateSingleAabb(&rb);
    // Riding triggers are collision objects of their own and have to be moved along. Solid
    // colliders are part of the body's shape and need nothing.
    for (Collider3D* c : b->triggers_) {
      c->native_->own->setWorldTransform(pose * c->native_->local);
      w.world.updateSingleAabb(c->native_->own.get());
    }
  }
  for (Collider3D* c : w.owns) {
    // Riding triggers were moved with their body above. Only colliders without a body follow their
    // own object.
    if (c->native_->onBody || !moved(*c, c->seenPosition_, c->seenRotation_, p, q)) continue;
    c->native_->own->setWorldTransform(Pose(p, Normalized(q)) * c->native_->local);
    w.world.updateSingleAabb(c->native_->own.get());
  }
  w.seenChanges = runtime().TransformChangeCount();
}

// Hands out the queue in order, the older collider's side first. The size is read again on each
// turn, so notices queued by listeners are reached in the same pass. A call from inside a listener
// returns at once and leaves them to the running loop.
void Physics3D::Deliver() {
  if (!impl_ || impl_->delivering) return;
  Impl& w = *impl_;
  w.delivering = true;
  auto notify = [&w](const Impl::Side& self, const Impl::Side& other, const Impl::Notice& n, bool flip) {
    Contact3D c;
    // Looked up when the notice is handed out, not when it was queued, so whatever went away while
    // it waited shows as null. The ids are passed on for comparing.
    c.collider = LiveAs<Collider3D>(self.collider);
    c.otherCollider = LiveAs<Collider3D>(other.collider);
    c.otherObject = LiveAs<Object>(other.object);
    c.otherColliderId = other.collider;
    c.otherObjectId = other.object;
    c.point = n.point;
    // The stored normal points from `b` to `a`. Side `a` gets it as it is and side `b` gets it
    // turned, so for both it points from the other collider to their own.
    c.normal = flip ? -n.normal : n.normal;
    c.isTrigger = n.trigger;
    void (IContactListener3D::*fn)(const Contact3D&) =
        n.trigger ? (n.begin ? &IContactListener3D::OnTriggerEnter : &IContactListener3D::OnTriggerExit)
                  : (n.begin ? &IContactListener3D::OnCollisionEnter : &IContactListener3D::OnCollisionExit);
    const char* what = n.trigger ? (n.begin ? "OnTriggerEnter" : "OnTriggerExit")
                                 : (n.begin ? "OnCollisionEnter" : "OnCollisionExit");
    // For a collider on a child of its body both objects are told, the child first. With equal ids
    // the loop ends after one round, so the object is not told twice.
    HandleId targets[2] = {self.object, self.bodyObject};
    for (int t = 0; t < 2; ++t) {
      if (t == 1 && targets[1] == targets[0]) break;
      Object* o = LiveAs<Object>(targets[t]);
      if (!o) continue;
      // A snapshot: listeners may add components while we call them.
      w.listeners.clear();
      for (auto& comp : o->Components())
        if (auto* l = dynamic_cast<IContactListener3D*>(comp.get())) w.listeners.emplace_back(comp.get(), l);
      for (size_t i = 0; i < w.listeners.size(); ++i) {
        auto [comp, l] = w.listeners[i];
        HandleId compId = comp->Id();
        if (!Tracked::Lookup(compId)) continue;
        Guard([&] { return comp->Path() + "." + what; }, [&] { (l->*fn)(c); });
      }
    }
  };
  for (w.cursor = 0; w.cursor < w.notices.size(); ++w.cursor) {
    Impl::Notice n = w.notices[w.cursor];  // a copy: the list may grow while we hand it out
    if (!n.skipA) notify(n.a, n.b, n, false);
    // The other side's mark may have been set by the first side's listeners.
    if (!w.notices[w.cursor].skipB) notify(n.b, n.a, n, true);
  }
  w.notices.clear();
  w.cursor = 0;
  w.delivering = false;
}

// ---------------------------------------------------------------- bodies

namespace {
// Starts at the collider's own object and goes up, so the closest simulated body wins over one
// further up. Null means that the collider stands on its own.
Body3D* NearestBody(const Collider3D& c) {
  for (const Object* o = &c.object(); o; o = o->Parent())
    for (auto& comp : o->Components())
      if (auto* b = dynamic_cast<Body3D*>(comp.get()); b && b->IsSimulated()) return b;
  return nullptr;
}
}  // namespace

void Physics3D::AddBody(Body3D& b) {
  if (!impl_ || b.native_) return;
  Impl& w = *impl_;
  Transform& t = b.transform();
  Vec3 p = t.Position();
  Quat q = t.Rotation();
  if (!Finite(p) || !Finite(q)) {
    Log::Error("{}: the object's pose is not finite; the body takes no part in physics", b.Path());
    return;
  }
  // 0 means no order yet. The number stays with the body when it is removed and added again, so
  // its place in StateHash does not change.
  if (b.order_ == 0) b.order_ = NextOrder();
  b.native_.reset(new Body3D::Native());
  Body3D::Native& n = *b.native_;
  n.shape = &n.empty;
  // Starts with zero mass and the empty shape. ApplyBody sets the real values before the body
  // enters the world.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, n.shape);
  info.m_startWorldTransform = Pose(p, Normalized(q));
  n.body = std::make_unique<btRigidBody>(info);
  n.body->setUserIndex(kBodyObject);
  n.body->setUserPointer(&b);
  n.layer = b.object().Layer();
  b.seenPosition_ = p;
  b.seenRotation_ = q;
  Enlist(w.bodies, b, &Body3D::registry_);
  // Colliders already enabled on this object or below now belong to this body.
  std::vector<Collider3D*> mine;
  for (Collider3D* c : b.object().FindAllInChildren<Collider3D>())
    if (c->IsActiveAndEnabled() && c->world_.Get() == this && NearestBody(*c) == &b) mine.push_back(c);
  // Detaching takes them from their former body, or drops their own collision object, and queues
  // exits for the contacts they had. The attach below then finds this body as their nearest.
  for (Collider3D* c : mine) DetachCollider(*c);
  RebuildBodyShape(b);  // it joins the world before the next step or query
  for (Collider3D* c : mine) AttachCollider(*c);
}

void Physics3D::RemoveBody(Body3D& b) {
  if (!impl_ || !b.native_) return;
  Impl& w = *impl_;
  btRigidBody& rb = *b.native_->body;
  // Kept so that a body enabled again goes on at the speed it had: ApplyBody puts the values back
  // on the first build of the next native part. A sleeping body is stored as at rest.
  b.velocity_ = rb.isActive() ? FromBt(rb.getLinearVelocity()) : Vec3{};
  b.angularVelocity_ = rb.isActive() ? FromBt(rb.getAngularVelocity()) : Vec3{};
  // A copy, as DetachCollider erases each collider from the very lists it comes from.
  std::vector<Collider3D*> orphans = b.solids_;
  orphans.insert(orphans.end(), b.triggers_.begin(), b.triggers_.end());
  for (Collider3D* c : orphans) DetachCollider(*c);
  if (rb.isInWorld()) w.RemoveObject(rb);
  // Has to come after the loop above: detaching a solid collider calls RebuildBodyShape, which may
  // put the body on the dirty list, and FlushBodies would later follow that pointer.
  w.dirty.erase(std::remove(w.dirty.begin(), w.dirty.end(), &b), w.dirty.end());
  b.native_.reset();
  Unlist(w.bodies, b, &Body3D::registry_);
  // Colliders that stay enabled go to the next body up, or stand on their own.
  for (Collider3D* c : orphans)
    if (c->IsActiveAndEnabled() && c->object().ActiveInHierarchy()) AttachCollider(*c);
}

void Physics3D::RebuildBodyShape(Body3D& b) {
  if (!impl_ || !b.native_) return;
  Body3D::Native& n = *b.native_;
  // Until ApplyBody the body waits outside the world with the empty shape, so a collider's shape
  // can be freed in the meantime. Pairs of its other colliders stay in `previous`; those found
  // touching again after the next step cause no notice.
  if (n.body->isInWorld()) impl_->RemoveObject(*n.body);
  n.body->setCollisionShape(&n.empty);
  n.compound.reset();
  // Several changes before the next flush cost a single rebuild.
  if (n.dirty) return;
  n.dirty = true;
  impl_->dirty.push_back(&b);
}

void Physics3D::FlushBodies() {
  if (!impl_) return;
  // Rebuilding adds no body to the list.
  for (size_t i = 0; i < impl_->dirty.size(); ++i) ApplyBody(*impl_->dirty[i]);
  impl_->dirty.clear();
}

void Physics3D::ApplyBody(Body3D& b) {
  if (!impl_ || !b.native_) return;
  Impl& w = *impl_;
  Body3D::Native& n = *b.native_;
  n.dirty = false;
  btRigidBody& rb = *n.body;
  if (rb.isInWorld()) w.RemoveObject(rb);
  // True once for each native part, and so again after a body was removed and added back.
  bool first = !n.added;
  n.added = true;

  // One solid collider in the body's own frame is used as it is; several make a compound.
  n.compound.reset();
  if (b.solids_.empty()) {
    n.shape = &n.empty;
  } else if (b.solids_.size() == 1 && b.solids_[0]->native_->local == btTransform::getIdentity()) {
    n.shape = b.solids_[0]->native_->shape.get();
  } else {
    // The compound holds plain pointers to the child shapes, which the colliders own. A single
    // collider with an offset lands here too: a centre of (0, 0.5, 0) makes its local pose differ
    // from identity, and only a child transform can carry that.
    n.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids_.size()));
    for (Collider3D* c : b.solids_) n.compound->addChildShape(c->native_->local, c->native_->shape.get());
    n.shape = n.compound.get();
  }
  rb.setCollisionShape(n.shape);

  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  float mass = 0;
  btVector3 inertia(0, 0, 0);
  switch (b.type_) {
    case BodyType3D::Dynamic:
      mass = b.mass_;
      // Without solid colliders the inertia stays zero. Bullet turns that into an inverse of zero,
      // so such a body falls but no torque turns it.
      if (!b.solids_.empty()) n.shape->calculateLocalInertia(mass, inertia);
      break;
    case BodyType3D::Kinematic: flags |= btCollisionObject::CF_KINEMATIC_OBJECT; break;
    case BodyType3D::Static: flags |= btCollisionObject::CF_STATIC_OBJECT; break;
  }
  rb.setCollisionFlags(flags);
  rb.setMassProps(mass, inertia);
  rb.updateInertiaTensor();
  rb.setDamping(b.linearDamping_, b.angularDamping_);
  rb.setSleepingThresholds(0.05f, 0.05f);
  // A factor of 0 cancels turning about that axis and 1 leaves it free.
  rb.setAngularFactor(btVector3(b.locks_.x ? 0 : 1, b.locks_.y ? 0 : 1, b.locks_.z ? 0 : 1));
  // Bullet's plain setActivationState does not leave DISABLE_DEACTIVATION. A body that stops being
  // kinematic is therefore forced back to ACTIVE_TAG, or it could never fall asleep again.
  if (b.type_ == BodyType3D::Kinematic)
    rb.forceActivationState(DISABLE_DEACTIVATION);
  else if (rb.getActivationState() == DISABLE_DEACTIVATION)
    rb.forceActivationState(ACTIVE_TAG);
  if (!b.solids_.empty()) {
    // The body's own friction and bounciness, for whatever reads them; contacts combine per collider.
    rb.setFriction(b.solids_[0]->material_.friction);
    rb.setRestitution(b.solids_[0]->material_.bounciness);
  }
  if (b.useGravity_) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // The flag only keeps Bullet from setting the world's gravity; a value from an earlier build
    // would stay in the rigid body, so it is cleared here.
    rb.setGravity(btVector3(0, 0, 0));
  }
  // Only the first build takes the stored speed. On a later rebuild the rigid body still has its
  // own, and the stored one would throw a moving body back to an old value.
  if (first && b.type_ == BodyType3D::Dynamic) {
    rb.setLinearVelocity(ToBt(b.velocity_));
    rb.setAngularVelocity(ToBt(b.angularVelocity_));
  }
  if (b.type_ != BodyType3D::Dynamic) {
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  }
  w.AddObject(rb);  // takes the world's gravity unless disabled
  if (b.type_ != BodyType3D::Static) rb.activate(true);
}

// ---------------------------------------------------------------- colliders

namespace {

// Bullet's shape for a collider's geometry, scaled; null with the reason when it cannot be made.
struct Made {
  std::unique_ptr<btCollisionShape> shape;
  bool triangles = false;
  const char* problem = nullptr;
};

bool PositiveFinite(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

void Physics3D::AttachCollider(Collider3D& c) {
  if (!impl_) return;
  Impl& w = *impl_;
  // Attaching again thus rebuilds the collider from its present settings and ends the contacts it
  // had. For a collider that is not attached this does nothing.
  DetachCollider(c);
  if (!c.IsActiveAndEnabled()) return;
  Body3D* body = NearestBody(c);
  Transform& ct = c.transform();
  Vec3 scale = ct.LossyScale();
  Vec3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  Vec3 objPos = ct.Position();
  Quat objRot = ct.Rotation();
  if (!Finite(objPos) || !Finite(objRot) || !Finite(scale) || !Finite(c.center_)) {
    c.ReportOnce("its pose, scale or centre is not finite; it takes no part in physics until it is fixed");
    return;
  }

  Collider3D::Geometry g = c.LocalGeometry();
  // Held locally until the shape is made, so a failed attempt leaves the collider without a slot,
  // a registry entry or a native part.
  std::unique_ptr<Collider3D::Native, Collider3D::NativeDeleter> native(new Collider3D::Native());
  const char* problem = nullptr;
  using K = Collider3D::Geometry::Kind;
  bool dynamicBody = body && body->type_ == BodyType3D::Dynamic;
  if (g.kind == K::Triangles && dynamicBody) {
    // Bullet cannot move a triangle mesh against others: a dynamic one is its hull.
    if (!c.hullNoted_) Log::Warning("{}: a non-convex mesh collider on a dynamic body is treated as its hull", c.Path());
    c.hullNoted_ = true;
    g.kind = K::Hull;
  }
  switch (g.kind) {
    case K::Box: {
      // Takes the absolute scale, as a mirrored object would give negative extents. Size 2 at
      // scale -3 gives a half extent of 3.
      Vec3 h = Vec3::Scale(g.size, absScale) * 0.5f;
      if (!PositiveFinite(h.x) || !PositiveFinite(h.y) || !PositiveFinite(h.z)) {
        problem = "its size must be positive";
        break;
      }
      native->shape = std::make_unique<btBoxShape>(ToBt(h));
      break;
    }
    case K::Sphere: {
      // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 2, 3)
      // gives 1.5.
      float r = g.radius * std::max({absScale.x, absScale.y, absScale.z});
      if (!PositiveFinite(r)) {
        problem = "its radius must be positive";
        break;
      }
      native->shape = std::make_unique<btSphereShape>(r);
      break;
    }
    case K::Capsule: {
      int axis = std::clamp(g.axis, 0, 2);
      float along = axis == 0 ? absScale.x : axis == 1 ? absScale.y : absScale.z;
      float across = axis == 0 ? std::max(absScale.y, absScale.z)
                               : axis == 1 ? std::max(absScale.x, absScale.z) : std::max(absScale.x, absScale.y);
      float r = g.radius * across;
      float height = g.height * along;
      if (!PositiveFinite(r) || !std::isfinite(height) || height < 0) {
        problem = "its radius must be positive and its height not negative";
        break;
      }
      // Bullet's capsule height is the straight part between the caps, while ours includes the
      // caps. Radius 0.5, height 2, axis y and scale (1, 2, 3) give r = 0.5 * 3 = 1.5 and height =
      // 2 * 2 = 4, so the straight part is 4 - 3 = 1. A height below twice the radius gives 0,
      // which is a sphere.
      float mid = std::max(0.0f, height - 2 * r);
      if (axis == 0)
        native->shape = std::make_unique<btCapsuleShapeX>(r, mid);
      else if (axis == 1)
        native->shape = std::make_unique<btCapsuleShape>(r, mid);
      else
        native->shape = std::make_unique<btCapsuleShapeZ>(r, mid);
      break;
    }
    case K::Hull:
    case K::Triangles: {
      if (!g.points) return;  // no mesh yet: nothing to report
      const std::vector<Vec3>& pts = *g.points;
      const std::vector<int>& idx = *g.indices;
      if (idx.size() < 3) {
        problem = "its mesh has no triangles";
        break;
      }
      // Four distinct points at least (a hull of fewer has no volume); stop looking once found.
      Vec3 distinct[4];
      int found = 0;
      for (const Vec3& p : pts) {
        // Checked for the later points too, after four distinct ones are found; only the search
        // for distinct points stops there.
        if (!Finite(p)) {
          problem = "its mesh has a point that is not a finite number";
          break;
        }
        if (found < 4 && std::find(distinct, distinct + found, p) == distinct + found) distinct[found++] = p;
      }
      if (problem) break;
      if (found < 4) {
        problem = "its mesh has fewer than 4 distinct points";
        break;
      }
      if (g.kind == K::Hull) {
        auto hull = std::make_unique<btConvexHullShape>();
        // The scale keeps its sign here, so a mirrored object mirrors its mesh. `false` puts off
        // the box update, which recalcLocalAabb then does once for all points.
        for (const Vec3& p : pts) hull->addPoint(ToBt(Vec3::Scale(p, scale)), false);
        hull->recalcLocalAabb();
        native->shape = std::move(hull);
      } else {
        // The vertex array made below holds only pointers into `vertices` and `indices`, and the
        // shape points to that array. They therefore live together in the native part, and neither
        // vector may be resized while the shape exists.
        native->vertices.resize(pts.size());
        for (size_t i = 0; i < pts.size(); ++i) native->vertices[i] = ToBt(Vec3::Scale(pts[i], scale));
        // Left-over indices that make no whole triangle are cut: 8 become 6.
        native->indices.assign(idx.begin(), idx.begin() + static_cast<std::ptrdiff_t>(idx.size() / 3 * 3));
        native->triangles = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(native->indices.size() / 3), native->indices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(native->vertices.size()), native->vertices[0].m_floats,
            static_cast<int>(sizeof(btVector3)));
        native->shape = std::make_unique<btBvhTriangleMeshShape>(native->triangles.get(), true, true);
        native->meshTriangles = true;
      }
      break;
    }
  }
  if (!native->shape) {
    c.ReportOnce(std::string(problem ? problem : "it has no shape") + "; it takes no part in physics until it is fixed");
    return;
  }
  c.reported_.clear();
  int layer = c.object().Layer();
  if (layer < 0 || layer >= PhysicsLayers::kMaxLayers)
    Log::Warning("{}: layer {} is out of range; it collides with nothing", c.Path(), layer);

  // Given once and kept through a detach, so a collider disabled and enabled again keeps its place
  // in the order of notices and in query ties.
  if (c.order_ == 0) c.order_ = NextOrder();
  c.slot_ = w.TakeSlot(c);
  native->shape->setUserPointer(&c);
  // Both marks lead back from Bullet to the collider: queries use the pointer, CollectTouches goes
  // by the slot number.
  native->shape->setUserIndex(c.slot_);
  // The shape's pose in the frame it joins: the collider's object, moved by the centre, seen from
  // the body when it rides on one.
  btTransform objectPose = Pose(objPos, Normalized(objRot));
  btTransform centred = objectPose * btTransform(btQuaternion::getIdentity(), ToBt(Vec3::Scale(c.center_, scale)));
  c.body_ = body;
  c.bodyObject_ = body ? body->object().Id() : c.object().Id();
  c.native_ = std::move(native);
  Collider3D::Native& n = *c.native_;
  Enlist(w.colliders, c, &Collider3D::registry_);

  if (body && !c.isTrigger_) {
    // On the body's own object the offset is written directly. Going through the inverse of the
    // body's pose could round it, and a centre of zero would then miss the exact identity that
    // lets ApplyBody use the shape without a compound.
    if (&body->object() == &c.object())
      n.local = btTransform(btQuaternion::getIdentity(), ToBt(Vec3::Scale(c.center_, scale)));
    else
      n.local = body->native_->body->getWorldTransform().inverse() * centred;
    body->solids_.push_back(&c);
    RebuildBodyShape(*body);
    return;
  }
  // A collision object of its own: a static collider, or a trigger (riding on its body if any).
  n.own = std::make_unique<btCollisionObject>();
  n.own->setCollisionShape(n.shape.get());
  n.own->setUserIndex(kColliderObject);
  n.own->setUserPointer(&c);
  n.own->setFriction(c.material_.friction);
  n.own->setRestitution(c.material_.bounciness);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  // Bullet still finds contacts for such an object but does not push anything apart because of
  // them.
  if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (body) {
    n.onBody = true;
    const btTransform& bodyPose = body->native_->body->getWorldTransform();
    n.local = &body->object() == &c.object()
                  ? btTransform(btQuaternion::getIdentity(), ToBt(Vec3::Scale(c.center_, scale)))
                  : bodyPose.inverse() * centred;
    n.own->setWorldTransform(bodyPose * n.local);
    // It moves with its body, and is never put to sleep while the body may move.
    flags |= body->type_ == BodyType3D::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                : btCollisionObject::CF_KINEMATIC_OBJECT;
    n.own->forceActivationState(body->type_ != BodyType3D::Static ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    body->triggers_.push_back(&c);
    n.layer = body->object().Layer();
  } else {
    n.local = btTransform(btQuaternion::getIdentity(), ToBt(Vec3::Scale(c.center_, scale)));
    n.own->setWorldTransform(centred);
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    // As Bullet does for a static body: only an awake body makes it look for contacts.
    n.own->forceActivationState(ISLAND_SLEEPING);
    // This is the pose Bullet now has, so the next sync leaves the collider alone unless its
    // object moves.
    c.seenPosition_ = objPos;
    c.seenRotation_ = objRot;
    n.layer = layer;
  }
  n.own->setCollisionFlags(flags);
  w.owns.push_back(&c);
  w.AddObject(*n.own);
}

void Physics3D::DetachCollider(Collider3D& c) {
  if (!impl_ || !c.native_) return;
  Impl& w = *impl_;
  // Comes first, as the exits are made from the colliders' data and no pair in `previous` may
  // point to this collider once it is detached.
  w.EndPairsOf(c);
  Unlist(w.colliders, c, &Collider3D::registry_);
  Collider3D::Native& n = *c.native_;
  if (n.own) {
    w.RemoveObject(*n.own);
    w.owns.erase(std::remove(w.owns.begin(), w.owns.end(), &c), w.owns.end());
    if (Body3D* b = c.body_) b->triggers_.erase(std::remove(b->triggers_.begin(), b->triggers_.end(), &c), b->triggers_.end());
  } else if (Body3D* b = c.body_) {
    b->solids_.erase(std::remove(b->solids_.begin(), b->solids_.end(), &c), b->solids_.end());
    // The body lets go of the shape before it is freed.
    RebuildBodyShape(*b);
  }
  // Only after the shape has left the world: Bullet drops an object's contact points with its
  // overlap pairs, so none with this number is left when the slot is used again.
  w.FreeSlot(c.slot_);
  c.slot_ = -1;
  c.native_.reset();
  c.body_ = nullptr;
}

// Updates a triangle mesh in place when only its points have moved. That saves building a new tree
// and ends no contacts, as no detach takes place. False means that the shape could not be
// refitted; a mesh standing in as its hull on a dynamic body always gives false.
bool Physics3D::RefitCollider(Collider3D& c) {
  if (!impl_ || !c.native_ || !c.native_->meshTriangles) return false;
  Collider3D::Geometry g = c.LocalGeometry();
  Collider3D::Native& n = *c.native_;
  // AttachCollider cut left-over indices, so the count is cut the same way here: 8 indices match a
  // stored 6. The counts are compared before std::equal, which would read past the end of a
  // shorter list.
  if (g.kind != Collider3D::Geometry::Kind::Triangles || !g.points || g.points->size() != n.vertices.size() ||
      g.indices->size() / 3 * 3 != n.indices.size() ||
      !std::equal(n.indices.begin(), n.indices.end(), g.indices->begin()))
    return false;
  Vec3 scale = c.transform().LossyScale();
  // The box starts inside out, so the first vertex sets both corners and the others can only widen
  // it.
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (size_t i = 0; i < n.vertices.size(); ++i) {
    const Vec3& p = (*g.points)[i];
    if (!Finite(p)) return false;
    n.vertices[i] = ToBt(Vec3::Scale(p, scale));
    lo.setMin(n.vertices[i]);
    hi.setMax(n.vertices[i]);
  }
  static_cast<btBvhTriangleMeshShape*>(n.shape.get())->refitTree(lo, hi);
  if (n.own) {
    impl_->world.updateSingleAabb(n.own.get());
  } else if (Body3D* b = c.body_) {
    if (b->native_->compound) b->native_->compound->recalculateLocalAabb();
    impl_->world.updateSingleAabb(b->native_->body.get());
  }
  return true;
}

// ---------------------------------------------------------------- queries

namespace {

// One collider seen by a query: its shape and where it is in the world.
struct Seen {
  Collider3D* collider;
  const btCollisionShape* shape;
  btTransform pose;
};

// Calls `fn` for each collider of a collision object.
template <class F>
void ForEachCollider(const btCollisionObject* o, F&& fn) {
  if (o->getUserIndex() == kColliderObject) {
    auto* c = static_cast<Collider3D*>(o->getUserPointer());
    fn(Seen{c, o->getCollisionShape(), o->getWorldTransform()});
  } else if (o->getUserIndex() == kBodyObject) {
    // One Bullet object can stand for several colliders. Each child shape carries its own
    // collider, and its world pose is the body's pose times the child's offset.
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->isCompound()) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound->getChildShape(i);
        fn(Seen{static_cast<Collider3D*>(child->getUserPointer()), child,
                o->getWorldTransform() * compound->getChildTransform(i)});
      }
    } else if (shape->getUserPointer()) {
      // Reached only by a shape that carries a collider. The empty shape of a body without solids
      // has none and is passed over.
      fn(Seen{static_cast<Collider3D*>(shape->getUserPointer()), shape, o->getWorldTransform()});
    }
  }
}

// Distance from `p` to the collider (0 inside) and its nearest point.
float PointDistance(const Seen& s, const btVector3& p, btVector3& nearest) {
  // The measuring is done in the shape's own frame, where it sits at the origin. The pose holds no
  // scale, so lengths are the same in both frames.
  btVector3 local = s.pose.invXform(p);
  switch (s.shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      // Bullet counts the margin as part of the box, so these extents are its full size.
      btVector3 h = static_cast<const btBoxShape*>(s.shape)->getHalfExtentsWithMargin();
      btVector3 q = ClampToBox(local, h);
      nearest = s.pose(q);
      return (q - local).length();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      float r = static_cast<const btSphereShape*>(s.shape)->getRadius();
      float d = local.length();
      // Catches the centre as well, so the division by `d` below is never by zero. With r = 1 and
      // d = 4 the nearest point lies a quarter of the way to `p` and the distance is 3.
      if (d <= r) {
        nearest = p;
        return 0;
      }
      nearest = s.pose(local * (r / d));
      return d - r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* cap = static_cast<const btCapsuleShape*>(s.shape);
      int up = cap->getUpAxis();
      float half = cap->getHalfHeight(), r = cap->getRadius();
      btVector3 axisPoint(0, 0, 0);
      // The nearest point on the capsule's inner segment. From there on the test is the same as
      // for a sphere.
      axisPoint[up] = std::clamp(local[up], -half, half);
      btVector3 off = local - axisPoint;
      float d = off.length();
      if (d <= r) {
        nearest = p;
        return 0;
      }
      nearest = s.pose(axisPoint + off * (r / d));
      return d - r;
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
      // Not a closed volume: the distance to its nearest triangle.
      float best = BT_LARGE_FLOAT;
      btVector3 bestPoint = p;
      TriangleVisitor v;
      v.fn = [&](btVector3* t) {
        btTriangleShape tri(t[0], t[1], t[2]);
        tri.setMargin(0);
        btGjkEpaSolver2::sResults r;
        btVector3 origin(0, 0, 0);
        btSphereShape point(0);
        // Distance gives false when the two shapes overlap. For a point that means it lies on the
        // triangle, hence the 0 in the other branch.
        if (btGjkEpaSolver2::Distance(&tri, btTransform::getIdentity(), &point,
                                      btTransform(btQuaternion::getIdentity(), local), origin, r)) {
          if (r.distance < best) {
            best = r.distance;
            bestPoint = s.pose(r.witnesses[0]);
          }
        } else {
          best = 0;
          bestPoint = p;
        }
      };
      btVector3 lo, hi;
      // The box of the whole mesh, so every triangle is visited; a small box round the point could
      // miss the nearest one. The cost grows with the number of triangles.
      s.shape->getAabb(btTransform::getIdentity(), lo, hi);
      static_cast<const btConcaveShape*>(s.shape)->processAllTriangles(&v, lo, hi);
      nearest = bestPoint;
      return best;
    }
    default: {
      if (!s.shape->isConvex()) return BT_LARGE_FLOAT;
      btGjkEpaSolver2::sResults r;
      // The sign tells inside from outside: at zero or below the point is in the shape and is its
      // own nearest point.
      float d = btGjkEpaSolver2::SignedDistance(p, 0, static_cast<const btConvexShape*>(s.shape), s.pose, r);
      if (d <= 0) {
        nearest = p;
        return 0;
      }
      nearest = r.witnesses[0];
      return d;
    }
  }
}

// Whether a box touches the collider.
bool BoxTouches(const Seen& s, const btBoxShape& box, const btTransform& boxPose) {
  btGjkEpaSolver2::sResults r;
  btVector3 guess(0, 0, 0);
  if (s.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
    bool touching = false;
    // The triangles come in the mesh's frame, so the box is brought into it once instead of moving
    // each triangle out.
    btTransform toMesh = s.pose.inverse() * boxPose;
    TriangleVisitor v;
    v.fn = [&](btVector3* t) {
      // The walk cannot be stopped from here, so the remaining triangles are passed over without a
      // test.
      if (touching) return;
      btTriangleShape tri(t[0], t[1], t[2]);
      tri.setMargin(0);
      touching = !btGjkEpaSolver2::Distance(&tri, btTransform::getIdentity(), &box, toMesh, guess, r) || r.distance <= 0;
    };
    btVector3 lo, hi;
    // Only triangles near the box are visited. The mesh is a surface without an inside, so a box
    // wholly within a closed mesh meets no triangle and does not touch it.
    box.getAabb(toMesh, lo, hi);
    static_cast<const btConcaveShape*>(s.shape)->processAllTriangles(&v, lo, hi);
    return touching;
  }
  if (!s.shape->isConvex()) return false;
  return !btGjkEpaSolver2::Distance(static_cast<const btConvexShape*>(s.shape), s.pose, &box, boxPose, guess, r) ||
         r.distance <= 0;
}

// Whether a query on the layers of `mask` reports this collider (by its own object's layer now).
bool Wanted(const Seen& s, uint32_t mask, bool triggers) {
  return s.collider && InMask(s.collider->object().Layer(), mask) && (triggers || !s.collider->IsTrigger());
}

// Keeps the nearest hits in `out` (sorted); returns the new count.
size_t Insert(std::span<QueryHit3D> out, size_t count, const QueryHit3D& hit) {
  auto before = [](const QueryHit3D& a, const QueryHit3D& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.collider->Order() < b.collider->Order());
  };
  if (out.empty()) return 0;
  // The first `count` entries must be sorted already. In a full span the last hit makes room only
  // for a nearer one: with room for 2, distances 1 and 3 and a new hit at 2, the 3 is dropped and
  // 1, 2 remain. With ties broken by creation order, the result does not depend on the order in
  // which the broadphase finds the colliders.
  if (count == out.size()) {
    if (!before(hit, out[count - 1])) return count;
    --count;
  }
  size_t i = count;
  while (i > 0 && before(hit, out[i - 1])) {
    out[i] = out[i - 1];
    --i;
  }
  out[i] = hit;
  return count + 1;
}

struct AabbCollect : btBroadphaseAabbCallback {
  std::function<void(const btCollisionObject*)> fn;
  bool process(const btBroadphaseProxy* proxy) override {
    fn(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

struct RayCollect : btBroadphaseRayCallback {
  std::function<void(const btCollisionObject*)> fn;
  bool process(const btBroadphaseProxy* proxy) override {
    fn(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // The walk has to go on after a hit, as boxes do not come in order of distance and a nearer
    // one may follow.
    return true;
  }
};

}  // namespace

size_t Physics3D::OverlapSphere(Vec3 center, float radius, std::span<QueryHit3D> out, uint32_t mask) {
  // The negated test also turns away a NaN radius. A radius of 0 is allowed and asks which
  // colliders hold the point.
  if (!impl_ || out.empty() || !Finite(center) || !(radius >= 0) || !std::isfinite(radius)) return 0;
  SyncTransforms();
  btVector3 c = ToBt(center);
  btVector3 r(radius, radius, radius);
  size_t count = 0;
  bool triggers = queriesHitTriggers;
  AabbCollect cb;
  cb.fn = [&](const btCollisionObject* o) {
    ForEachCollider(o, [&](const Seen& s) {
      if (!Wanted(s, mask, triggers)) return;
      btVector3 nearest;
      float d = PointDistance(s, c, nearest);
      // The broadphase only compared boxes, so the real distance decides here. One equal to the
      // radius still counts.
      if (d > radius) return;
      count = Insert(out, count, {s.collider, d, FromBt(nearest), {}});
    });
  };
  impl_->broadphase.aabbTest(c - r, c + r, cb);
  return count;
}

size_t Physics3D::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::span<QueryHit3D> out, uint32_t mask) {
  if (!impl_ || out.empty() || !Finite(center) || !Finite(halfExtents) || !Finite(rotation) || halfExtents.x < 0 ||
      halfExtents.y < 0 || halfExtents.z < 0)
    return 0;
  SyncTransforms();
  btBoxShape box(ToBt(halfExtents));
  // Bullet keeps a box as a core shrunk by its margin, and the GJK distance in BoxTouches measures
  // that core. With the margin at 0 the core is the full box.
  box.setMargin(0);
  btTransform pose = Pose(center, Normalized(rotation));
  btVector3 lo, hi;
  box.getAabb(pose, lo, hi);
  btVector3 c = ToBt(center);
  size_t count = 0;
  bool triggers = queriesHitTriggers;
  AabbCollect cb;
  cb.fn = [&](const btCollisionObject* o) {
    ForEachCollider(o, [&](const Seen& s) {
      if (!Wanted(s, mask, triggers)) return;
      if (!BoxTouches(s, box, pose)) return;
      btVector3 nearest;
      // Measured from the centre, not from the faces of the box. With half extents (1, 1, 1) a
      // collider met at a corner is reported at about 1.73.
      float d = PointDistance(s, c, nearest);
      count = Insert(out, count, {s.collider, d, FromBt(nearest), {}});
    });
  };
  impl_->broadphase.aabbTest(lo, hi, cb);
  return count;
}

size_t Physics3D::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::span<QueryHit3D> out,
                             uint32_t mask) {
  if (!impl_ || out.empty() || !Finite(origin) || !Finite(direction) || !(maxDistance >= 0)) return 0;
  float len = direction.Length();
  // The direction may have any other length, as it is normalised below; one this short gives no
  // usable direction.
  if (!(len > 1e-6f)) return 0;
  // Bullet needs an end point, so an endless ray gets one here. A finite distance is kept even
  // when it is larger.
  if (!std::isfinite(maxDistance)) maxDistance = 1e6f;
  SyncTransforms();
  Vec3 dir = direction / len;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
  size_t count = 0;
  bool triggers = queriesHitTriggers;
  RayCollect cb;
  btVector3 d = to - from;
  // The broadphase is called directly, so the fields its ray walk reads have to be filled by hand.
  // They describe the whole segment from start to end, which is why lambda ends at 1.
  // BT_LARGE_FLOAT takes the place of the infinite inverse of a zero part.
  cb.m_rayDirectionInverse = btVector3(d.x() == 0 ? BT_LARGE_FLOAT : 1 / d.x(), d.y() == 0 ? BT_LARGE_FLOAT : 1 / d.y(),
                                       d.z() == 0 ? BT_LARGE_FLOAT : 1 / d.z());
  for (int i = 0; i < 3; ++i) cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0;
  cb.m_lambda_max = d.dot(d) > 0 ? 1 : 0;
  cb.fn = [&](const btCollisionObject* o) {
    ForEachCollider(o, [&](const Seen& s) {
      if (!Wanted(s, mask, triggers)) return;
      btVector3 nearest;
      // An origin inside a solid shape is a hit at distance 0 with a zero normal. Meshes are left
      // out, as they have no inside: a ray starting within a closed one goes on to hit its
      // surface.
      if (s.shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE && PointDistance(s, from, nearest) == 0) {
        count = Insert(out, count, {s.collider, 0, origin, {}});
        return;
      }
      btCollisionWorld::ClosestRayResultCallback r(from, to);
      btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(o), s.shape, s.pose, r);
      if (!r.hasHit()) return;
      // The fraction runs along the whole segment, and `dir` has length 1, so the product is a
      // world distance. Direction (0, 0, 10) with maxDistance 20 ends 20 units away, and a
      // fraction of 0.25 is a distance of 5.
      count = Insert(out, count, {s.collider, r.m_closestHitFraction * maxDistance, FromBt(r.m_hitPointWorld),
                                  FromBt(r.m_hitNormalWorld.normalized())});
    });
  };
  impl_->broadphase.rayTest(from, to, cb);
  return count;
}

bool Physics3D::Raycast(Vec3 origin, Vec3 direction, float maxDistance, QueryHit3D& hit, uint32_t mask) {
  // With room for a single hit, Insert keeps the nearest one. When the ray meets nothing, `hit` is
  // left as it was.
  return RaycastAll(origin, direction, maxDistance, std::span<QueryHit3D>(&hit, 1), mask) == 1;
}

}  // namespace engine
