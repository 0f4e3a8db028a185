// The battle camera on a camera rig without a window (pinch, skipped strokes, strokes begun on the
// UI, borders), and the forest planted from the seed.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "BoardFixture.h"
#include "support/LoggedErrors.h"
#include "battle/map/CameraMM.h"
#include "battle/map/ForestMM.h"
#include "battle/map/MapTemplates.h"
#include "battle/rules/GameSettingMM.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Shape2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/PathRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/input/TouchManager.h"
#include "framework/overlays/OneFollowerElem.h"
#include "support/TouchServices.h"

namespace battle_test {
namespace {

using engine::Vec2;
using engine::Vec3;

// A board with match settings (corners ±20 unless given), the input of a 1000 × 2000 screen, and
// the camera service over a rig of a build view and an arena view.
struct View {
  Board b;
  engine::Input input;
  testing_support::TouchServices touch;
  GameSettingMM* settings = nullptr;
  CameraMM* camera = nullptr;
  engine::VirtualCamera* build = nullptr;
  engine::VirtualCamera* arena = nullptr;
  engine::Camera* real = nullptr;

  explicit View(Vec2 lo = {-20, -20}, Vec2 hi = {20, 20}) {
    input.SetScreenSize({1000, 2000});
    input.Attach(b.t.runtime);
    touch.Attach(b.t.runtime);
    engine::Scene& s = *b.t.runtime.ActiveScene();
    s.CreateObject("Touch").AddComponent<TouchManager>();
    settings = s.Find("GameSetting")->GetComponent<GameSettingMM>();
    settings->TRF_min = {lo.x, lo.y, 0};
    settings->TRF_max = {hi.x, hi.y, 0};
    engine::Object& root = s.CreateObject("CameraMM");
    root.SetActive(false);
    camera = &root.AddComponent<CameraMM>();
    camera->posBase_my_x = 3;  // the player's base at (3, -8)
    auto& rig = s.CreateObject("Rig", &root).AddComponent<engine::CameraRig>();
    real = &s.CreateObject("Camera", &root).AddComponent<engine::Camera>();
    real->SetScreenSize({1000, 2000});
    build = &s.CreateObject("Build", &root).AddComponent<engine::VirtualCamera>();
    build->transform().SetPosition({0, 0, -30});
    arena = &s.CreateObject("Arena", &root).AddComponent<engine::VirtualCamera>();
    arena->orthographicSize = 9;
    arena->followOffset = {0, 0, -30};
    rig.Add(*build);
    rig.Add(*arena);
    camera->buildCamera = build;
    camera->arenaCamera = arena;
    root.SetActive(true);
    camera->Init();
  }
  ~View() { input.Detach(); }

  // One frame with the fingers as given (finger id, phase, pixel), then the camera's zoom frame.
  void Frame(std::initializer_list<std::tuple<int, engine::TouchPhase, Vec2>> fingers = {}) {
    for (auto [id, phase, at] : fingers) input.FeedTouch(id, phase, at);
    b.Step();
    camera->Update(float(Board::kFrame));
  }
  Vec3 At() const { return build->transform().Position(); }
};

TEST(Camera, InitFramesTheBaseAtTheLowestRowAndSwitchesViewsAtOnce) {
  View v;
  EXPECT_EQ(v.camera->OrthoSizeNow(), 15);
  EXPECT_FLOAT_EQ(v.real->orthographicSize, 15);
  EXPECT_FLOAT_EQ(v.At().x, 3) << "the base's x, inside the borders";
  EXPECT_FLOAT_EQ(v.At().y, v.camera->BorderYBottom()) << "y -100, clamped";
  EXPECT_EQ(v.At().z, -30);
  // A 15-size view is 15 × 2 high and 7.5 × 2 wide, less 12.22 % of the height on each side.
  const float inset = 0.1222f * 30;
  EXPECT_NEAR(v.camera->BorderXLeft(), -20 + 7.5f - inset, 1e-3);
  EXPECT_NEAR(v.camera->BorderYTop(), 20 - 15 + inset, 1e-3);
  EXPECT_EQ(v.real->transform().Position(), v.At());

  v.camera->WORK_SERVICE_StartArena();
  EXPECT_FLOAT_EQ(v.real->orthographicSize, 9) << "the arena view is live in the same frame";
  EXPECT_FALSE(v.camera->IsUserCanMove());
  v.camera->WORK_SERVICE_StartBuild();
  EXPECT_FLOAT_EQ(v.real->orthographicSize, 15);
  EXPECT_TRUE(v.camera->IsUserCanMove());
}

TEST(Camera, APinchOfHalfTheScreenHeightTakesFifteenToSix) {
  View v;
  v.camera->WORK_SERVICE_StartBuild();
  using P = engine::TouchPhase;
  v.Frame({{1, P::Began, {400, 1000}}});
  v.Frame({{2, P::Began, {600, 1000}}});
  v.Frame({{2, P::Moved, {1100, 1000}}, {1, P::Moved, {-100, 1000}}});  // spread by 1000 = H / 2
  EXPECT_EQ(v.camera->OrthoSizeNow(), 6) << "15 - 16, clamped";
  EXPECT_FLOAT_EQ(v.real->orthographicSize, 6);
  EXPECT_NEAR(v.camera->BorderXLeft(), -20 + 3 - 0.1222f * 12, 1e-3) << "borders of the new lens";
}

TEST(Camera, APinchKeepsTheGroundUnderItsCentre) {
  View v({-60, -60}, {60, 60});
  v.camera->WORK_SERVICE_StartBuild();
  using P = engine::TouchPhase;
  const Vec2 mid{300, 1300};
  v.Frame({{1, P::Began, {200, 1300}}});
  v.Frame({{2, P::Began, {400, 1300}}});
  const Vec3 before = v.real->ScreenToGround(mid);
  v.Frame({{1, P::Moved, {100, 1300}}, {2, P::Moved, {500, 1300}}});  // spread by 200 pixels
  EXPECT_NEAR(v.camera->OrthoSizeNow(), 15 - 200.0f / 2000 * 32, 1e-4);
  const Vec3 after = v.real->ScreenToGround(mid);
  EXPECT_NEAR(after.x, before.x, 1e-3);
  EXPECT_NEAR(after.y, before.y, 1e-3);
}

TEST(Camera, StrokesAfterAPinchAndStrokesBegunOnTheUiDoNotPan) {
  View v;
  v.camera->WORK_SERVICE_StartBuild();
  v.camera->TouchBegin({500, 1000}, false);
  using P = engine::TouchPhase;
  v.Frame({{1, P::Began, {400, 1000}}, {2, P::Began, {600, 1000}}});
  const Vec3 start = v.At();
  v.camera->TouchHorizontal(0.05f, 0.1f);  // two fingers: skip counters set, no move
  v.Frame({{2, P::Ended, {600, 1000}}});
  v.Frame();  // one finger left
  for (int i = 0; i < 3; ++i) {
    v.camera->TouchHorizontal(0.05f, 0.1f);
    v.camera->TouchVertical(0.1f);
  }
  EXPECT_EQ(v.At(), start) << "three strokes skipped on each axis";
  v.camera->TouchHorizontal(0.05f, 0.1f);
  EXPECT_NEAR(v.At().x, start.x - 2 * 15 * 0.1f, 1e-4);
  v.camera->TouchVertical(-0.05f);  // the view starts on its lowest row
  EXPECT_NEAR(v.At().y, start.y + 2.6f * 15 * 0.05f, 1e-4);

  const Vec3 before = v.At();
  v.camera->TouchBegin({500, 100}, true);  // on a button
  v.camera->TouchHorizontal(0.05f, 0.1f);
  v.camera->TouchVertical(-0.1f);
  EXPECT_EQ(v.At(), before);
  v.camera->WORK_SERVICE_FinishBuild();
  v.camera->TouchBegin({500, 1000}, false);
  v.camera->TouchHorizontal(0.05f, 0.1f);
  EXPECT_EQ(v.At(), before) << "not while the build has ended";
}

// On a phone taller than the battle view keeps its width for, the view shows more ground than its
// size, and a stroke still moves the map with the finger: at the reference shape and at a taller one.
TEST(Camera, AStrokeKeepsTheGroundUnderTheFingerOnEveryPhoneShape) {
  for (float keepWidthBelow : {0.f, 540.0f / 960}) {
    SCOPED_TRACE(keepWidthBelow);
    View v({-60, -60}, {60, 60});
    v.real->matchWidthBelowAspect = keepWidthBelow;  // 1000 x 2000 is taller than 9:16
    v.camera->WORK_SERVICE_StartBuild();
    v.camera->TouchBegin({400, 1000}, false);
    const Vec3 before = v.real->ScreenToGround({400, 1000});
    v.camera->TouchHorizontal(0, 100.0f / 2000);  // the finger goes 100 pixels to the right
    const Vec3 after = v.real->ScreenToGround({500, 1000});
    EXPECT_NEAR(after.x, before.x, 1e-3);
  }
}

TEST(Camera, OnAMapNarrowerThanTheViewTheBordersMeetInTheMiddle) {
  View v({-2, -20}, {4, 20});
  EXPECT_EQ(v.camera->BorderXLeft(), v.camera->BorderXRight());
  EXPECT_NEAR(v.camera->BorderXLeft(), 1, 1e-4) << "the middle of the map";
  v.camera->WORK_SERVICE_StartBuild();
  v.camera->TouchBegin({500, 1000}, false);
  const float x = v.At().x;
  v.camera->TouchHorizontal(0.05f, 0.2f);
  EXPECT_EQ(v.At().x, x);
  EXPECT_LT(v.camera->BorderYBottom(), v.camera->BorderYTop()) << "the other axis still moves";
}

// A forest over the map's lower half, an arena area across its middle, two tree templates.
struct Woods {
  Board b;
  GameSettingMM* settings = nullptr;
  ForestMM* forest = nullptr;
  explicit Woods(uint64_t seed, Vec3 lo = {-10, -10, 0}, Vec3 hi = {10, 10, 0}) {
    b.t.runtime.SetSeed(seed);
    engine::Scene& s = *b.t.runtime.ActiveScene();
    settings = s.Find("GameSetting")->GetComponent<GameSettingMM>();
    settings->TRF_min = lo;
    settings->TRF_max = hi;
    Area(s, "Forest", {0, -5}, {20, 10});
    Area(s, "ZonaArena", {0, -3}, {8, 4});
    engine::Object& o = s.CreateObject("ForestMM");
    forest = &o.AddComponent<ForestMM>();
    for (const char* tree : {"🌲", "🌳"}) s.CreateObject(tree, &o).AddComponent<engine::SpriteRenderer>();
    forest->Init();
  }
  static void Area(engine::Scene& s, const char* tag, Vec2 at, Vec2 size) {
    engine::Object& a = s.CreateObject(tag);
    a.SetTag(tag);
    a.transform().SetPosition({at.x, at.y, 0});
    a.AddComponent<engine::Body2D>(engine::BodyType2D::Static);
    a.AddComponent<engine::BoxShape2D>(size).SetTrigger(true);
  }
};

TEST(Forest, TheSeedPlantsTheSameTreesAndNoneInTheArena) {
  Woods a(7), same(7), other(8);
  ASSERT_GT(a.forest->Trees().size(), 100u) << "about half of 400 tries";
  ASSERT_EQ(a.forest->Trees().size(), same.forest->Trees().size());
  for (size_t i = 0; i < a.forest->Trees().size(); ++i) {
    engine::Object& t = *a.forest->Trees()[i];
    const Vec3 p = t.transform().Position();
    EXPECT_EQ(p, same.forest->Trees()[i]->transform().Position());
    EXPECT_EQ(t.Name(), same.forest->Trees()[i]->Name());
    EXPECT_LE(p.y, 0) << "inside the forest";
    EXPECT_FALSE(std::abs(p.x) < 4 && p.y > -5 && p.y < -1) << "never in the arena: " << p.x << ", " << p.y;
    EXPECT_TRUE(t.ActiveSelf());
  }
  EXPECT_NE(a.forest->Trees()[0]->transform().Position(), other.forest->Trees()[0]->transform().Position());
  const auto& children = a.forest->object().transform().Children();
  ASSERT_EQ(children.size(), a.forest->Trees().size() + 2);
  EXPECT_FALSE(children[0]->object().ActiveSelf()) << "the templates are put away";
  EXPECT_FALSE(children[1]->object().ActiveSelf());
}

// Corners no map should have still plant a bounded number of trees: the tries are capped (and
// logged), and a map of no finite size gets none.
TEST(Forest, CornersPastAnySaneMapGiveABoundedNumberOfTries) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Vec3 lo, hi;
    int tries;
    const char* logged;  // null: nothing is logged
  } cases[] = {
      {{-10, -10, 0}, {10, 10, 0}, 400, nullptr},
      {{-10.5f, -10, 0}, {10, 10.9f, 0}, 400, nullptr},  // each side truncated first
      {{10, -10, 0}, {-10, 10, 0}, 0, nullptr},          // corners crossed on one side
      {{-15, -30, 0}, {100000, 100000, 0}, ForestMM::kMaxAttempts, "asks for"},
      {{0, 0, 0}, {3e9f, 1, 0}, ForestMM::kMaxAttempts, "asks for"},  // a side past any int
      {{-3e38f, -3e38f, 0}, {3e38f, 3e38f, 0}, 0, "asks for"},  // sides past the largest float
      {{0, 0, 0}, {inf, 10, 0}, 0, "asks for"},
      {{0, 0, 0}, {nan, 10, 0}, 0, "asks for"},
      {{-inf, 0, 0}, {inf, 10, 0}, 0, "asks for"},
  };
  for (const Case& c : cases) {
    std::optional<testing_support::ExpectLoggedError> claim;
    if (c.logged) claim.emplace(c.logged);
    EXPECT_EQ(ForestMM::Attempts(c.lo, c.hi), c.tries) << c.hi.x;
  }
  testing_support::ExpectLoggedError claim("asks for");
  Woods huge(7, {-15, -30, 0}, {100000, 100000, 0});
  EXPECT_LT(huge.forest->Trees().size(), 100u) << "the forest is a speck of such a map";
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

TEST(MapLooks, TheEditorDataGivesOutlinesMarkersTheRigAndTrees) {
  Board b;
  engine::Scene& s = *b.t.runtime.ActiveScene();
  engine::Runtime& w = b.t.runtime;
  auto* mine = w.Instantiate("ZonaOutline_my").GetComponent<engine::PathRenderer>();
  auto* theirs = w.Instantiate("ZonaOutline_enemy").GetComponent<engine::PathRenderer>();
  ASSERT_TRUE(mine && theirs && w.Instantiate(MapTemplates::kPreviewPath).GetComponent<engine::PathRenderer>());
  EXPECT_NE(mine->color, theirs->color) << "a colour per side";
  for (auto [name, kind] : {std::pair{"Follower_stop", TypeUIFollower::stop}, {"Follower_noWay", TypeUIFollower::noWay}}) {
    auto* e = w.Instantiate(name).GetComponent<OneFollowerElem>();
    ASSERT_TRUE(e) << name;
    EXPECT_EQ(e->typeUIFollower(), kind);
  }

  // The camera service over the rig of the templates finds its camera and views by name.
  engine::Input input;
  input.Attach(w);
  testing_support::TouchServices touch;
  touch.Attach(w);
  s.CreateObject("Touch").AddComponent<TouchManager>();
  auto& settings = *s.Find("GameSetting")->GetComponent<GameSettingMM>();
  settings.TRF_min = {-30, -30, 0};
  settings.TRF_max = {30, 30, 0};
  engine::Object& root = s.CreateObject("CameraMM");
  root.SetActive(false);
  auto& camera = root.AddComponent<CameraMM>();
  w.Instantiate(MapTemplates::kCameraRig, &root);
  root.SetActive(true);
  camera.myCamera = root.FindInChildren<engine::Camera>(true);
  ASSERT_TRUE(camera.myCamera);
  camera.myCamera->SetScreenSize({1000, 2000});
  camera.Init();
  EXPECT_FLOAT_EQ(camera.myCamera->orthographicSize, 15);
  // The tilted view looks at the ground ahead of it: the screen's centre is above the camera.
  const Vec3 centre = camera.myCamera->ScreenToGround({500, 1000});
  EXPECT_GT(centre.y, camera.myCamera->transform().Position().y);
  EXPECT_NEAR(centre.z, 0, 1e-4);
  camera.WORK_SERVICE_StartArena();
  EXPECT_FLOAT_EQ(camera.myCamera->orthographicSize, 9);

  engine::Object& forest = s.CreateObject("Forest");
  engine::EditorData game(std::string(ZH_SOURCE_DIR) + "/data");
  MapTemplates::AddTrees(forest, game);
  EXPECT_GE(forest.transform().ChildCount(), 2u);
  EXPECT_TRUE(forest.transform().Child(0)->object().GetComponent<engine::SpriteRenderer>());
}

}  // namespace
}  // namespace battle_test
