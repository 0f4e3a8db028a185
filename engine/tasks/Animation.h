#pragma once
// Animation clips and their playback. A clip is data: a length in seconds, a loop flag and keys of
// a transform's local position, Euler rotation (degrees) and scale; a channel that no key carries
// is left alone. The clip player plays one clip per object at a speed, in game (scaled) time:
// Play restarts, Stop holds the current pose, and the end of a clip is reported to the callback
// given to Play (a looping clip reports every pass and plays on; any other clip stops on its last
// pose first). Playback of an object ends silently when the object is freed.
//
// Editor data of a clip:
//   {"name": "TapHand", "duration": 0.6, "loop": false,
//    "keys": [{"time": 0, "scale": [1, 1, 1]}, {"time": 0.3, "scale": [0.8, 0.8, 1], "position": [0, -4, 0]}]}
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EditorData.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

class Transform;

struct TransformKey {
  float time = 0;
  std::optional<Vec3> position;
  std::optional<Vec3> rotation;
  std::optional<Vec3> scale;
};

struct AnimationClip {
  std::string name;
  float duration = 1;
  bool loop = false;
  /// In time order (from_data sorts them).
  std::vector<TransformKey> keys;

  /// Sets the channels the keys carry to their values at `time` (held before the first key and
  /// after the last).
  void Sample(float time, Transform& t) const;
};

/// Reads a clip; a missing or mistyped field is reported and keeps its default, a key without a
/// time is dropped, a duration that is not above zero reads as 1.
void from_data(const DataReader& r, AnimationClip& clip);

class ClipPlayer : public IDestroyListener {
 public:
  explicit ClipPlayer(const Time& time) : time_(time) {}

  /// Adds a clip (one of the same name is replaced; clips playing it stop).
  void AddClip(AnimationClip clip);
  const AnimationClip* FindClip(const std::string& name) const;

  /// Plays `clip` on `target` from its start at `speed` (clamped to >= 0); replaces what the
  /// object was playing (without its end callback). False, logged, for an unknown clip.
  bool Play(Object& target, const std::string& clip, float speed = 1, std::function<void()> onEnd = {});
  /// Stops the object's clip where it is.
  void Stop(Object& target);
  bool IsPlaying(const Object& target) const;
  /// The clip the object plays (empty when none).
  std::string PlayingClip(const Object& target) const;
  /// Seconds into the object's clip (0 when none).
  float ClipTime(const Object& target) const;

  void Tick();
  void OnObjectFreed(HandleId object) override;

 private:
  struct Playback {
    HandleId target;
    const AnimationClip* clip = nullptr;
    float time = 0;
    float speed = 1;
    bool playing = false;
    std::function<void()> onEnd;
  };
  Playback* Find(HandleId target);
  const Playback* Find(HandleId target) const;

  const Time& time_;
  std::map<std::string, AnimationClip> clips_;
  std::vector<Playback> playing_;
};

}  // namespace engine
