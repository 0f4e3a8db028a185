#pragma once
// The little the framework needs of a UI canvas, a canvas group and a button. The UI toolkit's
// canvas, group and button components implement these; tests use plain stand-ins.
#include <functional>

namespace engine {
class Component;
}

namespace zonehold {

class ICanvas {
 public:
  virtual ~ICanvas() = default;
  virtual int SortingOrder() const = 0;
  virtual void SetSortingOrder(int order) = 0;
  /// True when the canvas renders in camera space through `camera`.
  virtual bool RendersThroughCamera(const engine::Component& camera) const = 0;
  /// Switches the canvas to a screen-space overlay.
  virtual void SetScreenSpaceOverlay() = 0;
};

class ICanvasGroup {
 public:
  virtual ~ICanvasGroup() = default;
  virtual float Alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
  virtual bool BlocksRaycasts() const = 0;
  virtual void SetBlocksRaycasts(bool blocks) = 0;
  virtual bool Interactable() const = 0;
  virtual void SetInteractable(bool interactable) = 0;
};

/// A clickable UI element.
class IClickable {
 public:
  virtual ~IClickable() = default;
  /// Calls `listener` on every click from now on.
  virtual void AddClickListener(std::function<void()> listener) = 0;
};

}  // namespace zonehold
