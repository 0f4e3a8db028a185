#pragma once
// Reading a stored avatar index safely: an index outside the pictures reads the key's default, and
// none (-1) when even that lies outside.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace engine {
class ISpriteService;
}

namespace zonehold {

class IDataMainManager;

/// The chosen avatar's index into `count` pictures, or -1.
int ActiveAvatarIndex(const IDataMainManager& store, int count);
/// Shows picture `index` of `pictures` (by its character) on `image`; nothing for an index outside.
void ShowAvatarPicture(const engine::Handle<engine::Image>& image, engine::ISpriteService* sprites,
                       const std::vector<std::string>& pictures, int index);

}  // namespace zonehold
