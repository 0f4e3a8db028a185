#pragma once
// The profile window (kind Meta_Profile): the league the cups reach, the cups against its top, and
// the win statistics. It redraws each time it opens.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Optional.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/windows/AbstractWind.h"

namespace engine {
class ISpriteService;
}

namespace zonehold {

class DataLigaMM;
class IDataMainManager;
struct LigaTable;

class M_WindProfile : public AbstractWind {
 public:
  M_WindProfile() { typeWind = TypeWind::Meta_Profile; }

  // Set in the scene; any may be missing.
  engine::Handle<engine::Image> imgLiga;
  engine::Handle<engine::Label> nameLiga, countCup, textCountWin, textCountLoss, textPlayed, textWinRate;
  engine::Handle<engine::Slider> mySlider, mySliderWinRate;

  void Inject(engine::Container& c) override;
  void UpdateProfile();

  /// The first row from `lvlLiga` - 1 on whose top exceeds the cups, else the last row; a league
  /// below 1 reads 1. Null for no rows.
  static const LigaTable* Get_LigaTable(const std::vector<LigaTable>& rows, int countCup11, int min_IndexLiga);
  /// The win rate (0.5 before any game) and its percent, rounded half to even.
  static std::pair<float, int> WinRate(int wins, int losses);

 protected:
  void OnOpenWind() override { UpdateProfile(); }
  void OnCloseWind() override {}

 private:
  IDataMainManager* dataMainManager = nullptr;
  DataLigaMM* dataLigaMM = nullptr;
  // Absent headless (nothing is drawn): the pictures keep their sprites.
  engine::Optional<engine::ISpriteService> sprites;
};

}  // namespace zonehold
