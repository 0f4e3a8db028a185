#pragma once
// What the two result windows share: the arena number as it was when the match loaded (the end of
// the match may reset the stored one), its table row and record looked up when the window opens
// (a missing row or record is logged and the lines it feeds stay hidden), and the reveal of one
// line: shown and scaled from nothing to full size in 0.5 s. Their routine belongs to the window.
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/windows/AbstractWind.h"

namespace engine {
class TaskManager;
class TweenManager;
}  // namespace engine

namespace zonehold {

class DataArenaMM;
class IDataMainManager;
class UI_winRewardOne;
struct ArenaSave;
struct ArenaTable;

class UI_WindResult : public AbstractWind {
 public:
  static constexpr float kFirst = 0.3f, kGrow = 0.5f, kBetween = 0.3f;

  /// The arena of the match, read from the main data store when the scene was set up.
  int numberArena = 0;

  void Inject(engine::Container& container) override;

 protected:
  void OnOpenWind() override;
  void OnCloseWind() override {}
  /// Writes the lines and gives the routine that reveals them.
  virtual engine::Task<> Process1() = 0;

  /// The arena's row and record, or null (logged once per opening).
  const ArenaTable* Row();
  ArenaSave* Record();
  /// Shows `line`'s container and scales it in (a line the scene lacks does nothing).
  void Reveal(UI_winRewardOne* line);
  /// After `kFirst`, reveals each line of `lines` that is to be shown, `kBetween` apart.
  using Lines = std::vector<std::pair<UI_winRewardOne*, bool>>;
  engine::Task<> RevealAll(Lines lines);
  static void HideCont(UI_winRewardOne* line);

  DataArenaMM* dataArenaMM = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  engine::TaskManager* tasks = nullptr;
  engine::TweenManager* tweens = nullptr;
};

}  // namespace zonehold
