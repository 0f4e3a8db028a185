#pragma once
// The chest info window: the chest of one place with its level and reward ranges, and either its
// unlocking period with the unlock button or its key price with the open-now button.
#include "engine/core/Handle.h"
#include "engine/core/Optional.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/windows/AbstractWind.h"

namespace zonehold {

class DataChestMM;
class IDataMainManager;
class M_ChestMM;
struct IntPair;

class UI_Wind_Chest : public AbstractWind {
 public:
  // Views, set in the scene.
  engine::Handle<engine::Label> textTitle, textGem, textCard, textTime, textKey;
  engine::Handle<engine::Image> imageChest;
  engine::Handle<engine::Button> buttonUnlock, buttonKey;

  int indexPlaceCurent = -1;

  void Inject(engine::Container& c) override;
  void OnCreate() override;
  /// Shows the chest of place `indexPlace`; a place without a closed or unlocking chest closes the window.
  void UpdateParam(int32_t indexPlace, int indexParam) override;
  void ClickbuttonUnlock();

  /// "{x}-{y}", the row's range as written, not the values the draws give (gems are drawn over
  /// [x, y); card shares raised to at least 1 can grant y card points and more).
  static std::string RangeText(const IntPair& range);

 protected:
  void OnOpenWind() override {}
  void OnCloseWind() override { indexPlaceCurent = -1; }

 private:
  DataChestMM* dataChestMM = nullptr;
  M_ChestMM* m_ChestMM = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  // Absent headless (nothing is drawn): the chest picture keeps its sprite.
  engine::Optional<engine::ISpriteService> sprites;
};

}  // namespace zonehold
