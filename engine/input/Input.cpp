/*
 * Turns input events into a per-frame list of touches and one primary pointer. The Feed calls
 * queue or accumulate, apart from the held state of keys, which changes at once. Advance then
 * works in a fixed order: remove lifted fingers, apply queued events, settle phases and deltas,
 * update the two synthetic pinches, copy the fingers to touches_ and pick the pointer from that
 * copy. These steps share fingers_, keyed by source id, with negative ids for the mouse and the
 * made-up fingers.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Sources of the made-up fingers; platform finger ids are never negative below the mouse's.
constexpr int64_t kMirrorSource = -2;
constexpr int64_t kWheelSourceA = -3;
constexpr int64_t kWheelSourceB = -4;
// Frames without wheel input before the wheel pinch lifts its fingers.
constexpr int kWheelIdleFrames = 6;
}  // namespace

Input::Input() : WorldService("input", Stage::Input) {}

Input::~Input() { Detach(); }

void Input::FeedMouseButton(bool down, Vec2 position) {
  queue_.push_back({down ? Event::Down : Event::Up, kMouseSource, position});
}

void Input::FeedMouseMove(Vec2 position) { queue_.push_back({Event::Move, kMouseSource, position}); }

void Input::FeedTouch(int64_t sourceId, TouchPhase phase, Vec2 position) {
  if (sourceId < 0) return;  // reserved for the mouse and the made-up fingers
  switch (phase) {
    case TouchPhase::Began: queue_.push_back({Event::Down, sourceId, position}); break;
    case TouchPhase::Moved: queue_.push_back({Event::Move, sourceId, position}); break;
    case TouchPhase::Ended: queue_.push_back({Event::Up, sourceId, position}); break;
    case TouchPhase::Stationary: break;
  }
}

void Input::FeedWheel(float notches) { wheelQueued_ += notches; }

void Input::FeedText(std::string_view utf8) { textQueued_.append(utf8); }

// Held state changes at once, while the pressed and released flags wait for Advance. A key tapped
// between two frames therefore reports both pressed and released in the next one, with KeyHeld
// already false. Key::kCount itself is out of range and ignored.
void Input::FeedKey(Key key, bool down) {
  int k = static_cast<int>(key);
  if (k < 0 || k >= static_cast<int>(Key::kCount)) return;
  keys_[k] = down;
  if (down) keysPressedQueued_[k] = true;
  else keysReleasedQueued_[k] = true;
}

// Gives the lowest id not in use: with 0 and 2 taken it returns 1. A finger that has ended still
// holds its id until the next Advance removes it.
int Input::FreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.touch.fingerId == id; });
    if (!used) return id;
  }
}

Input::Finger* Input::FindFinger(int64_t source) {
  for (auto& f : fingers_)
    if (f.source == source) return &f;
  return nullptr;
}

const Touch* Input::FindTouch(int fingerId) const {
  for (auto& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::Apply(const Event& e) {
  if (e.source == kMouseSource) {
    mousePosition_ = e.position;
    hasMouse_ = true;
  }
  Finger* f = FindFinger(e.source);
  switch (e.kind) {
    case Event::Down: {
      if (f) return;  // a second down without an up: the finger is already there
      Finger n;
      n.source = e.source;
      n.touch.fingerId = FreeFingerId();
      n.touch.position = n.touch.startPosition = e.position;
      n.touch.phase = TouchPhase::Began;
      n.changedThisFrame = true;
      fingers_.push_back(n);
      // Ctrl is read as it stands during Advance, not as it was when the press was queued. The
      // mirror starts as a copy of n, on the press point itself, and takes its id after n is in
      // the list so that the two differ.
      if (e.source == kMouseSource && KeyHeld(Key::Ctrl) && !mirrorActive_) {
        mirrorActive_ = true;
        mirrorCentre_ = e.position;
        Finger m = n;
        m.source = kMirrorSource;
        m.mirror = true;
        m.touch.synthetic = true;
        m.touch.fingerId = FreeFingerId();
        fingers_.push_back(m);
      }
      break;
    }
    case Event::Move:
      // A hovering mouse has no finger to move, and a finger that lifted earlier this frame keeps
      // its release position.
      if (!f || f->touch.phase == TouchPhase::Ended) return;
      if (f->touch.position != e.position) f->movedThisFrame = true;
      f->touch.position = e.position;
      break;
    case Event::Up:
      if (!f || f->touch.phase == TouchPhase::Ended) return;
      if (f->touch.position != e.position) f->movedThisFrame = true;
      f->touch.position = e.position;
      f->touch.phase = TouchPhase::Ended;
      f->changedThisFrame = true;
      break;
  }
}

void Input::Advance() {
  if (feeder_) feeder_();
  // Fingers that lifted last frame are gone now; the others start the frame unchanged.
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                [](const Finger& f) { return f.touch.phase == TouchPhase::Ended; }),
                 fingers_.end());
  // Cleared a frame late, so PointerFingerId still names the lifted finger in the frame where
  // PointerUp is true.
  if (pointerUp_) pointerFinger_ = -1;
  pointerDown_ = pointerUp_ = false;
  // Scratch lists kept between frames, so a frame allocates nothing.
  std::vector<Vec2>& previous = previousScratch_;
  previous.clear();
  // Apply only appends to fingers_, so previous[i] keeps matching fingers_[i]; fingers that land
  // below lie past its end and get no delta.
  for (auto& f : fingers_) {
    f.changedThisFrame = f.movedThisFrame = false;
    previous.push_back(f.touch.position);
  }

  // Apply the queue in order; a finger changes phase at most once a frame, so the event that
  // would change it again, and every later event of that finger, waits for the next frame.
  std::deque<Event>& waiting = waitingScratch_;
  std::vector<int64_t>& blocked = blockedScratch_;
  waiting.clear();
  blocked.clear();
  // Down, Move, Up, Down from one finger in a single batch take three frames: the first applies
  // Down and Move, the second Up, and the third removes the ended finger and applies the last
  // Down. Events of other sources pass the waiting ones.
  for (const Event& e : queue_) {
    bool isBlocked = std::find(blocked.begin(), blocked.end(), e.source) != blocked.end();
    if (!isBlocked && e.kind != Event::Move) {
      Finger* f = FindFinger(e.source);
      isBlocked = f && f->changedThisFrame;
    }
    if (isBlocked) {
      if (std::find(blocked.begin(), blocked.end(), e.source) == blocked.end()) blocked.push_back(e.source);
      waiting.push_back(e);
      continue;
    }
    Apply(e);
  }
  // Deferred events now head the queue, ahead of whatever is fed later, so each finger's order is
  // kept.
  queue_.swap(waiting);

  for (size_t i = 0; i < fingers_.size(); ++i) {
    Finger& f = fingers_[i];
    if (i < previous.size()) f.touch.deltaPosition = f.touch.position - previous[i];
    if (!f.changedThisFrame && !f.mirror && f.source != kWheelSourceA && f.source != kWheelSourceB)
      f.touch.phase = f.movedThisFrame ? TouchPhase::Moved : TouchPhase::Stationary;
  }

  text_.swap(textQueued_);
  textQueued_.clear();
  std::copy(std::begin(keysPressedQueued_), std::end(keysPressedQueued_), std::begin(keysPressed_));
  std::fill(std::begin(keysPressedQueued_), std::end(keysPressedQueued_), false);
  std::copy(std::begin(keysReleasedQueued_), std::end(keysReleasedQueued_), std::begin(keysReleased_));
  std::fill(std::begin(keysReleasedQueued_), std::end(keysReleasedQueued_), false);
  wheelDelta_ = wheelQueued_;
  wheelQueued_ = 0;

  // The mirror copies the mouse finger's phase, so it must follow the loop above, and both updates
  // must precede the copy into touches_.
  UpdateMirror();
  UpdateWheelPinch();

  touches_.clear();
  mouseFinger_ = -1;
  for (auto& f : fingers_) {
    touches_.push_back(f.touch);
    if (f.source == kMouseSource) mouseFinger_ = f.touch.fingerId;
  }
  UpdatePointer();
}

void Input::UpdateMirror() {
  if (!mirrorActive_) return;
  Finger* mouse = FindFinger(kMouseSource);
  Finger* mirror = FindFinger(kMirrorSource);
  if (!mirror) {
    mirrorActive_ = false;
    return;
  }
  Vec2 before = mirror->touch.position;
  // Point reflection about the press: centre 100 and mouse at 130 put the mirror at 70. Without a
  // mouse finger the mirror ends where it stood.
  mirror->touch.position = mouse ? mirrorCentre_ * 2.0f - mouse->touch.position : before;
  mirror->touch.deltaPosition = mirror->touch.position - before;
  mirror->touch.phase = mouse ? mouse->touch.phase : TouchPhase::Ended;
  if (mirror->touch.phase == TouchPhase::Ended) mirrorActive_ = false;
}

void Input::UpdateWheelPinch() {
  Finger* a = FindFinger(kWheelSourceA);
  Finger* b = FindFinger(kWheelSourceB);
  bool realDown = std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.touch.synthetic; });
  auto place = [&](TouchPhase phase) {
    Vec2 pa = wheelCentre_ - Vec2{wheelRadius_, 0}, pb = wheelCentre_ + Vec2{wheelRadius_, 0};
    a->touch.deltaPosition = pa - a->touch.position;
    b->touch.deltaPosition = pb - b->touch.position;
    a->touch.position = pa;
    b->touch.position = pb;
    a->touch.phase = b->touch.phase = phase;
  };
  switch (wheelPinch_) {
    case WheelPinch::Off:
      if (wheelDelta_ == 0 || realDown) return;
      wheelCentre_ = mousePosition_;
      // Half the finger distance: with the default 0.2 and a height of 960 it is 96 pixels, so the
      // fingers land 192 apart.
      wheelRadius_ = wheelPinchStart * screenSize_.y * 0.5f;
      // The turn that starts the pinch spreads it in the next frame: code that reads a pinch takes
      // the starting distance in the frame its second finger lands.
      wheelPending_ = wheelDelta_;
      for (int64_t src : {kWheelSourceA, kWheelSourceB}) {
        Finger n;
        n.source = src;
        n.touch.fingerId = FreeFingerId();
        n.touch.synthetic = true;
        n.touch.phase = TouchPhase::Began;
        n.touch.position = n.touch.startPosition = wheelCentre_ + Vec2{src == kWheelSourceA ? -wheelRadius_ : wheelRadius_, 0};
        fingers_.push_back(n);
      }
      wheelPinch_ = WheelPinch::Began;
      idleFrames_ = 0;
      return;
    case WheelPinch::Began:
    case WheelPinch::Live: {
      if (!a || !b) {
        wheelPinch_ = WheelPinch::Off;
        return;
      }
      if (wheelPinch_ == WheelPinch::Live) wheelPending_ += wheelDelta_;
      if (realDown) {
        place(TouchPhase::Ended);
        wheelPinch_ = WheelPinch::Ending;
        return;
      }
      wheelPinch_ = WheelPinch::Live;
      if (wheelPending_ != 0) {
        // With the defaults at height 960, one notch moves each finger 24 pixels, from 96 to 120.
        // The floor of 1 keeps the fingers from meeting or crossing when the wheel is turned back.
        wheelRadius_ = std::max(1.0f, wheelRadius_ + wheelPending_ * wheelPinchPerNotch * screenSize_.y * 0.5f);
        wheelPending_ = 0;
        idleFrames_ = 0;
        place(TouchPhase::Moved);
      } else if (++idleFrames_ >= kWheelIdleFrames) {
        // Five quiet frames report Stationary and the sixth lifts the fingers.
        place(TouchPhase::Ended);
        wheelPinch_ = WheelPinch::Ending;
      } else {
        place(TouchPhase::Stationary);
      }
      return;
    }
    case WheelPinch::Ending:
      // The fingers were removed at the start of this frame.
      wheelPinch_ = WheelPinch::Off;
      wheelPending_ = 0;
      // Runs the Off case once, so a turn made in this very frame can start a new pinch without a
      // frame's delay.
      if (wheelDelta_ != 0) UpdateWheelPinch();
      return;
  }
}

void Input::UpdatePointer() {
  // Only a touch in its Began frame can become primary, so when the primary lifts, a second finger
  // still held is not promoted.
  if (pointerFinger_ < 0) {
    for (auto& t : touches_)
      if (!t.synthetic && t.phase == TouchPhase::Began) {
        pointerFinger_ = t.fingerId;
        pointerDown_ = true;
        break;
      }
  }
  const Touch* t = pointerFinger_ >= 0 ? FindTouch(pointerFinger_) : nullptr;
  if (!t) {
    pointerFinger_ = -1;
    pointerHeld_ = false;
    pointerPosition_ = mousePosition_;
    return;
  }
  pointerPosition_ = t->position;
  pointerHeld_ = t->phase != TouchPhase::Ended;
  pointerUp_ = t->phase == TouchPhase::Ended;
}

void Input::Bind(Container& c) { c.Bind<Input>(*this); }
void Input::Unbind(Container& c) { c.Unbind<Input>(*this); }

}  // namespace engine
