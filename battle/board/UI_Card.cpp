/*
 * Turns the player's wood and stone into the card's look and into isCanClick, the flag that lets a
 * drag begin. Inject must come before OnEnable and Init, which use its services. Init reads the
 * prices once; from then on each observer call ends in CheckView, and OnBeginDrag hands the card
 * to the build mode, which calls back to check and pay.
 */
#include "battle/board/UI_Card.h"

#include <stdexcept>

#include "battle/board/UserAction_Build.h"
#include "battle/rules/ISideWallet.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/flow/ISceneState.h"
#include "framework/input/IUserActionManager.h"
#include "framework/util/NumberFormat.h"

namespace zonehold {

using K = DataMainPeremen;

void UI_Card::Inject(engine::Container& container) {
  dataMainManager = &container.Resolve<IDataMainManager>();
  wallet = &ISideWallet::Of(container, true);
  userActionManager = &container.Resolve<IUserActionManager>();
  cardSaver = &container.Resolve<CardSaver>();
}

void UI_Card::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnChangeDataMain>(dataMainManager->OnChangeDataMain());
  Observe<IOnStateActivate>(sceneState->OnActivate());
}

void UI_Card::Init() {
  if (GOB_Rank_II) GOB_Rank_II->SetActive(false);
  colorTextPrice = txt_priceWood->GetColor();
  cardTable = nullptr;
  if (typeCard == TypeCard::not_) {
    engine::Log::Error("{}: a tray card without a card kind stays greyed", Path());
  } else {
    try {
      cardTable = &cardSaver->Get_Table(typeCard);
    } catch (const std::out_of_range& e) {
      engine::Log::Error("{}: no card row, the card stays greyed ({})", Path(), e.what());
    }
  }
  canvasGroup = object().GetComponent<engine::UiGroup>();
  if (canvasGroup) canvasGroup->SetAlpha(1);
  Set_InActiv();
  // The cast gives null if the registered action is of another class; OnBeginDrag then starts
  // nothing.
  userAction_Build = dynamic_cast<UserAction_Build*>(&userActionManager->Get_UserAction(TypeUserAction::Build));
  if (cardTable) {
    curent_priceWood = static_cast<float>(cardTable->priceWood);
    curent_priceStone = static_cast<float>(cardTable->priceStone);
  }
  txt_priceWood->SetText(NumberFormat::Fixed(curent_priceWood, 0));
  txt_priceStone->SetText(NumberFormat::Fixed(curent_priceStone, 0));
  // Must be set before the call below, or CheckView would return at once and the card would keep
  // full alpha.
  isInit_ = true;
  CheckView();
}

void UI_Card::CheckView() {
  // Before Init the labels keep their own colour, which Init takes as the affordable one.
  if (!isInit_) return;
  // A recount also drops the highlight, even one set by a drag still under way.
  Set_InActiv();
  // With a price of 50, a wallet of 50 passes and 49 turns this price red. A missing row fails
  // both tests, whatever the wallet holds.
  bool woodOk = cardTable && curent_priceWood <= wallet->Count(TypeRes::Wood);
  bool stoneOk = cardTable && curent_priceStone <= wallet->Count(TypeRes::Stone);
  txt_priceWood->SetColor(woodOk ? colorTextPrice : kColorShort);
  txt_priceStone->SetColor(stoneOk ? colorTextPrice : kColorShort);
  isCanClick = woodOk && stoneOk;
  if (canvasGroup) canvasGroup->SetAlpha(isCanClick ? 1.0f : 0.5f);
}

bool UI_Card::IsCanBuyBuild() const {
  // Asks the wallet afresh instead of trusting isCanClick, which is only as new as the last
  // CheckView.
  return cardTable && wallet->CanPay({{TypeRes::Wood, curent_priceWood}, {TypeRes::Stone, curent_priceStone}});
}

void UI_Card::BuyBuild() { wallet->Spend({{TypeRes::Wood, curent_priceWood}, {TypeRes::Stone, curent_priceStone}}); }

void UI_Card::Set_Activ() {
  GOB_activ->SetActive(true);
}

void UI_Card::Set_InActiv() {
  GOB_activ->SetActive(false);
}

void UI_Card::Do(K key, const BoxedValue&, const BoxedValue&) {
  // Changes of other counters cannot alter the view, so they are ignored.
  if (key == K::countGameRes_Wood_float || key == K::countGameRes_Stone_float) CheckView();
}

void UI_Card::OnBeginDrag(engine::PointerEventData&) {
  if (isCanClick && userAction_Build) userAction_Build->StartProcessMover(*this);
}

}  // namespace zonehold
