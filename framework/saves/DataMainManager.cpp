/*
 * Keeps the live table of the main data store and passes reads, writes and sums through the rules
 * in DataMain. InstallBindings decides whether this object serves or stands down, and OnCreate and
 * OnStart act on that, so it must run first.
 */
#include "framework/saves/DataMainManager.h"

#include "framework/flow/KeptRoot.h"

namespace zonehold {

DataMainManager::DataMainManager(SaveCodec<DataMainTable> codec) : file_("DataMain", std::move(codec)) {
  // A damaged pair that has to serve reads as its key's default and stays as stored until that
  // key is written again: nothing to repair.
  file_.SetDamageCheck({DataMain::Damage, {}});
}

void DataMainManager::InstallBindings(engine::Container& container) {
  switch (InstallKept(container)) {
    case KeptInstall::Bound:
      settings_ = &container.Resolve<engine::SettingsStore>();
      file_.Start(*settings_, [] { return DataMainTable{}; }, BD_);
      break;
    case KeptInstall::Rebound: break;  // moved across loads with its table
    case KeptInstall::StandDown: standingDown_ = true; break;
  }
}

void DataMainManager::OnCreate() {
  if (standingDown_) StandDownRoot(*this);
  else KeepRootOnLoad(*this);
}

void DataMainManager::OnStart() {
  // The settings pointer is set only in the Bound case, so a store that stands down writes no
  // version.
  if (settings_) WriteDataVersion(*settings_);
}

BoxedValue DataMainManager::GetDataMain(DataMainPeremen key) const { return DataMain::Read(BD_, key); }

void DataMainManager::SetDataMain(DataMainPeremen key, BoxedValue value, bool isSave) {
  std::optional<ST> stored = DataMain::Accept(key, value);
  if (!stored) return;
  // Read before the table changes, so observers get the default as the old value when none was
  // stored. They are told even if the value stays equal, and before any save.
  BoxedValue oldValue = GetDataMain(key);
  BoxedValue newValue = stored->v;
  BD_[key] = std::move(*stored);
  for (IOnChangeDataMain& o : onChangeDataMain_.Enumerate()) o.Do(key, oldValue, newValue);
  if (isSave) Save();
}

void DataMainManager::Add(DataMainPeremen key, const BoxedValue& amount, bool subtract, bool isSave) {
  // Starts from what a read gives: adding 3 to an unwritten Meta_Gem stores 5 + 3 = 8.
  if (std::optional<BoxedValue> sum = DataMain::Add(key, GetDataMain(key), amount, subtract))
    SetDataMain(key, std::move(*sum), isSave);
}

void DataMainManager::PlusDataMain(DataMainPeremen key, BoxedValue plusValue, bool isSave) {
  Add(key, plusValue, false, isSave);
}

void DataMainManager::MinusDataMain(DataMainPeremen key, BoxedValue minusValue, bool isSave) {
  Add(key, minusValue, true, isSave);
}

void DataMainManager::Save() { file_.Save(BD_); }

}  // namespace zonehold
