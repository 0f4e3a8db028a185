/*
 * Drives a headless UI world from scripted input, one JSON object per line, and checks what
 * arrives and when. A ScriptedWorld parses the text, routes clicks into the event system, records
 * quit codes and attaches the script to the runtime, so that later calls to Frame() play the lines
 * whose frame has come. The tests cover refused lines, the frame in which accepted ones land, and
 * clicks by path. Such clicks are expected to behave as a tap on the target's centre, with the
 * first failure kept in Error(). Lines name frames counted from 0, so a test must build its
 * objects before it runs the frame that needs them.
 */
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
  // Empty when the text did not parse, so the tests assert on it before they touch it.
  std::optional<InputScript> script;
  std::vector<int> quits;
  // A failed parse is reported with EXPECT because a gtest ASSERT returns from its function and
  // cannot be used in a constructor. The early return then leaves the script empty, and the
  // caller's own ASSERT_TRUE ends the test.
  explicit ScriptedWorld(std::string_view text) {
    std::string error;
    script = InputScript::Parse(text, &error);
    EXPECT_TRUE(script) << error;
    if (!script) return;
    // The reason a click was refused travels through `why`; the tests below read it back from
    // Error() behind the line number. Both hooks capture `this`, so the world has to stay where it
    // was built.
    script->click = [this](Object& o, std::string& why) { return events.Click(o, &why); };
    script->quit = [this](int code) { quits.push_back(code); };
    script->Attach(t.runtime, input);
  }
  // This body runs before the base class and its members are destroyed, so the script is detached
  // while the runtime and input it was attached to still exist.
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
    // A std::string and not a char pointer, because some cases hold a raw NUL byte, which would
    // cut a C string short. Those literals carry the `s` suffix to keep their full length.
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
      {"{\"frame\":1,\"touch\":{\"id\":0,\"phase\":\"down\",\"x\":2e7,\"y\":1}}",
       "touch \"x\" needs a number of pixels from -10000000 to 10000000"},
      {"{\"frame\":1,\"touch\":{\"id\":0,\"phase\":\"down\",\"x\":1,\"y\":-10000001}}",
       "touch \"y\" needs a number of pixels from -10000000 to 10000000"},
      {"{\"frame\":1,\"key\":\"space\",\"down\":true}", "\"key\" needs one of"},
      {"{\"frame\":1,\"key\":\"return\"}", "\"down\""},
      {"{\"frame\":1,\"text\":5}", "\"text\""},
      {"{\"frame\":1,\"click\":\"\"}", "\"click\""},
      {"{\"frame\":1,\"quit\":300}", "exit code"},
      {"{\"frame\":1,\"text\":\"a\0b\"}"s, "NUL byte"},
      {"{\"frame\":1,\"text\":\"a\"}\0"s, "NUL byte"},
      {"{\"frame\":1,\"text\":\"a\\u0000b\"}", "escaped NUL (\\u0000)"},
      {"{\"frame\":1,\"click\":\"Canvas/\\u0000\"}", "escaped NUL (\\u0000)"},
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
    // Some cases are 70,000 bytes and more, so failure messages show just the first 80.
    std::string shown = c.line.substr(0, 80);
    EXPECT_FALSE(InputScript::Parse(text, &error)) << shown;
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // The expected number is 4 because the blank second line counts too.
    EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << shown << " -> " << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << shown << " -> " << error;
    // The case with the 1000-byte key would break this bound if the message repeated the key
    // whole; it is expected to give the length instead.
    EXPECT_LT(error.size(), 300u) << shown << ": an error echoes at most the start of what it names";
  }
  std::string error;
  // The range includes its ends: 1e7 and -1e7 parse here, while 2e7 and -10000001 are refused in
  // the table above.
  EXPECT_TRUE(InputScript::Parse("{\"frame\":0,\"touch\":{\"id\":0,\"phase\":\"down\",\"x\":1e7,\"y\":-1e7}}", &error))
      << "the limit itself is a coordinate: " << error;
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
  // This button shares the path Canvas/Panel/Ok but has no listener, so a click that went to it
  // would leave okFrames empty and fail the test.
  w.MakeButton(hidden, "Ok", {}, {10, 10});
  hidden.SetActive(false);
  Object& panel = w.Element(canvas.object(), "Panel", {}, {540, 960}).object();
  // Its centre is at y 480 + 400 = 880 and it spans 855 to 905, well clear of the touch at y 380.
  Button& ok = w.MakeButton(panel, "Ok", {0, 400}, {50, 50});  // far from where the touch lands
  // Centred at (270, 380), exactly where the scripted touch goes down and up.
  Button& below = w.MakeButton(canvas.object(), "Below", {0, -100}, {100, 50});
  std::vector<uint64_t> okFrames, belowFrames;
  ok.onClick.AddListener([&] { okFrames.push_back(w.FrameNow()); });
  below.onClick.AddListener([&] { belowFrames.push_back(w.FrameNow()); });

  std::string textOnFrame1;
  bool escapeOnFrame1 = false;
  // Eight frames, one more than the last scripted frame, 6, needs. The quit hook merely records
  // its code, so the loop runs on after it.
  for (int f = 0; f <= 7; ++f) {
    w.Frame();
    // Text and key presses are sampled right after the frame that delivers them, since the loop
    // goes on to later frames before the checks.
    if (f == 1) {
      textOnFrame1 = w.input.TextThisFrame();
      escapeOnFrame1 = w.input.KeyPressed(Key::Escape);
    }
  }
  EXPECT_EQ(textOnFrame1, "hi");
  EXPECT_TRUE(escapeOnFrame1);
  EXPECT_EQ(okFrames, (std::vector<uint64_t>{2})) << "a click by path, on the active object";
  // The finger goes down in frame 4 and lifts in frame 5; the click belongs to the release.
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
  // The image gives the label something to hit, but no component on it handles a press or click,
  // so the path resolves and the click is still not taken.
  w.Element(canvas.object(), "Label", {}, {10, 10}).object().AddComponent<Image>();
  w.Frame();
  EXPECT_EQ(w.script->Error(), "line 1: nothing at Canvas/Label takes a click");
  w.Frame();
  EXPECT_EQ(w.script->Error(), "line 1: nothing at Canvas/Label takes a click") << "the first fault is kept";

  // A second world is needed to see this message: in the first one the label's error came earlier
  // and is the one kept.
  ScriptedWorld missing("{\"frame\":0,\"click\":\"Canvas/Missing\"}\n");
  missing.MakeCanvas("Canvas");
  missing.Frame();
  EXPECT_EQ(missing.script->Error(), "line 1: no active object at Canvas/Missing");
}

namespace {

// Notes every pointer event it gets, with the frame; with `pressOnly` it handles the press alone,
// as a control that acts on press does.
struct PointerLog : Component, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler {
  // Shared by the logged objects of a test, so the order of events across objects shows as well.
  // This pointer and `w` must be set before the first event, because Note() uses both unchecked.
  std::vector<std::string>* log = nullptr;
  ScriptedWorld* w = nullptr;
  void Note(const char* what) { log->push_back(object().Name() + " " + what + " " + std::to_string(w->FrameNow())); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
};
struct ClickLog : PointerLog, IPointerClickHandler {
  void OnPointerClick(PointerEventData&) override { Note("click"); }
};

}  // namespace

TEST(InputScript, AClickIsATapOnTheCentreInTheFrameOfItsLine) {
  ScriptedWorld w(
      "{\"frame\":2,\"click\":\"Canvas/Tap\"}\n"
      "{\"frame\":3,\"click\":\"Canvas/Press\"}\n"
      "{\"frame\":4,\"click\":\"Canvas/Holder\"}\n");
  ASSERT_TRUE(w.script);
  Canvas& canvas = w.MakeCanvas("Canvas");
  std::vector<std::string> log;
  // Adds the image that makes the object a pointer target, then fills in the log's pointers. It
  // takes the component as `auto&` so that it serves both PointerLog and ClickLog.
  auto logged = [&](Object& o, auto& c) -> auto& {
    o.AddComponent<Image>();
    c.log = &log;
    c.w = &w;
    return c;
  };
  Object& tap = w.Element(canvas.object(), "Tap", {0, 200}, {100, 50}).object();
  logged(tap, tap.AddComponent<ClickLog>());
  // A control that acts on press: it has no click handler, and the tap is still taken.
  Object& press = w.Element(canvas.object(), "Press", {0, 0}, {100, 50}).object();
  logged(press, press.AddComponent<PointerLog>());
  // A holder whose child lies over its centre: the tap lands on the child, which takes it.
  Object& holder = w.Element(canvas.object(), "Holder", {0, -200}, {200, 100}).object();
  // With no offset, the child sits on its parent's centre. The holder has neither image nor
  // handler, so the log names Inner though the script names Holder.
  Object& inner = w.Element(holder, "Inner", {}, {40, 40}).object();
  logged(inner, inner.AddComponent<ClickLog>());
  for (int f = 0; f <= 5; ++f) w.Frame();
  EXPECT_EQ(w.script->Error(), "");
  // The whole tap, from enter to exit, falls within the one frame of its line. Press has the same
  // sequence without a click, having no handler for it.
  EXPECT_EQ(log, (std::vector<std::string>{"Tap enter 2", "Tap down 2", "Tap up 2", "Tap click 2", "Tap exit 2",
                                           "Press enter 3", "Press down 3", "Press up 3", "Press exit 3",
                                           "Inner enter 4", "Inner down 4", "Inner up 4", "Inner click 4",
                                           "Inner exit 4"}));
  EXPECT_FALSE(w.events.IsPointerOverUI()) << "the tap's finger has lifted";
}

TEST(InputScript, AClickReachesOnlyWhatATouchThereWouldReach) {
  // A button on a full-screen panel; the panel's group and what lies over it change by case.
  struct Case {
    const char* name;
    // Runs after the button is built and before the first frame, so the click in frame 0 meets the
    // changed scene.
    std::function<void(ScriptedWorld&, Canvas&, UiGroup&, Button&)> setUp;
    const char* error;  // a part of the error, or empty when the click is taken
  };
  // A covering image on a canvas of its own, of `size`, centred at `at` from the screen's centre.
  auto cover = [](ScriptedWorld& w, int order, Vec2 size, Vec2 at = {}) -> Object& {
    // The order decides the stacking against the button's canvas: cases with 10 cover it, the one
    // with -10 lies beneath.
    Canvas& over = w.MakeCanvas("Over", order);
    Object& fill = w.Element(over.object(), "Fill", at, size).object();
    fill.AddComponent<Image>();
    return fill;
  };
  using W = ScriptedWorld;
  // The button is centred at (270, 480 + 100) = (270, 580). The window over it is centred at y 540
  // and spans 390 to 690, so it covers that point; the one beside it spans 0 to 480 and does not.
  // Moved to an offset of 600, the centre is at 1080, past the screen height of 960.
  const Case cases[] = {
      {"open", [](W&, Canvas&, UiGroup&, Button&) {}, ""},
      // A touch does not look at the alpha: an invisible group that blocks the pointer takes it.
      {"an invisible group", [](W&, Canvas&, UiGroup& g, Button&) { g.SetAlpha(0); }, ""},
      {"a group that is not interactable", [](W&, Canvas&, UiGroup& g, Button&) { g.SetInteractable(false); },
       "a UI group above it is not interactable"},
      {"a button that is not interactable", [](W&, Canvas&, UiGroup&, Button& b) { b.SetInteractable(false); },
       "it is not interactable"},
      {"a group that lets the pointer through", [](W&, Canvas&, UiGroup& g, Button&) { g.SetBlocksRaycasts(false); },
       "nothing at its centre (270, 580) takes the pointer"},
      {"a full-screen blocker above", [&](W& w, Canvas&, UiGroup&, Button&) { cover(w, 10, {540, 960}); },
       "Over/Fill lies over its centre (270, 580)"},
      {"a full-screen blocker later in its canvas",
       [](W& w, Canvas& c, UiGroup&, Button&) { w.Element(c.object(), "Backdrop", {}, {600, 1000}).object().AddComponent<Image>(); },
       "Canvas/Backdrop lies over its centre"},
      {"a window over the button", [&](W& w, Canvas&, UiGroup&, Button&) { cover(w, 10, {300, 300}, {0, 60}); },
       "Over/Fill lies over its centre"},
      {"a window beside the button", [&](W& w, Canvas&, UiGroup&, Button&) { cover(w, 10, {540, 480}, {0, -240}); }, ""},
      {"a full-screen graphic below", [&](W& w, Canvas&, UiGroup&, Button&) { cover(w, -10, {540, 960}); }, ""},
      {"a full-screen graphic that lets the pointer through",
       [&](W& w, Canvas&, UiGroup&, Button&) { cover(w, 10, {540, 960}).AddComponent<UiGroup>().SetBlocksRaycasts(false); }, ""},
      {"a button moved off the screen",
       [](W&, Canvas&, UiGroup&, Button& b) { UiRect::Of(b.object())->SetAnchoredPosition({0, 600}); },
       "its centre (270, 1080) lies off the screen"},
  };
  for (const Case& c : cases) {
    // A fresh world for each case, so that neither a kept first error nor a leftover cover reaches
    // the next one.
    ScriptedWorld w("{\"frame\":0,\"click\":\"Canvas/Panel/Ok\"}\n");
    ASSERT_TRUE(w.script);
    Canvas& canvas = w.MakeCanvas("Canvas");
    Object& panel = w.Element(canvas.object(), "Panel", {}, {540, 960}).object();
    UiGroup& group = panel.AddComponent<UiGroup>();
    Button& ok = w.MakeButton(panel, "Ok", {0, 100}, {50, 50});
    int clicks = 0;
    ok.onClick.AddListener([&] { ++clicks; });
    c.setUp(w, canvas, group, ok);
    w.Frame();
    // An empty string, not a null pointer, marks a case whose click must be taken.
    if (*c.error) {
      EXPECT_EQ(clicks, 0) << c.name;
      // The full path and the fixed wording are checked as a prefix; the part that differs by case
      // is searched for separately.
      EXPECT_EQ(w.script->Error().rfind("line 1: Canvas/Panel/Ok cannot be pressed: ", 0), 0u) << c.name << ": " << w.script->Error();
      EXPECT_NE(w.script->Error().find(c.error), std::string::npos) << c.name << ": " << w.script->Error();
    } else {
      EXPECT_EQ(clicks, 1) << c.name;
      EXPECT_EQ(w.script->Error(), "") << c.name;
    }
  }
}
