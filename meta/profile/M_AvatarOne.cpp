/*
 * Draws one avatar cell in one of three states and answers a tap according to that state.
 * UpdateAvatarOne picks the state, and the Set_ methods switch the marks and record it in isPrice
 * and isOK. ClickThis reads those flags, so a tap acts on what was last drawn. It changes the
 * store but not the cell, which looks the same until UpdateAvatarOne is called again.
 */
#include "meta/profile/M_AvatarOne.h"

#include "battle/rules/ConfigMM.h"
#include "engine/core/Container.h"
#include "engine/render/RenderApi.h"
#include "engine/ui/Controls.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/SaveOrWarn.h"
#include "framework/windows/AbstractWind.h"
#include "meta/cards/PriceColor.h"
#include "meta/hub/MetaUi.h"
#include "meta/profile/AvatarPicture.h"

namespace zonehold {

using K = DataMainPeremen;

void M_AvatarOne::Inject(engine::Container& c) {
  dataMainManager = &c.Resolve<IDataMainManager>();
  configMM = &c.Resolve<ConfigMM>();
  sprites.Resolve(c);
}

void M_AvatarOne::Init(int indexAvatar1) {
  abstractWind = object().GetComponentInParent<AbstractWind>();
  indexAvatar = indexAvatar1;
  ShowAvatarPicture(image_Avatar, sprites.get(), configMM->spriteAvatarS, indexAvatar);
  // A repeated Init may change the picture but must not add a second listener, or one tap would
  // run ClickThis twice.
  if (bound_) return;
  if (auto* b = object().FindInChildren<engine::Button>(true)) {
    b->onClick.AddListener([this] { ClickThis(); });
    bound_ = true;
  }
}

void M_AvatarOne::UpdateAvatarOne(int indexActiv, int countOpen) {
  // Avatars open in index order: with countOpen 3, cells 0 to 2 are owned, cell 3 is for sale and
  // cells from 4 on are locked.
  if (indexAvatar > countOpen) Set_Lock();
  else if (indexAvatar == countOpen) Set_Price();
  else Set_OK(indexActiv);
}

void M_AvatarOne::Set_Lock() {
  meta_ui::Show(gob_Avatar, false);
  meta_ui::Show(gob_Activ, false);
  meta_ui::Show(gob_Price, false);
  meta_ui::Show(gob_Lock, true);
  // With both flags false ClickThis does nothing.
  isPrice = isOK = false;
}

void M_AvatarOne::Set_Price() {
  meta_ui::Show(gob_Avatar, false);
  meta_ui::Show(gob_Activ, false);
  meta_ui::Show(gob_Price, true);
  meta_ui::Show(gob_Lock, false);
  meta_ui::Write(txtPrice, std::to_string(priceUnLock));
  if (engine::Label* l = txtPrice.Get())
    l->SetColor(PriceColor(dataMainManager->Get<int32_t>(K::Meta_Gem) >= priceUnLock));
  isPrice = true;
  isOK = false;
}

void M_AvatarOne::Set_OK(int indexActiv) {
  meta_ui::Show(gob_Avatar, true);
  meta_ui::Show(gob_Activ, indexAvatar == indexActiv);
  meta_ui::Show(gob_Price, false);
  meta_ui::Show(gob_Lock, false);
  isPrice = false;
  isOK = true;
}

void M_AvatarOne::ClickThis() {
  if (isOK) {
    dataMainManager->SetDataMain(K::Meta_AvataindexActiv, int32_t{indexAvatar}, false);
    SaveOrWarn(*dataMainManager);
    return;
  }
  // The balance is read afresh at the tap, as it may differ from the one the price was coloured
  // by. Exactly the price is enough.
  if (!isPrice || dataMainManager->Get<int32_t>(K::Meta_Gem) < priceUnLock) return;
  // One save covers both writes; buying does not choose the avatar.
  dataMainManager->MinusDataMain(K::Meta_Gem, int32_t{priceUnLock}, false);
  // A cell is for sale when its index equals the count, so adding one makes this cell owned and
  // puts the next one up for sale.
  dataMainManager->PlusDataMain(K::Meta_AvataCountOpen, int32_t{1}, false);
  SaveOrWarn(*dataMainManager);
}

}  // namespace zonehold
