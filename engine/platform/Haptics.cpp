/*
 * Turns a preset into its log name and, in place of vibration, keeps it in a list.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

namespace engine {

std::string_view HapticPresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection: return "selection";
    case HapticPreset::Success: return "success";
    case HapticPreset::MediumImpact: return "medium impact";
    case HapticPreset::SoftImpact: return "soft impact";
  }
  // Reached only by a value that is none of the four enumerators.
  return "unknown";
}

void DesktopHaptics::Play(HapticPreset preset) {
  played_.push_back(preset);
  Log::Debug("haptics: {}", HapticPresetName(preset));
}

}  // namespace engine
