#pragma once
// Haptic feedback: the preset patterns the game plays. On a desktop there is no vibration motor:
// DesktopHaptics records each pattern (tests read them) and logs it at debug level.
#include <string_view>
#include <vector>

namespace engine {

enum class HapticPreset { Selection, Success, MediumImpact, SoftImpact };

std::string_view HapticPresetName(HapticPreset preset);

class Haptics {
 public:
  virtual ~Haptics() = default;
  /// Plays the preset's pattern at once.
  virtual void Play(HapticPreset preset) = 0;
};

class DesktopHaptics : public Haptics {
 public:
  void Play(HapticPreset preset) override;
  /// Every pattern played so far, in order.
  const std::vector<HapticPreset>& Played() const { return played_; }
  void ClearPlayed() { played_.clear(); }

 private:
  std::vector<HapticPreset> played_;
};

}  // namespace engine
