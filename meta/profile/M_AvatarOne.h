#pragma once
// One avatar cell of the picker: owned (with the chosen mark when it is the active one), for sale
// (with its gem price) or locked. A tap chooses an owned avatar or buys the one for sale.
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Optional.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AbstractBehaviour.h"

namespace engine {
class ISpriteService;
}

namespace zonehold {

class AbstractWind;
class ConfigMM;
class IDataMainManager;

class M_AvatarOne : public AbstractBehaviour {
 public:
  // Set by the cell's template; any may be missing.
  engine::Handle<engine::Image> image_Avatar;
  engine::Handle<engine::Object> gob_Avatar, gob_Activ, gob_Price, gob_Lock;
  engine::Handle<engine::Label> txtPrice;
  int priceUnLock = 10;

  int indexAvatar = -1;
  bool isPrice = false;
  bool isOK = false;

  void Inject(engine::Container& c) override;
  /// Binds the cell to avatar `indexAvatar1` and its button (among its children) to ClickThis.
  void Init(int indexAvatar1);
  void UpdateAvatarOne(int indexActiv, int countOpen);
  void Set_Lock();
  void Set_Price();
  void Set_OK(int indexActiv);
  void ClickThis();

 private:
  IDataMainManager* dataMainManager = nullptr;
  ConfigMM* configMM = nullptr;
  // Absent headless (nothing is drawn): the pictures keep their sprites.
  engine::Optional<engine::ISpriteService> sprites;
  AbstractWind* abstractWind = nullptr;
  bool bound_ = false;
};

}  // namespace zonehold
