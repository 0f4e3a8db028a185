// Floating texts on a real pool and the manual clock.
#include <gtest/gtest.h>

#include "engine/render/WorldText.h"
#include "kits/pooled/TextFactory.h"
#include "kits/pooled/TextManager.h"
#include "kits/pooled/TextStd.h"
#include "KitScene.h"

using namespace zonehold;
using engine::Vec3;
using kits_test::KitScene;

namespace {

struct Texts : ::testing::Test {
  bool fade = false;
  // Held by pointer because the fade setting must be known before the scene is built. Each test
  // has to call Make before it uses k or manager().
  std::unique_ptr<KitScene> k;
  void Make(bool isFade) {
    k = std::make_unique<KitScene>(
        [](engine::Runtime& r) {
          r.RegisterTemplate("text", [](engine::Object& o, const nlohmann::json&) {
            o.scene().CreateObject("Label", &o).AddComponent<engine::WorldText>();
            o.AddComponent<TextStd>();
          });
        },
        [isFade](engine::Scene& s) {
          auto& f = s.CreateObject("Texts").AddComponent<TextFactory>();
          f.PrefabText = "text";
          // A pool of one makes reuse predictable: the next text after a return is the same
          // object.
          f.poolSize = 1;
          s.CreateObject("TextManager").AddComponent<TextManager>()._isFade = isFade;
        });
  }
  TextManager& manager() { return k->Get<TextManager>(); }
};

TEST_F(Texts, ATextRisesOutQuadFromFiveToSevenInFourSecondsFacingTheCameraThenReturns) {
  Make(false);
  auto* t = dynamic_cast<TextStd*>(manager().Creat(nullptr, {1, 5, 0}, "+10"));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->label->Text(), "+10");
  k->Run(2.0);
  EXPECT_NEAR(t->transform().Position().y, 6.5f, 0.02f) << "out-quad: three quarters of the rise at half time";
  // The direction is taken towards a camera at (0, 0, -10), from where the text has risen to by
  // now.
  Vec3 toCamera = (Vec3{0, 0, -10} - t->transform().Position()).Normalized();
  EXPECT_NEAR(Vec3::Dot(t->transform().Forward(), toCamera), 1, 1e-4);
  // This brings the time to 3.95 seconds, still out; the next run passes 4 and returns the text.
  k->Run(1.95);
  EXPECT_TRUE(t->IsOut());
  k->Run(0.1);
  EXPECT_FALSE(t->IsOut());
  EXPECT_NEAR(t->transform().Position().y, 7, 1e-4);
  EXPECT_EQ(manager().ListText.Size(), 0u);
}

TEST_F(Texts, TheSizeOverloadRisesByItsOwnHeightAndFadeEndsTransparent) {
  Make(true);
  auto* t = dynamic_cast<TextStd*>(manager().Creat(nullptr, {0, 0, 0}, "big", 80.f, 1.f));
  EXPECT_EQ(t->label->fontSize, 80);
  EXPECT_EQ(t->label->Alpha(), 1);
  // Stops just short of the return at 4 seconds, so the values are read while the text is still
  // showing. The rise still lacks only (0.01 / 4) squared of its height.
  k->Run(3.99);
  EXPECT_NEAR(t->transform().Position().y, 1, 1e-3);
  EXPECT_LT(t->label->Alpha(), 0.01f);
}

TEST_F(Texts, AReusedTextKeepsItsColourAndAnEarlyDelLeavesNoStaleRiseOrFade) {
  Make(true);
  AbstractText* red = manager().Creat(nullptr, {0, 0, 0}, "hit", engine::Color{1, 0, 0, 1});
  k->Run(2.0);
  manager().Del(red);
  manager().Del(red);  // a second Del is ignored
  // No colour is passed here, so the red of the earlier showing has to remain.
  auto* again = dynamic_cast<TextStd*>(manager().Creat(nullptr, {0, 5, 0}, "again"));
  ASSERT_EQ(again, red) << "the pool of one hands the same text out";
  EXPECT_EQ(again->label->color.r, 1);
  EXPECT_EQ(again->label->color.g, 0);
  k->Run(1.0);
  // One second is a quarter of the fade, which leaves 0.9375. The first showing's fade would be at
  // three quarters by now, near 0.44.
  EXPECT_NEAR(again->label->Alpha(), 1 - 0.25f * 0.25f, 0.01f) << "only the new showing's fade runs";
  k->Run(2.05);  // past where the first showing's rise would have ended
  EXPECT_TRUE(again->IsOut());
  // At 3.05 seconds the new rise stands near 6.89, measured from its own start at 5.
  EXPECT_NEAR(again->transform().Position().y, 5 + 2 * (1 - (1 - 3.05f / 4) * (1 - 3.05f / 4)), 0.05f);
}

TEST_F(Texts, ATextFreedWithItsParentLeavesTheSetAndItsLateDelIsIgnored) {
  Make(false);
  engine::Object& car = k->scene->CreateObject("Car");
  AbstractText* t = manager().Creat(&car.transform(), {0, 1, 0}, "beep");
  ASSERT_NE(t, nullptr);
  car.Destroy();
  k->Run(1.0 / 60);  // the car and the text under it are freed
  EXPECT_EQ(manager().ListText.Size(), 0u);
  // The set has already dropped t, so the call has to end without touching the freed text.
  manager().Del(t);  // nothing: it is gone
  EXPECT_NE(manager().Creat(nullptr, {0, 1, 0}, "again"), nullptr) << "the pool makes another";
  k->Run(4.1);
  EXPECT_EQ(manager().ListText.Size(), 0u);
}

TEST_F(Texts, UnderAMovingParentATextRisesRelativeToIt) {
  Make(false);
  engine::Object& car = k->scene->CreateObject("Car");
  AbstractText* t = manager().Creat(&car.transform(), {0, 1, 0}, "beep");
  // The car moves after the text was made, so an x of 10 can only come from following the parent.
  // The rise from 1 to 3 is measured within it.
  car.transform().SetPosition({10, 0, 0});
  // One frame short of 4 seconds, so the text has not yet gone back to the pool.
  k->Run(4.0 - 1.0 / 60);
  EXPECT_NEAR(t->transform().Position().x, 10, 1e-4);
  EXPECT_NEAR(t->transform().Position().y, 3, 0.01f);
}

}  // namespace
