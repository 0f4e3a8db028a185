/*
 * Runs the two services that put elements over the play: one keeps elements at the screen position
 * of world objects, the other shows and hides banners. Each has a fixture that builds a small
 * scene with a state stack, the service and an overlay canvas whose state the service pushes while
 * something is up and takes off afterwards. The fixtures step the runtime once after building, so
 * a test starts from a running scene. The tests then alternate service calls with steps of known
 * length and read back positions, scales, pool counts and the stack.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/tasks/TaskServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "framework/windows/CanvasController.h"
#include "framework/overlays/OneFollowerElem.h"
#include "framework/overlays/OneJustElem.h"
#include "framework/flow/SceneState.h"
#include "framework/flow/SceneStateManager.h"
#include "framework/overlays/UIFollowerManager.h"
#include "framework/overlays/UIJustManager.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using testing_support::TestRuntime;
using engine::Vec3;

namespace {

// An overlay: its own state (letting the play beneath go on) and canvas in a sub-container.
engine::Object& Overlay(engine::Object& parent, const std::string& name) {
  engine::Object& o = parent.scene().CreateObject(name, &parent);
  o.CreateContainer();
  o.AddComponent<SceneState>().updateParentState = true;
  o.AddComponent<engine::Canvas>();
  o.AddComponent<engine::UiGroup>();
  o.AddComponent<CanvasController>();
  return o;
}

// Looks for this very state by address, anywhere in the stack and not just on top.
bool IsOnStack(const SceneStateManager& stack, const SceneState* state) {
  auto s = stack.States();
  return std::find(s.begin(), s.end(), state) != s.end();
}

// A battle-like scene: the state stack, a camera looking at the board, and the follower service
// with prototypes of `stop` (two copies, lifted one unit), `noWay` (no copies made ahead) and a
// laid-out `hpStd`.
struct Followers {
  // Has to stay ahead of `services`, which is built on its runtime: members are destroyed in
  // reverse order, so the services go before the runtime they use.
  TestRuntime t;
  engine::TaskServices services{t.runtime};
  // The pointers are filled in while the scene is built; the objects behind them belong to the
  // scene, not to the fixture.
  SceneStateManager* stack = nullptr;
  engine::Camera* camera = nullptr;
  UIFollowerManager* followers = nullptr;
  SceneState* overlayState = nullptr;
  engine::Object* house = nullptr;

  // The templates are registered before the scene is built because the build instantiates them by
  // name.
  Followers() {
    t.runtime.RegisterTemplate("Stop", [](engine::Object& o, const nlohmann::json&) {
      auto& e = o.AddComponent<OneFollowerElem>();
      e._typeUIFollower = TypeUIFollower::stop;
      e._countPool = 2;
      // The lift is added in world space before the projection: a house at {1, 2, 0} is followed
      // at {1, 3, 0}.
      e._offsetMir = {0, 1, 0};
    });
    t.runtime.RegisterTemplate("NoWay", [](engine::Object& o, const nlohmann::json&) {
      auto& e = o.AddComponent<OneFollowerElem>();
      e._typeUIFollower = TypeUIFollower::noWay;
      // With nothing made ahead, each follower of this kind needs a new copy, which lets a test
      // watch the pool grow from zero.
      e._countPool = 0;
    });
    // An element with a rectangle of its own, laid out from the canvas's lower-left corner.
    t.runtime.RegisterTemplate("Ring", [](engine::Object& o, const nlohmann::json&) {
      auto& rect = o.AddComponent<engine::UiRect>();
      rect.SetAnchors({0, 0}, {0, 0});
      rect.SetSizeDelta({40, 40});
      auto& e = o.AddComponent<OneFollowerElem>();
      e._typeUIFollower = TypeUIFollower::hpStd;
      e._countPool = 1;
    });
    t.EmptyScene();
    t.runtime.Build("Scene", nullptr, [&](engine::Object& root) {
      stack = &root.AddComponent<SceneStateManager>();
      auto& play = root.AddComponent<SceneState>();
      stack->InitialStates.emplace_back(play);
      engine::Object& cam = root.scene().CreateObject("Camera", &root);
      cam.transform().SetPosition({0, 0, -10});
      camera = &cam.AddComponent<engine::Camera>();
      house = &root.scene().CreateObject("House", &root);
      house->transform().SetPosition({1, 2, 0});
      engine::Object& f = root.scene().CreateObject("Followers", &root);
      followers = &f.AddComponent<UIFollowerManager>();
      followers->mainCamera = camera;
      engine::Object& canvas = Overlay(f, "Canvas");
      overlayState = canvas.GetComponent<SceneState>();
      // The prototypes hang under the overlay canvas, which itself is a child of the service's
      // object.
      t.runtime.Instantiate("Stop", &canvas);
      t.runtime.Instantiate("NoWay", &canvas);
      t.runtime.Instantiate("Ring", &canvas);
    });
    t.Step(0.01);
  }
  // Expected positions go through the scene's own camera, so the tests hold no pixel numbers that
  // depend on the screen size.
  engine::Vec2 Screen(Vec3 world) const {
    Vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  bool OnStack() const { return IsOnStack(*stack, overlayState); }
};

// Allows a thousandth of a pixel per axis. A failure is reported at these lines, not at the
// caller's.
void ExpectNear(engine::Vec2 a, engine::Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

}  // namespace

// Takes one follower through its whole life: created, left behind by a move, redrawn on request,
// redrawn every frame and deleted. The pool and the stack must end as they began.
TEST(UIFollower, TracksItsWorldObjectOnScreen) {
  Followers s;
  engine::Transform& house = s.house->transform();
  EXPECT_EQ(s.followers->FreeCopies(TypeUIFollower::stop), 2u);
  // The ten anchors are for followers of bare world points; following the house, which has a
  // transform of its own, needs none.
  EXPECT_EQ(s.followers->FreeAnchors(), 10u);
  EXPECT_FALSE(s.OnStack());

  s.followers->CreateUIFollower(house, TypeUIFollower::stop);
  EXPECT_TRUE(s.followers->IsExists(house));
  EXPECT_TRUE(s.OnStack());
  EXPECT_EQ(s.followers->FreeCopies(TypeUIFollower::stop), 1u);
  const engine::Vec2 first = s.followers->GetPosPixel(house);
  ExpectNear(first, s.Screen({1, 3, 0}));  // the house plus the kind's lift
  ASSERT_NE(first.x, s.Screen({0, 0, 0}).x) << "the fixture must place the house off-centre";

  // Not redrawn by itself...
  house.SetPosition({-2, 0, 0});
  s.t.Step(0.01);
  ExpectNear(s.followers->GetPosPixel(house), first);
  // ...but when asked, or every frame once that is switched on.
  s.followers->UpdatePos(house);
  // The house at {-2, 0, 0} plus the lift of one unit gives {-2, 1, 0}.
  ExpectNear(s.followers->GetPosPixel(house), s.Screen({-2, 1, 0}));
  s.followers->SetUpdatePosAlways(true);
  house.SetPosition({2, -1, 0});
  s.t.Step(0.01);
  ExpectNear(s.followers->GetPosPixel(house), s.Screen({2, 0, 0}));

  s.followers->DeleteUIFollower(house);
  EXPECT_FALSE(s.followers->IsExists(house));
  EXPECT_EQ(s.followers->FreeCopies(TypeUIFollower::stop), 2u);
  EXPECT_FALSE(s.OnStack()) << "the last follower takes the overlay's state off the stack";
  // An object without a follower gets {0, 0} and no exception. A real follower could stand at that
  // pixel too, so IsExists is what tells the two apart.
  ExpectNear(s.followers->GetPosPixel(house), {0, 0});
  s.followers->DeleteUIFollower(house);  // unfollowed: ignored
  s.followers->UpdatePos(house);
}

TEST(UIFollower, AnElementLaidOutInItsCanvasKeepsItsPointThroughALayoutPass) {
  Followers s;
  engine::Transform& house = s.house->transform();
  s.followers->CreateUIFollower(house, TypeUIFollower::hpStd);
  // This kind has no lift, so the expected point is the house's own position.
  const engine::Vec2 at = s.Screen({1, 2, 0});
  ExpectNear(s.followers->GetPosPixel(house), at);
  // The canvas lays its elements out again (as it does when anything in it changed).
  engine::RebuildLayoutNow(*engine::UiRect::Of(s.overlayState->object()));
  ExpectNear(s.followers->GetPosPixel(house), at);
}

// Each refused call is followed by a look at the counts, because a copy or an anchor taken before
// the throw would be lost to the pool for good.
TEST(UIFollower, RefusalsTakeNothing) {
  Followers s;
  engine::Transform& house = s.house->transform();
  s.followers->CreateUIFollower(house, TypeUIFollower::stop);
  EXPECT_THROW(s.followers->CreateUIFollower(house, TypeUIFollower::stop), std::invalid_argument);
  EXPECT_EQ(s.followers->FreeCopies(TypeUIFollower::stop), 1u) << "a duplicate takes no element";
  // The house has to be free again first: otherwise the next call could be refused as a duplicate,
  // and the overlay's state would still be on the stack because of the first follower.
  s.followers->DeleteUIFollower(house);

  EXPECT_THROW(s.followers->CreateUIFollower(house, TypeUIFollower::hpBase), std::out_of_range);
  EXPECT_FALSE(s.OnStack()) << "an unknown kind pushes nothing";
  // A world point needs an anchor as well as an element. Both anchor counts are checked, since one
  // could be missing from the free ones or left among the lent ones.
  EXPECT_THROW(s.followers->CreateUIFollower(Vec3{0, 0, 0}, TypeUIFollower::hpBase), std::out_of_range);
  EXPECT_EQ(s.followers->FreeAnchors(), 10u) << "nor keeps an anchor";
  EXPECT_EQ(s.followers->LentAnchors(), 0u);
}

TEST(UIFollower, WorldPointsBorrowAnchorsAndTheEleventhIsNew) {
  Followers s;
  std::vector<engine::Transform*> anchors;
  // The returned transform is the borrowed anchor, and it is the handle for asking about this
  // follower and deleting it later, so the caller has to keep it.
  for (int i = 0; i < 11; ++i) anchors.push_back(&s.followers->CreateUIFollower(Vec3{float(i), 0, 0}, TypeUIFollower::noWay));
  EXPECT_EQ(s.followers->FreeAnchors(), 0u);
  EXPECT_EQ(s.followers->LentAnchors(), 11u);
  for (engine::Transform* a : anchors) EXPECT_EQ(a->object().Name(), "PoolTransform");
  // The anchor made beyond the ten prepared ones hangs under the service's object.
  EXPECT_EQ(anchors[10]->object().Parent(), &s.followers->object());
  ExpectNear(s.followers->GetPosPixel(*anchors[4]), s.Screen({4, 0, 0}));
  EXPECT_EQ(s.followers->FreeCopies(TypeUIFollower::noWay), 0u) << "copies are made on demand";

  for (int i = 0; i < 10; ++i) s.followers->DeleteUIFollower(*anchors[i]);
  EXPECT_TRUE(s.OnStack()) << "one follower is still up";
  s.followers->DeleteUIFollower(*anchors[10]);
  EXPECT_FALSE(s.OnStack());
  // The extra anchor joins the pool instead of being destroyed, so the pool has grown from 10 to
  // 11. The copies made on demand are kept in the same way, from 0 to 11.
  EXPECT_EQ(s.followers->FreeAnchors(), 11u);
  EXPECT_EQ(s.followers->LentAnchors(), 0u);
  EXPECT_EQ(s.followers->FreeCopies(TypeUIFollower::noWay), 11u);
}

namespace {

// The banner service with four banners, each entering and leaving its own way.
struct Banners {
  TestRuntime t;
  engine::TaskServices services{t.runtime};
  SceneStateManager* stack = nullptr;
  UIJustManager* banners = nullptr;
  SceneState* overlayState = nullptr;
  OneJustElem* scale = nullptr;  // Win_Battle: grows in, shrinks out
  OneJustElem* fade = nullptr;   // Lost_Battle: fades in and out
  OneJustElem* fly = nullptr;    // Notion_Battle: appears, flies to the target
  OneJustElem* tier = nullptr;   // newTier: appears, hides itself after 2 s
  engine::Image* oldIcon = nullptr;
  engine::Image* newIcon = nullptr;

  Banners() {
    t.EmptyScene();
    t.runtime.Build("Scene", nullptr, [&](engine::Object& root) {
      stack = &root.AddComponent<SceneStateManager>();
      auto& play = root.AddComponent<SceneState>();
      stack->InitialStates.emplace_back(play);
      engine::Object& b = root.scene().CreateObject("Banners", &root);
      banners = &b.AddComponent<UIJustManager>();
      engine::Object& canvas = Overlay(b, "Canvas");
      overlayState = canvas.GetComponent<SceneState>();
      // Adds a banner of the given kind under the overlay canvas and returns it for further
      // set-up. A show or hide manner not set below stays at the element's default.
      auto banner = [&](TypeUIJust kind) -> OneJustElem& {
        engine::Object& o = root.scene().CreateObject("Banner" + std::to_string(int(kind)), &canvas);
        auto& e = o.AddComponent<OneJustElem>();
        e._typeUIJust = kind;
        return e;
      };
      scale = &banner(TypeUIJust::Win_Battle);
      scale->typeOneJustElem_show = scale->typeOneJustElem_hide = TypeOneJustElem_show::scale;
      fade = &banner(TypeUIJust::Lost_Battle);
      // The fading banner needs a group of its own, whose alpha the fade changes.
      fade->object().AddComponent<engine::UiGroup>();
      fade->typeOneJustElem_show = fade->typeOneJustElem_hide = TypeOneJustElem_show::fade;
      fly = &banner(TypeUIJust::Notion_Battle);
      fly->typeOneJustElem_hide = TypeOneJustElem_show::FromToUI;
      // The flight has to bring the banner back to this place once it is over. The target differs
      // on both axes, so a missing return would show in either.
      fly->transform().SetPosition({100, 200, 0});
      engine::Object& target = root.scene().CreateObject("Target", &canvas);
      target.transform().SetPosition({500, 900, 0});
      fly->ToTFM = &target.transform();
      tier = &banner(TypeUIJust::newTier);
      tier->isAutoHide = true;
      oldIcon = &root.scene().CreateObject("Old", &tier->object()).AddComponent<engine::Image>();
      newIcon = &root.scene().CreateObject("New", &tier->object()).AddComponent<engine::Image>();
      for (engine::Image* i : {oldIcon, newIcon}) {
        UIElemExtension::Shablon s;
        s.typeIn = UIElemExtension::TypeParamIn::Sprite_img;
        s.typeChangeObject = UIElemExtension::TypeChangeObject::Image;
        s.typeChangeImage = UIElemExtension::TypeChangeImage::sprite;
        s.myImage = i;
        // The position in this list is the index that UpdateParam takes: 0 reaches the old icon
        // and 1 the new one.
        tier->shablonS.push_back(s);
      }
      tier->object().SetActive(false);  // inactive banners are found too
    });
    t.Step(0.01);
  }
  bool OnStack() const { return IsOnStack(*stack, overlayState); }
};

}  // namespace

TEST(UIJust, BannersShowAndHideTheirWay) {
  Banners s;
  for (OneJustElem* b : {s.scale, s.fade, s.fly, s.tier}) {
    EXPECT_FALSE(b->object().ActiveSelf()) << "hidden after start";
    EXPECT_FALSE(b->IsShow());
  }
  // Asked before any banner is up, so a state found on the stack afterwards could only come from
  // the refused call.
  EXPECT_THROW(s.banners->ShowUIJust(TypeUIJust::Home_cup), std::out_of_range);
  EXPECT_FALSE(s.OnStack()) << "an unknown banner pushes nothing";

  s.banners->ShowUIJust(TypeUIJust::Win_Battle);
  s.banners->ShowUIJust(TypeUIJust::Lost_Battle);
  s.banners->ShowUIJust(TypeUIJust::Notion_Battle);
  EXPECT_TRUE(s.OnStack());
  // Two states are the play and the overlay, although three banners have asked for the overlay.
  EXPECT_EQ(s.stack->States().size(), 2u) << "pushed once";
  // Read before any step: the growing and fading banners already stand at the start of their
  // animation, so they do not flash up at full size.
  EXPECT_EQ(s.scale->transform().LocalScale().x, 0);
  EXPECT_EQ(s.fade->object().GetComponent<engine::UiGroup>()->Alpha(), 0);
  EXPECT_TRUE(s.fly->object().ActiveSelf());
  s.t.Run(1.05, 0.05);
  EXPECT_FLOAT_EQ(s.scale->transform().LocalScale().x, 1);
  EXPECT_FLOAT_EQ(s.fade->object().GetComponent<engine::UiGroup>()->Alpha(), 1);

  s.banners->HideUIJust(TypeUIJust::Win_Battle);
  s.banners->HideUIJust(TypeUIJust::Lost_Battle);
  s.banners->HideUIJust(TypeUIJust::Notion_Battle);
  // IsShow turns false as soon as the hide is asked for, while the object stays active until its
  // animation has ended. The two answers differ during that time.
  EXPECT_FALSE(s.scale->IsShow());
  EXPECT_TRUE(s.scale->object().ActiveSelf()) << "still shrinking";
  s.t.Run(0.5, 0.05);
  // Half the time on an in-quad ease is 0.5 * 0.5 = 0.25 of the way. The scale runs from 1 to 0.1,
  // so 1 - 0.9 * 0.25 = 0.775 is expected.
  EXPECT_NEAR(s.fly->transform().LocalScale().x, 1 - 0.9f * 0.25f, 0.02f) << "halfway on an in-quad ease";
  s.t.Run(0.55, 0.05);
  for (OneJustElem* b : {s.scale, s.fade, s.fly}) EXPECT_FALSE(b->object().ActiveSelf());
  EXPECT_FLOAT_EQ(s.scale->transform().LocalScale().x, 1) << "ready for the next show";
  EXPECT_FLOAT_EQ(s.fly->transform().LocalScale().x, 1);
  Vec3 back = s.fly->transform().Position();
  EXPECT_FLOAT_EQ(back.x, 100);
  EXPECT_FLOAT_EQ(back.y, 200);

  EXPECT_TRUE(s.OnStack()) << "the state waits 3 s after a hide";
  // 0.5 + 0.55 + 2.0 makes 3.05 s since the hides, just past the wait of 3 s.
  s.t.Run(2.0, 0.05);
  EXPECT_FALSE(s.OnStack());
}

TEST(UIJust, StateCheckRunsInRealTimeAfterAnyHideAndSparesAShownBanner) {
  Banners s;
  // With game time stopped, the 3 s wait can only pass in real time.
  s.t.runtime.SetTimeScale(0);
  s.banners->ShowUIJust(TypeUIJust::Notion_Battle);
  s.banners->HideUIJust(TypeUIJust::Win_Battle);  // not shown: still schedules the check
  s.t.Run(3.1, 0.1);
  EXPECT_TRUE(s.OnStack()) << "a banner is still shown";
  s.banners->HideUIJust(TypeUIJust::Notion_Battle);  // `not` hide: at once, even at time scale 0
  s.t.Run(1, 0.1);
  s.banners->ShowUIJust(TypeUIJust::Notion_Battle);
  // 1 s and 2.1 s make 3.1 s since the last hide, so its check has come due and found the banner
  // shown.
  s.t.Run(2.1, 0.1);
  EXPECT_TRUE(s.OnStack()) << "shown again within the 3 s";
  // A new hide is needed to schedule another check; the earlier one has been spent without taking
  // the state off.
  s.banners->HideUIJust(TypeUIJust::Notion_Battle);
  s.t.Run(3.1, 0.1);
  EXPECT_FALSE(s.OnStack());
}

TEST(UIJust, AutoHideTimerOfAnEarlierShowIsNotCancelled) {
  Banners s;
  engine::Sprite from, to;
  from.name = "silver";
  to.name = "gold";
  // The banner is hidden and inactive at this point, and the sprites still have to reach its
  // images at once.
  s.banners->UpdateParam(TypeUIJust::newTier, from, 0);
  s.banners->UpdateParam(TypeUIJust::newTier, to, 1);
  EXPECT_EQ(s.oldIcon->GetSprite().name, "silver");
  EXPECT_EQ(s.newIcon->GetSprite().name, "gold");

  s.banners->ShowUIJust(TypeUIJust::newTier);
  s.t.Run(0.5, 0.05);
  s.banners->HideUIJust(TypeUIJust::newTier);
  s.t.Run(0.5, 0.05);
  s.banners->ShowUIJust(TypeUIJust::newTier);
  EXPECT_TRUE(s.tier->IsShow());
  // The first show's timer is due at 2 s, when the second show has been up for 1 s. The second
  // show's own timer would only be due at 3 s.
  s.t.Run(1.1, 0.05);  // 2.1 s after the first show, 1.1 s after the second
  EXPECT_FALSE(s.tier->IsShow()) << "the first show's timer hides it early";
  EXPECT_FALSE(s.tier->object().ActiveSelf());
}
