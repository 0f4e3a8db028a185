#pragma once
// Settings of the editor's icon generator, kept with the other table assets; the game never reads
// them at run time.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderApi.h"

namespace zonehold {

struct Thumbnail {
  std::string objectTemplate;  // the template to render
  engine::Sprite Icon;
  int iconSize = 512;
  float iconPreviewBrightness = 1;
  engine::Vec3 iconPreviewOffset{0, 0, -2};
  engine::Vec3 iconPreviewAngles, iconPreviewPosition, iconPreviewRotation;
  engine::Vec3 iconPreviewScale{1, 1, 1};
  engine::Color iconBackgroundColor{0.2f, 0.2f, 0.2f, 1};
};

}  // namespace zonehold
