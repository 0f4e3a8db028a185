// What the engine gives the kits: renderer visibility notices, animator parameters, trails and
// child lookup by path.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tasks/Animation.h"
#include "engine/tasks/Animator.h"
#include "KitScene.h"

using engine::Vec3;
using kits_test::KitScene;

namespace {

// Keeps the notices in the order they came, so a repeated or missing one shows when the whole
// history is compared.
struct Watcher : engine::Component, engine::IRendererVisibility {
  std::vector<std::string> seen;
  void OnBecameVisible() override { seen.push_back("in"); }
  void OnBecameInvisible() override { seen.push_back("out"); }
};

TEST(RendererVisibility, NoticesOnlyWhenTheViewChanges) {
  KitScene k{nullptr, [](engine::Scene& s) {
               engine::Object& o = s.CreateObject("Thing");
               o.AddComponent<engine::MeshRenderer>().SetMesh(engine::Mesh::Box({1, 1, 1}));
               o.AddComponent<Watcher>();
             }};
  engine::Object& o = *k.scene->Find("Thing");
  auto& w = *o.GetComponent<Watcher>();
  // View changes are looked for only when the test calls CheckVisibility. The first call reports
  // the box in view; the second finds no change and adds nothing.
  k.world.CheckVisibility();
  k.world.CheckVisibility();
  EXPECT_EQ(w.seen, (std::vector<std::string>{"in"}));
  o.transform().SetPosition({0, 0, -30});  // behind the camera
  k.world.CheckVisibility();
  // The box was already unseen behind the camera, so this move adds no second "out".
  o.transform().SetPosition({500, 0, 0});  // far to the side
  k.world.CheckVisibility();
  EXPECT_EQ(w.seen, (std::vector<std::string>{"in", "out"}));
  o.transform().SetPosition({0, 0, 0});
  k.world.CheckVisibility();
  o.SetActive(false);  // out of view again, silently
  k.world.CheckVisibility();
  o.SetActive(true);
  k.world.CheckVisibility();
  // Hiding the object recorded no "out" but did drop its visible state, so the check after showing
  // it reports "in" again: hence two in a row.
  EXPECT_EQ(w.seen, (std::vector<std::string>{"in", "out", "in", "in"}));
  // A camera that does not draw the object's layer does not see it.
  k.scene->Find("Camera")->GetComponent<engine::Camera>()->cullingMask = 0;
  k.world.CheckVisibility();
  EXPECT_EQ(w.seen.back(), "out");
}

TEST(AnimatorParameters, RecordedByNameOrIdAndDriveClips) {
  KitScene k{nullptr, [](engine::Scene& s) { s.CreateObject("Model").AddComponent<engine::Animator>(); }};
  k.services.clips().AddClip({"Run3", 1, true, {{0, {}, {}, Vec3{2, 2, 2}}}});
  auto& a = k.Get<engine::Animator>();
  int run = engine::Animator::StringToHash("Run");
  // This text is put together at run time, so the ids can match only if they come from the
  // characters, not from a literal's address.
  EXPECT_EQ(run, engine::Animator::StringToHash(std::string("Ru") + "n"));
  EXPECT_NE(run, engine::Animator::StringToHash("Walk"));
  EXPECT_EQ(a.GetInteger(run), 0);
  // Only the bound value starts the clip: 2 is stored and nothing plays, then 3, set through the
  // id, starts Run3.
  a.BindIntegerClip("Run", 3, "Run3");
  a.SetInteger("Run", 2);
  EXPECT_EQ(a.GetInteger(run), 2);
  EXPECT_FALSE(k.services.clips().IsPlaying(a.object()));
  a.SetInteger(run, 3);
  EXPECT_EQ(k.services.clips().PlayingClip(a.object()), "Run3");
  a.SetTrigger("toBegin");
  int begin = engine::Animator::StringToHash("toBegin");
  EXPECT_TRUE(a.GetTrigger(begin));
  EXPECT_EQ(a.TriggerCount(begin), 1);
  a.ResetTrigger(begin);
  EXPECT_FALSE(a.GetTrigger(begin));
}

TEST(Trail, FollowsItsObjectAndStartsAfreshWhenShown) {
  KitScene k{nullptr, [](engine::Scene& s) {
               engine::Object& o = s.CreateObject("Cube");
               s.CreateObject("Trail", &o).AddComponent<engine::TrailRenderer>().time = 0.5f;
             }};
  engine::Object& cube = *k.scene->Find("Cube");
  auto& trail = k.Get<engine::TrailRenderer>();
  // Ten frames last about 0.17 s, less than the trail's 0.5 s, so no point has aged out and each
  // frame's position still counts.
  for (int i = 0; i < 10; ++i) {
    cube.transform().SetPosition({float(i), 0, 0});
    k.Run(1.0 / 60);
  }
  EXPECT_EQ(trail.PointCount(), 10u);
  k.Run(1);  // standing still: old points age out, the last one stays
  EXPECT_EQ(trail.PointCount(), 1u);
  trail.object().SetActive(false);
  cube.transform().SetPosition({20, 0, 0});
  // Points kept from before would draw a streak from x = 9 to x = 20. Showing the trail has to
  // begin with none, leaving one point after the next frame.
  trail.object().SetActive(true);
  k.Run(1.0 / 60);
  ASSERT_EQ(trail.Points().size(), 1u);
  EXPECT_EQ(trail.Points()[0], (Vec3{20, 0, 0}));
}

TEST(ChildPath, FindsTheDescendantByNames) {
  engine::ManualClock clock;
  engine::Runtime rt{clock};
  rt.RegisterScene(1, "S", [](engine::Scene& s) {
    engine::Object& hip = s.CreateObject("BN_Hip");
    engine::Object& spine = s.CreateObject("BN_Spine01", &hip);
    s.CreateObject("ND_R_HandEnd", &spine);
    s.CreateObject("ND_R_HandEnd", &spine);
  });
  engine::Scene& s = rt.LoadScene(1);
  engine::Transform& hip = s.Find("BN_Hip")->transform();
  // Two children of the spine share this name, and the path gives the first one made.
  EXPECT_EQ(hip.Find("BN_Spine01/ND_R_HandEnd"), hip.Child(0)->Child(0));
  EXPECT_EQ(hip.Find(""), &hip);
  EXPECT_EQ(hip.Find("BN_Spine01/Nope"), nullptr);
  EXPECT_EQ(hip.Find("ND_R_HandEnd"), nullptr);  // children only, not any depth
}

}  // namespace
