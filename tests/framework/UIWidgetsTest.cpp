/*
 * Checks widgets that turn values into text, colours, pictures and margins. The element tests send
 * values straight in through UpdateParam, while the coin and level tests put them in a store held
 * in memory, which the widgets read and observe. In both cases the objects are built and
 * configured inside a build callback; after it comes Init for the element or a first Step for the
 * rest, and only then are results read. The safe-zone tests take their input from the camera or
 * the screen size instead.
 */
#include <gtest/gtest.h>

#include "engine/core/Format.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"  // Controls.h needs Graphic complete
#include "engine/ui/Controls.h"
#include "engine/ui/UiRect.h"
#include "framework/core/AbstractService.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/overlays/UIElemExtension.h"
#include "framework/overlays/UI_LineLevels.h"
#include "framework/overlays/UI_SafeZona.h"
#include "framework/overlays/UI_coin.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using testing_support::TestRuntime;
using E = UIElemExtension;

namespace {

// A main data store that keeps values in memory and tells its observers of every write.
struct MemoryStore : AbstractService<IDataMainManager>, IDataMainManager {
  // Defaults for the two keys the widgets under test read, so a scene that sets neither still has
  // values to give. The coin count is boxed as 64 bits and the level as 32, and the tests write
  // them back with the same types.
  std::map<DataMainPeremen, BoxedValue> values{{DataMainPeremen::countCoinLong, int64_t{5}},
                                               {DataMainPeremen::nLevel, int32_t{1}}};
  ObserverList<IOnChangeDataMain> changes;
  ObserverList<IOnChangeDataMain>& OnChangeDataMain() override { return changes; }
  // Throws std::out_of_range for a key that has no value yet, since at() does not insert.
  BoxedValue GetDataMain(DataMainPeremen k) const override { return values.at(k); }
  // The new value is stored before the observers are told, so one that reads the store back sees
  // it. They are told in the same call, even when the value has not changed, and for a key not
  // stored before, old is a default BoxedValue. The bool is ignored.
  void SetDataMain(DataMainPeremen k, BoxedValue v, bool) override {
    BoxedValue old = values[k];
    values[k] = v;
    for (IOnChangeDataMain& o : changes.Enumerate()) o.Do(k, old, v);
  }
  // These do nothing and tell nobody, so a test has to go through SetDataMain for a change to
  // reach a widget.
  void PlusDataMain(DataMainPeremen, BoxedValue, bool) override {}
  void MinusDataMain(DataMainPeremen, BoxedValue, bool) override {}
  void Save() override {}
};

// One element with a label, a slider and an image, and the templates a test gives it.
struct Element {
  // Declared first, and so destroyed last: the pointers below refer to objects built in this
  // runtime.
  TestRuntime t;
  E* elem = nullptr;
  engine::Label* label = nullptr;
  engine::Label* label2 = nullptr;
  engine::Slider* slider = nullptr;
  engine::Image* image = nullptr;

  // The templates come from a function because they point at controls that do not exist until the
  // build callback has made them. It is called after the controls are set and is given this
  // element, so it can pick them by name.
  explicit Element(const std::function<std::vector<E::Shablon>(Element&)>& templates) {
    t.EmptyScene();
    t.runtime.Build("Elem", nullptr, [&](engine::Object& root) {
      label = &root.scene().CreateObject("Label", &root).AddComponent<engine::Label>();
      label2 = &root.scene().CreateObject("Label2", &root).AddComponent<engine::Label>();
      slider = &root.scene().CreateObject("Slider", &root).AddComponent<engine::Slider>();
      image = &root.scene().CreateObject("Image", &root).AddComponent<engine::Image>();
      elem = &root.AddComponent<E>();
      elem->shablonS = templates(*this);
    });
    // Called by hand once the templates are in place; the tests send values only after it.
    elem->Init();
  }
};

// Fills in a template that drives a label. The object kind, the change and the pointer belong
// together: TMP goes with typeChangeTMP and myTMP.
E::Shablon Tmp(E::TypeParamIn in, E::TypeChangeTMP how, engine::Label* l) {
  E::Shablon s;
  s.typeIn = in;
  s.typeChangeObject = E::TypeChangeObject::TMP;
  s.typeChangeTMP = how;
  s.myTMP = l;
  return s;
}
// The image counterpart of Tmp: the Image kind goes with typeChangeImage and myImage.
E::Shablon Img(E::TypeParamIn in, E::TypeChangeImage how, engine::Image* i) {
  E::Shablon s;
  s.typeIn = in;
  s.typeChangeObject = E::TypeChangeObject::Image;
  s.typeChangeImage = how;
  s.myImage = i;
  return s;
}

}  // namespace

// Several templates share one control, so the order of the updates matters. label2 takes an alpha,
// then the int text, then the string text, and the image has to be green already when the float
// alpha is applied to it.
TEST(UIElemExtension, EachKindOfValueDrivesItsTarget) {
  const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 0.5f};
  engine::Sprite cup;
  cup.name = "cup";
  Element e([&](Element& x) {
    // Built by hand because the helpers cover only labels and images.
    E::Shablon slider;
    slider.typeIn = E::TypeParamIn::Float;
    slider.typeChangeObject = E::TypeChangeObject::Slider;
    slider.typeChangeSlider = E::TypeChangeSlider::value;
    slider.mySlider = x.slider;
    return std::vector<E::Shablon>{
        Tmp(E::TypeParamIn::Float, E::TypeChangeTMP::text, x.label),   // float 0
        Tmp(E::TypeParamIn::Float, E::TypeChangeTMP::color, x.label2),  // float 1
        slider,                                                         // float 2
        Img(E::TypeParamIn::Float, E::TypeChangeImage::color, x.image), // float 3
        Tmp(E::TypeParamIn::Int, E::TypeChangeTMP::text, x.label2),     // int 0
        Tmp(E::TypeParamIn::String_text, E::TypeChangeTMP::text, x.label2),
        Img(E::TypeParamIn::Sprite_img, E::TypeChangeImage::sprite, x.image),
        Tmp(E::TypeParamIn::Color, E::TypeChangeTMP::color, x.label),   // colour 0
        Img(E::TypeParamIn::Color, E::TypeChangeImage::color, x.image), // colour 1
    };
  });
  e.elem->UpdateParam(1.5f, 0);
  EXPECT_EQ(e.label->Text(), "1.50") << "fixed point, two decimals, a decimal point";
  // The float nearest to 1.005 is about 1.004999995, so rounding its exact binary value to two
  // decimals would give 1.00. The expected 1.01 holds the formatter to the decimal value as
  // written.
  e.elem->UpdateParam(1.005f, 0);
  EXPECT_EQ(e.label->Text(), "1.01") << "half away from zero";

  e.elem->UpdateParam(red, 0);
  EXPECT_EQ(e.label->GetColor(), red);
  e.elem->UpdateParam(green, 1);
  EXPECT_EQ(e.image->GetColor(), green);
  // Green was set with alpha 0.5 just before; the float replaces only that alpha, which gives (0,
  // 1, 0, 0.25).
  e.elem->UpdateParam(0.25f, 3);
  EXPECT_EQ(e.image->GetColor(), (engine::Color{0, 1, 0, 0.25f})) << "a float keeps the colour, sets the alpha";
  e.elem->UpdateParam(0.75f, 1);
  EXPECT_FLOAT_EQ(e.label2->Alpha(), 0.75f);
  e.elem->UpdateParam(0.4f, 2);
  EXPECT_FLOAT_EQ(e.slider->Value(), 0.4f);

  e.elem->UpdateParam(-42, 0);
  EXPECT_EQ(e.label2->Text(), "-42");
  e.elem->UpdateParam(std::string("Player"), 0);
  EXPECT_EQ(e.label2->Text(), "Player");
  e.elem->UpdateParam(cup, 0);
  EXPECT_EQ(e.image->GetSprite().name, "cup");

  // Positions count within a kind; past the end nothing happens.
  e.elem->UpdateParam(9, 1);
  // The four float templates have positions 0 to 3, so 4 is the first one past the end.
  e.elem->UpdateParam(9.0f, 4);
  e.elem->UpdateParam(std::string("x"), 1);
  EXPECT_EQ(e.label2->Text(), "Player");
  EXPECT_EQ(e.label->Text(), "1.01");
  // Only positions past the end are ignored; a negative one throws.
  EXPECT_THROW(e.elem->UpdateParam(1.0f, -1), std::out_of_range);
}

// Every template here is the first of its kind, so position 0 reaches it. Building and Init accept
// the bad templates; the error comes when a value is sent to one.
TEST(UIElemExtension, TargetsThatDoNotFitOrAreMissingAreErrors) {
  Element e([](Element& x) {
    return std::vector<E::Shablon>{
        Img(E::TypeParamIn::Int, E::TypeChangeImage::color, x.image),            // an int cannot colour
        Tmp(E::TypeParamIn::Sprite_img, E::TypeChangeTMP::text, x.label),        // a picture is no text
        Img(E::TypeParamIn::String_text, E::TypeChangeImage::sprite, x.image),   // a text is no picture
        Tmp(E::TypeParamIn::Color, E::TypeChangeTMP::text, x.label),             // a colour is no text
        Tmp(E::TypeParamIn::Float, E::TypeChangeTMP::text, nullptr),             // no label set
    };
  });
  EXPECT_THROW(e.elem->UpdateParam(1, 0), std::out_of_range);
  EXPECT_THROW(e.elem->UpdateParam(engine::Sprite{}, 0), std::out_of_range);
  EXPECT_THROW(e.elem->UpdateParam(std::string("a"), 0), std::out_of_range);
  EXPECT_THROW(e.elem->UpdateParam(engine::Color::White(), 0), std::out_of_range);
  // std::out_of_range derives from std::logic_error, so this check would accept either type, while
  // the four above accept only the narrower one.
  EXPECT_THROW(e.elem->UpdateParam(1.0f, 0), std::logic_error);
}

namespace {

// A scene with the memory store and one object built by the test.
struct StoreScene {
  TestRuntime t;
  MemoryStore* store = nullptr;
  engine::Object* widget = nullptr;
  // The values are in the store before the widget object exists, so the widget's first read
  // already finds them. The build callback configures the widget, and the single step afterwards
  // lets it show its first state.
  StoreScene(std::map<DataMainPeremen, BoxedValue> values, const std::function<void(engine::Object&)>& build) {
    t.EmptyScene();
    t.runtime.Build("Scene", nullptr, [&](engine::Object& root) {
      store = &root.AddComponent<MemoryStore>();
      // Writes into the map directly, so these starting values cause no change notice; SetDataMain
      // would send one.
      for (auto& [k, v] : values) store->values[k] = v;
      widget = &root.scene().CreateObject("Widget", &root);
      build(*widget);
    });
    t.Step(0.01);
  }
};

}  // namespace

// The checks follow SetDataMain without a Step, so the label has to change within the notice
// itself. The first count does not fit in 32 bits and would come out wrong if it were narrowed on
// the way.
TEST(UI_coin, FollowsTheCoinsAndIsCurrentWhenEnabledAgain) {
  engine::Label* label = nullptr;
  UI_coin* coin = nullptr;
  StoreScene s({{DataMainPeremen::countCoinLong, int64_t{1234567890123}}}, [&](engine::Object& o) {
    label = &o.AddComponent<engine::Label>();
    coin = &o.AddComponent<UI_coin>();
    coin->textCoin = label;
  });
  EXPECT_EQ(label->Text(), "1234567890123");
  s.store->SetDataMain(DataMainPeremen::countCoinLong, int64_t{40}, false);
  EXPECT_EQ(label->Text(), "40");
  s.store->SetDataMain(DataMainPeremen::nLevel, int32_t{3}, false);
  EXPECT_EQ(label->Text(), "40") << "other keys are ignored";

  // Disabling has to stop the updates: the label stays at 40 while the store moves on to 41.
  coin->SetEnabled(false);
  s.store->SetDataMain(DataMainPeremen::countCoinLong, int64_t{41}, false);
  EXPECT_EQ(label->Text(), "40");
  coin->SetEnabled(true);
  EXPECT_EQ(label->Text(), "41") << "a counter enabled again shows the count it missed";
}

TEST(UI_LineLevels, ShowsThePlayersGroupOfFive) {
  // The colour named editor is not assigned to anything below. It is what an image has before the
  // widget touches it, so it marks the circles and connectors that must be left alone.
  const engine::Color back{0, 0, 1, 1}, now{0, 1, 0, 1}, grey{0.5f, 0.5f, 0.5f, 1}, editor{1, 1, 1, 1};
  // Expected results for one level. For level 7, (7 - 1) / 5 = 1 picks the second group, which
  // starts at 6, and the second picture, p1. Level 7 is the second circle, so one circle before it
  // is in the back colour and one connector is grey. For level 23 the group index is 4, held to
  // the last of three pictures, p2.
  struct Case {
    int level;
    int pictures;
    std::vector<engine::Color> circles;
    int greyConnectors;
    std::vector<std::string> labels;
    std::string target;  // empty: the target image is left alone
  };
  const std::vector<Case> cases = {
      {7, 3, {back, now, editor, editor, editor}, 1, {"6", "7", "8", "9"}, "p1"},
      {5, 3, {back, back, back, back, now}, 4, {"1", "2", "3", "4"}, "p0"},
      {1, 3, {now, editor, editor, editor, editor}, 0, {"1", "2", "3", "4"}, "p0"},
      {23, 3, {back, back, now, editor, editor}, 2, {"21", "22", "23", "24"}, "p2"},  // past the pictures: the last
      {12, 0, {back, now, editor, editor, editor}, 1, {"11", "12", "13", "14"}, ""},  // no pictures: skipped
  };
  // A new scene for each case keeps colours set by one level from showing up in the next.
  for (const Case& c : cases) {
    SCOPED_TRACE("nLevel " + std::to_string(c.level));
    UI_LineLevels* line = nullptr;
    StoreScene s({{DataMainPeremen::nLevel, int32_t{c.level}}}, [&](engine::Object& o) {
      line = &o.AddComponent<UI_LineLevels>();
      // The loops go by reference, so they fill the widget's own slots. The level text has four
      // entries and the circles five, which is why the expected labels stop one short of the
      // group.
      for (auto& l : line->levelText) l = &o.scene().CreateObject("L", &o).AddComponent<engine::Label>();
      for (auto& i : line->cirkl) i = &o.scene().CreateObject("C", &o).AddComponent<engine::Image>();
      for (auto& i : line->mesh) i = &o.scene().CreateObject("M", &o).AddComponent<engine::Image>();
      line->ImageTarget = &o.scene().CreateObject("T", &o).AddComponent<engine::Image>();
      line->colorBack = back;
      line->colorNow = now;
      line->colorGrey = grey;
      for (int p = 0; p < c.pictures; ++p) {
        engine::Sprite picture;
        // Each picture is named after its position, so the name on the target tells which one was
        // chosen.
        picture.name = engine::Format("p{}", p);
        line->targetSprite.push_back(picture);
      }
    });
    for (int i = 0; i < 5; ++i) EXPECT_EQ(line->cirkl[i]->GetColor(), c.circles[i]) << "circle " << i;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(line->mesh[i]->GetColor(), i < c.greyConnectors ? grey : editor) << "connector " << i;
      EXPECT_EQ(line->levelText[i]->Text(), c.labels[i]);
    }
    EXPECT_EQ(line->ImageTarget->GetSprite().name, c.target);
  }
}

// The ratios are 0.46, 0.5 and 0.5625. Exactly 0.5 still counts as tall, so the limit lies between
// 0.5 and 0.5625.
TEST(UI_SafeZona, TallScreensGetTheMargins) {
  for (auto [w, h, tall] : {std::tuple{460.0f, 1000.0f, true}, {500.0f, 1000.0f, true}, {540.0f, 960.0f, false}}) {
    SCOPED_TRACE(w / h);
    engine::UiRect* rect = nullptr;
    UI_SafeZona* zone = nullptr;
    StoreScene s({}, [&](engine::Object& o) {
      auto& cam = o.scene().CreateObject("Camera", &o).AddComponent<engine::Camera>();
      cam.SetScreenSize({w, h});
      engine::Object& panel = o.scene().CreateObject("Panel", &o);
      rect = &panel.AddComponent<engine::UiRect>();
      // Starts from offsets that are not zero, so the checks can tell that y is overwritten, even
      // with 0 on a screen that is not tall, and that x is kept.
      rect->SetOffsetMax({3, 7});
      rect->SetOffsetMin({2, 5});
      zone = &panel.AddComponent<UI_SafeZona>();
      zone->camera = &cam;
      zone->bottomMargin = 12;
    });
    EXPECT_FLOAT_EQ(zone->aspect, w / h);
    EXPECT_FLOAT_EQ(rect->OffsetMax().y, tall ? -29.0f : 0.0f);
    EXPECT_FLOAT_EQ(rect->OffsetMin().y, tall ? 12.0f : 0.0f);
    EXPECT_FLOAT_EQ(rect->OffsetMax().x, 3) << "the sides are left alone";
  }
}

// A menu has no camera: the screen decides. A panel between two bars lies flush against them, and a
// tall screen moves its edges in from there.
TEST(UI_SafeZona, WithoutACameraTheScreenDecidesAndAPanelBetweenBarsKeepsToThem) {
  // The ratios are 0.45, 0.5625 and 0.8, so only the first counts as tall.
  for (auto [w, h, tall] : {std::tuple{1080.0f, 2400.0f, true}, {720.0f, 1280.0f, false}, {800.0f, 1000.0f, false}}) {
    SCOPED_TRACE(w / h);
    TestRuntime t;
    engine::Input input;
    // The screen size is set and the input attached before the panel is built, since there is no
    // camera to take a size from.
    input.SetScreenSize({w, h});
    input.Attach(t.runtime);
    engine::UiRect* rect = nullptr;
    UI_SafeZona* zone = nullptr;
    t.EmptyScene();
    t.runtime.Build("Scene", nullptr, [&](engine::Object& root) {
      engine::Object& panel = root.scene().CreateObject("Panel", &root);
      rect = &panel.AddComponent<engine::UiRect>();
      rect->Stretch();
      zone = &panel.AddComponent<UI_SafeZona>();
      zone->topFlush = -90;
      zone->bottomFlush = 110;
      zone->bottomMargin = 20;
    });
    t.Step(0.01);
    EXPECT_FLOAT_EQ(zone->aspect, w / h);
    // The tall margins are added to the flush offsets: -90 - 29 = -119 at the top and 110 + 20 =
    // 130 at the bottom. Other screens keep the flush offsets as they are.
    EXPECT_FLOAT_EQ(rect->OffsetMax().y, tall ? -119.0f : -90.0f);
    EXPECT_FLOAT_EQ(rect->OffsetMin().y, tall ? 130.0f : 110.0f);
  }
}
