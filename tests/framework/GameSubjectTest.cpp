/*
 * Builds subjects under a board and checks how they start, how they are filed and found, and how
 * their moving, turning and contact parts behave. Init prepares a subject's logic and sub-phases
 * and then files it with the registry, which announces it; UnInit takes it out again. The fixture
 * subscribes to both notices and records object names, so tests can compare order and number.
 * Motion is checked both by calling the motion step directly and by letting the runtime's physics
 * steps call it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics2d/Body2D.h"
#include "engine/tasks/TaskServices.h"
#include "framework/subjects/GameSubject.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/subjects/LogicSubject.h"
#include "framework/subjects/SubjectManager.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using testing_support::TestRuntime;
using engine::Vec2;

namespace {

// A sub-phase that does nothing but answer. Being first makes it the phase entered at Init, and
// `game` decides whether its subject counts as in play.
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

// A registry on the board root; subjects are built under it, each with a logic part, a
// controller and one sub-phase whose in-play answer a test can change. The tween services go
// before the runtime, as at the end of a run: subjects are torn down after them.
struct Board : ::testing::Test {
  TestRuntime t;
  engine::TaskServices tasks{t.runtime};
  SubjectManager* registry = nullptr;
  engine::Object* root = nullptr;
  std::vector<std::string> inits, uninits;
  ObserverRelay<IOnInitGameSubject, GameSubject&> onInit{[this](GameSubject& s) { inits.push_back(s.object().Name()); }};
  ObserverRelay<IOnUnInitGameSubject, GameSubject&> onUnInit{
      [this](GameSubject& s) { uninits.push_back(s.object().Name()); }};
  // Declared after the relays and so destroyed before them, which keeps a subscription held here
  // from outliving the relay it points to.
  ObserverHandleManager subs;

  void SetUp() override {
    t.EmptyScene();
    root = &t.runtime.Build("Board", nullptr, [&](engine::Object& r) { registry = &r.AddComponent<SubjectManager>(); });
    // Subscribed before any subject is added, so no notice is missed.
    subs.Observe(registry->OnInitGameSubject(), onInit);
    subs.Observe(registry->OnUnInitGameSubject(), onUnInit);
  }

  // Tests fill this in by field name, and C++ requires such names in the order of declaration, so
  // reordering the fields breaks the calls.
  struct SubjectDef {
    std::string name;
    TypeSubject type = TypeSubject::House;
    bool isMy = true;
    Vec2 at{};
    bool init = true;
    bool body = false;
    bool move = false;
  };
  GameSubject& Add(const SubjectDef& s) {
    GameSubject* g = nullptr;
    t.runtime.Build(s.name, root, [&](engine::Object& o) {
      o.transform().SetLocalPosition({s.at.x, s.at.y, 0});
      g = &o.AddComponent<GameSubject>();
      g->typeSubject = s.type;
      g->isRigidbody2D = s.body;
      g->isMove = s.move;
      // The component follows the body flag alone, so asking for movement without a body gives a
      // subject that lacks a part it needs.
      if (s.body) o.AddComponent<engine::Body2D>();
      o.AddComponent<LogicSubject>();
      o.AddComponent<HodSub_Controller>();
      o.AddComponent<InPlay>();
    });
    // Called after the build has returned, when all components are in place. With `init` false the
    // subject is left built but not started.
    if (s.init) g->Init(s.isMy);
    return *g;
  }
  // Looks on the subject's own object and dereferences the result, so it suits subjects made by
  // Add, not those whose phase sits on a child.
  static InPlay& Phase(GameSubject& g) { return *g.object().GetComponent<InPlay>(); }

  // Keeps the list's order, so comparing the result checks the order of filing as well as the
  // members.
  std::vector<std::string> Names(SubjectTable& table, TypeSubject key) {
    std::vector<std::string> out;
    for (GameSubject* g : table.at(key).ToVector()) out.push_back(g->object().Name());
    return out;
  }
  std::string Nearest(Vec2 p, bool isMy, TypeSubject mask, float disSQR) {
    // Starts at null, so the search's answer and the pointer it writes can be checked against each
    // other. "-" stands for nothing found.
    GameSubject* found = nullptr;
    bool ok = registry->FindCloseUnit_Battle(found, p, isMy, mask, disSQR);
    EXPECT_EQ(ok, found != nullptr);
    return ok ? found->object().Name() : "-";
  }
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(Board, SubjectsAreFiledByKindAndSide) {
  // A subject of two kinds is filed under both keys, but announced once.
  GameSubject& tower = Add({.name = "tower", .type = TypeSubject::House | TypeSubject::Prop});
  Add({.name = "soldier", .type = TypeSubject::Unit, .isMy = false});
  GameSubject& rock = Add({.name = "rock", .type = TypeSubject::Not});
  SubjectTable& all = registry->GET_dictionary_TypeSubject_listGameSubject_all();
  // Because every key exists from the start, looking up a kind without subjects gives an empty
  // list and needs no check first.
  EXPECT_EQ(all.size(), 6u) << "every kind is a key from installation on";
  EXPECT_EQ(Names(all, TypeSubject::Prop), V{"tower"});
  EXPECT_EQ(Names(all, TypeSubject::House), V{"tower"});
  EXPECT_EQ(Names(registry->SideTable(true), TypeSubject::House), V{"tower"});
  EXPECT_EQ(Names(registry->SideTable(false), TypeSubject::Unit), V{"soldier"});
  EXPECT_EQ(Names(registry->SideTable(true), TypeSubject::Unit), V{});
  EXPECT_EQ(inits, (V{"tower", "soldier"})) << "a subject of kind Not is initialised but never announced";
  EXPECT_TRUE(rock.IsInit());

  // The other side is passed on purpose: a repeated Init must neither file the tower twice nor
  // move it to the other side.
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

TEST_F(Board, InitOrdersLogicThenSubPhasesThenRegistry) {
  // The three steps write to one shared vector, the one the registry's observer also fills, so
  // their entries come out in the order in which they happened.
  struct Logic : LogicSubject {
    std::vector<std::string>* log;
    void Init(GameSubject& g) override {
      LogicSubject::Init(g);
      log->push_back("logic");
    }
  };
  struct FirstPhase : InPlay {
    std::vector<std::string>* log;
    // Reads the subject's link to its logic part, so the entry shows that the link was set by
    // then, not just that the logic had logged earlier.
    void Enter() override { log->push_back(gameSubject->logicSubject ? "enter, logic ready" : "enter, no logic"); }
  };
  GameSubject* g = nullptr;
  t.runtime.Build("house", root, [&](engine::Object& o) {
    g = &o.AddComponent<GameSubject>();
    g->typeSubject = TypeSubject::House;
    o.AddComponent<Logic>().log = &inits;
    o.AddComponent<HodSub_Controller>();
    // The phase sits on a child object, so the controller has to find phases below its own object
    // too.
    o.scene().CreateObject("phases", &o).AddComponent<FirstPhase>().log = &inits;
  });
  g->Init(false);
  EXPECT_EQ(inits, (V{"logic", "enter, logic ready", "house"})) << "the registry's observers hear last";
  EXPECT_FALSE(g->isMy);
  EXPECT_TRUE(g->IsGame());
}

// Squared distances from the origin: far 25, both ties 9, house 2, enemy 0.25, idle 0.01. With
// units and houses in the mask the house wins, as 2 is less than 9.
TEST_F(Board, NearestSearch) {
  Add({.name = "far", .type = TypeSubject::Unit, .at = {5, 0}});
  Add({.name = "tieFirst", .type = TypeSubject::Unit, .at = {0, 3}});
  Add({.name = "tieSecond", .type = TypeSubject::Unit, .at = {3, 0}});
  Add({.name = "house", .type = TypeSubject::House | TypeSubject::Prop, .at = {1, 1}});
  Add({.name = "enemy", .type = TypeSubject::Unit, .isMy = false, .at = {0.5f, 0}});
  GameSubject& idle = Add({.name = "idle", .type = TypeSubject::Unit, .at = {0.1f, 0}});
  // The idle unit is the nearest of all but not in play, so a search that ignored this would
  // return it in each row that looks for own units.
  Phase(idle).game = false;

  struct Case {
    const char* what;
    TypeSubject mask;
    bool isMy;
    // A limit on the squared distance, itself excluded: units 3 away need a value above 9.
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

  // Starts at a real subject and not at null, so that a failed search that cleared the pointer
  // would be noticed.
  GameSubject* out = &idle;
  EXPECT_FALSE(registry->FindCloseUnit_Battle(out, {0, 0}, true, TypeSubject::Unit, 1));
  EXPECT_EQ(out, &idle) << "written only when something is found";
}

// A list may change while it is being walked, even from inside a nested walk. A removed subject
// leaves a gap that walks step over, and one added waits for the next walk.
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
      // a, b and d are counted: c has already gone, and d is met because this walk began after it
      // was added.
      EXPECT_EQ(inner, 3);
      // Removed only after the nested walk has counted it. The outer walk has then lost both
      // subjects ahead of it and ends after a.
      b.UnInit();
    }
  }
  EXPECT_EQ(seen, V{"a"});
  EXPECT_EQ(Names(registry->GET_dictionary_TypeSubject_listGameSubject_all(), TypeSubject::Unit), (V{"a", "d"}));
  // Gaps are not counted: a and d remain.
  EXPECT_EQ(units.Count(), 2);
}

TEST_F(Board, DestroyedSubjectsLeaveTheRegistryQuietly) {
  GameSubject& doomed = Add({.name = "doomed", .type = TypeSubject::Unit});
  // Destroyed without UnInit; the step lets the destruction take effect before the registry is
  // read.
  doomed.object().Destroy();
  t.Step();
  EXPECT_EQ(Names(registry->GET_dictionary_TypeSubject_listGameSubject_all(), TypeSubject::Unit), V{});
  EXPECT_EQ(uninits, V{}) << "no notice for a destroyed subject";

  // The registry may go first (scene teardown in any order): the subject's link reads as gone.
  engine::Object& other = t.runtime.Build("OtherRoot", nullptr, [](engine::Object&) {});
  GameSubject* late = nullptr;
  // Built by hand because Add would place it under the board's root, where it would be destroyed
  // together with the registry.
  t.runtime.Build("late", &other, [&](engine::Object& o) {
    late = &o.AddComponent<GameSubject>();
    late->typeSubject = TypeSubject::Unit;
    o.AddComponent<LogicSubject>();
    o.AddComponent<HodSub_Controller>();
    o.AddComponent<InPlay>();
  });
  late->Init(true);
  // The subscriptions are dropped while the registry still exists, as the next line destroys it.
  subs.Clear();
  root->Destroy();
  t.Step();
  // The subject is torn down one step after its registry. Nothing is compared here: the test
  // passes if this ends without touching the registry that has gone.
  other.Destroy();
  t.Step();
}

// A subject that should move but has no body is refused before anything is announced. The refusal
// leaves it uninitialised, so Init can be tried again once the flag and the component are there.
TEST_F(Board, InitRefusesASubjectMissingWhatItNeeds) {
  GameSubject& walker = Add({.name = "walker", .type = TypeSubject::Unit, .init = false, .move = true});
  EXPECT_THROW(walker.Init(true), std::logic_error);
  EXPECT_FALSE(walker.IsInit());
  EXPECT_EQ(inits, V{});
  walker.isRigidbody2D = true;
  walker.object().AddComponent<engine::Body2D>();
  walker.Init(true);
  EXPECT_TRUE(walker.IsInit());
}

TEST_F(Board, MotionStepsInThePhysicsStep) {
  GameSubject& g = Add({.name = "runner", .type = TypeSubject::Unit, .at = {0, 0}, .body = true, .move = true});
  g.speedMove = 2;
  engine::Body2D& body = *g.object().GetComponent<engine::Body2D>();
  g.cs_Move->MoveToTarget({3, 4});
  // Called directly, so the velocity read next is the result of exactly one motion step.
  g.StepMotion();
  // The target {3, 4} is 5 away, so the direction is {0.6, 0.8}; times speed 2 this gives {1.2,
  // 1.6}.
  EXPECT_NEAR(body.Velocity().x, 1.2f, 1e-6);
  EXPECT_NEAR(body.Velocity().y, 1.6f, 1e-6);

  // No physics step has run yet, so the body still stands at the origin and the distance to the
  // target is zero, which leaves no direction to divide out.
  g.cs_Move->MoveToTarget({0, 0});
  g.StepMotion();
  EXPECT_EQ(body.Velocity(), Vec2{}) << "at the target while still moving: standing";

  body.SetVelocity({1, 0});
  g.speedMove = 0;
  g.cs_Move->MoveToTarget({5, 5});
  g.StepMotion();
  EXPECT_EQ(body.Velocity(), (Vec2{1, 0})) << "speed 0 keeps the velocity";

  g.cs_Move->StopMove();
  body.SetAngularVelocity(10);
  t.Step(0.041);  // two physics steps
  // A stopped subject keeps 0.8 of its velocity per physics step: 1 becomes 0.8 and then 0.64,
  // while the spin goes from 10 through 8 to 6.4.
  EXPECT_NEAR(body.Velocity().x, 0.64f, 1e-6);
  EXPECT_NEAR(body.AngularVelocity(), 6.4f, 1e-5);

  // Slowing alone would not reach zero: 0.64 times 0.8 to the 40th power is still about 0.00009.
  // The exact zero below needs the rest to be cut off.
  for (int i = 0; i < 40; ++i) t.Step(0.02);
  EXPECT_EQ(body.Velocity(), Vec2{}) << "a crawl too slow to see ends at rest";
  EXPECT_EQ(body.AngularVelocity(), 0.0f);

  // One more step of a subject still in use would bring this down to about 0.51, so an unchanged
  // 0.64 shows that the stepping has ended.
  body.SetVelocity({0.64f, 0});
  g.UnInit();
  t.Step(0.02);
  EXPECT_NEAR(body.Velocity().x, 0.64f, 1e-6) << "an uninitialised subject no longer steps";
}

TEST_F(Board, TurningAndContactParts) {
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
  engine::Transform& tr = g->transform();
  g->cs_Rot->LookToTarget({100, 0.87f}, 0.3f);  // about 0.5 degrees: within 1 of the initial 0
  EXPECT_EQ(tasks.tweens().ActiveCount(), 0u);
  g->cs_Rot->LookToTarget({-5, 0}, 0.3f);  // heading 180; the art faces +y, so z turns to 90
  g->cs_Rot->LookToTarget({0, -5}, 0.3f);  // a new turn stops the running one first
  EXPECT_EQ(tasks.tweens().ActiveCount(), 1u);
  // The heading of the new target is stored when the turn starts, before the tween has moved
  // anything.
  EXPECT_FLOAT_EQ(g->cs_Rot->lastCorner, -90);
  t.Run(0.5, 0.05);
  // A heading of -90 less the 90 for the art gives -180, the same angle as 180. The 0.5 s run
  // leaves room for the 0.3 s turn.
  EXPECT_NEAR(tr.LocalEulerAngles().z, 180, 0.01);

  g->cs_Rot->LookToTarget({5, 0}, 0.3f);
  // One step of 0.05 s into a turn of 0.3 s, so the tween is still running when the subject is
  // uninitialised.
  t.Step(0.05);
  g->UnInit();
  EXPECT_EQ(tasks.tweens().ActiveCount(), 0u) << "disposing the turning part stops its tween where it stands";

  ASSERT_NE(g->cs_Touch, nullptr) << "a contact part is added when the object has none";
  engine::Object& wall = t.runtime.Build("wall", root, [](engine::Object&) {});
  engine::Contact2D contact;
  // A contact names the other object by pointer and by id; the id is what stays distinct when an
  // object's memory is used again.
  contact.otherObject = &wall;
  contact.otherObjectId = wall.Id();
  g->cs_Touch->OnCollisionEnter2D(contact);
  EXPECT_TRUE(g->cs_Touch->IS_touch(wall));
  g->cs_Touch->OnCollisionExit2D(contact);
  EXPECT_FALSE(g->cs_Touch->IS_touch(wall));

  // Several at once: a begin told twice is one contact, and an end for one not in contact is
  // nothing; an end takes out only its own.
  engine::Object& rock = t.runtime.Build("rock", root, [](engine::Object&) {});
  engine::Object& tree = t.runtime.Build("tree", root, [](engine::Object&) {});
  auto with = [](engine::Object& o) {
    engine::Contact2D c;
    c.otherObject = &o;
    c.otherObjectId = o.Id();
    return c;
  };
  CS_Touch& touch = *g->cs_Touch;
  // Four begins are told but the rock's comes twice, so three contacts are expected.
  for (engine::Object* o : {&wall, &rock, &rock, &tree}) touch.OnCollisionEnter2D(with(*o));
  EXPECT_EQ(touch.TouchCount(), 3);
  touch.OnCollisionExit2D(with(wall));
  EXPECT_FALSE(touch.IS_touch(wall));
  EXPECT_TRUE(touch.IS_touch(rock) && touch.IS_touch(tree));
  touch.OnCollisionExit2D(with(rock));
  // The second end for the rock has nothing left to remove and must not take the tree's contact
  // with it.
  touch.OnCollisionExit2D(with(rock));
  EXPECT_FALSE(touch.IS_touch(rock));
  EXPECT_TRUE(touch.IS_touch(tree));
  touch.OnCollisionExit2D(with(tree));
  EXPECT_EQ(touch.TouchCount(), 0);

  g->cs_Touch->OnCollisionEnter2D(contact);
  // Destroyed while still in contact, with no end told. The step frees it before `next` is built,
  // so the new object may get the same place.
  wall.Destroy();
  t.Step();
  engine::Object& next = t.runtime.Build("next", root, [](engine::Object&) {});
  EXPECT_FALSE(g->cs_Touch->IS_touch(next)) << "a freed object's slot reused by another is not in contact";
}
