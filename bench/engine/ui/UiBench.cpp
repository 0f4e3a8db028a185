// UI cost per frame with 500 elements: laying out the canvas (settled, and with its list moving),
// routing a moving pointer, and drawing (to a target that only counts), and a whole runtime frame
// with both. The reference in the
// same run is a bare walk of the same 500 objects' components. Labels keep their rasterised text:
// the counter "renders" stays at the number of labels however many frames are drawn.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/RenderApi.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/TestRuntime.h"

using namespace engine;

namespace {

class FixedText : public ITextService {
 public:
  int renders = 0;
  Vec2 Measure(std::string_view t, const TextStyle& s, float) override { return {t.size() * s.size * 0.5f, s.size}; }
  TextImage Render(std::string_view t, const TextStyle& s, float w) override {
    ++renders;
    return {1, Measure(t, s, w)};
  }
};

class CountingTarget : public IDrawTarget {
 public:
  long vertices = 0;
  Vec2 Size() const override { return {540, 960}; }
  void DrawTriangles(const Vertex2D*, int n, const int*, int, TextureId) override { vertices += n; }
  void SetClip(std::optional<RectF>) override {}
};

// 500 elements: a scroll view whose content is a vertical group of 100 rows; each row is a
// horizontal group holding a button (image) with a label, and an icon image.
struct UiScene {
  FixedText text;
  RenderPipeline pipeline;
  Input input;
  EventSystem events;
  CountingTarget target;
  testing_support::TestRuntime t;
  Canvas* canvas = nullptr;
  int elements = 0;

  UiRect& Element(Object& parent, const char* name, Vec2 size) {
    auto& r = t.runtime.ActiveScene()->CreateObject(name, &parent).AddComponent<UiRect>();
    r.SetSizeDelta(size);
    ++elements;
    return r;
  }

  UiScene() {
    t.runtime.projectContainer().Bind<ITextService>(text);
    t.runtime.projectContainer().Bind<RenderPipeline>(pipeline);
    input.Attach(t.runtime);
    events.Attach(t.runtime);
    Scene& s = t.EmptyScene();
    Object& root = s.CreateObject("Canvas");
    root.AddComponent<UiRect>();
    canvas = &root.AddComponent<Canvas>();
    canvas->SetReferenceResolution({540, 960});
    auto& view = Element(root, "View", {500, 900});
    view.object().AddComponent<Image>();
    view.object().AddComponent<RectMask>();
    auto& scroll = view.object().AddComponent<ScrollView>();
    auto& content = Element(view.object(), "Content", {500, 0});
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    auto& column = content.object().AddComponent<VerticalLayoutGroup>();
    column.spacing = 4;
    column.childForceExpandHeight = false;
    content.object().AddComponent<FitToContent>().verticalFit = FitMode::PreferredSize;
    scroll.SetContent(&content);
    while (elements < 500) {
      auto& row = Element(content.object(), "Row", {500, 60});
      auto& h = row.object().AddComponent<HorizontalLayoutGroup>();
      h.childForceExpandWidth = false;
      auto& le = row.object().AddComponent<LayoutElement>();
      le.preferredHeight = 60;
      auto& button = Element(row.object(), "Button", {300, 60});
      button.object().AddComponent<Image>();
      button.object().AddComponent<Button>().onClick.AddListener([] {});
      button.object().AddComponent<LayoutElement>().preferredWidth = 300;
      auto& label = Element(button.object(), "Label", {300, 60});
      label.Stretch();
      label.object().AddComponent<Label>().SetText("Row " + std::to_string(elements));
      auto& icon = Element(row.object(), "Icon", {60, 60});
      icon.object().AddComponent<Image>();
      icon.object().AddComponent<LayoutElement>().preferredWidth = 60;
    }
    t.Step();
  }
  ~UiScene() {
    events.Detach();
    input.Detach();
  }
};

void BM_UiLayoutAndEvents500(benchmark::State& state) {
  UiScene s;
  float y = 300;
  for (auto _ : state) {
    // A finger held on the list, moving a little each frame (routing, hover, drag).
    s.input.FeedMouseMove({270, y});
    y = y > 600 ? 300 : y + 3;
    s.input.Advance();
    s.events.Process();
  }
  state.counters["elements"] = s.elements;
}
BENCHMARK(BM_UiLayoutAndEvents500)->Unit(benchmark::kMicrosecond);

// The same with the list moving every frame (a scroll in progress): nothing can be skipped, the
// canvas lays out and collects its whole tree each frame.
void BM_UiLayoutAndEvents500Moving(benchmark::State& state) {
  UiScene s;
  UiRect* content = s.canvas->Rect().transform().Children()[0]->Children()[0]->object().GetComponent<UiRect>();
  float y = 300, offset = 0;
  for (auto _ : state) {
    offset = offset > 100 ? 0 : offset + 1;
    content->SetAnchoredPosition({0, offset});
    s.input.FeedMouseMove({270, y});
    y = y > 600 ? 300 : y + 3;
    s.input.Advance();
    s.events.Process();
  }
}
BENCHMARK(BM_UiLayoutAndEvents500Moving)->Unit(benchmark::kMicrosecond);

void BM_UiDraw500(benchmark::State& state) {
  UiScene s;
  for (auto _ : state) s.pipeline.Run(s.target);
  state.counters["renders"] = s.text.renders;  // one per label: drawing again rasterises nothing
  state.counters["vertices/frame"] = double(s.target.vertices) / double(state.iterations());
}
BENCHMARK(BM_UiDraw500)->Unit(benchmark::kMicrosecond);

void BM_UiWholeFrame500(benchmark::State& state) {
  UiScene s;
  s.input.FeedMouseButton(true, {270, 300});
  float y = 300;
  for (auto _ : state) {
    s.input.FeedMouseMove({270, y});
    y = y > 600 ? 300 : y + 3;
    s.t.Step();
    s.pipeline.Run(s.target);
  }
}
BENCHMARK(BM_UiWholeFrame500)->Unit(benchmark::kMicrosecond);

void BM_ReferenceComponentWalk500(benchmark::State& state) {
  UiScene s;
  std::vector<Object*> objects;
  for (Object* r : s.t.runtime.ActiveScene()->RootObjects())
    for (UiRect* rt : r->FindAllInChildren<UiRect>()) objects.push_back(&rt->object());
  for (auto _ : state) {
    int n = 0;
    for (Object* o : objects)
      for (auto& c : o->Components()) n += dynamic_cast<Graphic*>(c.get()) != nullptr;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ReferenceComponentWalk500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
