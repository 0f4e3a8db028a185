/*
 * Draws the chosen avatar's picture on an image, subscribing to store changes when enabled and
 * redrawing through Refresh.
 */
#include "meta/profile/M_ShowAvatar.h"

#include "battle/rules/ConfigMM.h"
#include "engine/core/Container.h"
#include "engine/render/RenderApi.h"
#include "framework/saves/IDataMainManager.h"
#include "meta/profile/AvatarPicture.h"

namespace zonehold {

void M_ShowAvatar::Inject(engine::Container& c) {
  dataMainManager = &c.Resolve<IDataMainManager>();
  configMM = &c.Resolve<ConfigMM>();
  sprites.Resolve(c);
}

void M_ShowAvatar::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnChangeDataMain>(dataMainManager->OnChangeDataMain());
}

void M_ShowAvatar::Refresh() {
  const auto& pictures = configMM->spriteAvatarS;
  // An index outside the pictures has already become the default or -1 here, and -1 leaves the
  // image untouched, so no further check is needed.
  ShowAvatarPicture(imageAvatar, sprites.get(), pictures, ActiveAvatarIndex(*dataMainManager, static_cast<int>(pictures.size())));
}

}  // namespace zonehold
