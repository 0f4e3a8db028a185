/*
 * Ties two volume sliders and a vibration switch to the settings store in both directions. Opening
 * the window reads the stored values onto the controls; moving a control stores its new value and
 * then redraws it through the same helper, ShowVolume or ShowVibro, so icons and sliders follow
 * one rule on both paths.
 */
#include "meta/profile/M_WindSetting.h"

#include "engine/core/Container.h"
#include "engine/io/SettingsStore.h"
#include "framework/feedback/VibroManager.h"
#include "meta/hub/MetaUi.h"

namespace zonehold {

namespace {
constexpr float kSoundFXDefault = 0.9f;
constexpr float kMusicDefault = 0.35f;
}  // namespace

void M_WindSetting::Inject(engine::Container& c) {
  AbstractWind::Inject(c);
  vibroManager = &c.Resolve<IVibroManager>();
  settings = &c.Resolve<engine::SettingsStore>();
}

void M_WindSetting::OnCreate() {
  // Bound at creation and not at opening, so that reopening the window does not add the listeners
  // again.
  if (engine::Slider* s = Slider_soundFX.Get()) s->onValueChanged.AddListener([this](float v) { Change_soundFX(v); });
  if (engine::Slider* s = Slider_music.Get()) s->onValueChanged.AddListener([this](float v) { Change_music(v); });
  if (engine::Button* b = button_vibro.Get()) b->onClick.AddListener([this] { ClickVibro(); });
}

void M_WindSetting::ShowVolume(const engine::Handle<engine::Slider>& slider, const engine::Handle<engine::Object>& on,
                               const engine::Handle<engine::Object>& off, float value) {
  meta_ui::Show(on, value > kOff);
  meta_ui::Show(off, value <= kOff);
  // Setting the value with a notice would call the change handler, which comes back here, and
  // would store a value merely shown on opening.
  if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(value);
}

void M_WindSetting::ShowVibro(int value) {
  meta_ui::Show(gob_vibro_On, value == 1);
  meta_ui::Show(gob_vibro_Off, value != 1);
}

void M_WindSetting::UpdateAll() {
  ShowVolume(Slider_soundFX, gob_soundFX_On, gob_soundFX_Off, settings->GetFloat(kSoundFX, kSoundFXDefault));
  ShowVolume(Slider_music, gob_music_On, gob_music_Off, settings->GetFloat(kMusic, kMusicDefault));
  ShowVibro(settings->GetInt(kVibro, 1));
}

void M_WindSetting::Change_soundFX(float value) {
  settings->SetFloat(kSoundFX, value);
  ShowVolume(Slider_soundFX, gob_soundFX_On, gob_soundFX_Off, value);
}

void M_WindSetting::Change_music(float value) {
  settings->SetFloat(kMusic, value);
  ShowVolume(Slider_music, gob_music_On, gob_music_Off, value);
}

void M_WindSetting::ClickVibro() {
  // Anything but 1 counts as off: 0 turns to 1, and 1 to 0. With nothing stored the switch reads
  // as on, so the first tap turns it off.
  int next = settings->GetInt(kVibro, 1) != 1 ? 1 : 0;
  settings->SetInt(kVibro, next);
  ShowVibro(next);
  // Asked for after the new value is stored, so switching on is felt and switching off stays
  // silent.
  vibroManager->Vibro(HapticTypes::MediumImpact);
}

}  // namespace zonehold
