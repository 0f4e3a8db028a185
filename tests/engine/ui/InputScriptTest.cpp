#include <gtest/gtest.h>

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
    script->click = [this](Object& o) { return events.Click(o); };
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
  struct Case {
    const char* line;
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
  };
  for (const Case& c : cases) {
    // Two good lines and a blank one before the bad line: it is line 4.
    std::string text = std::string("{\"frame\":0,\"text\":\"a\"}\n\n{\"frame\":0,\"quit\":0}\n") + c.line + "\n";
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, &error)) << c.line;
    EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << c.line << " -> " << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " -> " << error;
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
