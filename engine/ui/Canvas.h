#pragma once
// Canvases and UI groups.
//
// A Canvas is the root of a UI tree. A screen-overlay canvas covers the screen: its rectangle is
// the screen size divided by the scale factor, so its elements are laid out in canvas units and
// drawn in pixels. With a reference resolution the scale factor follows the screen (the width's and
// the height's ratio blended by `match`, 0 width .. 1 height, in log space; or, to fit, the smaller
// of the two, so the whole reference shows on a screen of any shape). A world canvas keeps
// its own transform (say, on a house) and draws through a world-to-screen projection the game gives.
//
// Each frame (before the event system routes pointers, and again before drawing) the canvas brings
// its tree up to date: rectangles, fit-to-content parts and layout groups, then the list of graphics in
// hierarchy order, which is the draw order and, reversed, the raycast order. Once an update changes
// nothing, the canvas has settled: it then looks again only where the tree marks (Transform) show a
// change, and a frame in which nothing under it changed costs it nothing. A canvas registers a
// drawing pass (order 1000 + sorting order) with the RenderPipeline bound in its container, if any.
//
// A UiGroup fades and gates a subtree: alphas multiply down nested groups, a group that does
// not block raycasts lets the pointer through to what lies below, and a group that is not
// interactable disables the selectables under it. `ignoreParentGroups` starts afresh.
#include <functional>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/StateHash.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderApi.h"

namespace engine {

class EventSystem;
class Graphic;
class Input;
class UiRect;

enum class RenderMode { ScreenOverlay, World };

class UiGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float a) {
    float was = alpha_;
    alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a);
    if (alpha_ != was) MarkTreeChanged();
  }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { Set(blocksRaycasts_, on); }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { Set(interactable_, on); }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { Set(ignoreParentGroups_, on); }

  /// The combined state of the enabled groups on `o` and above it (up to one that ignores its parents).
  struct State {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
  };
  static State Combined(const Object& o);

 private:
  void Set(bool& field, bool on) {
    if (field == on) return;
    field = on;
    MarkTreeChanged();
  }
  float alpha_ = 1;
  bool blocksRaycasts_ = true;
  bool interactable_ = true;
  bool ignoreParentGroups_ = false;
};

/// Clips the drawing of its subtree, and the pointer hits on it, to its rectangle (a scroll view's
/// viewport). Nested masks intersect.
class RectMask : public Component {};

/// Where a canvas's check wrote a layout component's settings (Canvas).
struct LayoutSettings {
  enum Kind : uint8_t { kElement, kGroup, kFitter };
  const Component* component;
  Kind kind;
  size_t at;  // the first word
};

/// A graphic as the canvas drew it in its last update.
struct CanvasEntry {
  Graphic* graphic;
  float alpha;
  bool blocksRaycasts;
  std::optional<RectF> clip;  // screen rectangle of the masks above it
  Mat4 localToWorld;          // the element's transform at the update
  Vec2 quad[4];               // its rectangle's corners on screen
};

// Looks only: what lies under a canvas stays out of the world's state hash.
class Canvas : public Component, public ILooksOnly {
 public:
  Canvas() = default;
  ~Canvas() override;

  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  /// Pixels per canvas unit.
  float ScaleFactor() const { return scaleFactor_; }
  /// A fixed scale factor (drops the reference resolution).
  void SetScaleFactor(float s);
  /// Scales with the screen: the factor makes `resolution` fit, blending width and height by `match`.
  void SetReferenceResolution(Vec2 resolution, float match = 0.5f);
  /// Scales with the screen so that the whole of `resolution` shows: matched to the width on screens
  /// of its shape or taller, to the height on wider ones; the canvas grows along the other side.
  void SetReferenceResolutionFit(Vec2 resolution);
  RenderMode GetRenderMode() const { return mode_; }
  void SetRenderMode(RenderMode m) { mode_ = m; }
  /// For a world canvas: maps a world point to screen pixels (a camera's world-to-screen).
  void SetWorldToScreen(std::function<Vec2(Vec3)> project) { project_ = std::move(project); }
  /// For a world canvas: draws it through `camera`'s world-to-screen (held by handle), in place of
  /// a projection. Null forgets it.
  void SetWorldCamera(Camera* camera);
  Camera* WorldCamera() const { return camera_.Get(); }
  /// Screen pixels of a world point on this canvas (itself on an overlay canvas).
  Vec2 ToScreen(Vec3 world) const;
  /// False for a world canvas with no camera (or one that is gone) and no projection: it has no
  /// place on screen, draws nothing and takes no pointer.
  bool Projects() const;
  /// The screen size in pixels (from Input when bound, else the last drawn target, else set here).
  Vec2 ScreenSize() const;
  void SetScreenSize(Vec2 size) { screenSize_ = size; }
  /// True when no enabled canvas lies above this one: it lays out, draws and takes pointers.
  bool IsRoot() const;

  /// Brings the tree up to date (rectangles, layout, the list of graphics).
  void UpdateCanvas();
  /// Draws the graphics in order (what the pipeline pass does after UpdateCanvas).
  void Draw(IDrawTarget& target);
  const std::vector<CanvasEntry>& Entries() const { return entries_; }
  /// The topmost graphic that takes the pointer at this screen point, or null.
  Graphic* Raycast(Vec2 screenPoint) const;

  UiRect& Rect() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Where an element is drawn: its transform, the groups' state on it and the clip of its children.
  struct Placed {
    Mat4 world;
    UiGroup::State group;
    std::optional<RectF> childClip;
    bool drawn = false;  // it has a live graphic, and `quad` is its rectangle on screen
    Vec2 quad[4];
  };
  Placed Place(UiRect& rect, const Mat4& parentToWorld, UiGroup::State group, std::optional<RectF> clip) const;
  /// Writes the entries of `rect`'s subtree from entry `at` on (over those there, or added).
  void Collect(UiRect& rect, const Mat4& parentToWorld, UiGroup::State group, std::optional<RectF> clip, size_t& at);
  void CollectAll();
  /// Makes again the entries of the subtrees whose scale alone changed (the marked ones, when no
  /// layout reads that scale); false when that does not suffice, and the whole update is due.
  bool CollectScaled(UiRect& rect, const Mat4& parentToWorld, UiGroup::State group, std::optional<RectF> clip,
                     bool layoutReadsScale);
  /// Writes what the update reads into `out` and the scales no layout reads into `scales` (both only
  /// grow); returns the words written to `out`, and sets `scalesSize` to those written to `scales`.
  size_t Fingerprint(std::vector<uint32_t>& out, std::vector<uint32_t>& scales, size_t& scalesSize,
                     std::vector<LayoutSettings>& watch) const;
  /// True when a layout component's settings differ from those the settled check wrote.
  bool LayoutSettingsChanged();
  /// The canvas's own part of it (screen, scale settings, the parent's transform): its first words.
  size_t FingerprintHead(std::vector<uint32_t>& out) const;
  void UpdateScale();

  int sortingOrder_ = 0;
  float scaleFactor_ = 1;
  std::optional<Vec2> reference_;
  float match_ = 0.5f;
  bool fit_ = false;  // the whole reference shows (SetReferenceResolutionFit): match_ is not used
  RenderMode mode_ = RenderMode::ScreenOverlay;
  std::function<Vec2(Vec3)> project_;
  Handle<Camera> camera_;
  bool hasCamera_ = false;  // a camera was given (and may be gone)
  std::optional<ScreenProjector> projector_;  // the camera's, as the last update found it
  std::optional<Vec2> screenSize_;
  Vec2 lastTargetSize_;
  template <class T>
  T* Service() const;

  RenderPipeline* pipeline_ = nullptr;  // where the pass was added (while enabled)
  EventSystem* events_ = nullptr;       // where it registered (while enabled)
  int passId_ = 0;
  std::vector<CanvasEntry> entries_;
  // Everything the update reads, as the last update that changed nothing found it (and so left it):
  // while it stays so, another update would change nothing either.
  std::vector<uint32_t> before_, after_;
  size_t afterSize_ = 0;
  std::vector<uint32_t> beforeScales_, afterScales_;  // the scales no layout reads, likewise
  size_t afterScalesSize_ = 0;
  static constexpr size_t kStale = ~size_t{0};
  size_t afterHeadSize_ = 0;
  std::vector<LayoutSettings> beforeWatch_, afterWatch_;  // the layout components in the check
  std::vector<uint32_t> head_, scratch_;  // the head as it is now; words to compare
  // While settled, only what changed since is looked at again: the tree marks (Transform) on and
  // under the canvas say where; none at all, and the update has nothing to do.
  bool settled_ = false;
  uint64_t lastFrame_ = 0;  // the frame of the last update
};

}  // namespace engine
