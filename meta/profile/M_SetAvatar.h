#pragma once
// The avatar picker: one cell per avatar picture, made at its first activation and kept; every cell
// redraws when its scene state activates and after each change of gems, owned or chosen avatars.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/SceneStateObservers.h"
#include "framework/saves/IOnChangeDataMain.h"

namespace zonehold {

class ConfigMM;
class IDataMainManager;
class ISceneState;
class M_AvatarOne;

class M_SetAvatar : public AbstractBehaviour, public IOnStateActivate, public IOnChangeDataMain {
 public:
  /// Editor data: the template of one cell.
  std::string templateAvatarOne;

  void Inject(engine::Container& c) override;
  /// Makes the cells, the first time only.
  void Init();
  void UpdateAvatarALL();
  const std::vector<engine::Handle<M_AvatarOne>>& Cells() const { return list_M_AvatarOne; }

  void Do() override;
  void Do(DataMainPeremen key, const BoxedValue&, const BoxedValue&) override;

 protected:
  void OnEnable() override;

 private:
  ISceneState* sceneState = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  ConfigMM* configMM = nullptr;
  std::vector<engine::Handle<M_AvatarOne>> list_M_AvatarOne;
  bool isInit = false;
};

}  // namespace zonehold
