/*
 * Indexes the stat rows by kind for lookups during a battle and computes the level and rank
 * scaling of buildings, gold and units. LoadEditorData fills the public fields, InstallBindings
 * then builds the index from statsTableS, and only after that can GetStatsTable find a row. The
 * index is a map that owns copies of the rows plus a flat array of pointers into that map, so
 * later changes to statsTableS don't reach lookups. The formulas are static and depend only on
 * their arguments.
 */
#include "battle/rules/ConfigMM.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/saves/TableFile.h"
#include "framework/util/Matt.h"

namespace zonehold {

namespace {

// base^exponent by repeated multiplication in single precision; 1 for an exponent below 1.
float Power(float base, int exponent) {
  float x = 1;
  for (int i = 0; i < exponent; ++i) x *= base;
  return x;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

void ConfigMM::InstallBindings(engine::Container& container) {
  AbstractService::InstallBindings(container);
  dictionary_.clear();
  for (const StatsTable& t : statsTableS)
    if (!dictionary_.emplace(t.typeStats, t).second)
      throw std::logic_error("stat rows: two rows of kind " + Describe(t.typeStats));
  // The array points into the map's nodes, so it is filled only once the map is complete. Clearing
  // it first drops pointers left by an earlier installation.
  fast_.fill(nullptr);
  for (const auto& [kind, row] : dictionary_)
    if (static_cast<uint32_t>(kind) < fast_.size()) fast_[static_cast<size_t>(kind)] = &row;
  for (TypeStats kind : kEveryTypeStats)
    if (!dictionary_.count(kind)) engine::Log::Error("stat rows: no row of kind {}", Describe(kind));
}

const StatsTable& ConfigMM::GetStatsTable(TypeStats typeStats) const {
  // The unsigned comparison keeps negative kinds, as well as those from 256 up, out of the array;
  // they are found through the map. The returned reference lasts until InstallBindings clears the
  // map again.
  if (static_cast<uint32_t>(typeStats) < fast_.size())
    if (const StatsTable* row = fast_[static_cast<size_t>(typeStats)]) return *row;
  auto it = dictionary_.find(typeStats);
  if (it == dictionary_.end()) throw std::out_of_range("ConfigMM.GetStatsTable: no stat row of kind " + Describe(typeStats));
  return it->second;
}

std::vector<std::string> ConfigMM::SplitNickS(const std::string& nickS) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t comma = nickS.find(',', start);
    size_t end = comma == std::string::npos ? nickS.size() : comma;
    size_t a = start, b = end;
    while (a < b && IsBlank(nickS[a])) ++a;
    while (b > a && IsBlank(nickS[b - 1])) --b;
    // Empty pieces are kept: "a, b,,c" gives "a", "b", "" and "c", and an empty text gives one
    // empty handle, so the result has at least one entry.
    out.push_back(nickS.substr(a, b - a));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// Levels 0 and 1 leave the health unscaled. With 100 HP, level 3 and rank 1 the result is 100 ×
// 1.2 × 1.2 × 1.5 = 216.
float ConfigMM::Get_HPBuild(const StatsTable& statsTable, int lvlBuild, int rank012) {
  float hp = statsTable.HP;
  for (int i = 1; i < lvlBuild; ++i) hp *= 1.2f;
  for (int i = 0; i < rank012; ++i) hp *= 1.5f;
  return hp;
}

std::pair<float, float> ConfigMM::Get_DamageBuild(const StatsTable::StatsAttack& statsAttack, int lvlBuild,
                                                   int rank012) {
  float lo = statsAttack.Damage.x, hi = statsAttack.Damage.y;
  for (int i = 1; i < lvlBuild; ++i) {
    lo *= 1.2f;
    hi *= 1.2f;
  }
  for (int i = 0; i < rank012; ++i) {
    lo *= 1.5f;
    hi *= 1.5f;
  }
  return {lo, hi};
}

float ConfigMM::Get_countSecond_for1GameGold_for1Field(int lvlBuild, int rank012) {
  const float rank = Power(0.65f, rank012);
  if (lvlBuild <= 1) return 5 * rank;
  // b numbers the ten-level span (levels 2 to 10 give 1, 11 to 20 give 2) and x is the distance
  // from its first level, 10b − 9. Level 6 at rank 0 has b = 1 and x = 5, halfway between 5 and
  // 4.5, so 4.75; level 11 has x = 0 and returns 4.5 directly.
  int b = static_cast<int>((static_cast<float>(lvlBuild) + 9 + 0.01f) / 10);
  int x = lvlBuild + 9 - 10 * b;
  float y1 = 5 * Power(0.9f, b - 1) * rank;
  if (x == 0) return y1;
  float y3 = 5 * Power(0.9f, b) * rank;
  return Matt::Get_Y2(0.0f, static_cast<float>(x), 10.0f, y1, y3);
}

float ConfigMM::Get_countSecond_for1GameGold_for1Field(int lvlBuild, int rank012, float kofForLvl) {
  return 5 * Power(kofForLvl, lvlBuild - 1) * Power(0.65f, rank012);
}

float ConfigMM::Get_countSecond_for1Unit(int lvlBuild, int rank012) {
  float x = 5 * Power(0.95f, lvlBuild - 1) * Power(0.75f, rank012);
  return x > 5 ? x : 5;
}

std::vector<StatsTable> ConfigMM::LoadTables(engine::EditorData& data) {
  return LoadTableFile<StatsTable>(data, "tables/stats.json");
}

std::string ConfigMM::LoadNickS(engine::EditorData& data) {
  const std::string relative = "tables/names.txt";
  return data.Table<std::string>(relative, [&relative](engine::EditorData& d) {
    return d.ReadText(relative).value_or(std::string());
  });
}

void ConfigMM::LoadEditorData(engine::EditorData& data) {
  statsTableS = LoadTables(data);
  NickS = LoadNickS(data);
  auto json = data.Load("tables/config.json");
  // The stat rows and handles are already set here, so without config.json only the cell template,
  // the looks and the avatars keep their earlier values.
  if (!json) return;
  engine::DataReader r = data.Reader(*json, "tables/config.json");
  r.GetReference("cellTemplate", cellTemplate, {"template", {kCellTemplateKind}, "the arena draws every cell with it"});
  const engine::DataNeed look{"look", {}, "the arena draws its cells with it"};
  r.GetReference("materialCellLock", materialCellLock, look);
  r.GetReference("materialCellPrice", materialCellPrice, look);
  r.GetReference("materialCellOpenMy", materialCellOpenMy, look);
  r.GetReference("materialCellOpenEnemy", materialCellOpenEnemy, look);
  std::vector<std::string> avatars;
  if (r.Get("spriteAvatarS", avatars)) spriteAvatarS = std::move(avatars);
}

}  // namespace zonehold
