/*
 * Moves a content rectangle inside a viewport, by dragging, by leftover velocity and by a spring
 * at the ends. The drag handlers place the content from the pointer, while Step, run in each late
 * update, measures the velocity during a drag and spends it afterwards. Both rely on
 * CalculateOffset, which compares the content's bounds with the view's in viewport space. Step
 * also compares the position with that of the step before and raises onValueChanged when it
 * differs.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
float& Ref(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far a drag past the end moves the content: less and less the farther it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  float s = overStretching < 0 ? -1.0f : 1.0f;
  // Approaches the view size but never reaches it. In a view of 500, a pull of 100 gives (1 - 1 /
  // 1.11) * 500, about 50.
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * s;
}

// A critically damped spring towards `target` (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps an elasticity of 0 from dividing by zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // Approximates e^-x. It stays between 0 and 1 for any positive step, so a long frame cannot make
  // the spring blow up.
  float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // The step went past the target, so it lands exactly on it and the velocity becomes 0. `dt` must
  // be above 0, which Step checks.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

}  // namespace

UiRect* ScrollView::Viewport() const {
  if (UiRect* v = viewport_.Get()) return v;
  return UiRect::Of(object());
}

Vec2 ScrollView::ContentPosition() const {
  UiRect* c = content_.Get();
  return c ? c->AnchoredPosition() : Vec2{};
}

void ScrollView::SetContentPosition(Vec2 p) {
  UiRect* c = content_.Get();
  if (!c) return;
  // A locked axis keeps its present value, so dragging and coasting can compute both axes without
  // checking.
  if (!horizontal) p.x = c->AnchoredPosition().x;
  if (!vertical) p.y = c->AnchoredPosition().y;
  if (p != c->AnchoredPosition()) c->SetAnchoredPosition(p);
}

Vec2 ScrollView::LocalCursor(Vec2 screen) const {
  UiRect* v = Viewport();
  return v ? v->transform().InverseTransformPoint(Vec3(screen)).xy() : screen;
}

ScrollView::Bounds ScrollView::ViewBounds() const {
  UiRect* v = Viewport();
  if (!v) return {};
  RectF r = v->Rect();
  return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

ScrollView::Bounds ScrollView::ContentBounds() const {
  UiRect* c = content_.Get();
  UiRect* v = Viewport();
  if (!c || !v) return {};
  Mat4 toView = v->transform().WorldToLocal();
  // Starts inside out, so the first corner sets both ends.
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (Vec3 w : c->WorldCorners()) {
    Vec2 p = toView.MultiplyPoint3x4(w).xy();
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // Content smaller than the view behaves as if as large, placed by its pivot.
  Bounds view = ViewBounds();
  // With a view 300 high, content 100 high and pivot y 1, the excess of 200 all goes below: the
  // top edge stays and the bounds grow downwards.
  Vec2 excess = view.Size() - b.Size();
  Vec2 pivot = c->Pivot();
  for (int axis = 0; axis < 2; ++axis)
    if (Get(excess, axis) > 0) {
      Ref(b.min, axis) -= Get(excess, axis) * Get(pivot, axis);
      Ref(b.max, axis) += Get(excess, axis) * (1 - Get(pivot, axis));
    }
  return b;
}

Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds view = ViewBounds(), content = ContentBounds();
  bool axes[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!axes[axis]) continue;
    float min = Get(content.min, axis) + Get(delta, axis), max = Get(content.max, axis) + Get(delta, axis);
    // ContentBounds is at least as large as the view, so a gap can open at one end only. For a
    // view of 0 to 100 and content of -150 to 50, the upper end falls short and the offset is +50.
    if (min > Get(view.min, axis)) Ref(offset, axis) = Get(view.min, axis) - min;
    else if (max < Get(view.max, axis)) Ref(offset, axis) = Get(view.max, axis) - max;
  }
  return offset;
}

Vec2 ScrollView::NormalizedPosition() const {
  Bounds view = ViewBounds(), content = ContentBounds();
  Vec2 n;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = Get(content.Size(), axis) - Get(view.Size(), axis);
    // Nothing is hidden, so there is no range to divide by; the result only tells whether the
    // content's lower edge lies below the view's.
    if (hidden <= 0.0001f) Ref(n, axis) = Get(view.min, axis) > Get(content.min, axis) ? 1.0f : 0.0f;
    else Ref(n, axis) = (Get(view.min, axis) - Get(content.min, axis)) / hidden;
  }
  return n;
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
  SetNormalizedAxis(n.x, 0);
  SetNormalizedAxis(n.y, 1);
}

// The inverse of NormalizedPosition. With 100 hidden, a view starting at 0 and a value of 0.25,
// the content's lower edge must be at -25. The value is not clamped, so one outside 0..1 moves the
// content past its end.
void ScrollView::SetNormalizedAxis(float value, int axis) {
  UiRect* c = content_.Get();
  if (!c || !std::isfinite(value)) return;
  Bounds view = ViewBounds(), content = ContentBounds();
  float hidden = Get(content.Size(), axis) - Get(view.Size(), axis);
  float wantMin = Get(view.min, axis) - value * hidden;
  float move = wantMin - Get(content.min, axis);
  // The move is in viewport units; the content's anchored position is in its parent's, which
  // for the usual content (a child of the viewport) is the same.
  if (std::abs(move) < 0.0001f) return;
  Vec2 p = c->AnchoredPosition();
  Ref(p, axis) += move;
  // Set directly rather than through SetContentPosition, so this also moves an axis on which
  // scrolling is turned off.
  c->SetAnchoredPosition(p);
  velocity_ = {};
}

// Stops content that is still coasting before a drag takes hold.
void ScrollView::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollView::OnBeginDrag(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !content_.Get()) return;
  // From the press point, so the content keeps up with the finger over the drag threshold too.
  pointerStart_ = LocalCursor(e.pressPosition);
  contentStart_ = ContentPosition();
  dragging_ = true;
}

void ScrollView::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content_.Get()) return;
  // Measured from the start of the drag, not from the last event, so the rubber-band reduction
  // below is applied once to the whole pull and does not build up.
  Vec2 delta = LocalCursor(e.position) - pointerStart_;
  Vec2 position = contentStart_ + delta;
  // CalculateOffset works from where the content is now, so it gets the remaining move rather than
  // the whole drag.
  Vec2 offset = CalculateOffset(position - ContentPosition());
  position += offset;
  // The offset has just brought the position back to the end, which is where Clamped leaves it.
  // Elastic gives part of the pull back: 100 past the end of a 500 view shows as about 50.
  if (movementType == MovementType::Elastic) {
    Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis)
      if (Get(offset, axis) != 0) Ref(position, axis) -= RubberDelta(Get(offset, axis), Get(view.Size(), axis));
  }
  SetContentPosition(position);
}

void ScrollView::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollView::OnDisable() {
  // Without this, a view disabled in mid-drag would still count as dragged when enabled again, and
  // would neither spring nor coast.
  dragging_ = false;
  velocity_ = {};
}

void ScrollView::LateUpdate() { Step(time().unscaledDeltaTime); }

void ScrollView::Step(float dt) {
  UiRect* c = content_.Get();
  // A step without time would divide by zero when the velocity is measured.
  if (!c || dt <= 0) return;
  Vec2 offset = CalculateOffset({});
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 position = ContentPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = Ref(velocity_, axis);
      // Each axis is handled alone: one past its end springs back while the other may still coast.
      if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
        float p = Get(position, axis);
        Ref(position, axis) = SmoothDamp(p, p + Get(offset, axis), v, elasticity, dt);
        if (std::abs(v) < 1) v = 0;
      } else if (inertia) {
        // Raising the rate to `dt` makes the slowdown independent of the frame rate. At 0.135, a
        // velocity of 1000 is about 367 after half a second and 135 after a full one.
        v *= std::pow(decelerationRate, dt);
        if (std::abs(v) < 1) v = 0;
        Ref(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    // Coasting may have run past an end in this step; Clamped pulls the position back before it is
    // applied.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - ContentPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia && hasPrevious_) {
    Vec2 fresh = (ContentPosition() - previous_) / dt;
    // Blends in the newest speed so one jerky frame does not decide the throw. At a `dt` of 0.02
    // the blend is 0.2, so a velocity of 0 and a fresh 500 give 100.
    velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
  }
  Vec2 now = ContentPosition();
  // The first step with content counts as a move, so listeners get the starting position once.
  bool moved = !hasPrevious_ || now != previous_;
  // Stored before the listeners run, so a move made by a listener is noticed and reported in the
  // next step.
  previous_ = now;
  hasPrevious_ = true;
  if (moved) onValueChanged.Invoke(NormalizedPosition());
}

}  // namespace engine
