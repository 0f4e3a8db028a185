#pragma once
// Tweens: values animated over time by one manager, ticked once a frame in the Tasks stage.
//
//   tweens.Move(t, {3, 0, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ... });
//   tweens.To(group, [&] { return g.alpha; }, [&](float a) { g.alpha = a; }, 0.0f, 1.0f).SetTarget(&g);
//
// Defaults, as tweening libraries commonly have them: ease OutQuad, game (scaled) time, one loop,
// no delay, absolute end values, start values read when the tween starts (its first tick after the
// delay), auto-kill at the end. DelayedCall is the exception: it runs in real (unscaled) time
// unless SetUnscaled(false) is called.
//
// Lifetime: a tween is killed when it completes, by Kill (by handle, by target, by owner), and when
// its owner or its target object is freed (silently: no callbacks). Transform tweens are owned by
// the transform's object; value tweens, sequences and delayed calls name their owner (an object
// or a component); what their setters write must live at least as long as that owner. A Tween is
// a handle: once its tween is killed every call on it is a no-op.
//
// Order: tweens advance in creation-slot order. A tween made during a frame before the tick (in an
// Update, say) advances by that frame's delta in its tick; one made during a tick starts on the
// next one.
// Callbacks run inside the tick; they may create and kill tweens (freed slots are reused only
// after the tick). A tween added to a sequence is driven by the sequence and no longer by itself.
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/HandleMarks.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Ease.h"

namespace engine {

class TweenManager;

enum class LoopType : uint8_t { Restart, Yoyo };

/// A handle to a tween or a sequence of the manager.
class Tween {
 public:
  Tween() = default;

  /// Not killed yet (also while waiting out its delay or paused).
  bool IsActive() const;
  bool IsPlaying() const;
  /// Seconds played since its delay ended (within the sequence for a nested tween).
  float Elapsed() const;
  /// One loop's length in seconds (a sequence's: its whole length).
  float Duration() const;
  int CompletedLoops() const;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  /// `loops` < 0 loops forever; Yoyo plays every second loop backward.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Runs on unscaled frame time (independent of the time scale) when true.
  Tween& SetUnscaled(bool unscaled = true);
  /// The end value given is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  /// The duration given is a speed in units (degrees) per second; the length follows from the
  /// distance at the start. Not for tweens inside sequences.
  Tween& SetSpeedBased(bool speedBased = true);
  /// Starts from `value` instead of the current value, and sets it at once (a one-axis tween
  /// takes a single number).
  Tween& From(float value);
  Tween& From(Vec2 value);
  Tween& From(Vec3 value);
  Tween& From(Color value);
  Tween& From(Quat value);
  /// What Kill(target) matches (transform tweens: their transform).
  Tween& SetTarget(const void* target);
  Tween& OnComplete(std::function<void()> fn);
  /// After every tick that moved the value.
  Tween& OnUpdate(std::function<void()> fn);
  /// At the end of each loop.
  Tween& OnStepComplete(std::function<void()> fn);
  /// When killed by Kill or on completion (not when its owner or target is freed).
  Tween& OnKill(std::function<void()> fn);

  /// Kills it; with `complete`, first jumps to its end value and runs OnComplete (an endless tween
  /// ends its current loop).
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  // ---- sequences (only on a handle made by TweenManager::Sequence) ----
  /// Places `t` after everything placed so far.
  Tween& Append(Tween t);
  /// Places `t` at the start of the element placed last.
  Tween& Join(Tween t);
  /// Places `t` at `time` seconds from the start of the sequence.
  Tween& Insert(float time, Tween t);
  Tween& AppendInterval(float seconds);
  Tween& AppendCallback(std::function<void()> fn);
  Tween& InsertCallback(float time, std::function<void()> fn);

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenManager;
  Tween(TweenManager* m, uint32_t slot, uint32_t gen) : m_(m), slot_(slot), gen_(gen) {}
  Tween& FromRaw(const float* v, int dims);
  TweenManager* m_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

class TweenManager : public IDestroyListener {
 public:
  static constexpr Ease kDefaultEase = Ease::OutQuad;

  explicit TweenManager(const Time& time);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // ---- transforms (owner and target: the transform's object) ----
  Tween Move(Transform& t, Vec3 to, float duration);
  Tween MoveLocal(Transform& t, Vec3 to, float duration);
  /// One axis (0 x, 1 y, 2 z) of the world or local position.
  Tween MoveAxis(Transform& t, int axis, float to, float duration, bool local = false);
  Tween Scale(Transform& t, Vec3 to, float duration);
  Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vec3{to, to, to}, duration); }
  Tween ScaleAxis(Transform& t, int axis, float to, float duration);
  /// Local Euler angles in degrees, each axis the short way round (relative: by the given angles).
  Tween RotateLocal(Transform& t, Vec3 eulerDegrees, float duration);
  Tween RotateLocal(Transform& t, Quat to, float duration);
  /// Shakes around the current value and ends on it: `vibrato` points a second, their strength
  /// fading to nothing when `fadeOut`. `randomness` in degrees blends point k's offset on each axis
  /// from the regular (-1)^k (0: an even bob) to a uniform draw in [-1, 1] (90 and above), times the
  /// strength: strength * lerp((-1)^k, u, min(randomness, 90) / 90). The draws come from a seed taken
  /// from the seed source when the shake starts.
  Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
  Tween ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
  Tween ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);
  // A bare bool after the vibrato would silently become the randomness: say both.
  template <class B, std::enable_if_t<std::is_same_v<B, bool>, int> = 0>
  Tween ShakePosition(Transform&, float, Vec3, int, B) = delete;
  template <class B, std::enable_if_t<std::is_same_v<B, bool>, int> = 0>
  Tween ShakeRotation(Transform&, float, Vec3, int, B) = delete;
  template <class B, std::enable_if_t<std::is_same_v<B, bool>, int> = 0>
  Tween ShakeScale(Transform&, float, Vec3, int, B) = delete;

  // ---- values through a getter and a setter, owned by `owner` (an object or a component) ----
  template <class T, class G, class S>
  Tween To(const Tracked& owner, G get, S set, T to, float duration) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                      std::is_same_v<T, Color>,
                  "tweenable values: float, Vec2, Vec3, Color");
    constexpr int dims = sizeof(T) / sizeof(float);
    float v[4] = {};
    std::memcpy(v, &to, sizeof(T));
    return MakeValue(owner, dims, v, duration,
                     [get](float* out) { T x = get(); std::memcpy(out, &x, sizeof(T)); },
                     [set](const float* in) {
                       T x;  // our vectors are plain floats with default values: copying bytes is sound
                       std::memcpy(static_cast<void*>(&x), in, sizeof(T));
                       set(x);
                     });
  }
  /// Shakes a 3-float value through a getter and a setter (as ShakePosition).
  template <class G, class S>
  Tween Shake(const Tracked& owner, G get, S set, float duration, Vec3 strength, int vibrato = 10,
              float randomness = 90, bool fadeOut = true) {
    float v[4] = {strength.x, strength.y, strength.z, 0};
    Tween t = MakeValue(owner, 3, v, duration,
                        [get](float* out) { Vec3 x = get(); out[0] = x.x; out[1] = x.y; out[2] = x.z; },
                        [set](const float* in) { set(Vec3{in[0], in[1], in[2]}); });
    MakeShake(t, vibrato, randomness, fadeOut);
    return t;
  }
  template <class G, class S, class B, std::enable_if_t<std::is_same_v<B, bool>, int> = 0>
  Tween Shake(const Tracked&, G, S, float, Vec3, int, B) = delete;

  /// An empty sequence owned by `owner`; fill it with Append and kin.
  Tween Sequence(const Tracked& owner);
  /// Calls `fn` after `delay` seconds of real (unscaled) time.
  Tween DelayedCall(const Tracked& owner, float delay, std::function<void()> fn);

  /// Kills every tween whose target is `target`; returns how many.
  int Kill(const void* target, bool complete = false);
  /// Kills every tween on `target`'s transform or with `target` as its target.
  int Kill(Object& target, bool complete = false);
  /// Kills, silently, every tween owned by `owner` or targeting it.
  int KillOwnedBy(HandleId owner);
  void OnObjectFreed(HandleId object) override { KillOwnedBy(object); }
  void OnComponentFreed(HandleId component) override { KillOwnedBy(component); }

  /// Advances every tween by this frame's delta (scaled or unscaled); once a frame.
  void Tick();
  /// Room for this many tweens and sequences without growing.
  void SetCapacity(size_t tweens, size_t sequences);
  /// The seed of shake offsets when no seed source is set.
  void SetSeed(uint64_t seed) { seed_ = seed; }
  /// Where a shake takes its seed when it starts. Empty (the default): a fixed sequence mixed from
  /// SetSeed's value, so runs repeat.
  void SetSeedSource(std::function<uint64_t()> source) { seedSource_ = std::move(source); }
  /// The world's looks-and-sound stream as the seed source (TaskServices sets the world's), so
  /// shakes never move the game's streams; null goes back to the fixed sequence.
  void SetLooksStream(std::mt19937_64* looks) {
    if (looks) seedSource_ = [looks] { return static_cast<uint64_t>((*looks)()); };
    else seedSource_ = nullptr;
  }
  /// Tweens alive (not killed), sequences and nested tweens included.
  size_t ActiveCount() const { return active_; }

 private:
  friend class Tween;
  enum class Kind : uint8_t {
    Move, MoveLocal, Scale, RotateEuler, RotateQuat, ShakePosition, ShakeRotation, ShakeScale,
    Value, Call, Sequence
  };
  struct Hot;
  struct Cold;
  struct Item;

  Tween Make(Kind kind, HandleId owner, HandleId targetObject, const void* target, int dims, const float* to,
             float duration);
  Tween MakeTransform(Kind kind, Transform& t, int dims, const float* to, float duration, uint8_t mask = 0xF);
  Tween MakeValue(const Tracked& owner, int dims, const float* to, float duration, std::function<void(float*)> get,
                  std::function<void(const float*)> set);
  Tween MakeShakeTransform(Kind kind, Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                           bool fadeOut);
  void MakeShake(Tween t, int vibrato, float randomness, bool fadeOut);
  uint64_t NextShakeSeed();

  Hot* Find(const Tween& t);
  const Hot* Find(const Tween& t) const;
  bool Goto(uint32_t slot, double time);
  void EvalLoop(uint32_t slot, int loop, double localTime);
  void Apply(uint32_t slot, float fraction);
  void EvalSequence(uint32_t slot, double time);
  void Startup(uint32_t slot);
  bool Read(uint32_t slot, float* out);
  void Write(uint32_t slot, const float* in);
  Transform* TargetTransform(const Hot& h) const;
  void KillSlot(uint32_t slot, bool complete, bool callbacks);
  void Place(Tween seq, Tween child, double at, bool append);
  void PlaceCallback(Tween seq, double at, std::function<void()> fn);
  void FreeDead();
  enum Call : uint8_t { kOnComplete, kOnUpdate, kOnStepComplete, kOnKill, kCallCount };
  void Run(uint32_t slot, Call which);
  void RunCallback(const std::function<void()>& fn);

  const Time& time_;
  std::vector<Hot> hot_;
  std::vector<Cold> cold_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> dead_;
  size_t active_ = 0;
  uint64_t tick_ = 0;
  bool ticking_ = false;
  int callbackDepth_ = 0;
  uint64_t seed_ = 0;
  uint64_t shakes_ = 0;
  std::function<uint64_t()> seedSource_;
  // Owners and target objects named by some tween since they were last freed: most freed objects
  // have none, and for them KillOwnedBy returns without walking the tweens.
  HandleMarks seen_;
};

}  // namespace engine
