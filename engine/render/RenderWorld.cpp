/*
 * Keeps the registered renderers and cameras, tells objects when they come into or leave view, and
 * draws the renderers for one camera at a time. A draw filters by culling mask, sorts, then lets
 * each renderer draw through shared scratch buffers, gathering the triangles of batching
 * neighbours until their run ends. The visibility flag is not consulted when drawing. The lists
 * hold plain pointers, so a renderer or camera must be removed before it is destroyed.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

template <class T>
void Erase(std::vector<T*>& v, T* p) {
  v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

}  // namespace

RenderWorld::~RenderWorld() {
  // Renderers and cameras can outlive this world, so their links back to it are reset.
  for (Renderer* r : renderers_) r->world_ = {};
  for (Camera* c : cameras_) {
    c->world_ = {};
    c->pipeline_ = {};
    c->pass_ = 0;
  }
}

void RenderWorld::Add(Renderer& r) {
  // A second registration is ignored; otherwise the renderer would be drawn twice.
  if (std::find(renderers_.begin(), renderers_.end(), &r) == renderers_.end()) renderers_.push_back(&r);
}
void RenderWorld::Remove(Renderer& r) { Erase(renderers_, &r); }
void RenderWorld::Add(Camera& c) {
  if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}
void RenderWorld::Remove(Camera& c) { Erase(cameras_, &c); }

// The first camera tagged MainCamera wins. Without one it is the camera of lowest depth, the
// earliest added on a tie, or null when there are no cameras.
Camera* RenderWorld::MainCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_) {
    if (c->object().CompareTag("MainCamera")) return c;
    if (!best || c->depth < best->depth) best = c;
  }
  return best;
}

bool RenderWorld::InView(const Camera& camera, const Bounds& box) {
  // From inside a large box every corner may be off screen, so this case is settled first.
  if (box.Contains(camera.transform().Position())) return true;
  Vec2 screen = camera.ScreenSize();
  Vec3 lo = box.Min(), hi = box.Max();
  for (int i = 0; i < 9; ++i) {
    Vec3 p = i == 8 ? box.center : Vec3{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    Vec3 s = camera.WorldToScreenPoint(p);
    if (s.z >= camera.nearClip && s.z <= camera.farClip && s.x >= 0 && s.x <= screen.x && s.y >= 0 && s.y <= screen.y)
      return true;
  }
  return false;
}

void RenderWorld::CheckVisibility() {
  checking_ = renderers_;  // a notice may enable or disable renderers
  for (Renderer* r : checking_) {
    // An earlier notice may have removed this renderer, so the pointer is looked up before it is
    // dereferenced.
    if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) continue;
    int layer = r->object().Layer();
    Bounds box = r->VisibilityBounds();
    bool seen = false;
    for (Camera* c : cameras_) {
      // Only layers 0 to 31 have a mask bit; others pass for every camera, which also avoids an
      // invalid shift.
      if (layer >= 0 && layer < 32 && !(c->cullingMask & (1u << layer))) continue;
      if (InView(*c, box)) {
        seen = true;
        break;
      }
    }
    if (seen == r->visible_) continue;
    // Set before the notices go out, so a listener that looks at the flag finds the new state.
    r->visible_ = seen;
    for (IRendererVisibility* l : r->object().GetComponents<IRendererVisibility>()) {
      if (seen)
        l->OnBecameVisible();
      else
        l->OnBecameInvisible();
    }
  }
}

void RenderWorld::Draw(Camera& camera, IDrawTarget& target) {
  CameraView view{camera, camera.WorldToCameraMatrix(), camera.ProjectionMatrix(), camera.ScreenSize(), vertices_,
                  depths_, indices_};
  items_.clear();
  for (size_t i = 0; i < renderers_.size(); ++i) {
    Renderer* r = renderers_[i];
    int layer = r->object().Layer();
    if (layer >= 0 && layer < 32 && !(camera.cullingMask & (1u << layer))) continue;
    Vec3 p = r->SortPoint();
    const Mat4& v = view.worldToCamera;
    // Camera space looks along -z, so the negated z row gives distance ahead: a z of -5 becomes
    // depth 5.
    float depth = -(v.at(2, 0) * p.x + v.at(2, 1) * p.y + v.at(2, 2) * p.z + v.at(2, 3));
    items_.push_back({r, r->sortingLayer, r->orderInLayer, depth, i});
  }
  // Within a layer and order the farther renderer comes first. Registration order settles equal
  // depths, since std::sort alone does not keep it.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
  });
  // Batching renderers of one layer and order are drawn together, triangle by triangle.
  view.batch = &batch_;
  const Item* batched = nullptr;
  // A recording target hears which renderer draws; a batch's triangles count as its last renderer's.
  bool describe = target.RecordsItems();
  auto begin = [&](const Renderer* r) {
    DrawItemInfo info;
    info.source = r;
    target.BeginItem(info);
  };
  auto flush = [&] {
    if (describe) begin(batched->renderer);
    batch_.Flush(target);
    batched = nullptr;
  };
  for (const Item& it : items_) {
    bool joins = it.renderer->Batches();
    // Gathered triangles must reach the target before a renderer outside their run draws, or they
    // would land on top of it.
    if (batched && (!joins || it.layer != batched->layer || it.order != batched->order)) flush();
    if (describe) begin(it.renderer);
    it.renderer->Draw(view, target);
    if (joins) batched = &it;
  }
  // Nothing follows the last run to trigger its flush.
  if (batched) flush();
  if (describe) target.BeginItem({});
  // Counts the renderers that passed the mask, including those that drew nothing.
  lastDrawn_ = static_cast<int>(items_.size());
}

}  // namespace engine
