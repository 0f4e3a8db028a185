#include "engine/render/RenderApi.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"

namespace engine {

void IDrawTarget::DrawQuad(RectF r, Color c, TextureId texture, RectF uv) {
  // uv (0,0) is the texture's top-left; the quad's top edge is y + h.
  Vertex2D v[4] = {{{r.x, r.y + r.h}, c, {uv.x, uv.y}},
                   {{r.x + r.w, r.y + r.h}, c, {uv.x + uv.w, uv.y}},
                   {{r.x + r.w, r.y}, c, {uv.x + uv.w, uv.y + uv.h}},
                   {{r.x, r.y}, c, {uv.x, uv.y + uv.h}}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(v, 4, idx, 6, texture);
}

int RenderPipeline::AddPass(int order, std::string name, Pass pass) {
  int id = nextId_++;
  Entry e{id, order, std::move(name), std::move(pass)};
  auto at = std::upper_bound(passes_.begin(), passes_.end(), order, [](int o, const Entry& x) { return o < x.order; });
  passes_.insert(at, std::move(e));
  return id;
}

void RenderPipeline::RemovePass(int id) {
  passes_.erase(std::remove_if(passes_.begin(), passes_.end(), [&](const Entry& e) { return e.id == id; }),
                passes_.end());
}

void RenderPipeline::Run(IDrawTarget& target) {
  // A pass may add or remove passes: the ones there at the start run, each from a copy of itself
  // (with its name, which the target hears and a throw names).
  std::vector<std::tuple<int, std::string, Pass>> passes;
  passes.reserve(passes_.size());
  for (const Entry& e : passes_) passes.emplace_back(e.id, e.name, e.pass);
  for (auto& [id, name, pass] : passes) {
    target.BeginPass(name);
    auto where = [&, id = id] {
      for (const Entry& e : passes_)
        if (e.id == id) return "render pass " + e.name;
      return std::string("render pass (removed)");
    };
    Guard(where, [&] { pass(target); });
  }
  target.BeginPass({});
}

}  // namespace engine
