#pragma once
// The main data store service: keeps the table of stored values in memory, writes it to
// "DataMain.bin" by the rotating save file and tells its observers of every accepted write.
//
// Start-up: while its container installs it binds itself as IDataMainManager (resolving the
// settings store from the container) and, with the current data version, reads the table from
// its file set (an empty table when no copy is readable; not saved); otherwise it starts from an
// empty table and saves it at once. When its scene starts it writes the data version.
//
// The store outlives scene loads: it keeps its root object (the kept root, flow/KeptRoot.h) when it is
// created, and a store in a later scene finds it bound already and stands down without reading the
// file, so values written without saving reach the next scene.
#include <string>

#include "engine/io/SettingsStore.h"
#include "framework/core/AbstractService.h"
#include "framework/saves/DataMainFile.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/RotatingSaveFile.h"

namespace zonehold {

class DataMainManager : public AbstractService<IDataMainManager>, public IDataMainManager {
 public:
  /// The only data version this build reads (kept under "VERSION_DATA_MAIN").
  static constexpr int VERSION_DATA_MAIN = kDataVersion;
  /// The stored pair: a value and its check code.
  using ST = DataMainStored;

  /// A store with the game's file format; tests may give another codec.
  explicit DataMainManager(SaveCodec<DataMainTable> codec = DataMainFileCodec());

  void InstallBindings(engine::Container& container) override;
  void OnCreate() override;
  void OnStart() override;

  ObserverList<IOnChangeDataMain>& OnChangeDataMain() override { return onChangeDataMain_; }
  BoxedValue GetDataMain(DataMainPeremen dataMainPeremen) const override;
  void SetDataMain(DataMainPeremen dataMainPeremen, BoxedValue value, bool isSave) override;
  void PlusDataMain(DataMainPeremen dataMainPeremen, BoxedValue plusValue, bool isSave) override;
  void MinusDataMain(DataMainPeremen dataMainPeremen, BoxedValue minusValue, bool isSave) override;
  void Save() override;
  std::optional<JournalStore> Journaled() override { return file_.Journaled(BD_, [this] { Save(); }); }

  std::string FilePath() const { return file_.Paths().FilePath; }
  std::string FilePath_new() const { return file_.Paths().FilePath_new; }
  std::string FilePath_old() const { return file_.Paths().FilePath_old; }
  /// The stored table (only keys written since the file was started).
  const DataMainTable& BD() const { return BD_; }

 private:
  void Add(DataMainPeremen key, const BoxedValue& amount, bool subtract, bool isSave);

  ObserverList<IOnChangeDataMain> onChangeDataMain_;
  StoreFile<DataMainTable> file_;
  DataMainTable BD_;
  engine::SettingsStore* settings_ = nullptr;
  bool standingDown_ = false;
};

}  // namespace zonehold
