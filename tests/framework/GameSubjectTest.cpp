#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "framework/GameSubject.h"
#include "framework/HodSub_Controller.h"
#include "framework/LogicSubject.h"
#include "framework/SubjectManager.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using testing_support::TestRuntime;
using engine::Vec2;

namespace {

struct InPlay : HodSub {
  bool game = true;
  bool isFirst() const override { return true; }
  bool IsGame() const override { return game; }
  void Enter() override {}
  void Exit() override {}
  void Dispose() override {}
  void Process_Pause() override {}
  void Process_Play() override {}
};

struct FakeBody : engine::Component, IRigidbody2D {
  Vec2 v;
  float w = 0;
  BodyType2D type = BodyType2D::Dynamic;
  Vec2 Position() const override { return object().transform().Position().xy(); }
  Vec2 Velocity() const override { return v; }
  void SetVelocity(Vec2 x) override { v = x; }
  float AngularVelocity() const override { return w; }
  void SetAngularVelocity(float x) override { w = x; }
  BodyType2D BodyType() const override { return type; }
  void SetBodyType(BodyType2D t) override { type = t; }
};

// A registry on the board root; subjects are built under it, each with a logic part, a
// controller and one sub-phase whose in-play answer a test can change.
struct Board : ::testing::Test {
  TestRuntime t;
  SubjectManager* registry = nullptr;
  engine::Object* root = nullptr;
  std::vector<std::string> inits, uninits;
  ObserverRelay<IOnInitGameSubject, GameSubject&> onInit{[this](GameSubject& s) { inits.push_back(s.object().Name()); }};
  ObserverRelay<IOnUnInitGameSubject, GameSubject&> onUnInit{
      [this](GameSubject& s) { uninits.push_back(s.object().Name()); }};
  ObserverHandleManager subs;

  void SetUp() override {
    t.EmptyScene();
    root = &t.runtime.Build("Board", nullptr, [&](engine::Object& r) { registry = &r.AddComponent<SubjectManager>(); });
    subs.Observe(registry->OnInitGameSubject(), onInit);
    subs.Observe(registry->OnUnInitGameSubject(), onUnInit);
  }

  struct Spec {
    std::string name;
    TypeSubject type = TypeSubject::House;
    bool isMy = true;
    Vec2 at{};
    bool init = true;
    bool body = false;
    bool move = false;
  };
  GameSubject& Add(const Spec& s) {
    GameSubject* g = nullptr;
    t.runtime.Build(s.name, root, [&](engine::Object& o) {
      o.transform().SetLocalPosition({s.at.x, s.at.y, 0});
      g = &o.AddComponent<GameSubject>();
      g->typeSubject = s.type;
      g->isRigidbody2D = s.body;
      g->isMove = s.move;
      if (s.body) o.AddComponent<FakeBody>();
      o.AddComponent<LogicSubject>();
      o.AddComponent<HodSub_Controller>();
      o.AddComponent<InPlay>();
    });
    if (s.init) g->Init(s.isMy);
    return *g;
  }
  static InPlay& Phase(GameSubject& g) { return *g.object().GetComponent<InPlay>(); }

  std::vector<std::string> Names(SubjectTable& table, TypeSubject key) {
    std::vector<std::string> out;
    for (GameSubject* g : table.at(key).ToVector()) out.push_back(g->object().Name());
    return out;
  }
  std::string Nearest(Vec2 p, bool isMy, TypeSubject mask, float disSQR) {
    GameSubject* found = nullptr;
    bool ok = registry->FindCloseUnit_Battle(found, p, isMy, mask, disSQR);
    EXPECT_EQ(ok, found != nullptr);
    return ok ? found->object().Name() : "-";
  }
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(Board, SubjectsAreFiledByKindAndSide) {
  GameSubject& tower = Add({.name = "tower", .type = TypeSubject::House | TypeSubject::Prop});
  Add({.name = "soldier", .type = TypeSubject::Unit, .isMy = false});
  GameSubject& rock = Add({.name = "rock", .type = TypeSubject::Not});
  SubjectTable& all = registry->GET_dictionary_TypeSubject_listGameSubject_all();
  EXPECT_EQ(all.size(), 6u) << "every kind is a key from installation on";
  EXPECT_EQ(Names(all, TypeSubject::Prop), V{"tower"});
  EXPECT_EQ(Names(all, TypeSubject::House), V{"tower"});
  EXPECT_EQ(Names(registry->SideTable(true), TypeSubject::House), V{"tower"});
  EXPECT_EQ(Names(registry->SideTable(false), TypeSubject::Unit), V{"soldier"});
  EXPECT_EQ(Names(registry->SideTable(true), TypeSubject::Unit), V{});
  EXPECT_EQ(inits, (V{"tower", "soldier"})) << "a subject of kind Not is initialised but never announced";
  EXPECT_TRUE(rock.IsInit());

  tower.Init(false);
  EXPECT_EQ(Names(all, TypeSubject::House), V{"tower"}) << "a second Init does nothing";
  EXPECT_TRUE(tower.isMy);

  tower.UnInit();
  tower.UnInit();
  rock.UnInit();
  EXPECT_EQ(uninits, V{"tower"});
  EXPECT_EQ(Names(all, TypeSubject::Prop), V{});
  EXPECT_TRUE(tower.IsDispose());

  GameSubject& never = Add({.name = "never", .type = TypeSubject::Unit, .init = false});
  never.UnInit();
  EXPECT_FALSE(never.IsDel()) << "UnInit before Init does nothing";
  EXPECT_EQ(uninits, V{"tower"});
}

TEST_F(Board, NearestSearch) {
  Add({.name = "far", .type = TypeSubject::Unit, .at = {5, 0}});
  Add({.name = "tieFirst", .type = TypeSubject::Unit, .at = {0, 3}});
  Add({.name = "tieSecond", .type = TypeSubject::Unit, .at = {3, 0}});
  Add({.name = "house", .type = TypeSubject::House | TypeSubject::Prop, .at = {1, 1}});
  Add({.name = "enemy", .type = TypeSubject::Unit, .isMy = false, .at = {0.5f, 0}});
  GameSubject& idle = Add({.name = "idle", .type = TypeSubject::Unit, .at = {0.1f, 0}});
  Phase(idle).game = false;

  struct Case {
    const char* what;
    TypeSubject mask;
    bool isMy;
    float disSQR;
    const char* expected;
  };
  const Case cases[] = {
      {"tie: the one filed first", TypeSubject::Unit, true, 100, "tieFirst"},
      {"range equal to the squared distance excludes", TypeSubject::Unit, true, 9, "-"},
      {"just above it includes", TypeSubject::Unit, true, 9.0001f, "tieFirst"},
      {"a house is no unit", TypeSubject::Unit, true, 1.5f, "-"},
      {"a mask of one of its kinds finds it", TypeSubject::House, true, 100, "house"},
      {"visited under two keys without harm", TypeSubject::House | TypeSubject::Prop, true, 100, "house"},
      {"mask holding several kinds takes the nearest", TypeSubject::Unit | TypeSubject::House, true, 100, "house"},
      {"the other side only", TypeSubject::Unit, false, 100, "enemy"},
      {"nothing in play on an empty kind", TypeSubject::Hero, true, 1e9f, "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(Nearest({0, 0}, c.isMy, c.mask, c.disSQR), c.expected) << c.what;

  GameSubject* out = &idle;
  EXPECT_FALSE(registry->FindCloseUnit_Battle(out, {0, 0}, true, TypeSubject::Unit, 1));
  EXPECT_EQ(out, &idle) << "written only when something is found";
}

TEST_F(Board, WalksStayValidWhileSubjectsComeAndGo) {
  GameSubject& a = Add({.name = "a", .type = TypeSubject::Unit});
  GameSubject& b = Add({.name = "b", .type = TypeSubject::Unit});
  GameSubject& c = Add({.name = "c", .type = TypeSubject::Unit});
  SubjectList& units = registry->GET_dictionary_TypeSubject_listGameSubject_all().at(TypeSubject::Unit);
  V seen;
  for (GameSubject& s : units.Walk()) {
    seen.push_back(s.object().Name());
    if (&s == &a) {
      c.UnInit();  // ahead in this walk: skipped
      Add({.name = "d", .type = TypeSubject::Unit});  // first met by the next walk
      int inner = 0;
      for (GameSubject& x : units.Walk()) inner += x.IsInit();  // a nested walk skips the gap
      EXPECT_EQ(inner, 3);
      b.UnInit();
    }
  }
  EXPECT_EQ(seen, V{"a"});
  EXPECT_EQ(Names(registry->GET_dictionary_TypeSubject_listGameSubject_all(), TypeSubject::Unit), (V{"a", "d"}));
  EXPECT_EQ(units.Count(), 2);
}

TEST_F(Board, DestroyedSubjectsLeaveTheRegistryQuietly) {
  GameSubject& doomed = Add({.name = "doomed", .type = TypeSubject::Unit});
  doomed.object().Destroy();
  t.Step();
  EXPECT_EQ(Names(registry->GET_dictionary_TypeSubject_listGameSubject_all(), TypeSubject::Unit), V{});
  EXPECT_EQ(uninits, V{}) << "no notice for a destroyed subject";

  // The registry may go first (scene teardown in any order): the subject's link reads as gone.
  engine::Object& other = t.runtime.Build("OtherRoot", nullptr, [](engine::Object&) {});
  GameSubject* late = nullptr;
  t.runtime.Build("late", &other, [&](engine::Object& o) {
    late = &o.AddComponent<GameSubject>();
    late->typeSubject = TypeSubject::Unit;
    o.AddComponent<LogicSubject>();
    o.AddComponent<HodSub_Controller>();
    o.AddComponent<InPlay>();
  });
  late->Init(true);
  subs.Clear();
  root->Destroy();
  t.Step();
  other.Destroy();
  t.Step();
}

TEST_F(Board, InitRefusesASubjectMissingWhatItNeeds) {
  GameSubject& walker = Add({.name = "walker", .type = TypeSubject::Unit, .init = false, .move = true});
  EXPECT_THROW(walker.Init(true), std::logic_error);
  EXPECT_FALSE(walker.IsInit());
  EXPECT_EQ(inits, V{});
  walker.isRigidbody2D = true;
  walker.object().AddComponent<FakeBody>();
  walker.Init(true);
  EXPECT_TRUE(walker.IsInit());
}

TEST_F(Board, MotionStepsInThePhysicsStep) {
  GameSubject& g = Add({.name = "runner", .type = TypeSubject::Unit, .at = {0, 0}, .body = true, .move = true});
  g.speedMove = 2;
  FakeBody& body = *g.object().GetComponent<FakeBody>();
  g.cs_Move->MoveToTarget({3, 4});
  g.StepMotion();
  EXPECT_NEAR(body.v.x, 1.2f, 1e-6);
  EXPECT_NEAR(body.v.y, 1.6f, 1e-6);

  g.cs_Move->MoveToTarget({0, 0});
  g.StepMotion();
  EXPECT_EQ(body.v, Vec2{}) << "at the target while still moving: standing";

  body.v = {1, 0};
  g.speedMove = 0;
  g.cs_Move->MoveToTarget({5, 5});
  g.StepMotion();
  EXPECT_EQ(body.v, (Vec2{1, 0})) << "speed 0 keeps the velocity";

  g.cs_Move->StopMove();
  body.w = 10;
  t.Step(0.041);  // two physics steps
  EXPECT_NEAR(body.v.x, 0.64f, 1e-6);
  EXPECT_NEAR(body.w, 6.4f, 1e-5);

  g.UnInit();
  t.Step(0.02);
  EXPECT_NEAR(body.v.x, 0.64f, 1e-6) << "an uninitialised subject no longer steps";
}

TEST_F(Board, TurningAndContactParts) {
  struct Tweens : engine::Component, ILocalRotationTweens {
    std::vector<std::string> calls;
    void RotateLocalZ(engine::Transform&, float z, float d) override {
      calls.push_back("rotate " + std::to_string(int(z)) + " " + std::to_string(d));
    }
    void KillTweens(engine::Transform&) override { calls.push_back("kill"); }
  };
  Tweens& tw = root->AddComponent<Tweens>();
  registry->object().scene().container().Bind<ILocalRotationTweens>(tw);
  GameSubject* g = nullptr;
  t.runtime.Build("turner", root, [&](engine::Object& o) {
    g = &o.AddComponent<GameSubject>();
    g->typeSubject = TypeSubject::Hero;
    g->isRot = true;
    g->isTouch = true;
    o.AddComponent<LogicSubject>();
    o.AddComponent<HodSub_Controller>();
    o.AddComponent<InPlay>();
  });
  g->Init(true);
  g->cs_Rot->LookToTarget({100, 0.87f}, 0.3f);  // about 0.5 degrees: within 1 of the initial 0
  EXPECT_EQ(tw.calls, V{});
  g->cs_Rot->LookToTarget({0, 5}, 0.3f);
  EXPECT_EQ(tw.calls, (V{"kill", "rotate 0 0.300000"})) << "heading 90, art faces +y";
  EXPECT_FLOAT_EQ(g->cs_Rot->lastCorner, 90);

  ASSERT_NE(g->cs_Touch, nullptr) << "a contact part is added when the object has none";
  engine::Object& wall = t.runtime.Build("wall", root, [](engine::Object&) {});
  g->cs_Touch->OnContactBegin(wall);
  EXPECT_TRUE(g->cs_Touch->IS_touch(wall));
  g->cs_Touch->OnContactEnd(wall);
  EXPECT_FALSE(g->cs_Touch->IS_touch(wall));
  g->cs_Touch->OnContactBegin(wall);
  wall.Destroy();
  t.Step();
  engine::Object& next = t.runtime.Build("next", root, [](engine::Object&) {});
  EXPECT_FALSE(g->cs_Touch->IS_touch(next)) << "a freed object's slot reused by another is not in contact";

  g->UnInit();
  EXPECT_EQ(tw.calls.back(), "kill") << "disposing the turning part stops its tween";
}
