/*
 * Turns the stored index into a picture: AvatarIndex brings it into range, configMM gives the
 * sprite's name, and the sprite service, if present, gives the sprite. A value that is not a whole
 * number, a missing image or an empty list leaves the picture unchanged.
 */
#include "battle/hud/UI_ShowAvatar.h"

#include "battle/rules/ConfigMM.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/RenderApi.h"
#include "engine/ui/Graphic.h"
#include "framework/saves/DataMain.h"

namespace zonehold {

void UI_ShowAvatar::Inject(engine::Container& container) {
  UI_DataMainBound::Inject(container);
  configMM = &container.Resolve<ConfigMM>();
  sprites.Resolve(container);
}

void UI_ShowAvatar::OnCreate() { imageAvatar = object().FindInChildren<engine::Image>(true); }

// Out of range, the key's default is tried, then 0: with 4 pictures and a default of 9, index 7
// gives 0. The result is a usable index only if count is at least 1, which Show checks first.
int UI_ShowAvatar::AvatarIndex(DataMainPeremen key, int index, int count) {
  if (index >= 0 && index < count) return index;
  int fallback = 0;
  if (const DataMainSablon* t = DataMain::Find(key))
    if (const int32_t* d = std::get_if<int32_t>(&t->defaultFist)) fallback = *d;
  engine::Log::Warning("avatar index {} of {} is outside the {} pictures; showing {}", index, KeyName(key), count,
                       fallback);
  return fallback >= 0 && fallback < count ? fallback : 0;
}

void UI_ShowAvatar::Show(const BoxedValue& value) {
  const int32_t* index = std::get_if<int32_t>(&value);
  if (!index || !imageAvatar || configMM->spriteAvatarS.empty()) return;
  int i = AvatarIndex(dataMainPeremen, *index, static_cast<int>(configMM->spriteAvatarS.size()));
  if (sprites) imageAvatar->SetSprite(sprites->Named(configMM->spriteAvatarS[i]));
}

}  // namespace zonehold
