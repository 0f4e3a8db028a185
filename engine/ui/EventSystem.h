#pragma once
// The UI event system: routes pointers to UI elements.
//
// Once a frame, after Input advances (Attach it after Input: systems of a stage run in the order
// added), it
// brings every root canvas up to date and follows each pointer: every finger on the screen, and on
// a desktop the mouse, which hovers while its button is up. For each it finds the topmost raycast
// target under the point (higher canvas sorting order first, then the later graphic in hierarchy
// order; groups that do not block raycasts let the pointer through) and sends, to the nearest object
// at or above the target that has a component handling it:
//   enter / exit     when the object under the pointer changes (exit first; objects above both
//                    the old and the new target get neither)
//   down             on press; the pressed object is the one that handles down or click
//   initialize-drag  on press, to the drag handler (a scroll view stops its glide)
//   begin-drag, drag once the pointer moved more than `dragThreshold` pixels from the press point
//   up, click        on release: up to the pressed object; click when the release falls on the
//                    same object and no drag began
//   end-drag         on release, after a drag began
// A touch that lifts also exits what it was over. A handler that throws is logged and the routing
// goes on. Objects destroyed meanwhile are dropped (handles, never pointers, are kept across frames).
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldService.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Container;
class Graphic;
class Input;
class Object;
class Runtime;

struct PointerEventData {
  int pointerId = -1;  // the finger id (-1: the hovering mouse)
  Vec2 position;       // screen pixels
  Vec2 delta;          // since the previous frame
  Vec2 pressPosition;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  Handle<Object> pointerEnter;  // the raycast target under the pointer
  Handle<Object> pointerPress;  // the object that took the press
  Handle<Object> pointerDrag;   // the object that takes the drag
  Handle<Object> rawPointerPress;
  /// The object that the raycast hit this frame (the graphic's object), or null.
  Object* CurrentRaycast() const { return current.Get(); }
  Handle<Object> current;
};

class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
class IInitializePotentialDragHandler { public: virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData&) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };

class EventSystem : public WorldService {
 public:
  EventSystem();
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Attach(world) (WorldService) binds this in the project container and routes pointers in the
  // UiEvents stage (after Input, which it resolves from the container each frame).
  /// Reads from this Input instead of the container's (tests without a runtime).
  void SetInput(Input* input) { input_ = input; }

  /// One frame of routing: update the canvases, then follow every pointer.
  void Process();
  /// On (the default), every frame brings the canvases up to date. Off, only a frame with a pointer
  /// to route does (a touch, or a mouse): for a host that draws nothing (a drawing pass lays its
  /// canvas out itself), where nothing else needs the layout.
  void SetLayoutEveryFrame(bool on) { layoutEveryFrame_ = on; }
  /// Brings every registered root canvas up to date now (after changing layout in code).
  void UpdateCanvases();

  /// A tap on `target` without a pointer (scripted input): a finger of its own lands on the centre
  /// of its rectangle on the screen and lifts in this frame, routed as a touch there is (enter,
  /// down, up, click, exit), when such a touch would reach it (see Unpressable; else nothing is
  /// sent and `why` says so). True when something at or above what it lands on takes the press
  /// (a down or a click handler: a button that acts on press counts).
  bool Click(Object& target, std::string* why = nullptr);
  /// Why a touch on the centre of `target` would not reach it now, or empty: it is inactive, not a
  /// UI element on an active canvas, its centre lies off the screen, the topmost raycast target
  /// there is neither it nor a child of it (named, with the point), or it, a UI group above it or
  /// the control that would take the press is not interactable. The canvases are brought up to
  /// date first; `at` gets the screen point.
  std::string Unpressable(Object& target, Vec2* at = nullptr);
  /// The topmost raycast target's object under a screen point, or null.
  Object* Raycast(Vec2 screenPoint);
  /// True when the pointer with this finger id (any pointer when -1) is over a UI raycast target.
  bool IsPointerOverUI(int fingerId = -1) const;
  /// The state of the pointer with this finger id, or null.
  const PointerEventData* Pointer(int fingerId) const;
  /// The object an input field or slider keeps as selected (the last pressed), or null.
  Object* Selected() const { return selected_.Get(); }
  void SetSelected(Object* o) { selected_ = o; }

  /// Pixels the pointer must move from the press before a drag begins.
  float dragThreshold = 10;

  // Canvases register while enabled.
  void Register(Canvas* c);
  void Unregister(Canvas* c);
  const std::vector<Canvas*>& Canvases() const { return canvases_; }

 private:
  struct PointerState {
    int key;  // finger id, or kMouse for the mouse across its hover and press
    PointerEventData data;
    bool seen = false;
  };
  static constexpr int kMouse = -1000;
  static constexpr int kScripted = -1001;  // the pointer id of a scripted click

  PointerState& State(int key);
  void Follow(PointerState& s, Vec2 position, bool pressed, bool released, bool down);
  void SetEnter(PointerEventData& e, Object* target);
  Input* CurrentInput() const;
  void SortCanvases();

  std::vector<Canvas*> canvases_;
  std::vector<PointerState> pointers_;
  Handle<Object> selected_;
  Input* input_ = nullptr;
  bool layoutEveryFrame_ = true;

  void Bind(Container& c) override;
  void Unbind(Container& c) override;
  void Run() override { Process(); }
};

/// Sends an event to the nearest object at or above `start` with an enabled component of handler
/// type H; returns that object, or null when none handles it.
template <class H, class Fn>
Object* ExecuteHierarchy(Object* start, Fn&& call);
/// The nearest object at or above `start` with an enabled component of handler type H, or null.
template <class H>
Object* FindHandler(Object* start);

}  // namespace engine

#include "engine/ui/EventSystem.inl"
