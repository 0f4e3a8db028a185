#pragma once
// The player's avatar picture (the first image among its children): ConfigMM.spriteAvatarS at the
// stored index. An index outside the pictures reads as the key's default.
#include "battle/hud/UI_DataMainBound.h"
#include "engine/core/Optional.h"

namespace engine {
class Image;
class ISpriteService;
}  // namespace engine

namespace zonehold {

class ConfigMM;

class UI_ShowAvatar : public UI_DataMainBound {
 public:
  engine::Image* imageAvatar = nullptr;

  UI_ShowAvatar() : UI_ShowAvatar(DataMainPeremen::Meta_AvataindexActiv) {}
  void Inject(engine::Container& container) override;
  /// The picture index for a stored `index` among `count` pictures of `key`.
  static int AvatarIndex(DataMainPeremen key, int index, int count);

 protected:
  explicit UI_ShowAvatar(DataMainPeremen key) : UI_DataMainBound(key, false) {}
  void OnCreate() override;
  void Show(const BoxedValue& value) override;

 private:
  ConfigMM* configMM = nullptr;
  /// Pictures come from the renderer's sprites; a run that draws nothing has none.
  engine::Optional<engine::ISpriteService> sprites;
};

}  // namespace zonehold
