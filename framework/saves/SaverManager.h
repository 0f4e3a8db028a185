#pragma once
// The saver host: while its container installs, it binds itself as ISaverManager and starts
// (Init) every saver on its own object, in component order, so that their records are ready
// before any component of the scene is enabled.
#include "framework/core/AbstractService.h"
#include "framework/saves/ISaver.h"
#include "framework/core/ObserverList.h"

namespace zonehold {

class ISaverManager {
 public:
  virtual ~ISaverManager() = default;
  virtual ObserverList<IOnChangeSaver>& OnChangeSaver() = 0;
};

class SaverManager : public AbstractService<ISaverManager>, public ISaverManager {
 public:
  /// Binds itself, then calls Init on every ISaver component of its object with the settings
  /// store resolved from `container`.
  void InstallBindings(engine::Container& container) override;
  ObserverList<IOnChangeSaver>& OnChangeSaver() override { return onChangeSaver_; }

 private:
  ObserverList<IOnChangeSaver> onChangeSaver_;
};

}  // namespace zonehold
