#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/core/EditorData.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/WorldLists.h"
#include "engine/physics2d/Box2DBridge.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/Shape2D.h"

namespace engine {

using namespace physics2d_detail;
using namespace physics_detail;

namespace {

Shape2D* ShapeOf(const b2Fixture* f) {
  return reinterpret_cast<Shape2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// The 2D outline of a collider ready for Box2D, in the frame of the body it joins.
struct Geometry {
  bool circle = false;
  b2Vec2 center{0, 0};
  float radius = 0;
  std::vector<b2Vec2> points;
};

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Why Box2D would refuse (or silently replace) this convex piece, or null when it is sound: 3 to 8
// finite points whose convex hull has a real area and no edge shorter than Box2D's weld distance.
const char* PieceProblem(const std::vector<b2Vec2>& pts) {
  if (pts.size() > static_cast<size_t>(b2_maxPolygonVertices)) return "a piece has more than 8 points";
  // Monotone chain hull.
  std::vector<b2Vec2> s = pts;
  std::sort(s.begin(), s.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<b2Vec2> h(2 * s.size());
  size_t k = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], s[i]) <= 0) --k;
    h[k++] = s[i];
  }
  for (size_t i = s.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(h[k - 2], h[k - 1], s[i - 1]) <= 0) --k;
    h[k++] = s[i - 1];
  }
  h.resize(k > 0 ? k - 1 : 0);
  if (h.size() < 3) return "the points lie on one line";
  float area = 0;
  for (size_t i = 0; i < h.size(); ++i) {
    const b2Vec2& a = h[i];
    const b2Vec2& b = h[(i + 1) % h.size()];
    area += a.x * b.y - a.y * b.x;
    if ((b - a).Length() < 2 * b2_linearSlop) return "two points are too close together";
  }
  if (area * 0.5f < 1e-4f) return "the outline has no area";
  return nullptr;
}

float SignedArea(const std::vector<b2Vec2>& pts) {
  float a = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const b2Vec2& p = pts[i];
    const b2Vec2& q = pts[(i + 1) % pts.size()];
    a += p.x * q.y - p.y * q.x;
  }
  return a * 0.5f;
}

bool IsConvex(const std::vector<b2Vec2>& ccw) {
  for (size_t i = 0; i < ccw.size(); ++i)
    if (Cross(ccw[i], ccw[(i + 1) % ccw.size()], ccw[(i + 2) % ccw.size()]) < 0) return false;
  return true;
}

bool InTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Cuts a simple outline into pieces Box2D takes: the outline itself when it is convex with at most
// 8 points, else triangles by ear clipping (slivers too thin for Box2D are left out). Returns why
// it cannot, or null.
const char* CutPolygon(std::vector<b2Vec2> pts, std::vector<std::vector<b2Vec2>>& pieces) {
  pieces.clear();
  if (pts.size() < 3) return "a polygon needs at least 3 points";
  for (const b2Vec2& p : pts)
    if (CoordinateProblem(p.x) || CoordinateProblem(p.y))
      return "a point is not a finite number within the world's range of 1e6";
  float area = SignedArea(pts);
  if (std::fabs(area) < 1e-4f) return "the outline has no area";
  if (area < 0) std::reverse(pts.begin(), pts.end());
  if (pts.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvex(pts)) {
    if (const char* problem = PieceProblem(pts)) return problem;
    pieces.push_back(std::move(pts));
    return nullptr;
  }
  std::vector<b2Vec2> ring = std::move(pts);
  while (ring.size() > 3) {
    bool cut = false;
    size_t n = ring.size();
    for (size_t i = 0; i < n && !cut; ++i) {
      b2Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      float turn = Cross(a, b, c);
      if (turn < 0) continue;  // a reflex corner is no ear
      bool empty = true;
      for (size_t j = 0; j < n && empty && turn > 0; ++j)
        if (j != i && j != (i + n - 1) % n && j != (i + 1) % n) empty = !InTriangle(ring[j], a, b, c);
      if (!empty) continue;
      if (turn > 0) {
        std::vector<b2Vec2> tri = {a, b, c};
        if (!PieceProblem(tri)) pieces.push_back(std::move(tri));
      }
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));  // a straight corner just goes
      cut = true;
    }
    if (!cut) return "the outline crosses itself";
  }
  if (Cross(ring[0], ring[1], ring[2]) > 0 && !PieceProblem(ring)) pieces.push_back(ring);
  if (pieces.empty()) return "the outline has no area";
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the world

struct Physics2D::Impl : b2ContactListener, b2ContactFilter {
  struct Side {
    HandleId shape, object, bodyObject;
  };
  struct Notice {
    bool begin;
    bool trigger;
    Side a, b;
  };

  explicit Impl(Physics2D& o) : owner(o), world(b2Vec2(0, 0)) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    // Bodies collide discretely, a rigidbody's default mode: the game's movers are slow next to their
    // size, and time-of-impact sub-steps cost a great deal where a worker stays pressed between two
    // houses.
    world.SetContinuousPhysics(false);
  }

  static Side SideOf(const Shape2D& s) { return {s.Id(), s.object().Id(), s.bodyObject_}; }

  // Called by Box2D inside its step and while bodies or fixtures are destroyed: only collect.
  void Collect(b2Contact* c, bool begin) {
    const b2Fixture* fa = c->GetFixtureA();
    const b2Fixture* fb = c->GetFixtureB();
    Shape2D& a = *ShapeOf(fa);
    Shape2D& b = *ShapeOf(fb);
    // A cut polygon touches through several pieces: the pair begins with its first touching
    // piece and ends with its last. (A collider's pieces stay the same while it has contacts:
    // it is cut anew only after all of them have ended.)
    if (a.fixtures_.size() > 1 || b.fixtures_.size() > 1) {
      HandleId x = a.Id(), y = b.Id();
      if (x.index > y.index || (x.index == y.index && x.generation > y.generation)) std::swap(x, y);
      PairKey key{x, y};
      int& touching = pieces[key];
      if (begin ? touching++ > 0 : --touching > 0) return;
      if (!begin) pieces.erase(key);
    }
    notices.push_back({begin, fa->IsSensor() || fb->IsSensor(), SideOf(a), SideOf(b)});
  }
  void BeginContact(b2Contact* c) override { Collect(c, true); }
  void EndContact(b2Contact* c) override { Collect(c, false); }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return owner.layers_.Collides(ShapeOf(a)->layer_, ShapeOf(b)->layer_);
  }

  Physics2D& owner;
  b2World world;
  std::vector<Body2D*> bodies;
  std::vector<Shape2D*> shapes;   // every collider in the world
  std::vector<Shape2D*> statics;  // colliders on a static body of their own
  std::vector<Notice> notices;
  struct PairKey {
    HandleId a, b;
    bool operator==(const PairKey&) const = default;
  };
  struct PairHash {
    size_t operator()(const PairKey& k) const { return HandleIdHash()(k.a) * 31 + HandleIdHash()(k.b); }
  };
  std::unordered_map<PairKey, int, PairHash> pieces;  // touching pieces of pairs with a cut polygon
  std::vector<std::pair<Component*, IContactListener2D*>> listeners;  // scratch of one notice
  uint64_t seenChanges = ~uint64_t{0};
  uint64_t seenLayers = ~uint64_t{0};
  bool delivering = false;
};

namespace {
// Box2D fills its process-wide table of contact kinds when it makes its first contact. One contact
// made here, once, before any world steps, keeps worlds on several threads from racing to fill it.
void PrimeBox2D() {
  static std::once_flag once;
  std::call_once(once, [] {
    b2World world({0, 0});
    b2CircleShape circle;
    circle.m_radius = 1;
    for (int i = 0; i < 2; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      world.CreateBody(&def)->CreateFixture(&circle, 1);
    }
    world.Step(0.02f, 1, 1);
  });
}
}  // namespace

Physics2D::Physics2D(PhysicsLayers layers) : WorldService("Physics2D.Step", Stage::Physics), layers_(std::move(layers)) {
  PrimeBox2D();
  impl_ = std::make_unique<Impl>(*this);
}

Physics2D::~Physics2D() { Shutdown(); }

Physics2D& Physics2D::Install(Runtime& runtime, PhysicsLayers layers) {
  Object& o = runtime.PersistentScene().CreateObject("Physics2D");
  return o.AddComponent<Physics2D>(std::move(layers));
}

Physics2D& Physics2D::Install(Runtime& runtime) { return Install(runtime, PhysicsLayers::Load(runtime.editorData())); }

Physics2D* Physics2D::Find(Runtime& runtime) { return runtime.projectContainer().TryResolve<Physics2D>(); }

void Physics2D::InstallBindings(Container& container) {
  container.Bind<Physics2D>(*this);
  boundIn_ = &container;
}

void Physics2D::UninstallBindings() {
  if (boundIn_) boundIn_->Unbind(*this);
  boundIn_ = nullptr;
}

void Physics2D::OnCreate() { Attach(runtime()); }

void Physics2D::Run() { Step(world()->time().deltaTime); }

void Physics2D::OnDestroy() { Shutdown(); }

void Physics2D::Shutdown() {
  Detach();
  if (boundIn_) boundIn_->Unbind(*this);
  boundIn_ = nullptr;
  if (!impl_) return;
  // Whatever is still in the world forgets it; the world goes without calling anyone.
  impl_->world.SetContactListener(nullptr);
  for (Body2D* b : impl_->bodies) {
    b->body_ = nullptr;
    b->shapes_.clear();
    b->registry_ = -1;
  }
  for (Shape2D* s : impl_->shapes) {
    s->fixtures_.clear();
    s->ownBody_ = nullptr;
    s->body_ = nullptr;
    s->registry_ = s->staticRegistry_ = -1;
  }
  impl_.reset();
}

void Physics2D::SetLayers(PhysicsLayers layers) {
  layers_ = std::move(layers);
  if (!impl_) return;
  for (Shape2D* s : impl_->shapes)
    for (b2Fixture* f : s->fixtures_) f->Refilter();
}

Vec2 Physics2D::Gravity() const { return impl_ ? FromB2(impl_->world.GetGravity()) : Vec2{}; }
void Physics2D::SetGravity(Vec2 gravity) {
  if (impl_) impl_->world.SetGravity(ToB2(gravity));
}

size_t Physics2D::BodyCount() const { return impl_ ? impl_->bodies.size() : 0; }
size_t Physics2D::ColliderCount() const { return impl_ ? impl_->shapes.size() : 0; }

// ---------------------------------------------------------------- stepping

void Physics2D::Step(float dt) {
  if (!impl_) return;
  Deliver();
  SyncTransforms();
  // A layer change counts from this step: its colliders are filtered anew.
  if (impl_->seenLayers != runtime().LayerChangeCount()) {
    impl_->seenLayers = runtime().LayerChangeCount();
    for (Shape2D* s : impl_->shapes) {
      int layer = s->object().Layer();
      if (layer == s->layer_) continue;
      s->layer_ = layer;
      for (b2Fixture* f : s->fixtures_) f->Refilter();
    }
  }
  impl_->world.Step(dt, velocityIterations, positionIterations);

  // Bodies drive their objects: world x and y, and the turn about z (height and tilt are kept).
  for (Body2D* b : impl_->bodies) {
    if (b->type_ == BodyType2D::Static) continue;
    if (!b->body_->IsAwake()) {
      b->restTime_ = 0;
      continue;
    }
    RestOrSleep(*b, dt);
    const b2Vec2& p = b->body_->GetPosition();
    float angle = b->body_->GetAngle();
    Transform& t = b->transform();
    // Nothing else moved the object since it was seen: what is written here is all that changed.
    bool seen = t.PoseUnchangedSince(b->seenStamp_);
    bool wrote = false;
    if (p.x != b->lastX_ || p.y != b->lastY_) {
      b->lastX_ = p.x;
      b->lastY_ = p.y;
      t.SetPosition({p.x, p.y, b->seenPosition_.z});
      b->seenPosition_ = t.Position();
      wrote = true;
    }
    if (angle != b->lastAngle_) {
      Quat z = ZTurn(angle);
      t.SetRotation(b->tilted_ ? z * b->tilt_ : z);
      b->seenRotation_ = t.Rotation();
      b->lastAngle_ = angle;
      wrote = true;
    }
    if (seen && wrote) b->seenStamp_ = t.PoseStamp();
  }
  impl_->seenChanges = runtime().TransformChangeCount();
  Deliver();
}

namespace {
// True when turning the body about its origin leaves every collider where it was: circles about
// the origin only.
bool TurnsFreely(const b2Body& body) {
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* shape = f->GetShape();
    if (shape->GetType() != b2Shape::e_circle) return false;
    const b2Vec2& c = static_cast<const b2CircleShape*>(shape)->m_p;
    if (c.x != 0 || c.y != 0) return false;
  }
  return true;
}
}  // namespace

// Box2D sleeps a body only once its contacts are resolved, so one pressed where it cannot get
// out (a unit wedged between two houses) stays awake at rest and is solved every step. A dynamic
// body at rest for Box2D's sleep time sleeps here whatever its overlaps; whatever moves it, or
// touches it while moving, wakes it.
void Physics2D::RestOrSleep(Body2D& b, float dt) {
  b2Body& body = *b.body_;
  const b2Vec2& v = body.GetLinearVelocity();
  float w = body.GetAngularVelocity();
  bool atRest = body.GetType() == b2_dynamicBody && body.IsSleepingAllowed() &&
                v.x * v.x + v.y * v.y <= b2_linearSleepTolerance * b2_linearSleepTolerance &&
                (body.IsFixedRotation() || w * w <= b2_angularSleepTolerance * b2_angularSleepTolerance);
  b.restTime_ = atRest ? b.restTime_ + dt : 0;
  if (b.restTime_ < b2_timeToSleep) return;
  b.restTime_ = 0;
  body.SetAwake(false);
}

void Physics2D::SyncTransforms() {
  if (!impl_ || impl_->seenChanges == runtime().TransformChangeCount()) return;
  // Teleports `body` when its object's world pose is not the one last seen; true when it did.
  // An object whose pose has not changed since it was seen is passed over.
  // A pose Box2D must not get leaves the body where it was (logged once per move there).
  auto sync = [](const Component& who, b2Body* body, const Transform& t, Vec3& seenPos, Quat& seenRot,
                 uint64_t& stamp, bool& turned) {
    if (t.PoseUnchangedSince(stamp)) return false;
    stamp = t.PoseStamp();
    Vec3 p = t.Position();
    Quat q = t.Rotation();
    bool moved = p.x != seenPos.x || p.y != seenPos.y;
    turned = !(q == seenRot);
    seenPos = p;
    if (!moved && !turned) return false;
    seenRot = q;
    float angle = turned ? PlaneAngle(q) : body->GetAngle();
    if (std::string problem = PoseProblem(p.xy(), angle); !problem.empty()) {
      Log::Error("{}: moved where physics cannot follow: {}; it stays where it was in physics", who.Path(), problem);
      return false;
    }
    body->SetTransform({p.x, p.y}, angle);
    // A turn alone changes nothing a sleeping round body touches: it sleeps on (a worker turning
    // where it stands).
    if (body->GetType() != b2_staticBody && (moved || !TurnsFreely(*body))) body->SetAwake(true);
    return true;
  };
  bool turned = false;
  for (Body2D* b : impl_->bodies) {
    if (!sync(*b, b->body_, b->transform(), b->seenPosition_, b->seenRotation_, b->seenStamp_, turned)) continue;
    b->lastX_ = b->body_->GetPosition().x;
    b->lastY_ = b->body_->GetPosition().y;
    b->lastAngle_ = b->body_->GetAngle();
    if (turned) b->SeeRotation(b->seenRotation_, b->lastAngle_);
  }
  for (Shape2D* s : impl_->statics)
    sync(*s, s->ownBody_, s->transform(), s->seenPosition_, s->seenRotation_, s->seenStamp_, turned);
  impl_->seenChanges = runtime().TransformChangeCount();
}

void Physics2D::Deliver() {
  // A listener's changes may add notices (ends of disabled colliders): they join this pass.
  if (!impl_ || impl_->delivering) return;
  impl_->delivering = true;
  auto notify = [this](const Impl::Side& self, const Impl::Side& other, bool begin, bool trigger) {
    Contact2D c;
    c.collider = LiveAs<Shape2D>(self.shape);
    c.otherCollider = LiveAs<Shape2D>(other.shape);
    c.otherObject = LiveAs<Object>(other.object);
    c.otherColliderId = other.shape;
    c.otherObjectId = other.object;
    c.isTrigger = trigger;
    void (IContactListener2D::*fn)(const Contact2D&) =
        trigger ? (begin ? &IContactListener2D::OnTriggerEnter2D : &IContactListener2D::OnTriggerExit2D)
                : (begin ? &IContactListener2D::OnCollisionEnter2D : &IContactListener2D::OnCollisionExit2D);
    const char* what = trigger ? (begin ? "OnTriggerEnter2D" : "OnTriggerExit2D")
                               : (begin ? "OnCollisionEnter2D" : "OnCollisionExit2D");
    HandleId targets[2] = {self.object, self.bodyObject};
    for (int t = 0; t < 2; ++t) {
      if (t == 1 && targets[1] == targets[0]) break;
      Object* o = LiveAs<Object>(targets[t]);
      if (!o) continue;
      // A snapshot: listeners may add components while we call them.
      auto& ls = impl_->listeners;
      ls.clear();
      for (auto& comp : o->Components())
        if (auto* l = dynamic_cast<IContactListener2D*>(comp.get())) ls.emplace_back(comp.get(), l);
      for (size_t i = 0; i < ls.size(); ++i) {
        auto [comp, l] = impl_->listeners[i];
        Guard([&] { return comp->Path() + "." + what; }, [&] { (l->*fn)(c); });
      }
    }
  };
  // The world itself is only ever freed at the end of a frame, never by a listener.
  for (size_t i = 0; i < impl_->notices.size(); ++i) {
    Impl::Notice n = impl_->notices[i];  // a copy: the list may grow while we hand it out
    notify(n.a, n.b, n.begin, n.trigger);
    notify(n.b, n.a, n.begin, n.trigger);
  }
  impl_->notices.clear();
  impl_->delivering = false;
}

// ---------------------------------------------------------------- bodies

namespace {
Body2D* NearestBody(const Shape2D& s) {
  for (const Object* o = &s.object(); o; o = o->Parent())
    for (auto& c : o->Components())
      if (auto* b = dynamic_cast<Body2D*>(c.get()); b && b->IsSimulated()) return b;
  return nullptr;
}
}  // namespace

void Physics2D::AddBody(Body2D& b) {
  if (!impl_ || b.body_) return;
  Transform& t = b.transform();
  Vec3 p = t.Position();
  Quat q = t.Rotation();
  if (std::string problem = PoseProblem(p.xy(), PlaneAngle(q)); !problem.empty()) {
    Log::Error("{}: {}; the body takes no part in physics until it is fixed", b.Path(), problem);
    return;
  }
  b2BodyDef def;
  def.type = ToB2(b.type_);
  def.position.Set(p.x, p.y);
  def.angle = PlaneAngle(q);
  def.linearVelocity = ToB2(b.velocity_);
  def.angularVelocity = b.angularVelocity_ * kDeg2Rad;
  def.linearDamping = b.linearDamping_;
  def.angularDamping = b.angularDamping_;
  def.gravityScale = b.gravityScale_;
  def.fixedRotation = b.freezeRotation_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
  b.body_ = impl_->world.CreateBody(&def);
  b.seenPosition_ = p;
  b.SeeRotation(q, def.angle);
  b.lastX_ = p.x;
  b.lastY_ = p.y;
  b.lastAngle_ = def.angle;
  Enlist(impl_->bodies, b, &Body2D::registry_);
  // Colliders already enabled on this object or below now belong to this body.
  for (Shape2D* s : b.object().FindAllInChildren<Shape2D>())
    if (s->IsActiveAndEnabled() && s->world_.Get() == this && NearestBody(*s) == &b) AttachShape(*s);
  ApplyMass(b);
}

void Physics2D::RemoveBody(Body2D& b) {
  if (!impl_ || !b.body_) return;
  b.velocity_ = FromB2(b.body_->GetLinearVelocity());
  b.angularVelocity_ = b.body_->GetAngularVelocity() * kRad2Deg;
  std::vector<Shape2D*> orphans;
  orphans.swap(b.shapes_);
  for (Shape2D* s : orphans) Unlist(impl_->shapes, *s, &Shape2D::registry_);
  // Ends the contacts of all its colliders (collected as notices, handed out at the next step).
  impl_->world.DestroyBody(b.body_);
  b.body_ = nullptr;
  for (Shape2D* s : orphans) {
    s->fixtures_.clear();
    s->body_ = nullptr;
  }
  Unlist(impl_->bodies, b, &Body2D::registry_);
  // Colliders that stay enabled go to the next body up, or stand on their own. When the body's
  // object is going inactive, its whole subtree follows in the same walk: colliders further down
  // still look enabled, but attaching them would only be undone at once (and a house shrunk to
  // nothing by its death tween would report a zero radius).
  if (!b.object().ActiveInHierarchy()) return;
  for (Shape2D* s : orphans)
    if (s->IsActiveAndEnabled() && s->object().ActiveInHierarchy()) AttachShape(*s);
}

void Physics2D::ApplyMass(Body2D& b) {
  if (!impl_ || !b.body_ || b.type_ != BodyType2D::Dynamic) return;
  // Box2D derives mass from density and area; ours is set directly. Keep the inertia that the
  // colliders' shapes give, scaled to the mass.
  b.body_->ResetMassData();
  b2MassData md;
  b.body_->GetMassData(&md);
  float c2 = b2Dot(md.center, md.center);
  if (md.mass > 0 && !b.shapes_.empty()) {
    float k = b.mass_ / md.mass;
    md.I = (md.I - md.mass * c2) * k + b.mass_ * c2;
  } else {
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = b.mass_;
  b.body_->SetMassData(&md);
}

// ---------------------------------------------------------------- colliders

void Physics2D::AttachShape(Shape2D& s) {
  if (!impl_) return;
  DetachShape(s);
  if (!s.IsActiveAndEnabled()) return;
  Shape2D::Outline outline = s.LocalOutline();
  Body2D* body = NearestBody(s);
  Transform& st = s.transform();
  Vec3 scale = st.LossyScale();

  // Points go into the frame of the body they join: the collider's own object (static, or the
  // body is on the same object) keeps them local and scaled; a body further up gets them through
  // the world pose.
  std::function<b2Vec2(Vec2)> toFrame;
  if (!body || &body->object() == &s.object()) {
    toFrame = [&](Vec2 q) { return b2Vec2(q.x * scale.x, q.y * scale.y); };
  } else {
    Transform& bt = body->transform();
    Vec2 origin = bt.Position().xy();
    float a = -PlaneAngle(bt.Rotation());
    float cs = std::cos(a), sn = std::sin(a);
    toFrame = [&st, origin, cs, sn](Vec2 q) {
      Vec2 d = st.TransformPoint({q.x, q.y, 0}).xy() - origin;
      return b2Vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
    };
  }

  b2CircleShape circle;
  std::vector<std::vector<b2Vec2>> pieces;
  const char* problem = nullptr;
  if (outline.circle) {
    circle.m_p = toFrame(s.offset_);
    circle.m_radius = outline.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (!(circle.m_radius > 0) || !(circle.m_radius <= kMaxCoordinate))
      problem = "the radius must be a positive number of at most 1e6";
    else if (CoordinateProblem(circle.m_p.x) || CoordinateProblem(circle.m_p.y))
      problem = "the centre is not a finite number within the world's range of 1e6";
  } else {
    std::vector<b2Vec2> pts;
    for (Vec2 p : outline.points) pts.push_back(toFrame(p + s.offset_));
    problem = CutPolygon(std::move(pts), pieces);
  }
  std::string poseProblem;
  if (!problem && !body) {
    s.seenPosition_ = st.Position();
    s.seenRotation_ = st.Rotation();
    poseProblem = PoseProblem(s.seenPosition_.xy(), PlaneAngle(s.seenRotation_));
    if (!poseProblem.empty()) problem = poseProblem.c_str();
  }
  if (problem) {
    Log::Error("{}: {}; it takes no part in physics until it is fixed", s.Path(), problem);
    return;
  }
  int layer = s.object().Layer();
  if (layer < 0 || layer >= PhysicsLayers::kMaxLayers)
    Log::Warning("{}: layer {} is out of range; it collides with nothing", s.Path(), layer);

  b2Body* target = body ? body->body_ : nullptr;
  if (!target) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(s.seenPosition_.x, s.seenPosition_.y);
    def.angle = PlaneAngle(s.seenRotation_);
    target = s.ownBody_ = impl_->world.CreateBody(&def);
    Enlist(impl_->statics, s, &Shape2D::staticRegistry_);
  }
  b2FixtureDef fd;
  fd.density = 1;  // the body's mass is set directly; density only weighs colliders against each other
  fd.friction = s.friction_;
  fd.restitution = s.bounciness_;
  fd.isSensor = s.isTrigger_;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&s);
  s.layer_ = layer;
  s.body_ = body;
  s.bodyObject_ = body ? body->object().Id() : s.object().Id();
  if (outline.circle) {
    fd.shape = &circle;
    s.fixtures_.push_back(target->CreateFixture(&fd));
  }
  for (const auto& piece : pieces) {
    b2PolygonShape polygon;
    polygon.Set(piece.data(), static_cast<int32>(piece.size()));
    fd.shape = &polygon;
    s.fixtures_.push_back(target->CreateFixture(&fd));
  }
  Enlist(impl_->shapes, s, &Shape2D::registry_);
  if (body) {
    body->shapes_.push_back(&s);
    ApplyMass(*body);
  }
}

void Physics2D::DetachShape(Shape2D& s) {
  if (!impl_ || s.fixtures_.empty()) return;
  Unlist(impl_->shapes, s, &Shape2D::registry_);
  // Destroying ends the collider's contacts (collected as notices).
  if (s.ownBody_) {
    impl_->world.DestroyBody(s.ownBody_);
    s.ownBody_ = nullptr;
    Unlist(impl_->statics, s, &Shape2D::staticRegistry_);
  } else if (Body2D* b = s.body_) {
    for (b2Fixture* f : s.fixtures_) b->body_->DestroyFixture(f);
    b->shapes_.erase(std::remove(b->shapes_.begin(), b->shapes_.end(), &s), b->shapes_.end());
    ApplyMass(*b);
  }
  s.fixtures_.clear();  // only now: the ends above still count the collider's pieces
  s.body_ = nullptr;
}

// ---------------------------------------------------------------- queries

namespace {
struct Query : b2QueryCallback {
  b2Vec2 center;
  float radius = 0;  // 0: a point
  uint32_t mask = 0;
  bool hitTriggers = true;
  bool firstOnly = false;
  std::vector<Shape2D*>* out = nullptr;
  Shape2D* found = nullptr;

  bool Hits(const b2Fixture* f) const {
    const b2Shape* shape = f->GetShape();
    const b2Transform& xf = f->GetBody()->GetTransform();
    if (radius <= 0) return shape->TestPoint(xf, center);
    // Distance from the centre to the shape's core (a polygon without Box2D's skin, a circle's
    // centre), so that the test is exact for both.
    b2CircleShape point;
    point.m_radius = 0;
    point.m_p = center;
    b2DistanceInput in;
    in.proxyA.Set(&point, 0);
    in.proxyB.Set(shape, 0);
    in.transformA.SetIdentity();
    in.transformB = xf;
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput o;
    b2Distance(&o, &cache, &in);
    float reach = radius + (shape->GetType() == b2Shape::e_circle ? shape->m_radius : 0.0f);
    return o.distance < reach;
  }

  bool ReportFixture(b2Fixture* f) override {
    Shape2D* s = ShapeOf(f);
    if (!InMask(s->object().Layer(), mask)) return true;
    if (f->IsSensor() && !hitTriggers) return true;
    if (!Hits(f)) return true;
    found = s;
    // A cut polygon may answer through several pieces; it is listed once.
    if (out && std::find(out->begin(), out->end(), s) == out->end()) out->push_back(s);
    return !firstOnly;
  }
};

}  // namespace

Shape2D* Physics2D::Overlap(Vec2 center, float radius, uint32_t mask, std::vector<Shape2D*>* out) {
  if (!impl_ || !(radius >= 0) || !std::isfinite(center.x) || !std::isfinite(center.y)) return nullptr;
  SyncTransforms();
  Query q;
  q.center = ToB2(center);
  q.radius = radius;
  q.mask = mask;
  q.hitTriggers = queriesHitTriggers;
  q.firstOnly = out == nullptr;
  q.out = out;
  b2AABB box;
  box.lowerBound = q.center - b2Vec2(radius, radius);
  box.upperBound = q.center + b2Vec2(radius, radius);
  impl_->world.QueryAABB(&q, box);
  return q.found;
}

Shape2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t mask) {
  return Overlap(center, radius, mask, nullptr);
}

size_t Physics2D::OverlapCircleAll(Vec2 center, float radius, uint32_t mask, std::vector<Shape2D*>& out) {
  out.clear();
  Overlap(center, radius, mask, &out);
  return out.size();
}

std::vector<Shape2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, uint32_t mask) {
  std::vector<Shape2D*> out;
  OverlapCircleAll(center, radius, mask, out);
  return out;
}

Shape2D* Physics2D::OverlapPoint(Vec2 point, uint32_t mask) { return OverlapCircle(point, 0, mask); }

size_t Physics2D::OverlapPointAll(Vec2 point, uint32_t mask, std::vector<Shape2D*>& out) {
  return OverlapCircleAll(point, 0, mask, out);
}

std::vector<Shape2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t mask) {
  return OverlapCircleAll(point, 0, mask);
}

}  // namespace engine
