// Avatars, the name, the profile window, the settings window and the value labels on the real menu
// scene.
#include <gtest/gtest.h>

#include "battle/rules/ConfigMM.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Haptics.h"
#include "framework/windows/IWindManager.h"
#include "MenuWorld.h"
#include "meta/hub/MetaUi.h"
#include "meta/ladder/DataLigaMM.h"
#include "meta/menu/M_ActMM.h"
#include "meta/profile/AvatarPicture.h"
#include "meta/profile/M_AvatarOne.h"
#include "meta/profile/M_SetAvatar.h"
#include "meta/profile/M_WindProfile.h"
#include "meta/profile/M_WindSetting.h"
#include "meta/profile/M_tmp.h"
#include "meta/profile/SetUserName.h"

using namespace zonehold;
using K = DataMainPeremen;
using meta_test::MenuWorld;

namespace {

// Looked up anew on each call in the active scene's container, so the menu must have been booted
// first; the tests call it after BootToMenu.
IWindManager& Winds(MenuWorld& w) { return w.t.runtime.ActiveScene()->container().Resolve<IWindManager>(); }
// A handle with no object behind it counts as not shown, so the call needs no null check before
// it.
bool Shown(const engine::Handle<engine::Object>& h) { return h.Get() && h.Get()->ActiveSelf(); }

// What each cell shows: 'o' owned, 'a' owned and chosen, 'p' for sale, 'l' locked.
std::string Looks(M_SetAvatar& picker) {
  // One letter per cell in the order of Cells(), so a letter's place in the string is the avatar's
  // index.
  std::string s;
  for (auto& h : picker.Cells()) {
    M_AvatarOne& c = *h.Get();
    // The order of the checks matters: the lock mark wins over the price, and the price over the
    // chosen mark; 'o' is what remains when none of the three is up.
    s += Shown(c.gob_Lock) ? 'l' : Shown(c.gob_Price) ? 'p' : Shown(c.gob_Activ) ? 'a' : 'o';
  }
  return s;
}

TEST(Avatars, OwnedForSaleAndLockedAndABuy) {
  MenuWorld w;
  w.BootToMenu();
  Winds(w).OpenWind(TypeWind::Meta_Battle_SetAvatar);
  M_SetAvatar& picker = w.Find<M_SetAvatar>();
  size_t pictures = w.Find<ConfigMM>().spriteAvatarS.size();
  // Cell 10 is tapped below as a locked one, so the picture list has to reach past it.
  ASSERT_GE(pictures, 12u);
  ASSERT_EQ(picker.Cells().size(), pictures);
  // Seven avatars are open at the start: cells 0 to 6 are owned with 2 chosen, cell 7 is the one
  // for sale, and the rest are locked. With 12 pictures that is eight letters and then four 'l'.
  EXPECT_EQ(Looks(picker), "ooaoooop" + std::string(pictures - 8, 'l'));
  M_AvatarOne& seven = *picker.Cells()[7].Get();
  EXPECT_EQ(seven.txtPrice.Get()->Text(), "10");
  EXPECT_EQ(seven.txtPrice.Get()->GetColor(), (engine::Color{1, 0, 0, 1})) << "5 gems cannot pay";
  // The tap is made with too few gems, so the count of open avatars has to stay at 7.
  seven.ClickThis();
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_AvataCountOpen), 7);

  w.store().SetDataMain(K::Meta_Gem, int32_t{12}, false);
  // This buy goes through the cell's Button component, which covers its wiring as well as the
  // handler. 12 gems less the price of 10 leave 2, the open count goes from 7 to 8, and the sale
  // moves on to cell 8.
  seven.object().GetComponent<engine::Button>()->Click();
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_Gem), 2);
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_AvataCountOpen), 8);
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_AvataindexActiv), 2) << "a purchase does not choose";
  EXPECT_EQ(Looks(picker).substr(0, 10), "ooaooooopl");
  picker.Cells()[5].Get()->ClickThis();
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_AvataindexActiv), 5);
  EXPECT_EQ(Looks(picker)[5], 'a');
  picker.Cells()[10].Get()->ClickThis();  // locked
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_AvataindexActiv), 5);

  // More owned than there are pictures: every cell is owned, none for sale.
  w.store().SetDataMain(K::Meta_AvataCountOpen, int32_t{1000}, false);
  // The window is not reopened and no frame is run after the store changes, so the cells must
  // follow the store's change by themselves.
  EXPECT_EQ(Looks(picker).find_first_of("pl"), std::string::npos);
}

TEST(Avatars, AnIndexOutsideThePicturesReadsTheDefault) {
  MenuWorld w;
  w.BootToMenu();
  // With 14 pictures the valid indexes are 0 to 13, so 14 is the first one outside; it reads as
  // the default 2, just as -1 and 99 do.
  const std::pair<int, int> cases[] = {{5, 5}, {-1, 2}, {14, 2}, {99, 2}};
  for (auto [stored, shown] : cases) {
    w.store().SetDataMain(K::Meta_AvataindexActiv, int32_t{stored}, false);
    EXPECT_EQ(ActiveAvatarIndex(w.store(), 14), shown) << stored;
  }
  // The index stored last is 99, and with two pictures (0 and 1) the default 2 is outside too.
  EXPECT_EQ(ActiveAvatarIndex(w.store(), 2), -1) << "no picture when even the default lies outside";
}

TEST(Name, IsCleanedBeforeItIsStored) {
  // The third row's literal is split because a hex escape takes in every hex digit after it:
  // "\x01b" would be one character. The two-byte row has 21 characters and keeps 20, which is 40
  // bytes. In the "nineteen" row the cut at 20 ends on a blank, so the end must be trimmed after
  // the cut, which leaves 19.
  const std::pair<const char*, const char*> cases[] = {
      {"  Bob ", "Bob"},
      {"\tAnna\n", "Anna"},
      {"a\x01" "b\x7f" "c", "abc"},
      {"<b>Bold</b>", "<b>Bold</b>"},                            // markup is kept, and shown as text
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},  // 20 characters
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},  // characters, not bytes
      {"nineteen characters x", "nineteen characters"},          // no blank left at the cut
      {"   ", ""},
      {"\xC2\x85", ""},  // a C1 control
  };
  for (auto [typed, stored] : cases) EXPECT_EQ(SetUserName::CleanName(typed), stored) << typed;
}

TEST(Name, OkStoresAndClosesOrStaysOpenOnBlank) {
  MenuWorld w;
  w.BootToMenu();
  Winds(w).OpenWind(TypeWind::Meta_Battle_SetName);
  w.Frame();
  SetUserName& entry = w.Find<SetUserName>();
  engine::InputField& field = *entry.myInputField.Get();
  EXPECT_EQ(field.Text(), "Player10453");
  EXPECT_FALSE(field.Text().empty());
  // Blanks alone clean to an empty name, which must neither close the window nor replace the
  // stored name.
  field.SetText("   ");
  entry.ClickOK();
  EXPECT_TRUE(Winds(w).IsOpenWind(TypeWind::Meta_Battle_SetName));
  EXPECT_EQ(w.store().Get<std::string>(K::Meta_namePL), "Player10453");
  field.SetText("  <b>Ann</b> ");
  // The second try goes through the window's button instead of calling ClickOK, so the button's
  // wiring is covered too.
  entry.myButton.Get()->Click();
  EXPECT_FALSE(Winds(w).IsOpenWind(TypeWind::Meta_Battle_SetName));
  EXPECT_EQ(w.store().Get<std::string>(K::Meta_namePL), "<b>Ann</b>");
  // The profile shows it as typed, its markup not interpreted.
  engine::Label* name = w.Path("Winds/Wind1212/Panel/Body/Name/Text").GetComponent<engine::Label>();
  EXPECT_EQ(name->Text(), "<b>Ann</b>");
  // The text alone would match even if the label interpreted the tags; this flag is what shows
  // them as typed.
  EXPECT_FALSE(name->RichText());
}

TEST(Profile, LeagueWalkAndWinRates) {
  const std::vector<LigaTable> rows = {{1, "a", 100, "Bronze"}, {2, "b", 300, "Silver"}, {3, "c", 600, "Gold"}};
  struct Case {
    int cups, liga;
    const char* name;
  };
  // The walk starts at the player's league and moves on while the cups reach the row's number. 599
  // from league 1 passes 100 and 300 and stops below 600, at Gold. It does not go back: 50 cups in
  // league 2 stay Silver. A league below 1 starts at the first row, one past the end gives the
  // last, and 600 or more stays there.
  const Case cases[] = {{0, 1, "Bronze"}, {100, 1, "Silver"}, {50, 2, "Silver"}, {599, 1, "Gold"},
                        {600, 1, "Gold"},  {9999, 1, "Gold"},  {0, 0, "Bronze"}, {0, -5, "Bronze"}, {0, 7, "Gold"}};
  for (const Case& c : cases) EXPECT_EQ(M_WindProfile::Get_LigaTable(rows, c.cups, c.liga)->nameLiga, c.name) << c.cups;
  // An empty table is the case that gives null; the rows above are never empty, so the loop can
  // dereference the result.
  EXPECT_EQ(M_WindProfile::Get_LigaTable({}, 0, 1), nullptr);

  // No games at all give a rate of one half but 0 percent, with no division by zero. 2 of 3 is
  // 66.7 and shows 67, so the percent is rounded and not cut off, yet the exact half 12.5 goes
  // down to 12.
  const std::tuple<int, int, float, int> rates[] = {{0, 0, 0.5f, 0}, {2, 1, 2.0f / 3, 67}, {1, 7, 0.125f, 12}, {3, 0, 1, 100}};
  for (auto [wins, losses, rate, percent] : rates) {
    auto [r, p] = M_WindProfile::WinRate(wins, losses);
    EXPECT_FLOAT_EQ(r, rate);
    EXPECT_EQ(p, percent) << wins << "/" << losses;
  }

  MenuWorld w;
  w.BootToMenu();
  // The counts are stored before the window opens, so its texts are checked as filled on opening:
  // 2 + 1 = 3 played, and 2 of 3 is 67%.
  w.store().SetDataMain(K::STAT_countWin, int32_t{2}, false);
  w.store().SetDataMain(K::STAT_countLost, int32_t{1}, false);
  Winds(w).OpenWind(TypeWind::Meta_Profile);
  auto& profile = w.Find<M_WindProfile>();
  EXPECT_EQ(profile.textPlayed.Get()->Text(), "Played: <color=green>3</color>");
  EXPECT_EQ(profile.textWinRate.Get()->Text(), "Win Rate: <color=green>67%</color>");
  EXPECT_EQ(profile.textCountWin.Get()->Text(), "2");
}

// ---- settings ----

struct SettingsWorld : MenuWorld {
  engine::SettingsStore& settings() { return folder.settings; }
};

TEST(Settings, StoredShownAndInEffect) {
  SettingsWorld w;
  w.BootToMenu();
  Winds(w).OpenWind(TypeWind::Meta_Setting);
  auto& s = w.Find<M_WindSetting>();
  EXPECT_FLOAT_EQ(s.Slider_soundFX.Get()->Value(), 0.9f);
  EXPECT_FLOAT_EQ(s.Slider_music.Get()->Value(), 0.35f);
  EXPECT_TRUE(Shown(s.gob_soundFX_On) && Shown(s.gob_music_On) && Shown(s.gob_vibro_On));
  EXPECT_FALSE(Shown(s.gob_soundFX_Off) || Shown(s.gob_music_Off) || Shown(s.gob_vibro_Off));

  // 0.001 still counts as off and 0.0011 below as on: the sound is on only above 0.001, though the
  // small value itself is stored as given.
  s.Slider_soundFX.Get()->SetValue(0.001f);  // through the slider's change event
  EXPECT_FLOAT_EQ(w.settings().GetFloat(M_WindSetting::kSoundFX), 0.001f);
  EXPECT_TRUE(Shown(s.gob_soundFX_Off));
  EXPECT_FALSE(Shown(s.gob_soundFX_On));
  s.Change_soundFX(0.0011f);
  EXPECT_TRUE(Shown(s.gob_soundFX_On));
  s.Change_music(0);
  // The default of 1 makes a missing key fail the check, where a default of 0 would pass for a
  // stored 0. The vibration check below does the same.
  EXPECT_FLOAT_EQ(w.settings().GetFloat(M_WindSetting::kMusic, 1), 0);
  EXPECT_TRUE(Shown(s.gob_music_Off));

  s.button_vibro.Get()->Click();
  EXPECT_EQ(w.settings().GetInt(M_WindSetting::kVibro, 1), 0);
  EXPECT_TRUE(Shown(s.gob_vibro_Off));
  EXPECT_TRUE(w.haptics.Played().empty()) << "switched off: no haptics";
  s.ClickVibro();
  EXPECT_EQ(w.settings().GetInt(M_WindSetting::kVibro, 1), 1);
  // Switching on plays exactly one haptic; the size is asserted because the next line reads
  // element 0.
  ASSERT_EQ(w.haptics.Played().size(), 1u);
  EXPECT_EQ(w.haptics.Played()[0], engine::HapticPreset::MediumImpact);

  // A stored value other than 0 or 1 shows off, and the next tap stores 1.
  w.settings().SetInt(M_WindSetting::kVibro, 7);
  s.UpdateAll();
  EXPECT_TRUE(Shown(s.gob_vibro_Off));
  s.ClickVibro();
  EXPECT_EQ(w.settings().GetInt(M_WindSetting::kVibro, 1), 1);
}

// ---- value labels ----

TEST(ValueLabel, FollowsItsKeyAndCatchesUpWhenTheLockClears) {
  // The menu's value labels: a currency counter of the top bar and the profile's name.
  struct Case {
    const char* label;  // the label's object
    K key;
    // The two values differ, so that a label still holding the first can be told from one that has
    // moved on.
    BoxedValue first, second;
    const char* shownFirst;
    const char* shownSecond;
  };
  const Case cases[] = {
      {"Main/Canvas/TopBar/gem/Value/Text", K::Meta_Gem, int32_t{40}, int32_t{55}, "40", "55"},
      {"Winds/Wind1212/Panel/Body/Name/Text", K::Meta_namePL, std::string("Ada"), std::string("Bo"), "Ada", "Bo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case has a world of its own, so no value or lock carries over from the one before.
    MenuWorld w;
    w.BootToMenu();
    w.Frame();
    engine::Label* text = w.Path(c.label).GetComponent<engine::Label>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), M_tmp::TextOf(w.store().GetDataMain(c.key))) << "the stored value at start";
    w.store().SetDataMain(c.key, c.first, false);
    // No frame has run since the store changed, so without the lock the label must be updated
    // within SetDataMain itself.
    EXPECT_EQ(text->Text(), c.shownFirst);
    // The other key must not be the label's own: the gem label gets a change of Meta_key, the name
    // label one of Meta_Gem.
    w.store().SetDataMain(c.key == K::Meta_Gem ? K::Meta_key : K::Meta_Gem, int32_t{3}, false);
    EXPECT_EQ(text->Text(), c.shownFirst) << "another key leaves it";

    M_ActMM& act = w.Find<M_ActMM>();
    act.isLockUpdateInfoRes = true;
    w.store().SetDataMain(c.key, c.second, false);
    // A frame runs under the lock to show that the per-frame catching up respects it too.
    w.Frame();
    EXPECT_EQ(text->Text(), c.shownFirst) << "not shown while the settling holds the counters";
    act.isLockUpdateInfoRes = false;
    // The store does not change again after the lock clears, so the label has to notice by itself,
    // within this frame, that it is behind.
    w.Frame();
    EXPECT_EQ(text->Text(), c.shownSecond) << "caught up once the lock is clear";
  }
  // The float comes out in its short form, not as the longer decimal of its nearest binary value;
  // the 64-bit number below is too large for 32 bits and must not be narrowed.
  EXPECT_EQ(M_tmp::TextOf(BoxedValue{0.35f}), "0.35");
  EXPECT_EQ(M_tmp::TextOf(BoxedValue{std::string("x")}), "x");
  EXPECT_EQ(M_tmp::TextOf(BoxedValue{int64_t{1234567890123}}), "1234567890123");
}

}  // namespace
