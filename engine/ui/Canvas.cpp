#include "engine/ui/Canvas.h"

#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

void Combine(UiGroup::State& s, const UiGroup& g) {
  if (g.IgnoreParentGroups()) s = {};
  s.alpha *= g.Alpha();
  s.blocksRaycasts = s.blocksRaycasts && g.BlocksRaycasts();
  s.interactable = s.interactable && g.Interactable();
}

std::optional<RectF> Intersect(std::optional<RectF> a, RectF b) {
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  return RectF{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Mat4::MultiplyPoint3x4 and MultiplyVector with the same arithmetic, inlined for the per-element walk.
Vec3 Point(const Mat4& t, Vec3 p) {
  const float* m = t.m;
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}
Vec3 Direction(const Mat4& t, Vec3 v) {
  const float* m = t.m;
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// Whether a layout group on the rectangle sizes its children by their scale (then a scale is layout).
bool ScalesChildren(const UiParts& parts) {
  for (const LayoutGroup* g : parts.layoutGroups)
    if (g->childScaleWidth || g->childScaleHeight) return true;
  return false;
}

}  // namespace

UiGroup::State UiGroup::Combined(const Object& o) {
  // Collect the chain bottom-up, stopping at a group that ignores its parents, then combine top-down.
  std::vector<const UiGroup*> chain;
  bool stop = false;
  for (const Object* p = &o; p && !stop; p = p->Parent())
    for (auto& c : p->Components())
      if (auto* g = dynamic_cast<const UiGroup*>(c.get()); g && g->IsActiveAndEnabled()) {
        chain.push_back(g);
        if (g->IgnoreParentGroups()) stop = true;
      }
  State s;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) Combine(s, **it);
  return s;
}

// The pass and the registration are undone in OnDisable, which runs before any destruction of a
// live canvas; the services may already be gone when the component itself is freed.
Canvas::~Canvas() = default;

template <class T>
T* Canvas::Service() const {
  return object().NearestContainer().TryResolve<T>();
}

UiRect& Canvas::Rect() const {
  UiRect* r = UiRect::Of(object());
  if (!r) throw std::logic_error("canvas without a UiRect on " + object().Path());
  return *r;
}

void Canvas::OnCreate() {
  if (!UiRect::Of(object())) object().AddComponent<UiRect>();
}

void Canvas::OnEnable() {
  settled_ = false;
  // Services are looked up when needed, never kept: one that is unbound (shut down) is left alone.
  pipeline_ = Service<RenderPipeline>();
  events_ = Service<EventSystem>();
  if (pipeline_ && !passId_)
    passId_ = pipeline_->AddPass(1000 + sortingOrder_, "ui canvas " + object().Name(), [this](IDrawTarget& t) {
      if (!IsRoot() || !Projects()) return;
      lastTargetSize_ = t.Size();
      UpdateCanvas();
      Draw(t);
    });
  if (events_) events_->Register(this);
}

void Canvas::OnDisable() {
  if (pipeline_ && passId_ && Service<RenderPipeline>() == pipeline_) pipeline_->RemovePass(passId_);
  passId_ = 0;
  pipeline_ = nullptr;
  if (events_ && Service<EventSystem>() == events_) events_->Unregister(this);
  events_ = nullptr;
}

void Canvas::SetSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  if (passId_) {  // the pass moves to its new place among the passes
    OnDisable();
    OnEnable();
  }
}

void Canvas::SetScaleFactor(float s) {
  scaleFactor_ = s > 0 ? s : 1;
  reference_.reset();
}

void Canvas::SetReferenceResolution(Vec2 resolution, float match) {
  if (resolution.x <= 0 || resolution.y <= 0) return;
  reference_ = resolution;
  match_ = std::clamp(match, 0.0f, 1.0f);
  fit_ = false;
}

void Canvas::SetReferenceResolutionFit(Vec2 resolution) {
  if (resolution.x <= 0 || resolution.y <= 0) return;
  reference_ = resolution;
  fit_ = true;
}

void Canvas::SetWorldCamera(Camera* camera) {
  camera_ = camera;
  hasCamera_ = camera != nullptr;
  projector_.reset();
}

Vec2 Canvas::ToScreen(Vec3 world) const {
  if (mode_ != RenderMode::World) return world.xy();
  if (hasCamera_) {
    if (projector_) return (*projector_)(world).xy();
    if (Camera* c = camera_.Get()) return c->WorldToScreenPoint(world).xy();
  } else if (project_) {
    return project_(world);
  }
  return {-1e9f, -1e9f};  // no camera (any more) and no projection: nowhere on screen
}

bool Canvas::Projects() const { return mode_ != RenderMode::World || (hasCamera_ ? camera_.Get() != nullptr : bool(project_)); }

Vec2 Canvas::ScreenSize() const {
  if (screenSize_) return *screenSize_;
  if (Input* in = Service<Input>()) return in->ScreenSize();
  if (lastTargetSize_.x > 0 && lastTargetSize_.y > 0) return lastTargetSize_;
  return {540, 960};
}

bool Canvas::IsRoot() const {
  for (Object* o = object().Parent(); o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return false;
  return true;
}

void Canvas::UpdateScale() {
  if (mode_ != RenderMode::ScreenOverlay) return;
  Vec2 screen = ScreenSize();
  if (reference_ && screen.x > 0 && screen.y > 0) {
    float rw = screen.x / reference_->x, rh = screen.y / reference_->y;
    // To fit, a screen as tall as the reference or taller is matched by its width, a wider one by
    // its height: the smaller ratio.
    if (fit_) {
      scaleFactor_ = std::min(rw, rh);
    } else {
      float lw = std::log2(rw), lh = std::log2(rh);
      scaleFactor_ = std::exp2(lw + (lh - lw) * match_);
    }
  }
  UiRect& r = Rect();
  Transform& t = transform();
  t.SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
  t.SetLocalRotation({});
  t.SetLocalScale({scaleFactor_, scaleFactor_, 1});
  if (r.Pivot() != Vec2{0.5f, 0.5f}) r.SetPivot({0.5f, 0.5f});
  Vec2 size = screen / scaleFactor_;
  if (r.SizeDelta() != size) r.SetSizeDelta(size);
}

void Canvas::UpdateCanvas() {
  if (!UiRect::Of(object())) return;
  UiPass pass;
  // A world canvas follows a projection that moves with its camera: it is always brought up to date.
  bool check = mode_ == RenderMode::ScreenOverlay;
  Transform& self = transform();
  if (!check) {
    settled_ = false;
    // The camera is asked once an update, not for every corner drawn.
    projector_.reset();
    if (Camera* c = hasCamera_ ? camera_.Get() : nullptr) projector_ = c->Projector();
    UpdateScale();
    RebuildLayoutNow(Rect());
    CollectAll();
    return;
  }
  // Whatever this update brings up to date, the marks of what changed before it are spent.
  struct Spend {
    Transform& t;
    ~Spend() { t.ClearTreeMarks(); }
  } spend{self};
  // A canvas left without updates for a frame or more (under another canvas, which spent the marks
  // of this tree meanwhile) looks at everything again.
  uint64_t frame = time().frameCount;
  if (frame > lastFrame_ + 1) settled_ = false;
  lastFrame_ = frame;
  size_t before = 0, beforeScales = 0;
  bool looked = settled_;
  if (settled_) {
    size_t head = FingerprintHead(head_);
    if (head == afterHeadSize_ && std::equal(head_.begin(), head_.begin() + head, after_.begin())) {
      uint8_t marks = self.TreeMarks();
      // (With no change marked, every layout component read at the settling is still there.)
      bool unmarked = !(marks & Transform::kChangedBelow) && !LayoutSettingsChanged();
      if (unmarked && !marks) return;  // nothing in the tree has changed
      if (unmarked) {
        // Scales alone (a pulsing button): where no layout reads them, only the entries of the
        // scaled subtrees are made again.
        // The scales written down at the settling are then out of date: they no longer match any.
        afterScalesSize_ = kStale;
        Transform* parent = self.Parent();
        if (CollectScaled(Rect(), parent ? parent->LocalToWorld() : Mat4::Identity(), {}, std::nullopt, true)) return;
      }
    }
    before = Fingerprint(before_, beforeScales_, beforeScales, beforeWatch_);
    if (before == afterSize_ && std::equal(before_.begin(), before_.begin() + before, after_.begin())) {
      if (beforeScales == afterScalesSize_ && std::equal(beforeScales_.begin(), beforeScales_.begin() + beforeScales, afterScales_.begin()))
        return;
      // Only scales that no layout reads have changed: every rectangle stays as it is, and only the
      // list of graphics, which carries their transforms, is made again.
      CollectAll();
      std::swap(beforeScales_, afterScales_);
      afterScalesSize_ = beforeScales;
      return;
    }
  }
  uint64_t changes = runtime().RectChangeCount();
  Vec3 position = self.LocalPosition(), scale = self.LocalScale();
  Quat rotation = self.LocalRotation();
  UpdateScale();
  RebuildLayoutNow(Rect());
  CollectAll();
  // An update that changed nothing left what it read as it found it: the next one may be skipped
  // while that stays so. (While things keep changing, nothing is written down.)
  settled_ = changes == runtime().RectChangeCount() && position == self.LocalPosition() && scale == self.LocalScale() &&
             rotation == self.LocalRotation();
  if (settled_) {
    if (!looked) before = Fingerprint(before_, beforeScales_, beforeScales, beforeWatch_);
    std::swap(before_, after_);
    std::swap(beforeWatch_, afterWatch_);
    std::swap(beforeScales_, afterScales_);
    afterSize_ = before;
    afterScalesSize_ = beforeScales;
    afterHeadSize_ = FingerprintHead(head_);
  }
}

void Canvas::CollectAll() {
  entries_.clear();
  size_t at = 0;
  Transform* parent = transform().Parent();
  Collect(Rect(), parent ? parent->LocalToWorld() : Mat4::Identity(), {}, std::nullopt, at);
}

bool Canvas::CollectScaled(UiRect& rect, const Mat4& parentToWorld, UiGroup::State group, std::optional<RectF> clip,
                           bool layoutReadsScale) {
  uint8_t marks = rect.transform().TreeMarks();
  if (marks & Transform::kScaledHere) {
    if (layoutReadsScale) return false;
    size_t at = rect.drawnFirst, end = rect.drawnEnd;
    if (end > entries_.size()) return false;
    Collect(rect, parentToWorld, group, clip, at);
    if (at == end) return true;
    CollectAll();  // it draws other graphics than it did (which a mark would have said)
    return true;
  }
  Placed p = Place(rect, parentToWorld, group, clip);
  bool scalesChildren = ScalesChildren(rect.Parts());
  for (UiRect* child : rect.ActiveChildren())
    if (child->transform().TreeMarks() & Transform::kScaledBelow)
      if (!CollectScaled(*child, p.world, p.group, p.childClip, scalesChildren)) return false;
  return true;
}

namespace {

// Appends values word by word; floats by their bits, so any change (a NaN's too) shows. The buffer
// only grows: `n` words of it are in use. Room is made once per object, for the most it can write.
struct Writer {
  std::vector<uint32_t>& out;
  size_t n = 0;
  void Ensure(size_t words) {
    if (n + words > out.size()) out.resize(std::max<size_t>(out.size() * 2, n + words + 256));
  }
  template <class T>
  void Put(const T& v) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0);
    assert(n + sizeof(T) / 4 <= out.size());
    std::memcpy(out.data() + n, &v, sizeof(T));
    n += sizeof(T) / 4;
  }
  void Flag(bool b) { Word(b ? 1u : 0u); }
  void Word(uint32_t v) {
    assert(n < out.size());
    out[n++] = v;
  }
};

// The most words one object writes: its own fields, and per component its id and state plus the
// largest set of fields a component can add (a layout group's).
constexpr size_t kObjectWords = 48;
constexpr size_t kComponentWords = 40;

// Layout settings are plain fields that change unseen by the tree marks: the canvas keeps where it
// wrote each, to compare them again while nothing else changes.
void WriteSettings(Writer& w, const LayoutElement& e) {
  w.Flag(e.ignoreLayout);
  for (float v : {e.minWidth, e.minHeight, e.preferredWidth, e.preferredHeight, e.flexibleWidth, e.flexibleHeight}) w.Put(v);
}
void WriteSettings(Writer& w, const LayoutGroup& g) {
  w.Flag(g.IsVertical());
  w.Put(g.padding);
  w.Put(g.spacing);
  w.Word(static_cast<uint32_t>(g.childAlignment));
  for (bool b : {g.childControlWidth, g.childControlHeight, g.childScaleWidth, g.childScaleHeight, g.childForceExpandWidth,
                 g.childForceExpandHeight})
    w.Flag(b);
}
void WriteSettings(Writer& w, const FitToContent& f) {
  w.Word(static_cast<uint32_t>(f.horizontalFit));
  w.Word(static_cast<uint32_t>(f.verticalFit));
}
void WriteSettings(Writer& w, const Component& c, LayoutSettings::Kind kind) {
  switch (kind) {
    case LayoutSettings::kElement: return WriteSettings(w, static_cast<const LayoutElement&>(c));
    case LayoutSettings::kGroup: return WriteSettings(w, static_cast<const LayoutGroup&>(c));
    case LayoutSettings::kFitter: return WriteSettings(w, static_cast<const FitToContent&>(c));
  }
}
template <class T>
void WriteFields(Writer& w, const T& c, std::vector<LayoutSettings>& watch) {
  constexpr auto kind = std::is_same_v<T, LayoutElement> ? LayoutSettings::kElement
                        : std::is_same_v<T, LayoutGroup> ? LayoutSettings::kGroup
                                                         : LayoutSettings::kFitter;
  watch.push_back({&c, kind, w.n});
  WriteSettings(w, c);
}

// `scales` takes the local scales that no layout reads (its parent's layout groups, if any, do not
// scale their children): a change there changes where things are drawn, not how they are laid out.
void WriteObject(Writer& w, Writer& scales, std::vector<LayoutSettings>& watch, const Object& o, bool layoutReadsScale) {
  const auto& comps = o.Components();
  w.Ensure(kObjectWords + kComponentWords * comps.size());
  w.Put(&o);
  w.Flag(o.ActiveInHierarchy());
  // An update reads nothing on or under an object that is not active: it lays out and collects
  // active elements only.
  if (!o.ActiveInHierarchy()) return;
  const Transform& t = o.transform();
  w.Put(t.LocalPosition());
  w.Put(t.LocalRotation());
  if (layoutReadsScale) {
    w.Put(t.LocalScale());
  } else {
    scales.Ensure(3);
    scales.Put(t.LocalScale());
  }
  w.Word(static_cast<uint32_t>(comps.size()));
  for (auto& c : comps) {
    w.Put(c->Id());
    w.Flag(c->IsActiveAndEnabled());
  }
  const UiRect* r = UiRect::Of(o);
  if (!r) {
    w.Word(0);
    return;  // not laid out, nor anything under it
  }
  w.Word(1);
  w.Put(r->AnchorMin());
  w.Put(r->AnchorMax());
  w.Put(r->Pivot());
  w.Put(r->AnchoredPosition());
  w.Put(r->SizeDelta());
  w.Put(r->Rect());
  const UiParts& parts = r->Parts();
  if (const LayoutElement* e = parts.layoutElement) WriteFields(w, *e, watch);
  bool scalesChildren = ScalesChildren(parts);
  for (const LayoutGroup* g : parts.layoutGroups) WriteFields(w, *g, watch);
  if (const FitToContent* f = parts.fitter) WriteFields(w, *f, watch);
  for (const UiGroup* g : parts.groups) {
    w.Put(g->Alpha());
    for (bool b : {g->BlocksRaycasts(), g->Interactable(), g->IgnoreParentGroups()}) w.Flag(b);
  }
  for (Graphic* g : parts.graphics)
    if (g->IsActiveAndEnabled()) w.Put(g->PreferredSize());
  const auto& children = t.Children();
  w.Word(static_cast<uint32_t>(children.size()));
  for (const Transform* ch : children) WriteObject(w, scales, watch, ch->object(), scalesChildren);
}

}  // namespace

bool Canvas::LayoutSettingsChanged() {
  for (const LayoutSettings& l : afterWatch_) {
    Writer w{scratch_};
    w.Ensure(kComponentWords);
    WriteSettings(w, *l.component, l.kind);
    if (l.at + w.n > afterSize_ || !std::equal(scratch_.begin(), scratch_.begin() + w.n, after_.begin() + l.at)) return true;
  }
  return false;
}

size_t Canvas::FingerprintHead(std::vector<uint32_t>& out) const {
  Writer w{out};
  w.Ensure(kObjectWords);
  w.Word(static_cast<uint32_t>(mode_));
  w.Put(ScreenSize());
  w.Put(scaleFactor_);
  w.Flag(reference_.has_value());
  w.Put(reference_.value_or(Vec2{}));
  w.Put(match_);
  w.Flag(fit_);
  if (const Transform* parent = transform().Parent()) w.Put(parent->LocalToWorld().m);
  return w.n;
}

size_t Canvas::Fingerprint(std::vector<uint32_t>& out, std::vector<uint32_t>& scalesOut, size_t& scalesSize,
                           std::vector<LayoutSettings>& watch) const {
  Writer w{out, FingerprintHead(out)}, scales{scalesOut};
  watch.clear();
  WriteObject(w, scales, watch, object(), true);  // the canvas's own scale is the scale factor's
  scalesSize = scales.n;
  return w.n;
}

Canvas::Placed Canvas::Place(UiRect& rect, const Mat4& parentToWorld, UiGroup::State group, std::optional<RectF> clip) const {
  Placed p;
  p.world = parentToWorld;
  p.group = group;
  p.childClip = clip;
  const Transform& t = rect.transform();
  Mat4& world = p.world;
  Vec3 s = t.LocalScale();
  Quat q = t.LocalRotation();
  if (s == Vec3{1, 1, 1} && q == Quat{}) {
    // Most elements are only moved: add the offset through the parent's axes.
    Vec3 d = Direction(parentToWorld, t.LocalPosition());
    world.m[12] += d.x;
    world.m[13] += d.y;
    world.m[14] += d.z;
  } else {
    world = parentToWorld * Mat4::TRS(t.LocalPosition(), q, s);
  }
  const UiParts& parts = rect.Parts();
  for (UiGroup* g : parts.groups)
    if (g->IsActiveAndEnabled()) Combine(p.group, *g);
  for (Graphic* g : parts.graphics) p.drawn = p.drawn || g->IsActiveAndEnabled();
  bool masks = parts.mask && parts.mask->IsActiveAndEnabled();
  if (p.drawn || masks) {
    RectF r = rect.Rect();
    Vec3 local[4] = {{r.x, r.y, 0}, {r.x, r.y + r.h, 0}, {r.x + r.w, r.y + r.h, 0}, {r.x + r.w, r.y, 0}};
    for (int i = 0; i < 4; ++i) p.quad[i] = ToScreen(Point(world, local[i]));
  }
  if (masks) p.childClip = Intersect(clip, QuadBounds(p.quad));
  return p;
}

void Canvas::Collect(UiRect& rect, const Mat4& parentToWorld, UiGroup::State group, std::optional<RectF> clip, size_t& at) {
  Placed p = Place(rect, parentToWorld, group, clip);
  const UiParts& parts = rect.Parts();
  for (Selectable* s : parts.selectables)
    if (s->IsActiveAndEnabled()) s->RefreshTint(p.group.interactable);
  rect.drawnFirst = at;
  if (p.drawn)
    for (Graphic* g : parts.graphics)
      if (g->IsActiveAndEnabled()) {
        if (at == entries_.size()) entries_.emplace_back();
        CanvasEntry& e = entries_[at++];
        e = {g, p.group.alpha, p.group.blocksRaycasts, clip, p.world, {}};
        std::copy(std::begin(p.quad), std::end(p.quad), e.quad);
      }
  for (UiRect* child : rect.ActiveChildren()) Collect(*child, p.world, p.group, p.childClip, at);
  rect.drawnEnd = at;
}

void Canvas::Draw(IDrawTarget& target) {
  std::optional<RectF> clip;
  bool first = true;
  bool describe = target.RecordsItems();
  for (auto& e : entries_) {
    if (first || !(e.clip == clip)) {
      target.SetClip(e.clip);
      clip = e.clip;
      first = false;
    }
    if (e.clip) {
      // Wholly outside its mask (a long list's rows out of view): nothing to draw.
      RectF b = QuadBounds(e.quad);
      const RectF& c = *e.clip;
      if (c.w <= 0 || c.h <= 0 || b.x + b.w < c.x || b.x > c.x + c.w || b.y + b.h < c.y || b.y > c.y + c.h) continue;
    }
    if (describe) {
      auto* label = dynamic_cast<const Label*>(e.graphic);
      target.BeginItem({.space = mode_ == RenderMode::World ? DrawSpace::World : DrawSpace::Screen,
                        .source = e.graphic,
                        .rect = QuadBounds(e.quad),
                        .clip = e.clip,
                        .text = label ? &label->Text() : nullptr});
    }
    UiDrawContext ctx{target, *this, e.alpha, e.localToWorld};
    try {
      e.graphic->Draw(ctx);
    } catch (const std::exception& ex) {
      Log::Error("ui draw {}: {}", e.graphic->Path(), ex.what());
    }
  }
  if (clip) target.SetClip(std::nullopt);
  if (describe) target.BeginItem({});
}

Graphic* Canvas::Raycast(Vec2 p) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    const CanvasEntry& e = *it;
    if (!e.blocksRaycasts || !e.graphic->RaycastTarget()) continue;
    if (e.clip && !e.clip->Contains(p)) continue;
    if (PointInQuad(e.quad, p)) return e.graphic;
  }
  return nullptr;
}

}  // namespace engine
