#pragma once
// Haptic presets. The vibration setting ("SETTING_vibro") switches haptics off when it is 0.
#include "engine/io/SettingsStore.h"
#include "engine/platform/Haptics.h"
#include "framework/core/AbstractService.h"

namespace zonehold {

using HapticTypes = engine::HapticPreset;

class IVibroManager {
 public:
  virtual ~IVibroManager() = default;
  /// Plays one preset at once (unless the player switched vibration off).
  virtual void Vibro(HapticTypes presetType) = 0;
};

class VibroManager : public AbstractService<IVibroManager>, public IVibroManager {
 public:
  static constexpr const char* kSettingKey = "SETTING_vibro";

  void Inject(engine::Container& c) override {
    haptics_ = &c.Resolve<engine::Haptics>();
    settings_ = &c.Resolve<engine::SettingsStore>();
  }
  void Vibro(HapticTypes presetType) override {
    if (settings_->GetInt(kSettingKey, 1) == 0) return;
    haptics_->Play(presetType);
  }

 private:
  engine::Haptics* haptics_ = nullptr;
  engine::SettingsStore* settings_ = nullptr;
};

}  // namespace zonehold
