/*
 * Keeps a set of avatar cells in step with the store. Activation and changes of three keys both
 * lead to Do(), which builds the cells if needed and then hands each the same chosen index and
 * open count. A tap on a cell only writes to the store; the change notice brings control back
 * here, so the old and the new choice are redrawn together.
 */
#include "meta/profile/M_SetAvatar.h"

#include "battle/rules/ConfigMM.h"
#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/flow/ISceneState.h"
#include "framework/saves/IDataMainManager.h"
#include "meta/profile/M_AvatarOne.h"

namespace zonehold {

using K = DataMainPeremen;

void M_SetAvatar::Inject(engine::Container& c) {
  sceneState = &c.Resolve<ISceneState>();
  dataMainManager = &c.Resolve<IDataMainManager>();
  configMM = &c.Resolve<ConfigMM>();
}

void M_SetAvatar::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnChangeDataMain>(dataMainManager->OnChangeDataMain());
  Observe<IOnStateActivate>(sceneState->OnActivate());
}

void M_SetAvatar::Do() {
  Init();
  UpdateAvatarALL();
}

void M_SetAvatar::Do(DataMainPeremen key, const BoxedValue&, const BoxedValue&) {
  // Gems matter here because the price's colour depends on the balance.
  if (key == K::Meta_Gem || key == K::Meta_AvataCountOpen || key == K::Meta_AvataindexActiv) Do();
}

void M_SetAvatar::Init() {
  if (isInit) return;
  // Set before the build, so a notice arriving while cells are being made cannot start a second
  // one.
  isInit = true;
  list_M_AvatarOne.clear();
  std::vector<engine::Transform*> children = object().transform().Children();
  // Whatever already lies under the picker is removed first, leaving just the cells made below.
  for (engine::Transform* child : children) child->object().Destroy();
  engine::Runtime& rt = runtime();
  for (size_t i = 0; i < configMM->spriteAvatarS.size(); ++i) {
    engine::Object& cell = rt.Instantiate(templateAvatarOne, &object(), &object().scene());
    if (auto* one = cell.GetComponent<M_AvatarOne>()) {
      one->Init(static_cast<int>(i));
      list_M_AvatarOne.emplace_back(one);
    }
  }
}

void M_SetAvatar::UpdateAvatarALL() {
  int countOpen = dataMainManager->Get<int32_t>(K::Meta_AvataCountOpen);
  int active = dataMainManager->Get<int32_t>(K::Meta_AvataindexActiv);
  for (auto& h : list_M_AvatarOne)
    if (M_AvatarOne* one = h.Get()) one->UpdateAvatarOne(active, countOpen);
}

}  // namespace zonehold
