/*
 * Turns a stored avatar index into a picture in two steps: the first function yields a usable
 * index or -1, and the second draws nothing for -1, so the two can be chained without a check
 * between them.
 */
#include "meta/profile/AvatarPicture.h"

#include "engine/core/Log.h"
#include "engine/render/RenderApi.h"
#include "framework/saves/DataMain.h"
#include "framework/saves/IDataMainManager.h"

namespace zonehold {

int ActiveAvatarIndex(const IDataMainManager& store, int count) {
  using K = DataMainPeremen;
  int v = store.Get<int32_t>(K::Meta_AvataindexActiv);
  if (v >= 0 && v < count) return v;
  int def = std::get<int32_t>(DataMain::Find(K::Meta_AvataindexActiv)->defaultFist);
  engine::Log::Warning("avatar index {} lies outside the {} pictures; {} is shown", v, count, def);
  // The default is held to the same range: with a count of 0 no index fits, so the result is -1.
  return def >= 0 && def < count ? def : -1;
}

void ShowAvatarPicture(const engine::Handle<engine::Image>& image, engine::ISpriteService* sprites,
                       const std::vector<std::string>& pictures, int index) {
  engine::Image* img = image.Get();
  if (!img || !sprites || index < 0 || index >= static_cast<int>(pictures.size())) return;
  img->SetSprite(sprites->Glyph(pictures[static_cast<size_t>(index)]));
}

}  // namespace zonehold
