#pragma once
// Touch and mouse input, fed from outside and advanced once a frame.
//
// The platform's event pump (or a test) calls the Feed* functions whenever events arrive; they are
// queued. Advance(), run once a frame in the runtime's Input stage (Attach does that), applies the
// queue and produces this frame's touches. Screen points are float pixels with the origin at the
// bottom-left and y growing upward; the feeder converts from the window's top-left origin. On a
// touch screen the feeder gives the fingers and drops the mouse events the platform makes up from
// them, so a finger is not seen twice.
//
// Touches: each finger on the screen has a small finger id (0, 1, 2, ...; the lowest free one when
// it lands) and a phase. A finger that lands reports Began in the first frame, then Moved or
// Stationary, and Ended in the frame it lifts; the frame after that it is gone. The left mouse
// button is a touch like a finger, so on a desktop the mouse is the first touch.
//
// A press and a release of one finger that arrive within the same frame are both reported: the
// press this frame, the release in the next one (a finger changes phase at most once a frame, and
// events behind a deferred one wait with it). The same goes for a release followed by a new press.
//
// The primary pointer (PointerDown/PointerHeld/PointerUp) is the first touch that landed while no
// other was down; it stays primary until it lifts. Pinch touches made up from the wheel are never
// primary.
//
// Desktop pinch: the wheel makes up a two-finger pinch about the cursor (touches flagged
// `synthetic`), spreading the fingers for a wheel turned away from the user; a left-button drag
// begun with the pinch modifier held (Ctrl) adds a second, synthetic touch mirrored about the press
// point, so dragging away from it spreads the fingers. Both give code that reads two touches the
// same picture as a real pinch.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldService.h"
#include "engine/core/Math.h"

namespace engine {

class Runtime;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels, bottom-left origin
  Vec2 deltaPosition;  // movement since the previous frame
  Vec2 startPosition;  // where it landed
  TouchPhase phase = TouchPhase::Began;
  bool synthetic = false;  // made up by the desktop pinch
  bool IsPressedThisFrame() const { return phase == TouchPhase::Began; }
  bool IsReleasedThisFrame() const { return phase == TouchPhase::Ended; }
};

/// Keys the UI, the desktop pinch and the debug triggers (N, M) need; anything else the feeder may
/// drop.
enum class Key { Backspace, Delete, Return, Escape, Left, Right, Home, End, Ctrl, Shift, Alt, N, M, kCount };

class Input : public WorldService {
 public:
  /// Where the platform's touch ids live apart from the mouse.
  static constexpr int64_t kMouseSource = -1;

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // ---- feeding (event pump, tests) ----
  /// The left mouse button went down or up at `position`.
  void FeedMouseButton(bool down, Vec2 position);
  /// The mouse moved (with or without a button held).
  void FeedMouseMove(Vec2 position);
  /// A finger event; `sourceId` is the platform's id of the finger (any value but kMouseSource).
  /// `phase` is Began, Moved or Ended (Stationary is ignored).
  void FeedTouch(int64_t sourceId, TouchPhase phase, Vec2 position);
  /// The wheel turned by `notches` (positive: away from the user) with the cursor at the last mouse
  /// position.
  void FeedWheel(float notches);
  /// Text typed (UTF-8), for the focused input field.
  void FeedText(std::string_view utf8);
  /// A key went down or up.
  void FeedKey(Key key, bool down);
  /// The drawable size in pixels.
  void SetScreenSize(Vec2 size) { screenSize_ = size; }
  /// Called at the start of every Advance, before the queue is applied, so what it feeds counts in
  /// this frame (an input script); an empty function removes it.
  void SetFeeder(std::function<void()> feeder) { feeder_ = std::move(feeder); }

  // ---- the frame ----
  /// Applies the queued events and makes this frame's touches. Once a frame.
  void Advance();
  // Attach(world) (WorldService) binds this in the project container and advances it in the Input stage.

  // ---- reading ----
  const std::vector<Touch>& Touches() const { return touches_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  /// The touch at `index` (0 = the first); requires index < TouchCount().
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  /// The touch with this finger id, or null.
  const Touch* FindTouch(int fingerId) const;

  /// The primary pointer went down / is down / went up this frame.
  bool PointerDown() const { return pointerDown_; }
  bool PointerHeld() const { return pointerHeld_; }
  bool PointerUp() const { return pointerUp_; }
  /// The primary pointer's position (kept after it lifts); the mouse position when it hovers.
  Vec2 PointerPosition() const { return pointerPosition_; }
  /// The primary pointer's finger id, or -1 when none is down (and it did not lift this frame).
  int PointerFingerId() const { return pointerFinger_; }
  /// The mouse position, pressed or not (last fed).
  Vec2 MousePosition() const { return mousePosition_; }
  /// A mouse has been fed (a desktop): its position hovers even with the button up.
  bool HasMouse() const { return hasMouse_; }
  /// The finger id of the pressed left mouse button, or -1.
  int MouseFingerId() const { return mouseFinger_; }
  /// Wheel notches turned during this frame.
  float WheelDelta() const { return wheelDelta_; }

  /// Text typed this frame (UTF-8).
  const std::string& TextThisFrame() const { return text_; }
  bool KeyHeld(Key k) const { return keys_[static_cast<int>(k)]; }
  /// The key went down this frame (key repeats count again).
  bool KeyPressed(Key k) const { return keysPressed_[static_cast<int>(k)]; }
  /// The key went up this frame.
  bool KeyReleased(Key k) const { return keysReleased_[static_cast<int>(k)]; }

  Vec2 ScreenSize() const { return screenSize_; }

  /// Asked by input fields while they edit; the platform starts or stops its text input from it.
  void SetTextInputWanted(bool wanted) { textInputWanted_ = wanted; }
  bool TextInputWanted() const { return textInputWanted_; }

  /// The wheel pinch's starting finger distance as a fraction of the screen height, and the spread
  /// per notch as a fraction of the screen height.
  float wheelPinchStart = 0.2f;
  float wheelPinchPerNotch = 0.05f;

 private:
  struct Event {
    enum Kind { Down, Move, Up } kind;
    int64_t source;
    Vec2 position;
  };
  struct Finger {
    int64_t source;
    Touch touch;
    bool changedThisFrame = false;  // Began or Ended already applied this frame
    bool movedThisFrame = false;
    bool mirror = false;  // the synthetic partner of a modifier drag
  };

  int FreeFingerId() const;
  Finger* FindFinger(int64_t source);
  void Apply(const Event& e);
  void UpdateMirror();
  void UpdateWheelPinch();
  void UpdatePointer();

  std::deque<Event> queue_;
  std::deque<Event> waitingScratch_;
  std::vector<int64_t> blockedScratch_;
  std::vector<Vec2> previousScratch_;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  Vec2 screenSize_{540, 960};
  Vec2 mousePosition_;
  Vec2 pointerPosition_;
  int pointerFinger_ = -1;
  bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
  float wheelQueued_ = 0, wheelDelta_ = 0;
  std::string textQueued_, text_;
  bool keys_[static_cast<int>(Key::kCount)] = {};
  bool keysPressed_[static_cast<int>(Key::kCount)] = {};
  bool keysPressedQueued_[static_cast<int>(Key::kCount)] = {};
  bool keysReleased_[static_cast<int>(Key::kCount)] = {};
  bool keysReleasedQueued_[static_cast<int>(Key::kCount)] = {};
  bool textInputWanted_ = false;
  bool hasMouse_ = false;
  int mouseFinger_ = -1;

  // wheel pinch: two synthetic fingers about `wheelCentre_` at half-distance `wheelRadius_`
  enum class WheelPinch { Off, Began, Live, Ending } wheelPinch_ = WheelPinch::Off;
  Vec2 wheelCentre_;
  float wheelRadius_ = 0;
  float wheelPending_ = 0;
  int idleFrames_ = 0;
  // modifier drag: the mouse finger and its mirror about `mirrorCentre_`
  bool mirrorActive_ = false;
  Vec2 mirrorCentre_;

  std::function<void()> feeder_;

  void Bind(Container& c) override;
  void Unbind(Container& c) override;
  void Run() override { Advance(); }
};

}  // namespace engine
