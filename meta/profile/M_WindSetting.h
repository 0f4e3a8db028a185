#pragma once
// The settings window: sound-effect and music volume sliders and the vibration switch, each stored
// in the settings store the moment it changes, with an on or off icon beside it. The sound service
// scales what it plays by the volumes; haptics stay silent while vibration is 0.
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "framework/windows/AbstractWind.h"

namespace engine {
class SettingsStore;
}

namespace zonehold {

class IVibroManager;

class M_WindSetting : public AbstractWind {
 public:
  M_WindSetting() { typeWind = TypeWind::Meta_Setting; }

  static constexpr const char* kSoundFX = "SETTING_soundFX";
  static constexpr const char* kMusic = "SETTING_music";
  static constexpr const char* kVibro = "SETTING_vibro";
  /// At or below this a volume shows its off icon.
  static constexpr float kOff = 0.001f;

  engine::Handle<engine::Slider> Slider_soundFX, Slider_music;
  engine::Handle<engine::Button> button_vibro;
  engine::Handle<engine::Object> gob_soundFX_On, gob_soundFX_Off, gob_music_On, gob_music_Off, gob_vibro_On,
      gob_vibro_Off;

  void Inject(engine::Container& c) override;
  /// Binds the sliders and the switch.
  void OnCreate() override;
  void UpdateAll();
  void Change_soundFX(float value);
  void Change_music(float value);
  void ClickVibro();

 protected:
  void OnOpenWind() override { UpdateAll(); }
  void OnCloseWind() override {}

 private:
  void ShowVolume(const engine::Handle<engine::Slider>& slider, const engine::Handle<engine::Object>& on,
                  const engine::Handle<engine::Object>& off, float value);
  void ShowVibro(int value);

  IVibroManager* vibroManager = nullptr;
  engine::SettingsStore* settings = nullptr;
};

}  // namespace zonehold
