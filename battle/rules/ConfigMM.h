#pragma once
// The battle's shared editor data: the stat row of every kind of fighter and building, the avatar
// pictures, the generated player handles, the arena cell's template and looks; and the level
// formulas the menu's card windows show.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/rules/StatsTable.h"
#include "framework/core/AbstractService.h"

namespace zonehold {

class ConfigMM : public AbstractService<ConfigMM> {
 public:
  /// Hammers per gem in rewards.
  static constexpr int X_gemToHamer = 4;

  // Editor data, set before installation.
  /// The template of an arena cell's land pieces.
  std::string cellTemplate;
  /// The kind of template (engine::Runtime::SetTemplateKind) `cellTemplate` must name.
  static constexpr const char* kCellTemplateKind = "arena cell";
  std::string materialCellLock, materialCellPrice, materialCellOpenMy, materialCellOpenEnemy;
  /// The avatar pictures, by their characters; an avatar is stored as an index into this.
  std::vector<std::string> spriteAvatarS;
  std::vector<StatsTable> statsTableS;
  /// The generated player handles: one text, handles separated by commas (SplitNickS reads it).
  std::string NickS;

  /// Binds itself and fills the kind index from statsTableS. Two rows of one kind stop the
  /// installation (std::logic_error); a kind without a row is logged as an error here, once, so a
  /// missing row shows at load and not when a fighter first asks for it.
  void InstallBindings(engine::Container& container) override;

  /// The row of `typeStats`; std::out_of_range when the editor data has none.
  const StatsTable& GetStatsTable(TypeStats typeStats) const;
  bool HasStatsTable(TypeStats typeStats) const { return dictionary_.count(typeStats) != 0; }

  /// The handles of `nickS`: split at every comma, each piece trimmed of blanks at both ends.
  static std::vector<std::string> SplitNickS(const std::string& nickS);

  /// HP × 1.2^(lvlBuild − 1) × 1.5^rank012, in single precision (a power below 1 counts as 1).
  static float Get_HPBuild(const StatsTable& statsTable, int lvlBuild, int rank012);
  /// Both damage bounds scaled as Get_HPBuild scales health.
  static std::pair<float, float> Get_DamageBuild(const StatsTable::StatsAttack& statsAttack, int lvlBuild,
                                                 int rank012);
  /// Seconds per gold of a base: 5 × 0.65^rank012 up to level 1, then linear between
  /// 5 × 0.9^k × 0.65^rank012 at the levels 10k + 1.
  static float Get_countSecond_for1GameGold_for1Field(int lvlBuild, int rank012);
  static float Get_countSecond_for1GameGold_for1Field(int lvlBuild, int rank012, float kofForLvl);
  /// 5 for every argument (the larger of 5 and a value that never exceeds it).
  static float Get_countSecond_for1Unit(int lvlBuild, int rank012);

  // ---- the game's editor data ----
  /// data/tables/stats.json.
  static std::vector<StatsTable> LoadTables(engine::EditorData& data);
  /// The handles of data/tables/names.txt (the text as it is); empty, reported, when missing.
  static std::string LoadNickS(engine::EditorData& data);
  /// Fills the editor fields from data/tables/stats.json, config.json and names.txt.
  void LoadEditorData(engine::EditorData& data);

 private:
  std::map<TypeStats, StatsTable> dictionary_;
  /// The rows of the kinds 0 to 255 by number, for the hot path of every hit.
  std::array<const StatsTable*, 256> fast_{};
};

}  // namespace zonehold
