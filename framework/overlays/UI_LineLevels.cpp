/*
 * Reads the saved level once and lays it out on five circles, their connectors and four labels,
 * then picks the group's picture. Levels below 1 count as 1.
 */
#include "framework/overlays/UI_LineLevels.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/ui/Graphic.h"
#include "framework/saves/IDataMainManager.h"

namespace zonehold {

void UI_LineLevels::Inject(engine::Container& c) { dataMainManager = &c.Resolve<IDataMainManager>(); }

void UI_LineLevels::OnStart() {
  const int a = std::max(1, dataMainManager->Get<int32_t>(DataMainPeremen::nLevel));
  const int b = a % 5 == 0 ? 5 : a % 5;  // the current level's slot in its group, 1 to 5
  for (int i = 0; i < 5; ++i) {
    if (i + 1 < b) {
      if (cirkl[i]) cirkl[i]->SetColor(colorBack);
      if (i < 4 && mesh[i]) mesh[i]->SetColor(colorGrey);
    } else if (i + 1 == b) {
      if (cirkl[i]) cirkl[i]->SetColor(colorNow);
    }
    // At level 7, a is 7 and b is 2, so the labels read 6 to 9; the fifth circle has no label.
    if (i < 4 && levelText[i]) levelText[i]->SetText(std::to_string(a - b + 1 + i));
  }
  if (ImageTarget && !targetSprite.empty()) {
    // Level 7 gives 11 / 5 - 1 = 1, the second picture.
    const size_t index = static_cast<size_t>((a + 4) / 5 - 1);  // ceil(a / 5) - 1
    ImageTarget->SetSprite(targetSprite[std::min(index, targetSprite.size() - 1)]);
  }
}

}  // namespace zonehold
