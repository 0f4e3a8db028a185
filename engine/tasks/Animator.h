#pragma once
// An animator's parameters: integers and triggers addressed by name or by the identifier of the name
// (StringToHash, the same for every run). Values are recorded; an integer value or a trigger may be
// bound to a clip, which the clip player then plays on the animator's object. A trigger that no clip
// takes stays set until ResetTrigger.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class ClipPlayer;

class Animator : public Component {
 public:
  /// The identifier of a parameter name (32-bit FNV-1a of its bytes).
  static int StringToHash(std::string_view name);

  void SetInteger(int id, int value);
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  /// 0 for a parameter never set.
  int GetInteger(int id) const;
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id) { triggers_.erase(id); }
  /// Set and not yet taken by a clip.
  bool GetTrigger(int id) const { return triggers_.count(id) > 0; }
  /// How many times the trigger was fired.
  int TriggerCount(int id) const;

  /// Plays `clip` whenever the integer `name` is set to `value`.
  void BindIntegerClip(std::string_view name, int value, std::string clip);
  /// Plays `clip` when the trigger fires (the clip takes the trigger).
  void BindTriggerClip(std::string_view name, std::string clip);

  void Inject(Container& c) override;

 private:
  void Play(const std::string& clip);
  std::map<int, int> ints_;
  std::map<int, bool> triggers_;
  std::map<int, int> fired_;
  std::map<std::pair<int, int>, std::string> intClips_;
  std::map<int, std::string> triggerClips_;
  ClipPlayer* clips_ = nullptr;
};

}  // namespace engine
