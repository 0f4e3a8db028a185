#pragma once
// The main data store as every user reaches it: the player's progress, statistics, currencies,
// profile, the drawn opponent, per-match values and the match hand-over flags, keyed by
// DataMainPeremen. Values travel boxed and must be exactly of the key's kind.
#include <optional>
#include <utility>
#include <variant>

#include "framework/saves/BoxedValue.h"
#include "framework/saves/DataMain.h"
#include "framework/saves/Journal.h"
#include "framework/saves/IOnChangeDataMain.h"
#include "framework/core/ObserverList.h"

namespace zonehold {

class IDataMainManager {
 public:
  virtual ~IDataMainManager() = default;

  /// Told after each accepted write, before the write's save. Observers must not write to this
  /// store from inside `Do` (the list is walked once at a time).
  virtual ObserverList<IOnChangeDataMain>& OnChangeDataMain() = 0;
  /// The key's value, boxed in its kind; the default when nothing valid is stored; none for a key
  /// without a template.
  virtual BoxedValue GetDataMain(DataMainPeremen dataMainPeremen) const = 0;
  /// Stores `value` when it is exactly of the key's kind (clamped to the key's limits), tells the
  /// observers, then saves when `isSave`. Anything else is ignored. A save error reaches the caller
  /// after the observers were told; the value stays stored.
  virtual void SetDataMain(DataMainPeremen dataMainPeremen, BoxedValue value, bool isSave) = 0;
  /// Adds `plusValue` (of exactly the kind of an Int, Float or Long key) through SetDataMain;
  /// integer sums saturate at the kind's range.
  virtual void PlusDataMain(DataMainPeremen dataMainPeremen, BoxedValue plusValue, bool isSave) = 0;
  /// Subtracts `minusValue` the same way.
  virtual void MinusDataMain(DataMainPeremen dataMainPeremen, BoxedValue minusValue, bool isSave) = 0;
  /// Writes the whole store to "DataMain.bin" by the rotating save file; throws SaveError.
  virtual void Save() = 0;
  /// The store as the journal of several stores' changes sees it (framework/saves/Journal.h);
  /// none for a store that keeps no file.
  virtual std::optional<JournalStore> Journaled() { return std::nullopt; }

  /// The key's value as `V` (int32_t, bool, std::string, float or int64_t), which must be the
  /// key's kind; throws std::bad_variant_access otherwise.
  template <class V>
  V Get(DataMainPeremen key) const {
    return std::get<V>(GetDataMain(key));
  }
};

}  // namespace zonehold
