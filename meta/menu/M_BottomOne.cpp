/*
 * Keeps one tab button's state in two flags and draws it through Look, which each state setter
 * calls after changing them. A tap reaches ClickButton, which asks MetaMM to open the tab and then
 * plays the haptic. Inject must have run before the first tap, since both pointers are used there
 * unchecked.
 */
#include "meta/menu/M_BottomOne.h"

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "framework/feedback/VibroManager.h"
#include "meta/menu/MetaMM.h"

namespace zonehold {

using namespace engine;

void M_BottomOne::Inject(Container& c) {
  metaMM = &c.Resolve<MetaMM>();
  vibroManager = &c.Resolve<IVibroManager>();
}

void M_BottomOne::Init() {
  // A zero clickId_ counts as not bound yet, which keeps a repeated Init from adding a second
  // listener.
  if (Button* b = myButton.Get(); b && !clickId_) clickId_ = b->onClick.AddListener([this] { ClickButton(); });
  Set_InActiv();
  // Has to follow Set_InActiv, which clears isLock; on a locked button this call would return
  // early and leave the dot as it was.
  Set_Circl(false);
}

void M_BottomOne::Look(bool active, bool interactable, Color tint) {
  if (Button* b = myButton.Get()) b->SetInteractable(interactable);
  if (Object* o = gob_inActiv.Get()) o->SetActive(!active);
  if (Object* o = gob_Activ.Get()) o->SetActive(active);
  // The tint goes to the icon and text of the inactive and locked looks only; the active look
  // leaves their colours alone.
  if (active) return;
  if (Graphic* i = image_iconActiv.Get()) i->SetColor(tint);
  if (Label* l = txt_textActiv.Get()) l->SetColor(tint);
}

void M_BottomOne::Set_Activ() {
  isActiv = true;
  isLock = false;
  Look(true, true, Color::White());
}

void M_BottomOne::Set_InActiv() {
  isActiv = false;
  isLock = false;
  Look(false, true, Color::White());
}

void M_BottomOne::Set_Lock() {
  isActiv = false;
  isLock = true;
  Look(false, false, Color{1, 1, 1, 0.16f});
  // Hidden directly, because Set_Circl does nothing once isLock is set.
  if (Object* o = gobCircl.Get()) o->SetActive(false);
}

void M_BottomOne::Set_Circl(bool isShow) {
  if (isLock) return;
  if (Object* o = gobCircl.Get()) o->SetActive(isShow);
}

bool M_BottomOne::CirclShown() const {
  Object* o = gobCircl.Get();
  return o && o->ActiveSelf();
}

void M_BottomOne::ClickButton() {
  if (isActiv || isLock) return;
  metaMM->OpenVkladka(typeMetaVkladka);
  vibroManager->Vibro(HapticTypes::Selection);
}

}  // namespace zonehold
