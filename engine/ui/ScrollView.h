#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging, with inertia after the
// release and elastic (or clamped) ends. Give the viewport a RectMask to clip the content to it.
//
// Positions are the content's anchored position; the normalized position is 0 at the left/bottom
// end and 1 at the right/top end (0 when the content is no larger than the viewport). Motion runs
// on unscaled time in the late update, so a paused game still scrolls. The drag handlers are
// virtual: a paged view built on this can take over begin-drag, drag and end-drag.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  ScrollView() { WantCallbacks(kLateUpdate); }

  UiRect* Content() const { return content_.Get(); }
  void SetContent(UiRect* r) { content_ = r; }
  /// The viewport (its own rectangle when none is set).
  UiRect* Viewport() const;
  void SetViewport(UiRect* r) { viewport_ = r; }

  bool horizontal = true, vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Seconds the elastic end takes to spring back (roughly).
  float elasticity = 0.1f;
  bool inertia = true;
  /// Fraction of the velocity kept after one second.
  float decelerationRate = 0.135f;

  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool Dragging() const { return dragging_; }

  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 p);
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 n);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

  /// Raised with the normalized position when the content moved.
  UiEvent<Vec2> onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 protected:
  /// The pointer in the viewport's local space.
  Vec2 LocalCursor(Vec2 screen) const;
  /// How far the content must move on each axis to come back within its ends (for `delta` more).
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetNormalizedAxis(float v, int axis);

  struct Bounds {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
  };
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  /// Makes one step of motion (the late update's work) over `dt` seconds.
  void Step(float dt);

  Handle<UiRect> content_, viewport_;
  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointerStart_, contentStart_, previous_;
  bool hasPrevious_ = false;
};

}  // namespace engine
