#pragma once
// The chest opening window: given a chest level it draws the rewards (gems, four times a second
// gem draw in hammers, upgrade points for three of the four build cards), grants and saves them at
// once, then presents them one tap at a time; the seventh tap, at least 2 s after the summary,
// closes it. A chest a match's settling opens keeps its draw with the settling's note, and the
// settling done again after a stop shows and grants that same draw (meta/hub/SettlingDraws.h).
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/records/TypeCard.h"

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Optional.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/windows/AbstractWind.h"

namespace engine {
class SettingsStore;
class TweenManager;
}

namespace zonehold {

class CardSaver;
class DataChestMM;
class M_ChestMM;
class IDataMainManager;
class IVibroManager;
class Rand;
struct ChestTable;
struct IntPair;

class UI_Wind_OpenChest : public AbstractWind {
 public:
  // Views, set in the scene.
  engine::Handle<engine::Image> imageMainChest, imageGem, imageHamer;
  engine::Handle<engine::Label> textGem, textHamer;
  engine::Handle<engine::Button> butonMain;
  engine::Handle<engine::UiGroup> Card1_CanvasGroup, Card2_CanvasGroup, Card3_CanvasGroup;
  engine::Handle<engine::Label> Card1_tmp, Card2_tmp, Card3_tmp;
  engine::Handle<engine::Image> Card1_Image, Card2_Image, Card3_Image;
  /// The summary's points: gems, hammers, then the shown cards.
  std::vector<engine::Handle<engine::Object>> endPos;

  int nEtap = -1;
  int countCard_1 = 0, countCard_2 = 0, countCard_3 = 0;
  int64_t date_nEtap5 = 0;

  void Inject(engine::Container& c) override;
  void OnStart() override;
  /// Draws, grants and saves the rewards of a chest of `have_lvlChest`; the presentation restarts.
  void UpdateParam(int32_t have_lvlChest, int indexParam) override;
  void ClickbutonMain();

  /// The three card counts of a card draw `c` (the two sub-draws come from `rand`), clamped to
  /// [1, range.y]; at nLevel 3 always 15, 5 and 3.
  struct CardCounts {
    int c1, c2, c3;
  };
  static CardCounts DrawCards(const IntPair& countCard, int nLevel, const Rand& rand);

  /// One chest's rewards: gems, hammers (four times a second gem draw), the three card counts and
  /// the build cards in the order that gives them (the first three get the counts).
  struct ChestDraw {
    int gems = 0, hammers = 0;
    CardCounts cards{0, 0, 0};
    std::vector<TypeCard> kinds;
  };
  /// The draws of a chest of `row`, in the order the window makes them.
  static ChestDraw Draw(const ChestTable& row, int nLevel, const Rand& rand);
  /// A draw as a settling keeps it, and read back: false (with a warning for one the game never
  /// draws) when it is not a draw of a chest of `lvlChest`.
  static nlohmann::json DrawJson(const ChestDraw& draw, int lvlChest);
  static bool ReadDraw(const nlohmann::json& kept, int lvlChest, ChestDraw& out);

 protected:
  void OnOpenWind() override {}
  void OnCloseWind() override {}

 private:
  engine::Object* Elem(int step) const;
  void ShowElem(engine::Object* o, bool fadeGroup);
  void ShakeChest();

  DataChestMM* dataChestMM = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  IVibroManager* vibroManager = nullptr;
  CardSaver* cardSaver = nullptr;
  engine::SettingsStore* settings = nullptr;
  M_ChestMM* m_ChestMM = nullptr;
  // Absent headless (nothing is drawn): the pictures keep their sprites.
  engine::Optional<engine::ISpriteService> sprites;
  engine::TweenManager* tweens = nullptr;
  engine::Vec2 restChest{};
  std::vector<engine::Vec3> restPos;  // gems, hammers, cards 1 to 3 (world)
  bool started_ = false;
};

}  // namespace zonehold
