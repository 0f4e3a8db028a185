#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/input/InputScript.h"

using namespace engine;
using ui_test::UiWorld;

namespace {

// The canvas centre is (270, 480) on the 540 x 960 screen.
constexpr Vec2 kCentre{270, 480};

// A world fed by a script, which routes clicks into the event system and records quits.
struct ScriptedWorld : UiWorld {
  std::optional<InputScript> script;
  std::vector<int> quits;
  explicit ScriptedWorld(std::string_view text) {
    std::string error;
    script = InputScript::Parse(text, &error);
    EXPECT_TRUE(script) << error;
    if (!script) return;
    script->click = [this](Object& o, std::string& why) { return events.Click(o, &why); };
    script->quit = [this](int code) { quits.push_back(code); };
    script->Attach(t.runtime, input);
  }
  ~ScriptedWorld() {
    if (script) script->Detach();
  }
  // The frame being run, counted from 0 as scripts count them.
  uint64_t FrameNow() const { return t.runtime.time().frameCount - 1; }
};

}  // namespace

TEST(InputScript, BadLinesNameTheirLine) {
  using namespace std::string_literals;
  struct Case {
    std::string line;
    const char* error;  // a part of the message
  };
  const Case cases[] = {
      {"{\"frame\":1,\"click\":\"A\"", "not valid JSON"},
      {"[1,2]", "not a JSON object"},
      {"{\"click\":\"A\"}", "\"frame\""},
      {"{\"frame\":-1,\"click\":\"A\"}", "\"frame\""},
      {"{\"frame\":1.5,\"click\":\"A\"}", "\"frame\""},
      {"{\"frame\":1}", "exactly one of"},
      {"{\"frame\":1,\"click\":\"A\",\"quit\":0}", "exactly one of"},
      {"{\"frame\":1,\"click\":\"A\",\"frmae\":2}", "unknown key \"frmae\""},
      {"{\"frame\":1,\"touch\":{\"id\":0,\"phase\":\"tap\",\"x\":1,\"y\":1}}", "phase"},
      {"{\"frame\":1,\"touch\":{\"id\":0,\"phase\":\"down\",\"x\":\"1\",\"y\":1}}", "\"x\" and \"y\""},
      {"{\"frame\":1,\"touch\":{\"id\":-1,\"phase\":\"down\",\"x\":1,\"y\":1}}", "\"id\""},
      {"{\"frame\":1,\"key\":\"space\",\"down\":true}", "\"key\" needs one of"},
      {"{\"frame\":1,\"key\":\"return\"}", "\"down\""},
      {"{\"frame\":1,\"text\":5}", "\"text\""},
      {"{\"frame\":1,\"click\":\"\"}", "\"click\""},
      {"{\"frame\":1,\"quit\":300}", "exit code"},
      {"{\"frame\":1,\"text\":\"a\0b\"}"s, "NUL byte"},
      {"{\"frame\":1,\"text\":\"a\"}\0"s, "NUL byte"},
      {"{\"frame\":1,\"frame\":2,\"quit\":0}", "key \"frame\" given twice"},
      {"{\"frame\":1,\"touch\":{\"id\":0,\"id\":1,\"phase\":\"down\",\"x\":1,\"y\":1}}", "key \"id\" given twice"},
      {"{\"frame\":1,\"text\":\"" + std::string(70000, 'a') + "\"}", "longer than 65536 bytes"},
      {std::string(100000, '['), "longer than 65536 bytes"},
      {std::string(9, '[') + std::string(9, ']'), "nested deeper than 8 levels"},
      {"{\"frame\":1,\"" + std::string(1000, 'k') + "\":0,\"quit\":0}", "(1000 bytes)"},
  };
  for (const Case& c : cases) {
    // Two good lines and a blank one before the bad line: it is line 4.
    std::string text = std::string("{\"frame\":0,\"text\":\"a\"}\n\n{\"frame\":0,\"quit\":0}\n") + c.line + "\n";
    std::string error;
    std::string shown = c.line.substr(0, 80);
    EXPECT_FALSE(InputScript::Parse(text, &error)) << shown;
    EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << shown << " -> " << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << shown << " -> " << error;
    EXPECT_LT(error.size(), 300u) << shown << ": an error echoes at most the start of what it names";
  }
  std::string error;
  EXPECT_FALSE(InputScript::Load("/nonexistent/input.jsonl", &error));
  EXPECT_NE(error.find("/nonexistent/input.jsonl"), std::string::npos) << error;
}

TEST(InputScript, LinesArriveInTheInputStageOfTheirFrame) {
  // Unsorted on purpose: lines of a frame keep their file order, frames their number.
  ScriptedWorld w(
      "{\"frame\":6,\"quit\":3}\n"
      "{\"frame\":2,\"click\":\"Canvas/Panel/Ok\"}\n"
      "{\"frame\":1,\"key\":\"escape\",\"down\":true}\n"
      "{\"frame\":1,\"text\":\"hi\"}\n"
      "{\"frame\":4,\"touch\":{\"id\":5,\"phase\":\"down\",\"x\":270,\"y\":380}}\n"
      "{\"frame\":5,\"touch\":{\"id\":5,\"phase\":\"up\",\"x\":270,\"y\":380}}\n");
  ASSERT_TRUE(w.script);
  Canvas& canvas = w.MakeCanvas("Canvas");
  // Two objects at the same path: the inactive first one is passed over.
  Object& hidden = w.Element(canvas.object(), "Panel", {}, {10, 10}).object();
  w.MakeButton(hidden, "Ok", {}, {10, 10});
  hidden.SetActive(false);
  Object& panel = w.Element(canvas.object(), "Panel", {}, {540, 960}).object();
  Button& ok = w.MakeButton(panel, "Ok", {0, 400}, {50, 50});  // far from where the touch lands
  Button& below = w.MakeButton(canvas.object(), "Below", {0, -100}, {100, 50});
  std::vector<uint64_t> okFrames, belowFrames;
  ok.onClick.AddListener([&] { okFrames.push_back(w.FrameNow()); });
  below.onClick.AddListener([&] { belowFrames.push_back(w.FrameNow()); });

  std::string textOnFrame1;
  bool escapeOnFrame1 = false;
  for (int f = 0; f <= 7; ++f) {
    w.Frame();
    if (f == 1) {
      textOnFrame1 = w.input.TextThisFrame();
      escapeOnFrame1 = w.input.KeyPressed(Key::Escape);
    }
  }
  EXPECT_EQ(textOnFrame1, "hi");
  EXPECT_TRUE(escapeOnFrame1);
  EXPECT_EQ(okFrames, (std::vector<uint64_t>{2})) << "a click by path, on the active object";
  EXPECT_EQ(belowFrames, (std::vector<uint64_t>{5})) << "a touch routed by position";
  EXPECT_EQ(w.quits, (std::vector<int>{3}));
  EXPECT_TRUE(w.script->Done());
  EXPECT_EQ(w.script->Error(), "");
}

TEST(InputScript, AClickThatFindsNothingOrIsNotTakenNamesItsLine) {
  ScriptedWorld w(
      "{\"frame\":0,\"click\":\"Canvas/Label\"}\n"
      "{\"frame\":1,\"click\":\"Canvas/Missing\"}\n");
  ASSERT_TRUE(w.script);
  Canvas& canvas = w.MakeCanvas("Canvas");
  w.Element(canvas.object(), "Label", {}, {10, 10});
  w.Frame();
  EXPECT_EQ(w.script->Error(), "line 1: nothing at Canvas/Label takes a click");
  w.Frame();
  EXPECT_EQ(w.script->Error(), "line 1: nothing at Canvas/Label takes a click") << "the first fault is kept";

  ScriptedWorld missing("{\"frame\":0,\"click\":\"Canvas/Missing\"}\n");
  missing.MakeCanvas("Canvas");
  missing.Frame();
  EXPECT_EQ(missing.script->Error(), "line 1: no active object at Canvas/Missing");
}

TEST(InputScript, AClickReachesOnlyWhatAPlayerCouldPressNow) {
  // A button on a full-screen panel; the panel's group and what lies over it change by case.
  struct Case {
    const char* name;
    std::function<void(ScriptedWorld&, Canvas&, UiGroup&)> setUp;
    const char* error;  // a part of the error, or empty when the click is taken
  };
  auto cover = [](ScriptedWorld& w, int order, Vec2 size) -> Object& {
    Canvas& over = w.MakeCanvas("Over", order);
    Object& fill = w.Element(over.object(), "Fill", {}, size).object();
    fill.AddComponent<Image>();
    return fill;
  };
  const Case cases[] = {
      {"open", [](ScriptedWorld&, Canvas&, UiGroup&) {}, ""},
      {"hidden window", [](ScriptedWorld&, Canvas&, UiGroup& g) { g.SetAlpha(0); }, "invisible (alpha 0)"},
      {"not interactable", [](ScriptedWorld&, Canvas&, UiGroup& g) { g.SetInteractable(false); }, "not interactable"},
      {"lets the pointer through", [](ScriptedWorld&, Canvas&, UiGroup& g) { g.SetBlocksRaycasts(false); },
       "lets the pointer through"},
      {"a full-screen blocker above", [&](ScriptedWorld& w, Canvas&, UiGroup&) { cover(w, 10, {540, 960}); },
       "a full-screen Over/Fill lies over it"},
      {"a full-screen blocker later in its canvas",
       [](ScriptedWorld& w, Canvas& c, UiGroup&) { w.Element(c.object(), "Backdrop", {}, {600, 1000}).object().AddComponent<Image>(); },
       "a full-screen Canvas/Backdrop lies over it"},
      {"a blocker that covers half the screen", [&](ScriptedWorld& w, Canvas&, UiGroup&) { cover(w, 10, {540, 480}); }, ""},
      {"a full-screen graphic below", [&](ScriptedWorld& w, Canvas&, UiGroup&) { cover(w, -10, {540, 960}); }, ""},
      {"a full-screen graphic that lets the pointer through",
       [&](ScriptedWorld& w, Canvas&, UiGroup&) { cover(w, 10, {540, 960}).AddComponent<UiGroup>().SetBlocksRaycasts(false); }, ""},
  };
  for (const Case& c : cases) {
    ScriptedWorld w("{\"frame\":0,\"click\":\"Canvas/Panel/Ok\"}\n");
    ASSERT_TRUE(w.script);
    Canvas& canvas = w.MakeCanvas("Canvas");
    Object& panel = w.Element(canvas.object(), "Panel", {}, {540, 960}).object();
    UiGroup& group = panel.AddComponent<UiGroup>();
    Button& ok = w.MakeButton(panel, "Ok", {0, 100}, {50, 50});
    int clicks = 0;
    ok.onClick.AddListener([&] { ++clicks; });
    c.setUp(w, canvas, group);
    w.Frame();
    if (*c.error) {
      EXPECT_EQ(clicks, 0) << c.name;
      EXPECT_EQ(w.script->Error().rfind("line 1: Canvas/Panel/Ok cannot be pressed: ", 0), 0u) << c.name << ": " << w.script->Error();
      EXPECT_NE(w.script->Error().find(c.error), std::string::npos) << c.name << ": " << w.script->Error();
    } else {
      EXPECT_EQ(clicks, 1) << c.name;
      EXPECT_EQ(w.script->Error(), "") << c.name;
    }
  }
}
