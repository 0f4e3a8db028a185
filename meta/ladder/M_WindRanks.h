#pragma once
// The ranks windows. M_WindRanks lists the whole board of the stored league with the player placed
// among the bots (before the first bot with no more cups) and scrolls to the player's row; its
// rows are built 0.1 s after the menu starts and again at an opening when the player's cups, the
// stored league or its board are not those they were built for (a settling can raise the league
// and draw a new board after the cups have changed); a new name or avatar refills the player's row
// at once. M_WindRanksMini, opened after a won match, shows about a hundred rows around the
// player's new place, lets a highlighted copy of the player's row travel from the old place to the
// new one (grown to 1.2 times, less where the screen is too narrow for that), and closes itself
// (3 s after it is filled, or 3 s after the travel).
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Optional.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "framework/saves/IOnChangeDataMain.h"
#include "framework/windows/AbstractWind.h"
#include "meta/ladder/DataLigaMM.h"
#include "meta/ladder/M_RankOne.h"

namespace engine {
class TweenManager;
}

namespace zonehold {

class ConfigMM;
class IDataMainManager;

/// What both ranks windows share: the services, the row views and the player's row contents.
class RanksWindBase : public AbstractWind {
 public:
  // Set in the scene.
  engine::Handle<engine::Object> gobContent;
  std::string prefab_RankOne;
  engine::Handle<engine::ScrollView> scrollRect;
  engine::Handle<engine::Label> textTitle;
  engine::Handle<engine::Image> imageIcon1;

  void Inject(engine::Container& c) override;

  /// The avatar a row shows: a bot's index outside the pictures reads 0, the player's reads 2.
  engine::Sprite AvatarSprite(int index, bool isPL) const;
  /// Rows currently under the content, in order.
  std::vector<M_RankOne*> Rows() const;

 protected:
  void ClearRows();
  M_RankOne& MakeRow(const std::string& templateName);
  void FillBot(M_RankOne& row, int rank, const LiderSave& bot) const;
  void FillPlayer(M_RankOne& row, int rank, int cups) const;
  void ShowLeague(const LigaTable& t, engine::Image* second);
  /// Lays out the row, the content, the viewport and the view, then gives the content position
  /// that brings the row into view.
  engine::Vec2 SnapTo(M_RankOne& row);

  IDataMainManager* dataMainManager = nullptr;
  DataLigaMM* dataLigaMM = nullptr;
  ConfigMM* configMM = nullptr;
  // Absent headless (nothing is drawn): the pictures keep their sprites.
  engine::Optional<engine::ISpriteService> sprites;
  engine::TweenManager* tweens = nullptr;
};

class M_WindRanks : public RanksWindBase, public IOnChangeDataMain {
 public:
  std::string prefab_RankOneMy;
  engine::Handle<engine::Image> imageIcon2;

  int currentThisCup = -100;
  engine::Handle<engine::Object> GOB_PL;
  /// Builds so far (for tests).
  int builds = 0;

  void OnStart() override;
  void TryUpdateAll();
  void SetPosVisual();
  /// A new name or avatar shows in the player's row of the last build, which keeps its rank and
  /// cups.
  void Do(DataMainPeremen key, const BoxedValue&, const BoxedValue&) override;

 protected:
  void OnEnable() override;
  void OnOpenWind() override;
  void OnCloseWind() override {}

 private:
  int rankPL_ = 0;  // the player's rank in the last build
  // The league and the board of the last build.
  int builtLiga_ = 0;
  std::vector<LiderSave> builtBoard_;
};

class M_WindRanksMini : public RanksWindBase {
 public:
  engine::Handle<M_RankOne> mir_RankOneMy;

  /// The rows of the old and the new place of the last build.
  engine::Handle<engine::Object> oldPlace, newPlace;

  void UpdateParam(int32_t countCupFrom, int /*indexParam*/) override { TryUpdateAll(countCupFrom); }
  void TryUpdateAll(int countCup_From);
  /// The index of the first bot with at most `countCup` cups; the last index when none (-1 for an
  /// empty board).
  int Get_indexPL(int countCup) const;

 protected:
  void OnOpenWind() override {}
  void OnCloseWind() override {}

 private:
  void CloseLater();
};

}  // namespace zonehold
