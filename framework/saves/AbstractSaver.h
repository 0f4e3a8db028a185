#pragma once
// A record saver: one list of mutable records, one per kind of a key enumeration, kept in one
// rotating save file named after the record type ("<data folder>/CardSave.bin" and its "_new" and
// "_old" forms). Editor tables (one per kind) give each kind's fixed parameters and the record a
// fresh game starts with.
//
// A saver is a scene component, started by the saver host (SaverManager) on the same object while
// the scene's container installs, where it binds itself as T; code reaches it through the container
// (`Resolve<CardSaver>()`). Records are shared by reference: Get_Save hands out the live record,
// callers change it in place and then Save.
//
// A concrete saver derives as `class CardSaver : public AbstractSaver<TypeCard, CardSave,
// CardTable, CardSaver>` and supplies the three mappings below. The record type supplies its stored
// layout, whose type name names the file (framework/RecordFile.h).
#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "framework/core/AbstractService.h"
#include "framework/saves/ISaver.h"
#include "framework/saves/RecordFile.h"
#include "framework/saves/RotatingSaveFile.h"
#include "framework/saves/TableFile.h"

namespace zonehold {

/// The error of Get_Save for a kind that has no record.
inline constexpr const char* kNoSaveMessage = "!!!!!!!!!!!!!!! чтото пошло не так";

template <class TypeXXX, class XXXSave, class XXXTable, class T>
class AbstractSaver : public AbstractService<T>, public ISaver {
 public:
  AbstractSaver() : file_(XXXSave::Shape().Name(), RecordListCodec<XXXSave>()) {}

  /// Indexes the tables (a later table of a kind replaces an earlier one) and loads the records by
  /// the data-version gate, from the folder that holds `settings` (the world's data folder). A
  /// table whose kind the loaded records lack gets its starting record.
  void Init(engine::SettingsStore& settings) override {
    dict_TypeXXX_XXXTable.clear();
    for (const XXXTable& table : xxxTableS) dict_TypeXXX_XXXTable.insert_or_assign(Get_TypeXXX_from_XXXTable(table), table);
    // A record of a kind without a table (or one more of a kind than its tables) is damage, and
    // so is a field outside the range the game writes (RecordFault); a saver given no tables has
    // nothing to judge by.
    KeyCounts allowed;
    for (const XXXTable& table : xxxTableS) ++allowed[static_cast<long long>(Get_TypeXXX_from_XXXTable(table))];
    if (allowed.empty()) {
      file_.SetDamageCheck({});
    } else {
      auto kind = [this](const XXXSave& s) { return Get_TypeXXX_from_XXXSave(s); };
      file_.SetDamageCheck({[this, allowed, kind](const std::vector<XXXSave>& l) {
                              std::string why = UnusableRecords(l, allowed, kind, "kind");
                              if (why.empty())
                                why = FaultyRecords(l, [this](const XXXSave& r) {
                                  std::string f = RecordFault(r);
                                  if (f.empty()) return f;
                                  return "kind " + std::to_string(static_cast<long long>(Get_TypeXXX_from_XXXSave(r))) + ": " + f;
                                });
                              return why;
                            },
                            [this, allowed, kind](std::vector<XXXSave>& l) {
                              DropUnusableRecords(l, allowed, kind);
                              for (XXXSave& r : l) RepairRecord(r);
                            }});
    }
    file_.Start(settings, [this] { return BeginRecords(); }, list_XXXSave);
    AddMissingBeginRecords();
  }
  /// Replaces the records by fresh starting records and saves.
  void Reset() override {
    list_XXXSave = BeginRecords();
    Save();
  }
  void Save() override { file_.Save(list_XXXSave); }
  /// The store as the journal of several stores' changes sees it.
  JournalStore Journaled() { return file_.Journaled(list_XXXSave, [this] { Save(); }); }

  /// The table of `typeXXX`; std::out_of_range when there is none.
  const XXXTable& Get_Table(TypeXXX typeXXX) const {
    auto it = dict_TypeXXX_XXXTable.find(typeXXX);
    if (it == dict_TypeXXX_XXXTable.end())
      throw std::out_of_range(engine::TypeName<T>() + ".Get_Table: no table for kind " +
                              std::to_string(static_cast<long long>(typeXXX)));
    return it->second;
  }
  /// The first record of `typeXXX`, live; std::logic_error with kNoSaveMessage when none.
  XXXSave& Get_Save(TypeXXX typeXXX) {
    for (XXXSave& s : list_XXXSave)
      if (Get_TypeXXX_from_XXXSave(s) == typeXXX) return s;
    throw std::logic_error(kNoSaveMessage);
  }
  std::vector<XXXSave>& Get_list_Save() { return list_XXXSave; }
  const std::vector<XXXTable>& Get_TableS() const { return xxxTableS; }
  static std::type_index GetTypeXXX() { return typeid(TypeXXX); }
  static std::type_index GetTypeXXXSave() { return typeid(XXXSave); }
  static std::type_index GetTypeXXXTable() { return typeid(XXXTable); }

  std::string FilePath() const { return file_.Paths().FilePath; }
  std::string FilePath_new() const { return file_.Paths().FilePath_new; }
  std::string FilePath_old() const { return file_.Paths().FilePath_old; }

  /// The editor tables, in the editor's order. Set before Init.
  std::vector<XXXTable> xxxTableS;

 protected:
  virtual TypeXXX Get_TypeXXX_from_XXXTable(const XXXTable& xxxTable) const = 0;
  virtual const XXXSave& Get_xxxSaveBegin_from_XXXTable(const XXXTable& xxxTable) const = 0;
  virtual TypeXXX Get_TypeXXX_from_XXXSave(const XXXSave& xxxSave) const = 0;
  /// What of a loaded record of a known kind lies outside the range the game writes, naming the
  /// field ("" when nothing): a copy holding one is damaged. Init has indexed the tables.
  virtual std::string RecordFault(const XXXSave&) const { return {}; }
  /// Brings such a record's fields into range, for a damaged copy that has to serve.
  virtual void RepairRecord(XXXSave&) const {}

  /// The kind's table, indexed by Init.
  std::map<TypeXXX, XXXTable> dict_TypeXXX_XXXTable;
  /// The live records; what the file holds.
  std::vector<XXXSave> list_XXXSave;

 private:
  // Records are plain values, so a copy shares nothing with the table it came from.
  std::vector<XXXSave> BeginRecords() const {
    std::vector<XXXSave> list;
    list.reserve(xxxTableS.size());
    for (const XXXTable& table : xxxTableS) list.push_back(Get_xxxSaveBegin_from_XXXTable(table));
    return list;
  }
  void AddMissingBeginRecords() {
    AddMissingRecords(
        list_XXXSave, xxxTableS, [this](const XXXTable& t) { return Get_TypeXXX_from_XXXTable(t); },
        [this](const XXXSave& r) { return Get_TypeXXX_from_XXXSave(r); },
        [this](const XXXTable& t) { return Get_xxxSaveBegin_from_XXXTable(t); }, engine::TypeName<T>());
  }

  StoreFile<std::vector<XXXSave>> file_;
};

}  // namespace zonehold
