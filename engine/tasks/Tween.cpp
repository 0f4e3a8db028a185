/*
 * Moves transforms and plain values over time, alone or placed in sequences, and runs callbacks on
 * the way. A Tween is only a slot and a generation, which Find checks against the slot table
 * before a handle acts. Tick advances the tweens that have no parent through Goto, which works out
 * the loop; EvalLoop turns loop time into a fraction, and Apply writes the value or hands sequence
 * time to EvalSequence, which calls Goto on the children. Callbacks may make or kill tweens, so
 * slots are looked up again by index after them, and dead slots are emptied only once no tick or
 * callback is running.
 */
#include "engine/tasks/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tasks/Slots.h"

namespace engine {

// Hot state is walked every tick; callbacks, accessors and sequence items live apart in Cold.
struct TweenManager::Hot {
  // Goes up when the tween dies, so handles to an earlier tween in this slot stop matching.
  uint32_t generation = 1;
  bool alive = false;
  Kind kind = Kind::Value;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  uint8_t dims = 0;
  uint8_t mask = 0xF;  // position and scale axes written (MoveAxis, ScaleAxis)
  bool started = false;
  bool relative = false;
  bool speedBased = false;
  bool unscaled = false;
  bool paused = false;
  bool fromSet = false;
  // Used for children of a sequence: keeps OnComplete from repeating while the sequence runs on
  // past the child's end.
  bool completeFired = false;
  bool hasUpdate = false;
  bool fadeOut = true;
  int vibrato = 10;
  float randomness = 1;  // a shake's randomness as a blend factor in [0, 1]
  int loops = 1;
  int completedLoops = 0;
  int parent = -1;  // the sequence driving it
  double duration = 0;
  double invDuration = 0;  // 1 / duration, refreshed when duration changes (see Inverse)
  double invFor = -1;
  double loopStart = 0;  // start of loop `loop` in Goto's time
  int loop = 0;
  double delay = 0;
  double elapsed = 0;   // time since made, delay included (roots)
  double position = -1; // last time evaluated within one loop
  double played = 0;    // last time given to Goto
  float from[4] = {};
  float to[4] = {};
  // What the caller asked for: an end value, an offset when relative, or the strength of a shake.
  // Startup works out `to` from it.
  float given[4] = {};
  uint64_t seed = 0;
  uint64_t bornTick = 0;
  HandleId owner;
  // Looked up again on each read and write, so a freed object is noticed. Null for values,
  // sequences and calls.
  HandleId targetObject;
  // Only compared by Kill, never followed, so any address can serve as a tag.
  const void* target = nullptr;
};

struct TweenManager::Item {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0: a callback
  // Sequence time at which the child itself begins, its delay already added. A callback has the
  // same start and end.
  double start = 0;
  double end = 0;
  std::function<void()> callback;
};

struct TweenManager::Cold {
  // By Call. A callback that runs is moved out of its place for the call (`running` points at it
  // meanwhile) and put back after, unless it was set anew meanwhile (`sets` counts the settings):
  // running one neither copies it (no allocation for a callback run every frame) nor frees it
  // while it runs, whatever it does to its tween.
  std::function<void()> calls[kCallCount];
  const std::function<void()>* running[kCallCount] = {};
  uint32_t sets[kCallCount] = {};
  void Set(Call which, std::function<void()> fn) {
    calls[which] = std::move(fn);
    ++sets[which];
  }
  std::function<void(float*)> get;
  std::function<void(const float*)> set;
  std::vector<Item> items;
  double cursor = 0;     // where the next Append goes
  double lastStart = 0;  // where a Join goes
};

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Brings an angle into [-180, 180] to give the short way round: 270 becomes -90, and -200 becomes
// 160.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// One SplitMix64 step: the same input gives the same output, and neighbouring inputs give
// unrelated bits, so a counter or an index is enough to draw from.
uint64_t SplitMix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Tweens divide by their length every tick; the inverse is kept and refreshed only when the length
// changes (speed-based start, sequence appends).
template <class H>
double Inverse(H& h) {
  // invFor starts at -1, which no duration equals, so the first call computes. A zero duration
  // gives 0 instead of infinity.
  if (h.invFor != h.duration) {
    h.invFor = h.duration;
    h.invDuration = h.duration > 0 ? 1.0 / h.duration : 0;
  }
  return h.invDuration;
}

// Keeps the top 24 bits, as many as a float holds exactly, and maps them to [-1, 1): all zeros
// give -1, and 1 itself is not reached.
float Signed(uint64_t bits) { return static_cast<float>((bits >> 40) * (1.0 / 16777216.0)) * 2 - 1; }
}  // namespace

// ---------------------------------------------------------------- handle

bool Tween::IsActive() const { return m_ && m_->Find(*this); }
// Also true while the delay is still running; only a pause or the end of the tween makes it false.
bool Tween::IsPlaying() const {
  auto* h = m_ ? m_->Find(*this) : nullptr;
  return h && !h->paused;
}
// Time since the delay ended, counted across loops and not within the current one; 0 until the
// first evaluation.
float Tween::Elapsed() const {
  auto* h = m_ ? m_->Find(*this) : nullptr;
  return h ? static_cast<float>(h->played) : 0;
}
// The length of one loop. Until a speed-based tween has started, this still holds its speed.
float Tween::Duration() const {
  auto* h = m_ ? m_->Find(*this) : nullptr;
  return h ? static_cast<float>(h->duration) : 0;
}
int Tween::CompletedLoops() const {
  auto* h = m_ ? m_->Find(*this) : nullptr;
  return h ? h->completedLoops : 0;
}

// Body of the chained setters. A stale or empty handle skips `body` and still returns itself, so a
// chain never breaks. A comma in `body` must stand inside parentheses, or the preprocessor takes
// it for a second argument.
#define ZH_TWEEN_SET(body)                               \
  if (auto* h = m_ ? m_->Find(*this) : nullptr) {        \
    (void)h;                                             \
    body;                                                \
  }                                                      \
  return *this

// Has no effect on sequences and shakes, for which Apply does not use the ease.
Tween& Tween::SetEase(Ease ease) { ZH_TWEEN_SET(h->ease = ease); }
Tween& Tween::SetDelay(float seconds) { ZH_TWEEN_SET(h->delay = seconds < 0 ? 0 : seconds); }
// Any negative count is stored as -1, endless, and 0 as 1, so the rest of the code meets only -1
// or a positive count.
Tween& Tween::SetLoops(int loops, LoopType type) {
  ZH_TWEEN_SET(h->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops); h->loopType = type);
}
Tween& Tween::SetUnscaled(bool unscaled) { ZH_TWEEN_SET(h->unscaled = unscaled); }
Tween& Tween::SetRelative(bool relative) { ZH_TWEEN_SET(h->relative = relative); }
Tween& Tween::SetSpeedBased(bool speedBased) { ZH_TWEEN_SET(h->speedBased = speedBased); }
Tween& Tween::SetTarget(const void* target) { ZH_TWEEN_SET(h->target = target); }
Tween& Tween::OnComplete(std::function<void()> fn) {
  ZH_TWEEN_SET(m_->cold_[slot_].Set(TweenManager::kOnComplete, std::move(fn)));
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  // hasUpdate is taken before `fn` is moved away, and spares Goto a visit to the cold data when
  // there is no callback.
  ZH_TWEEN_SET(h->hasUpdate = static_cast<bool>(fn); m_->cold_[slot_].Set(TweenManager::kOnUpdate, std::move(fn)));
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  ZH_TWEEN_SET(m_->cold_[slot_].Set(TweenManager::kOnStepComplete, std::move(fn)));
}
Tween& Tween::OnKill(std::function<void()> fn) {
  ZH_TWEEN_SET(m_->cold_[slot_].Set(TweenManager::kOnKill, std::move(fn)));
}

Tween& Tween::From(float v) {
  float a[4] = {v};
  return FromRaw(a, 1);
}
Tween& Tween::From(Vec2 v) {
  float a[4] = {v.x, v.y};
  return FromRaw(a, 2);
}
Tween& Tween::From(Vec3 v) {
  float a[4] = {v.x, v.y, v.z};
  return FromRaw(a, 3);
}
Tween& Tween::From(Color v) {
  float a[4] = {v.r, v.g, v.b, v.a};
  return FromRaw(a, 4);
}
Tween& Tween::From(Quat v) {
  float a[4] = {v.x, v.y, v.z, v.w};
  return FromRaw(a, 4);
}

// Sets the start value instead of letting Startup read it. The number of values must match the
// tween, apart from one-axis tweens, which take a single number. Shakes are refused, since they
// swing around the value they find.
Tween& Tween::FromRaw(const float* v, int dims) {
  auto* h = m_ ? m_->Find(*this) : nullptr;
  if (!h) return *this;
  using Kind = TweenManager::Kind;
  float axisValue[4] = {};
  if (h->mask != 0xF && dims == 1) {  // a one-axis tween starts from a single number
    for (int i = 0; i < 3; ++i)
      if (h->mask & (1u << i)) axisValue[i] = v[0];
    v = axisValue;
    dims = h->dims;
  }
  if (h->kind == Kind::Sequence || h->kind == Kind::Call || dims != h->dims ||
      (h->kind >= Kind::ShakePosition && h->kind <= Kind::ShakeScale)) {
    Log::Error("Tween::From: a {}-value start does not fit this tween; ignored", dims);
    return *this;
  }
  // Copies four floats whatever `dims` is, so `v` must point at four; the From overloads pad
  // theirs with zeros.
  std::memcpy(h->from, v, sizeof h->from);
  h->fromSet = true;
  // Written at once, so the target already stands at its start while a delay runs.
  m_->Write(slot_, h->from);
  return *this;
}

void Tween::Kill(bool complete) {
  if (m_ && m_->Find(*this)) m_->KillSlot(slot_, complete, true);
}
void Tween::Pause() {
  if (auto* h = m_ ? m_->Find(*this) : nullptr) h->paused = true;
}
void Tween::Play() {
  if (auto* h = m_ ? m_->Find(*this) : nullptr) h->paused = false;
}

Tween& Tween::Append(Tween t) {
  if (m_) m_->Place(*this, t, -1, true);
  return *this;
}
Tween& Tween::Join(Tween t) {
  if (m_) m_->Place(*this, t, -1, false);
  return *this;
}
Tween& Tween::Insert(float time, Tween t) {
  // A negative `at` tells Place to use the cursor, or the last start for Join, so negative times
  // are raised to 0 here.
  if (m_) m_->Place(*this, t, time < 0 ? 0 : time, false);
  return *this;
}
Tween& Tween::AppendInterval(float seconds) {
  auto* h = m_ ? m_->Find(*this) : nullptr;
  if (h && h->kind == TweenManager::Kind::Sequence) {
    TweenManager::Cold& c = m_->cold_[slot_];
    // A Join after the interval starts together with it: with the cursor at 2 and an interval of
    // 1, Join starts at 2 and the next Append at 3.
    c.lastStart = c.cursor;
    c.cursor += seconds < 0 ? 0 : seconds;
    if (c.cursor > h->duration) h->duration = c.cursor;
  }
  return *this;
}
Tween& Tween::AppendCallback(std::function<void()> fn) {
  if (m_) m_->PlaceCallback(*this, -1, std::move(fn));
  return *this;
}
Tween& Tween::InsertCallback(float time, std::function<void()> fn) {
  if (m_) m_->PlaceCallback(*this, time < 0 ? 0 : time, std::move(fn));
  return *this;
}

// ---------------------------------------------------------------- manager

TweenManager::TweenManager(const Time& time) : time_(time) {}

TweenManager::~TweenManager() = default;

// The same slot number indexes hot_ and cold_, so both get the same room, as do the lists of free
// and dead slots.
void TweenManager::SetCapacity(size_t tweens, size_t sequences) {
  hot_.reserve(tweens + sequences);
  cold_.reserve(tweens + sequences);
  free_.reserve(tweens + sequences);
  dead_.reserve(tweens + sequences);
}

// Gives null for a handle of another manager, a dead tween or a reused slot. The pointer goes
// stale when hot_ grows, so it must not be kept across anything that can make a tween.
TweenManager::Hot* TweenManager::Find(const Tween& t) {
  if (t.m_ != this || t.slot_ >= hot_.size()) return nullptr;
  Hot& h = hot_[t.slot_];
  return h.alive && h.generation == t.gen_ ? &h : nullptr;
}
const TweenManager::Hot* TweenManager::Find(const Tween& t) const {
  return const_cast<TweenManager*>(this)->Find(t);
}

// Takes a slot and resets its hot state. `to`, when given, must point at four floats. Nothing is
// read from the target yet; that waits for Startup.
Tween TweenManager::Make(Kind kind, HandleId owner, HandleId targetObject, const void* target, int dims,
                         const float* to, float duration) {
  uint32_t slot = detail::TakeSlot(free_, hot_, cold_);
  Hot& h = hot_[slot];
  uint32_t gen = h.generation;
  h = Hot{};
  // The reset would put the generation back to 1, and old handles to this slot could match again.
  h.generation = gen;
  h.alive = true;
  h.kind = kind;
  h.dims = static_cast<uint8_t>(dims);
  h.duration = duration < 0 ? 0 : duration;
  if (to) std::memcpy(h.given, to, sizeof h.given);
  h.owner = owner;
  h.targetObject = targetObject;
  // Both ids are marked because KillOwnedBy matches on either one and leaves early for ids that
  // are not marked.
  seen_.Mark(owner);
  if (!targetObject.IsNull()) seen_.Mark(targetObject);
  h.target = target;
  h.bornTick = tick_;
  // Delayed calls run on unscaled time unless SetUnscaled(false) is called on them.
  h.unscaled = kind == Kind::Call;
  ++active_;
  return Tween(this, slot, gen);
}

// The object serves as both owner and target, so freeing it ends the tween. A mask other than 0xF
// limits which axes are written.
Tween TweenManager::MakeTransform(Kind kind, Transform& t, int dims, const float* to, float duration, uint8_t mask) {
  HandleId id = t.object().Id();
  Tween tw = Make(kind, id, id, &t, dims, to, duration);
  hot_[tw.slot_].mask = mask;
  return tw;
}

Tween TweenManager::MakeValue(const Tracked& owner, int dims, const float* to, float duration,
                              std::function<void(float*)> get, std::function<void(const float*)> set) {
  Tween tw = Make(Kind::Value, owner.Id(), {}, nullptr, dims, to, duration);
  cold_[tw.slot_].get = std::move(get);
  cold_[tw.slot_].set = std::move(set);
  return tw;
}

// Turns a tween just made into a shake. Randomness comes in as 0 to 90 and is stored as 0 to 1, so
// 45 becomes 0.5.
void TweenManager::MakeShake(Tween t, int vibrato, float randomness, bool fadeOut) {
  Hot& h = hot_[t.slot_];
  h.vibrato = vibrato < 1 ? 1 : vibrato;
  h.fadeOut = fadeOut;
  // NaN reads as the default, full randomness.
  h.randomness = randomness >= 90 || randomness != randomness ? 1 : randomness <= 0 ? 0 : randomness / 90;
  h.ease = Ease::Linear;
  // A shake of a plain value is stored as ShakePosition with a null target object; Read and Write
  // test for that pair to reach the accessors.
  if (h.kind == Kind::Value) h.kind = Kind::ShakePosition, h.targetObject = {};  // value shake
}

Tween TweenManager::MakeShakeTransform(Kind kind, Transform& t, float duration, Vec3 strength, int vibrato,
                                       float randomness, bool fadeOut) {
  float v[4] = {strength.x, strength.y, strength.z, 0};
  Tween tw = MakeTransform(kind, t, 3, v, duration);
  MakeShake(tw, vibrato, randomness, fadeOut);
  return tw;
}

// Without a seed source, the seed depends only on seed_ and on how many shakes have started
// before, so the same order of starts gives the same shakes.
uint64_t TweenManager::NextShakeSeed() {
  if (seedSource_) return seedSource_();
  return SplitMix(seed_ ^ SplitMix(++shakes_));
}

Tween TweenManager::Move(Transform& t, Vec3 to, float duration) {
  float v[4] = {to.x, to.y, to.z};
  return MakeTransform(Kind::Move, t, 3, v, duration);
}
Tween TweenManager::MoveLocal(Transform& t, Vec3 to, float duration) {
  float v[4] = {to.x, to.y, to.z};
  return MakeTransform(Kind::MoveLocal, t, 3, v, duration);
}
Tween TweenManager::MoveAxis(Transform& t, int axis, float to, float duration, bool local) {
  if (axis < 0 || axis > 2) {
    Log::Error("TweenManager::MoveAxis: axis {} is not 0, 1 or 2; x is used", axis);
    axis = 0;
  }
  // Axis 1 with a target of 5 gives {0, 5, 0} and mask 2; the zeros are not written, because the
  // mask leaves x and z out.
  float v[4] = {};
  v[axis] = to;
  return MakeTransform(local ? Kind::MoveLocal : Kind::Move, t, 3, v, duration, static_cast<uint8_t>(1u << axis));
}
Tween TweenManager::Scale(Transform& t, Vec3 to, float duration) {
  float v[4] = {to.x, to.y, to.z};
  return MakeTransform(Kind::Scale, t, 3, v, duration);
}
Tween TweenManager::ScaleAxis(Transform& t, int axis, float to, float duration) {
  if (axis < 0 || axis > 2) {
    Log::Error("TweenManager::ScaleAxis: axis {} is not 0, 1 or 2; x is used", axis);
    axis = 0;
  }
  float v[4] = {};
  v[axis] = to;
  return MakeTransform(Kind::Scale, t, 3, v, duration, static_cast<uint8_t>(1u << axis));
}
Tween TweenManager::RotateLocal(Transform& t, Vec3 e, float duration) {
  float v[4] = {e.x, e.y, e.z};
  return MakeTransform(Kind::RotateEuler, t, 3, v, duration);
}
Tween TweenManager::RotateLocal(Transform& t, Quat q, float duration) {
  float v[4] = {q.x, q.y, q.z, q.w};
  return MakeTransform(Kind::RotateQuat, t, 4, v, duration);
}
Tween TweenManager::ShakePosition(Transform& t, float d, Vec3 s, int vibrato, float randomness, bool fadeOut) {
  return MakeShakeTransform(Kind::ShakePosition, t, d, s, vibrato, randomness, fadeOut);
}
Tween TweenManager::ShakeRotation(Transform& t, float d, Vec3 s, int vibrato, float randomness, bool fadeOut) {
  return MakeShakeTransform(Kind::ShakeRotation, t, d, s, vibrato, randomness, fadeOut);
}
Tween TweenManager::ShakeScale(Transform& t, float d, Vec3 s, int vibrato, float randomness, bool fadeOut) {
  return MakeShakeTransform(Kind::ShakeScale, t, d, s, vibrato, randomness, fadeOut);
}

// Starts with no length; Place, PlaceCallback and AppendInterval extend it as items are added.
Tween TweenManager::Sequence(const Tracked& owner) { return Make(Kind::Sequence, owner.Id(), {}, nullptr, 0, nullptr, 0); }

Tween TweenManager::DelayedCall(const Tracked& owner, float delay, std::function<void()> fn) {
  // The wait is the duration and `fn` is the OnComplete callback, so setting OnComplete on the
  // returned tween replaces `fn`.
  Tween t = Make(Kind::Call, owner.Id(), {}, nullptr, 0, nullptr, delay);
  cold_[t.slot_].Set(kOnComplete, std::move(fn));
  return t;
}

// ---------------------------------------------------------------- sequences

void TweenManager::Place(Tween seq, Tween child, double at, bool append) {
  Hot* s = Find(seq);
  Hot* c = Find(child);
  if (!s || s->kind != Kind::Sequence) {
    Log::Error("Tween sequence: Append, Join and Insert need a sequence");
    return;
  }
  // A child must not have run yet: from now on the sequence sets its time, and Tick passes it
  // over.
  if (!c || c->parent >= 0 || c->started || c->elapsed > 0 || seq.slot_ == child.slot_) {
    Log::Error("Tween sequence: only a fresh tween that is in no sequence can be added");
    return;
  }
  // The length of an endless child could not be added to the cursor.
  if (c->loops < 0) {
    Log::Warning("Tween sequence: an endless tween plays one loop inside a sequence");
    c->loops = 1;
  }
  Cold& sc = cold_[seq.slot_];
  double start = at >= 0 ? at : append ? sc.cursor : sc.lastStart;
  // The child's delay becomes part of its place. With the cursor at 2, delay 0.5, duration 1 and 2
  // loops, the length is 2.5, the item runs from 2.5 to 4.5 and the cursor moves to 4.5.
  double length = c->delay + c->duration * c->loops;
  c->parent = static_cast<int>(seq.slot_);
  sc.items.push_back({child.slot_, child.gen_, start + c->delay, start + length, {}});
  c->delay = 0;
  if (append) {
    sc.lastStart = start;
    sc.cursor = start + length;
  } else if (at < 0) {
    // A joined tween moves the cursor only if it ends later than what is already there.
    sc.cursor = std::max(sc.cursor, start + length);
  } else {
    // An inserted tween leaves the cursor alone, but a following Join starts with it.
    sc.lastStart = start;
  }
  s = &hot_[seq.slot_];
  if (start + length > s->duration) s->duration = start + length;
}

void TweenManager::PlaceCallback(Tween seq, double at, std::function<void()> fn) {
  Hot* s = Find(seq);
  if (!s || s->kind != Kind::Sequence) {
    Log::Error("Tween sequence: callbacks go on a sequence");
    return;
  }
  Cold& sc = cold_[seq.slot_];
  // Callbacks take no time and move neither the cursor nor the start used by Join.
  double when = at >= 0 ? at : sc.cursor;
  sc.items.push_back({0, 0, when, when, std::move(fn)});
  if (when > s->duration) s->duration = when;
}

// ---------------------------------------------------------------- values

Transform* TweenManager::TargetTransform(const Hot& h) const {
  // The cast needs targetObject to be the id of an Object, which MakeTransform ensures. Null comes
  // back once the object is gone.
  auto* o = static_cast<Object*>(Tracked::Lookup(h.targetObject));
  return o ? &o->transform() : nullptr;
}

// Fetches the current value in the form this kind tweens. False means the target is gone and `out`
// is untouched.
bool TweenManager::Read(uint32_t slot, float* out) {
  Hot& h = hot_[slot];
  auto put = [&](Vec3 v) { out[0] = v.x, out[1] = v.y, out[2] = v.z; };
  if (h.kind == Kind::Value || (h.kind == Kind::ShakePosition && h.targetObject.IsNull())) {
    cold_[slot].get(out);
    return true;
  }
  Transform* t = TargetTransform(h);
  if (!t) return false;
  switch (h.kind) {
    case Kind::Move: put(t->Position()); break;
    case Kind::MoveLocal: case Kind::ShakePosition: put(t->LocalPosition()); break;
    case Kind::Scale: case Kind::ShakeScale: put(t->LocalScale()); break;
    case Kind::RotateEuler: case Kind::ShakeRotation: put(t->LocalEulerAngles()); break;
    case Kind::RotateQuat: {
      Quat q = t->LocalRotation();
      out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
      break;
    }
    default: break;
  }
  return true;
}

void TweenManager::Write(uint32_t slot, const float* in) {
  Hot& h = hot_[slot];
  if (h.kind == Kind::Value || (h.kind == Kind::ShakePosition && h.targetObject.IsNull())) {
    cold_[slot].set(in);
    return;
  }
  Transform* t = TargetTransform(h);
  if (!t) return;
  // The axes left out are read afresh at each write, so an x tween and a y tween can run on one
  // transform without undoing each other.
  auto masked = [&](Vec3 cur) {
    if (h.mask & 1) cur.x = in[0];
    if (h.mask & 2) cur.y = in[1];
    if (h.mask & 4) cur.z = in[2];
    return cur;
  };
  switch (h.kind) {
    case Kind::Move: t->SetPosition(h.mask == 0xF ? Vec3{in[0], in[1], in[2]} : masked(t->Position())); break;
    case Kind::MoveLocal: case Kind::ShakePosition:
      t->SetLocalPosition(h.mask == 0xF ? Vec3{in[0], in[1], in[2]} : masked(t->LocalPosition()));
      break;
    case Kind::Scale: case Kind::ShakeScale:
      t->SetLocalScale(h.mask == 0xF ? Vec3{in[0], in[1], in[2]} : masked(t->LocalScale()));
      break;
    case Kind::RotateEuler: case Kind::ShakeRotation: t->SetLocalEulerAngles({in[0], in[1], in[2]}); break;
    case Kind::RotateQuat: t->SetLocalRotation({in[0], in[1], in[2], in[3]}); break;
    default: break;
  }
}

// Runs at the first evaluation, after any delay, so the start value is whatever earlier tweens
// have left by then. It also fixes the end value and, for speed-based tweens, the duration.
void TweenManager::Startup(uint32_t slot) {
  Hot& h = hot_[slot];
  h.started = true;
  if (h.kind == Kind::Sequence || h.kind == Kind::Call) return;
  bool shake = h.kind >= Kind::ShakePosition && h.kind <= Kind::ShakeScale;
  if (shake) h.seed = NextShakeSeed();
  if (!h.fromSet && !Read(slot, h.from)) return;
  // A shake needs only its centre, which is now in `from`; its offsets come from the seed.
  if (shake) return;
  const int n = h.dims;
  for (int i = 0; i < n; ++i) h.to[i] = h.relative ? h.from[i] + h.given[i] : h.given[i];
  if (h.mask != 0xF)  // one axis: the others stay as they are
    for (int i = 0; i < 3; ++i)
      if (!(h.mask & (1u << i))) h.to[i] = h.from[i];
  // Turns the short way: from 350 to 10 the difference of -340 wraps to 20, so `to` becomes 370. A
  // relative turn keeps its full angle. This must come before the distance is measured below.
  if (h.kind == Kind::RotateEuler && !h.relative)
    for (int i = 0; i < 3; ++i) h.to[i] = h.from[i] + WrapDegrees(h.given[i] - h.from[i]);
  if (h.speedBased) {
    double dist = 0;
    if (h.kind == Kind::RotateQuat) {
      Quat a{h.from[0], h.from[1], h.from[2], h.from[3]}, b{h.to[0], h.to[1], h.to[2], h.to[3]};
      // q and -q are the same rotation, hence the absolute value; the limit of 1 below keeps
      // rounding from taking acos out of its range.
      float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
      dist = 2 * std::acos(std::min(1.0f, d)) * kRad2Deg;
    } else {
      for (int i = 0; i < n; ++i) dist += double(h.to[i] - h.from[i]) * (h.to[i] - h.from[i]);
      dist = std::sqrt(dist);
    }
    // Until now the duration held units, or degrees, per second: a distance of 10 at speed 5
    // becomes 2 seconds. No speed gives a duration of 0, which ends at once.
    double speed = h.duration;
    h.duration = speed > 0 ? dist / speed : 0;
  }
}

// Puts the tween at fraction `f` of a loop. Sequences get it back as time, and calls have no value
// to write.
void TweenManager::Apply(uint32_t slot, float f) {
  Hot& h = hot_[slot];
  if (h.kind == Kind::Sequence) {
    EvalSequence(slot, f * h.duration);
    return;
  }
  if (h.kind == Kind::Call) return;
  float v[4];
  if (h.kind >= Kind::ShakePosition && h.kind <= Kind::ShakeScale) {
    // Points k = 1 .. n-1 are offsets (fading when asked); the ends are the value itself. Each
    // offset blends the regular (-1)^k towards a uniform draw by the randomness; at full
    // randomness it is the draw itself, bit for bit.
    int n = std::max(1, static_cast<int>(std::lround(h.vibrato * h.duration)));
    // With vibrato 10 over 0.5 seconds n is 5; f = 0.5 gives pos 2.5, halfway between points 2 and
    // 3.
    double pos = f * n;
    int k = static_cast<int>(std::floor(pos));
    float w = static_cast<float>(pos - k);
    auto point = [&](int i, float* out) {
      if (i <= 0 || i >= n) {
        out[0] = out[1] = out[2] = 0;
        return;
      }
      float fade = h.fadeOut ? 1 - static_cast<float>(i) / n : 1;
      // Each point depends only on the seed and its index, so the path is the same at any frame
      // rate and nothing has to be stored.
      uint64_t r = SplitMix(h.seed + static_cast<uint64_t>(i));
      for (int a = 0; a < 3; ++a) {
        r = SplitMix(r);
        float u = Signed(r);
        if (h.randomness < 1) {
          float regular = (i & 1) ? -1.0f : 1.0f;
          // At randomness 0.5, an odd point with a draw of 0.4 becomes -1 + 1.4 * 0.5 = -0.3. At 0
          // the points simply alternate between -1 and 1.
          u = regular + (u - regular) * h.randomness;
        }
        out[a] = u * h.given[a] * fade;
      }
    };
    float a[3], b[3];
    point(k, a);
    point(k + 1, b);
    for (int i = 0; i < 3; ++i) v[i] = h.from[i] + a[i] + (b[i] - a[i]) * w;
    v[3] = 0;
  } else {
    float e = EaseValue(h.ease, f);
    if (h.kind == Kind::RotateQuat) {
      Quat q = Quat::Slerp({h.from[0], h.from[1], h.from[2], h.from[3]}, {h.to[0], h.to[1], h.to[2], h.to[3]}, e);
      v[0] = q.x, v[1] = q.y, v[2] = q.z, v[3] = q.w;
    } else {
      for (int i = 0; i < 4; ++i) v[i] = h.from[i] + (h.to[i] - h.from[i]) * e;
    }
  }
  Write(slot, v);
}

// Evaluates one loop at time `lt` within it. Odd loops of a Yoyo run backwards.
void TweenManager::EvalLoop(uint32_t slot, int loop, double lt) {
  Hot& h = hot_[slot];
  bool reverse = h.loopType == LoopType::Yoyo && (loop & 1);
  // A tween without length goes straight to its end. At lt = duration the narrowing to float also
  // rounds off the error of the inverse, so f is exactly 1.
  float f = h.duration > 0 ? static_cast<float>(lt * Inverse(h)) : 1;
  if (reverse) f = 1 - f;
  if (h.kind == Kind::Sequence && !reverse && lt < h.position) h.position = -1;  // a new pass: callbacks re-arm
  Apply(slot, f);
}

// Brings the children to time `s` and runs the callbacks passed since the last position. Children
// stay alive after their end, so another loop can play them again.
void TweenManager::EvalSequence(uint32_t slot, double s) {
  double prev = hot_[slot].position;
  uint32_t gen = hot_[slot].generation;
  // Index loop: callbacks may add items or kill the sequence.
  for (size_t i = 0; i < cold_[slot].items.size(); ++i) {
    if (!hot_[slot].alive || hot_[slot].generation != gen) return;
    Item& it = cold_[slot].items[i];
    if (it.generation == 0) {
      // Fires only when time moves forward over the start. The position begins at -1 so that a
      // callback at time 0 counts as passed too.
      if (s > prev && prev < it.start && it.start <= s) {
        std::function<void()> fn = it.callback;  // the item vector may grow while it runs
        RunCallback(fn);
      }
      continue;
    }
    Hot& c = hot_[it.slot];
    if (!c.alive || c.generation != it.generation) continue;
    // An unstarted child is left alone so that Startup reads its value when its turn comes. A
    // started one is still evaluated, which puts it back to its start when the sequence rewinds.
    if (s < it.start && !c.started) continue;
    // For an item from 2.5 to 4.5, s = 3 gives 0.5 and s = 9 gives 2, so a long frame still lands
    // the child on its end.
    double local = std::clamp(s - it.start, 0.0, it.end - it.start);
    bool done = Goto(it.slot, local);
    if (!hot_[it.slot].alive) continue;
    // The child's completion is reported here because Tick does not visit it; a step back before
    // its end clears the flag for the next pass.
    if (done && !hot_[it.slot].completeFired) {
      hot_[it.slot].completeFired = true;
      Run(it.slot, kOnComplete);
    } else if (!done) {
      hot_[it.slot].completeFired = false;
    }
  }
  hot_[slot].position = s;
}

// Moves a tween to time `t`, counted from the end of its delay over all loops. Returns true at the
// end of the last loop, and false if the tween is still running or was killed by a callback, so
// callers check that it is alive.
bool TweenManager::Goto(uint32_t slot, double t) {
  uint32_t gen = hot_[slot].generation;
  auto gone = [&] { return !hot_[slot].alive || hot_[slot].generation != gen; };
  // Must come before the duration is read, since a speed-based start changes it.
  if (!hot_[slot].started) Startup(slot);
  Hot* h = &hot_[slot];
  h->played = t;
  const double dur = h->duration;
  const bool finite = h->loops >= 0;
  bool done;
  int loop;
  double lt;
  // Without a length there is nothing to repeat, so even an endless tween is done at once.
  if (dur <= 0) {
    done = true;
    loop = finite ? h->loops - 1 : 0;
    lt = 0;
  } else {
    double full = finite ? dur * h->loops : kInfinity;
    done = finite && t >= full;
    if (done) {
      loop = h->loops - 1;
      // The last loop is held at its end; wrapping would give time 0 of a loop that does not
      // exist.
      lt = dur;
    } else if (t >= h->loopStart && t - h->loopStart < 4 * dur) {
      // Time moves forward a little each tick: step from the loop it was in.
      loop = h->loop;
      double start = h->loopStart;
      while (t - start >= dur) start += dur, ++loop;
      h->loop = loop;
      h->loopStart = start;
      lt = t - start;
    } else {
      // For jumps and rewinds the loop is computed directly: t = 10.25 with a duration of 0.5
      // gives loop 20 and lt = 0.25.
      loop = static_cast<int>(std::floor(t * Inverse(*h)));
      lt = t - loop * dur;
      if (lt >= dur) ++loop, lt -= dur;  // rounding of the inverse
      if (lt < 0) lt = 0;
      h->loop = loop;
      h->loopStart = loop * dur;
    }
  }
  if (loop < h->completedLoops) h->completedLoops = loop;  // rewound by a sequence
  // Going from 3 completed loops to loop 100 sets the count to 99, so one loop end is evaluated
  // and reported instead of 97.
  if (loop - h->completedLoops > 64) h->completedLoops = loop - 1;  // skip loops a long frame jumped
  // Each loop passed in this step first ends (its end value, its step callback).
  while (hot_[slot].completedLoops < loop) {
    EvalLoop(slot, hot_[slot].completedLoops, dur);
    if (gone()) return false;
    ++hot_[slot].completedLoops;
    Run(slot, kOnStepComplete);
    if (gone()) return false;
  }
  EvalLoop(slot, loop, lt);
  if (gone()) return false;
  // The loop above stops before the last one, whose end is reported here: with 3 loops it reports
  // two and this the third.
  if (done && hot_[slot].completedLoops < hot_[slot].loops) {
    hot_[slot].completedLoops = hot_[slot].loops;
    Run(slot, kOnStepComplete);
    if (gone()) return false;
  }
  if (hot_[slot].hasUpdate) {
    Run(slot, kOnUpdate);
    if (gone()) return false;
  }
  return done;
}

// Runs one of the tween's own callbacks, which may kill the tween, replace the callback or make
// new tweens. Callers must look the slot up again afterwards.
void TweenManager::Run(uint32_t slot, Call which) {
  Cold& c = cold_[slot];
  if (!c.calls[which]) {
    // Run again from within its own call (a tween completed by its update): the same callback.
    if (const std::function<void()>* running = c.running[which]) RunCallback(*running);
    return;
  }
  std::function<void()> held = std::move(c.calls[which]);
  c.calls[which] = nullptr;
  const uint32_t sets = c.sets[which];
  // Kept for nested runs: if the callback is set anew and run inside its own call, `running` has
  // to point at the outer one again afterwards.
  const std::function<void()>* outer = c.running[which];
  c.running[which] = &held;
  // No slot is cleared while a callback of ours is on the stack, so `slot` is still this tween's;
  // the table may have grown meanwhile.
  ++callbackDepth_;
  Guard("tween callback", held);
  Cold& after = cold_[slot];
  after.running[which] = outer;
  // If the callback gave its own tween a new one, `sets` has moved on and the new one stays.
  if (after.sets[which] == sets) after.calls[which] = std::move(held);
  if (--callbackDepth_ == 0 && !ticking_) FreeDead();
}

// For callbacks held by a sequence item. The depth keeps FreeDead from clearing the item list that
// EvalSequence is walking.
void TweenManager::RunCallback(const std::function<void()>& fn) {
  if (!fn) return;
  ++callbackDepth_;
  Guard("tween callback", fn);
  if (--callbackDepth_ == 0 && !ticking_) FreeDead();
}

// ---------------------------------------------------------------- kill and tick

void TweenManager::KillSlot(uint32_t slot, bool complete, bool callbacks) {
  Hot& h = hot_[slot];
  if (!h.alive) return;
  uint32_t gen = h.generation;
  if (complete) {
    // Three loops of 0.5 seconds give 1.5, so the loops still to come report their steps before
    // OnComplete runs.
    double end = h.loops >= 0 ? h.duration * h.loops : h.duration * (h.completedLoops + 1);
    if (h.kind == Kind::Sequence && h.loops < 0) end = h.duration * (h.completedLoops + 1);
    Goto(slot, end);
    // A callback may have killed the tween already; its slot is then on the dead list and must not
    // be added twice.
    if (!hot_[slot].alive || hot_[slot].generation != gen) return;
    Run(slot, kOnComplete);
    if (!hot_[slot].alive || hot_[slot].generation != gen) return;
  }
  Hot& k = hot_[slot];
  // Marked dead before OnKill runs, so its handle is inactive there and killing it again does
  // nothing.
  k.alive = false;
  // Generation 0 marks a callback item in a sequence, so the wrap skips it.
  if (++k.generation == 0) k.generation = 1;
  --active_;
  dead_.push_back(slot);
  // A sequence takes its tweens with it. Held as a callback depth meanwhile, so that no child's
  // kill frees this slot's item list while it is walked.
  ++callbackDepth_;
  // Children die without OnKill; the generation test leaves alone a slot that has since passed to
  // another tween.
  for (Item& it : cold_[slot].items)
    if (it.generation && hot_[it.slot].alive && hot_[it.slot].generation == it.generation)
      KillSlot(it.slot, false, false);
  --callbackDepth_;
  if (callbacks) Run(slot, kOnKill);
  // Slots are cleared only when no callback of ours is on the stack (it may belong to them).
  if (!ticking_ && callbackDepth_ == 0) FreeDead();
}

// Empties the cold data, which destroys the callbacks and what they captured, and only then offers
// the slots for reuse.
void TweenManager::FreeDead() {
  for (uint32_t slot : dead_) {
    Cold& c = cold_[slot];
    c = Cold{};
    free_.push_back(slot);
  }
  dead_.clear();
}

int TweenManager::Kill(const void* target, bool complete) {
  // Tweens without a target store null, so a null argument would match all of them.
  if (!target) return 0;
  int n = 0;
  for (uint32_t i = 0; i < hot_.size(); ++i)
    if (hot_[i].alive && hot_[i].target == target) {
      KillSlot(i, complete, true);
      ++n;
    }
  return n;
}

int TweenManager::Kill(Object& target, bool complete) {
  int n = 0;
  HandleId id = target.Id();
  const void* tr = &target.transform();
  for (uint32_t i = 0; i < hot_.size(); ++i) {
    Hot& h = hot_[i];
    // Finds tweens made on the object's transform as well as those tagged through SetTarget with
    // the object or its transform.
    if (h.alive && (h.targetObject == id || h.target == tr || h.target == &target)) {
      KillSlot(i, complete, true);
      ++n;
    }
  }
  return n;
}

int TweenManager::KillOwnedBy(HandleId owner) {
  // A quick way out for ids that no tween was made with, without a walk over the table.
  if (!seen_.Take(owner)) return 0;
  if (active_ == 0) return 0;
  int n = 0;
  for (uint32_t i = 0; i < hot_.size(); ++i) {
    Hot& h = hot_[i];
    if (h.alive && (h.owner == owner || h.targetObject == owner)) {
      // Neither OnComplete nor OnKill runs when the owner goes away.
      KillSlot(i, false, false);
      ++n;
    }
  }
  return n;
}

void TweenManager::Tick() {
  // Counted on idle ticks too: a tween made between ticks must carry an older number than the next
  // tick, or it would miss its first step.
  ++tick_;
  if (active_ == 0) return;
  // Holds FreeDead back, so a slot killed during this walk is not given to a new tween before the
  // walk ends.
  ticking_ = true;
  const double dt = time_.deltaTime, udt = time_.unscaledDeltaTime;
  const size_t n = hot_.size();
  for (uint32_t i = 0; i < n; ++i) {
    Hot& h = hot_[i];
    // Children are driven by their sequence. A tween made by a callback in this tick may land in a
    // free slot further on, and waits for the next tick so that it is not charged for time before
    // it existed.
    if (!h.alive || h.parent >= 0 || h.paused || h.bornTick == tick_) continue;
    h.elapsed += h.unscaled ? udt : dt;
    if (h.elapsed < h.delay) continue;
    uint32_t gen = h.generation;
    // Time beyond the delay is kept: a delay of 0.5 passed at 0.52 starts the tween at 0.02.
    if (!Goto(i, h.elapsed - h.delay) || !hot_[i].alive || hot_[i].generation != gen) continue;
    Run(i, kOnComplete);
    // Killed without `complete`, since the end value and OnComplete are already done; OnKill still
    // runs.
    if (hot_[i].alive && hot_[i].generation == gen) KillSlot(i, false, true);
  }
  ticking_ = false;
  FreeDead();
}

}  // namespace engine
