#pragma once
// A headless UI world for tests: a runtime on a manual clock with Input and the event system
// attached, a text service with a fixed advance per character, a drawing pipeline and a draw
// target that records what it is asked to draw.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/RenderApi.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/ScrollView.h"
#include "support/TestRuntime.h"

namespace ui_test {

/// Every character is `advance` x size wide and `size` high; renders count per distinct request.
class FakeText : public engine::ITextService {
 public:
  float advance = 0.5f;
  int renders = 0;
  engine::Vec2 Measure(std::string_view text, const engine::TextStyle& s, float maxWidth) override {
    float w = static_cast<float>(text.size()) * s.size * advance;
    if (maxWidth > 0 && s.wrap && w > maxWidth) {
      float lines = std::ceil(w / maxWidth);
      return {maxWidth, lines * s.size};
    }
    return {w, s.size};
  }
  engine::TextImage Render(std::string_view text, const engine::TextStyle& s, float maxWidth) override {
    ++renders;
    return {static_cast<engine::TextureId>(100 + renders), Measure(text, s, maxWidth)};
  }
};

struct DrawCall {
  std::vector<engine::Vertex2D> vertices;
  engine::TextureId texture;
  std::optional<engine::RectF> clip;
  engine::RectF Bounds() const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& v : vertices) {
      x0 = std::min(x0, v.position.x);
      y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x);
      y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  /// Area of the triangles drawn.
  float Area(const std::vector<int>& idx) const {
    float a = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      auto p = vertices[idx[i]].position, q = vertices[idx[i + 1]].position, r = vertices[idx[i + 2]].position;
      a += std::abs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
    }
    return a;
  }
  std::vector<int> indices;
};

class RecordingTarget : public engine::IDrawTarget {
 public:
  engine::Vec2 size{540, 960};
  std::vector<DrawCall> calls;
  std::optional<engine::RectF> clip;
  engine::Vec2 Size() const override { return size; }
  void DrawTriangles(const engine::Vertex2D* v, int n, const int* idx, int ni, engine::TextureId tex) override {
    DrawCall c{std::vector<engine::Vertex2D>(v, v + n), tex, clip, std::vector<int>(idx, idx + ni)};
    calls.push_back(std::move(c));
  }
  void SetClip(std::optional<engine::RectF> c) override { clip = c; }
};

struct UiWorld {
  // The services outlive the runtime (and so its scenes), as the project's do.
  FakeText text;
  engine::RenderPipeline pipeline;
  engine::Input input;
  engine::EventSystem events;
  RecordingTarget target;
  testing_support::TestRuntime t;
  engine::Scene* scene = nullptr;

  UiWorld() {
    t.runtime.projectContainer().Bind<engine::ITextService>(text);
    t.runtime.projectContainer().Bind<engine::RenderPipeline>(pipeline);
    input.SetScreenSize({540, 960});
    input.Attach(t.runtime);
    events.Attach(t.runtime);
    scene = &t.EmptyScene();
  }
  ~UiWorld() {
    events.Detach();
    input.Detach();
  }

  engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    engine::Object& o = scene->CreateObject(name);
    o.AddComponent<engine::UiRect>();
    auto& c = o.AddComponent<engine::Canvas>();
    c.SetSortingOrder(sortingOrder);
    c.UpdateCanvas();
    return c;
  }
  /// An element under `parent` at `anchoredPosition` of `size`, anchored at the parent's centre.
  engine::UiRect& Element(engine::Object& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size) {
    engine::Object& o = scene->CreateObject(name, &parent);
    auto& r = o.AddComponent<engine::UiRect>();
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(pos);
    return r;
  }
  engine::Button& MakeButton(engine::Object& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size) {
    auto& r = Element(parent, name, pos, size);
    auto& img = r.object().AddComponent<engine::Image>();
    auto& b = r.object().AddComponent<engine::Button>();
    b.SetTargetGraphic(&img);
    return b;
  }

  void Frame() { t.Step(1.0 / 60.0); }
  void Down(engine::Vec2 p) { input.FeedMouseButton(true, p); Frame(); }
  void Move(engine::Vec2 p) { input.FeedMouseMove(p); Frame(); }
  void Up(engine::Vec2 p) { input.FeedMouseButton(false, p); Frame(); }
  void Tap(engine::Vec2 p) { Down(p); Up(p); }
  /// Presses at `from`, moves in `steps` frames to `to`, releases there.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 5) {
    Down(from);
    for (int i = 1; i <= steps; ++i) Move(engine::Vec2::Lerp(from, to, float(i) / steps));
    Up(to);
  }
  void Draw() {
    target.calls.clear();
    pipeline.Run(target);
  }
};

}  // namespace ui_test
