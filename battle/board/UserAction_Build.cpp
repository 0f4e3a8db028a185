/*
 * Runs one build drag at a time as a small state machine: StartProcessMover creates the house,
 * TouchCurrent moves it while the finger is held, and MoveEnd or CancelDrag finishes. The flag
 * isProcessMover guards these steps, and the handles to card, subject and house carry the drag
 * between them. Once a drag has begun, each way out passes through EndTouch, which clears that
 * state. Init must run before the first touch, because the finger offset and tray band are
 * computed there.
 */
#include "battle/board/UserAction_Build.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "battle/board/House.h"
#include "battle/board/ITutorialBuild.h"
#include "battle/board/ResMM.h"
#include "battle/board/ResMir.h"
#include "battle/board/UI_Card.h"
#include "battle/map/CameraMM.h"
#include "battle/records/HouseSaver.h"
#include "battle/rules/GameSettingMM.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/PathRenderer.h"
#include "engine/tasks/Tween.h"
#include "framework/flow/ISceneState.h"
#include "framework/overlays/IUIFollowerManager.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

using Marker = UserAction_Build::MyEnumBuildFollower;

void UserAction_Build::Inject(engine::Container& container) {
  sceneState = &container.Resolve<ISceneState>();
  cameraMM = &container.Resolve<CameraMM>();
  resMM = &container.Resolve<ResMM>();
  uiFollowerManager = &container.Resolve<IUIFollowerManager>();
  touchManager = &container.Resolve<ITouchManager>();
  gameSettingMM = &container.Resolve<GameSettingMM>();
  houseSaver = &container.Resolve<HouseSaver>();
  tweens = &container.Resolve<engine::TweenManager>();
  input = &container.Resolve<engine::Input>();
}

void UserAction_Build::OnEnable() {
  UserAction::OnEnable();
  Observers().Observe(touchManager->OnTouchCurrent(), onTouchCurrent);
  Observers().Observe(touchManager->OnTouchEnd(), onTouchEnd);
  Observe<IOnUpdate>(sceneState->OnUpdate());
}

void UserAction_Build::Init() {
  // On a screen 1000 pixels high the ground is sampled about 70 pixels above the finger, and the
  // tray band reaches up to a finger height of about 100. Both are computed once, so a later
  // change of screen size is not picked up until Init runs again.
  const float h = input->ScreenSize().y;
  pixel_7_procent = h * kFingerOffset;
  pixelZonaTouch_Hmin = h * kTrayBand;
  previewPath = object().FindInChildren<engine::PathRenderer>(true);
  previewSpline = previewPath ? &previewPath->object() : nullptr;
  if (previewSpline) previewSpline->SetActive(false);
  else engine::Log::Warning("{}: no preview path among the children; warehouses show no path", Path());
}

bool UserAction_Build::GroundPoint(const engine::Ray& ray, engine::Vec3& hit) {
  // The ground's normal is (0, 0, -1) through the origin.
  const float denom = -ray.direction.z;
  // The relative part is 0 when denom is 0, and 0 < 0 would let the division through; the tiny
  // fixed floor makes that case return false.
  const float tolerance = std::max(1e-6f * std::abs(denom), 8 * std::numeric_limits<float>::denorm_min());
  if (std::abs(denom) < tolerance) return false;
  // For example, an origin at z = -10 looking along z = 1 gives denom -1 and distance 10, which
  // lands on z = 0.
  const float distance = ray.origin.z / denom;
  // Written as a negation so that a NaN distance is refused too.
  if (!(distance > 0)) return false;
  hit = ray.GetPoint(distance);
  return true;
}

bool UserAction_Build::Ground(engine::Vec2 posPixel, engine::Vec3& hit) const {
  if (!cameraMM->myCamera) return false;
  return GroundPoint(cameraMM->myCamera->ScreenPointToRay(posPixel), hit);
}

House* UserAction_Build::Dragged() const { return LogicSubject_House.Get(); }

// The zero vector means "no valid place remembered". The bound is a squared length, so a point
// within about 0.00001 of the origin counts as unset.
bool UserAction_Build::IsSet(engine::Vec2 p) const { return p.x * p.x + p.y * p.y >= 9.9999994e-11f; }

ITutorialBuild* UserAction_Build::Tutorial() const {
  engine::Object* o = gameSettingMM->tutorialMM.Get();
  return o ? o->GetComponent<ITutorialBuild>() : nullptr;
}

void UserAction_Build::StartProcessMover(UI_Card& uiCard) {
  if (isProcessMover) return;  // one finger drives one drag
  // This is also false for a card without a cardTable, so the dereferences below rely on it.
  if (!uiCard.IsCanBuyBuild()) return;
  const bool isTutorial = gameSettingMM->isTutorial;
  if (isTutorial) {
    ITutorialBuild* tutorial = Tutorial();
    if (!tutorial) {
      engine::Log::Error("{}: the tutorial match has no build tutorial; no drag starts", Path());
      return;
    }
    if (!tutorial->TUTORIAL_isProcessBuyStore() || tutorial->TUTORIAL_canBuyTypeCard() != uiCard.cardTable->typeCard)
      return;
  }
  // The house's row and template are checked first, so a broken card starts no half drag.
  const HouseTable* row = nullptr;
  try {
    row = &houseSaver->Get_Table(uiCard.cardTable->typeHouse);
  } catch (const std::out_of_range& e) {
    engine::Log::Error("{}: no house row for the card ({}); no drag starts", Path(), e.what());
    return;
  }
  engine::Runtime& world = runtime();
  if (!world.HasTemplate(row->gameSubject_my)) {
    engine::Log::Error("{}: no template \"{}\"; no drag starts", Path(), row->gameSubject_my);
    return;
  }

  ui_Build_Activ = uiCard;
  isProcessMover = true;
  isUI_Build_activ = true;
  uiCard.Set_Activ();
  lastCorrectPos = {0, 0};
  isSklad = uiCard.cardTable->typeCard == TypeCard::Sklad;
  if (isSklad) {
    // Recounted before the labels are shown, because ShowInfo prints the stored count and the
    // search for a free spot reads it too.
    resMM->Set_countSborSklad();
    resMM->ShowInfo(true);
  }
  engine::Object& o = world.Instantiate(row->gameSubject_my, &object());
  // Kept out of sight until the first TouchCurrent finds a ground point for it.
  o.transform().SetPosition(kHidden);
  o.transform().SetRotation({});
  GameSubject* subject = o.GetComponent<GameSubject>();
  House* house = o.GetComponent<House>();
  if (!subject || !house) {
    engine::Log::Error("{}: template \"{}\" is not a house; the drag ends", Path(), row->gameSubject_my);
    // Destroyed directly and not through Remove, since the subject, if there is one, has not been
    // through Init yet.
    o.Destroy();
    EndTouch();
    return;
  }
  gameSubject_Activ = subject;
  LogicSubject_House = house;
  subject->Init(true);
  house->SET_HodSub_House_FindBuild();
}

void UserAction_Build::NOT_SHOW_MIR() {
  House* house = LogicSubject_House.Get();
  if (!house) return;
  tweens->Kill(house->object());
  house->transform().SetPosition(kHidden);
  Set_BuildFollower(Marker::not_);
}

engine::Vec2 UserAction_Build::Snap(engine::Vec2 pos) {
  // With (3, 4) remembered, a blocked point (3.3, 4.4) is 0.5 away and the house stays at (3, 4).
  // A blocked point (5, 4) is 2 away, so the memory is cleared and coming back near (3, 4) over
  // blocked ground no longer snaps.
  if (!LogicSubject_House->IS_canBuildHere(pos) && IsSet(lastCorrectPos)) {
    if ((pos - lastCorrectPos).Length() < kSnap) pos = lastCorrectPos;
    else lastCorrectPos = {0, 0};
  }
  return pos;
}

void UserAction_Build::TouchCurrent(engine::Vec2 posPixel) {
  if (!isProcessMover || !LogicSubject_House) return;
  engine::Vec3 hit;
  if (!Ground({posPixel.x, posPixel.y + pixel_7_procent}, hit)) {
    NOT_SHOW_MIR();
    return;
  }
  // The band is tested against the finger itself, not the raised point at which the house is
  // drawn.
  if (posPixel.y <= pixelZonaTouch_Hmin) {
    // Forgotten here so that a finger coming back from the tray does not snap to a place from
    // before.
    lastCorrectPos = {0, 0};
    NOT_SHOW_MIR();
    return;
  }
  House& house = *LogicSubject_House.Get();
  const engine::Vec2 pos = Snap(hit.xy());
  // Moved before the marker is touched, because the follower is anchored to this transform.
  house.transform().SetPosition({pos.x, pos.y, 0});
  if (house.IS_canBuildHere(pos)) {
    lastCorrectPos = pos;
    if (!isSklad) {
      Set_BuildFollower(Marker::not_);
      return;
    }
    ResMir* spot = nullptr;
    // The spot may be set even when the result is false, being then too far away, so it is used
    // only on true.
    if (resMM->Get_ResMir_fromPoint(pos, spot)) {
      Set_BuildFollower(Marker::not_);
      ShowPreview(spot->posMir2, pos);
    } else {
      Set_BuildFollower(Marker::noWay);
      HidePreview();
    }
    return;
  }
  Set_BuildFollower(Marker::stop);
  if (isSklad) HidePreview();
}

void UserAction_Build::ShowPreview(engine::Vec2 from, engine::Vec2 to) {
  if (!previewSpline) return;
  previewSpline->SetActive(true);
  const engine::Transform& t = previewSpline->transform();
  previewPath->useWorldSpace = false;
  previewPath->SetPoints({t.InverseTransformPoint({from.x, from.y, 0}), t.InverseTransformPoint({to.x, to.y, 0})});
}

void UserAction_Build::HidePreview() {
  if (previewSpline) previewSpline->SetActive(false);
}

void UserAction_Build::Set_BuildFollower(Marker state) {
  if (state != Marker::not_ && state != Marker::stop && state != Marker::noWay)
    throw std::invalid_argument("UserAction_Build: marker state " + std::to_string(static_cast<int>(state)) +
                                " is none of not, stop, noWay");
  House* house = LogicSubject_House.Get();
  if (!house) {
    // Without a house there is no anchor to give back, so only the remembered state is reset.
    myEnumBuildFollower_Current = Marker::not_;
    return;
  }
  engine::Transform& anchor = house->transform();
  // An unchanged marker is only moved along. This keeps the held frames from creating a new
  // follower each time or calling the house's FindBuild methods again.
  if (state == myEnumBuildFollower_Current) {
    if (state != Marker::not_) uiFollowerManager->UpdatePos(anchor);
    return;
  }
  if (state == Marker::not_) {
    myEnumBuildFollower_Current = Marker::not_;
    uiFollowerManager->DeleteUIFollower(anchor);
    house->Begin_FindBuild();
    return;
  }
  // Changing between stop and noWay removes the old follower first, so the house carries one
  // marker at most.
  if (myEnumBuildFollower_Current != Marker::not_) uiFollowerManager->DeleteUIFollower(anchor);
  if (state == Marker::stop) {
    uiFollowerManager->CreateUIFollower(anchor, TypeUIFollower::stop);
    house->End_FindBuild();
  } else {
    uiFollowerManager->CreateUIFollower(anchor, TypeUIFollower::noWay);
  }
  myEnumBuildFollower_Current = state;
}

void UserAction_Build::MoveEnd(engine::Vec2 posPixel) {
  if (!isProcessMover) return;
  UI_Card* card = ui_Build_Activ.Get();
  if (isUI_Build_activ && card) card->Set_InActiv();
  House* house = LogicSubject_House.Get();
  engine::Vec3 hit;
  // The order matters: hit is filled only if Ground succeeds, and it is not read after a failure.
  if (!house || !Ground({posPixel.x, posPixel.y + pixel_7_procent}, hit) || posPixel.y <= pixelZonaTouch_Hmin) {
    DestroyMir(false);
    return;
  }
  engine::Vec2 pos = Snap(hit.xy());
  const bool isTutorial = gameSettingMM->isTutorial;
  ITutorialBuild* tutorial = isTutorial ? Tutorial() : nullptr;
  // The tutorial's target replaces the finger's place, yet it must still pass the same placement
  // tests below.
  if (tutorial) pos = tutorial->TUTORIAL_Vector2_target();
  resMirFind = nullptr;
  // Only a warehouse needs a spot with room in reach; for other houses the search is skipped and
  // resMirFind stays null.
  if (house->IS_canBuildHere(pos) && (!isSklad || resMM->Get_ResMir_fromPoint(pos, resMirFind))) {
    house->transform().SetPosition({pos.x, pos.y, 0});
    house->SET_HodSub_House_Work();
    if (isSklad) {
      // Assigned before the recount, which compares each house's sborResMir with the spot and
      // would otherwise miss this warehouse.
      house->sborResMir = resMirFind;
      // Recounted at once, so the opponent never reads the spot's old count.
      resMM->Set_countSborSklad();
    }
    // Payment happens only in this branch, so a refused or cancelled drop costs nothing.
    if (card) card->BuyBuild();
    if (tutorial) tutorial->SET_TUTORIAL_isProcessBuyStore__FINISH();
    // The placed house stays on the map, as EndTouch resets the handles and destroys nothing.
    EndTouch();
    return;
  }
  DestroyMir(true);
}

void UserAction_Build::CancelDrag() {
  if (!isProcessMover) return;
  if (UI_Card* card = ui_Build_Activ.Get(); isUI_Build_activ && card) card->Set_InActiv();
  DestroyMir(false);
}

void UserAction_Build::Remove(GameSubject* subject) {
  if (!subject) return;
  // Out of the registry (and the house lists) first, so no list keeps a house that is gone.
  subject->UnInit();
  subject->object().Destroy();
}

void UserAction_Build::DestroyMir(bool isAnim) {
  House* house = LogicSubject_House.Get();
  // Stops any tween still running on the house, so that it cannot pull against the fly-back.
  if (house) tweens->Kill(house->object());
  UI_Card* card = ui_Build_Activ.Get();
  engine::Vec3 hit;
  // The card's position is used as screen pixels to find the ground behind it. If there is none,
  // or the card is gone, the house is removed without flying.
  if (house && isAnim && isUI_Build_activ && card && Ground(card->transform().Position().xy(), hit)) {
    // The tween keeps its own handle: the mode is idle at once and may start the next drag.
    engine::Handle<GameSubject> flying = gameSubject_Activ;
    // Remove accepts null, so a house destroyed during the flight needs no special case.
    tweens->Move(house->transform(), {hit.x, hit.y, 0}, kFlyBack).OnComplete([flying] { Remove(flying.Get()); });
    EndTouch();
    return;
  }
  Remove(gameSubject_Activ.Get());
  EndTouch();
}

void UserAction_Build::EndTouch() {
  // The marker goes while the house is still known, so its follower is given back.
  Set_BuildFollower(Marker::not_);
  if (House* house = LogicSubject_House.Get()) house->End_FindBuild();
  isProcessMover = false;
  isUI_Build_activ = false;
  ui_Build_Activ.Reset();
  gameSubject_Activ.Reset();
  LogicSubject_House.Reset();
  isSklad = false;
  resMM->ShowInfo(false);
  HidePreview();
}

void UserAction_Build::Do(float timeDelta) {
  // The scroll is scaled by frame time to keep its speed steady: at 2 repeats a second, a frame of
  // 0.02 s shifts the texture by 0.04.
  if (!isProcessMover || !isSklad || !previewPath) return;
  // Our path mesh runs its texture's u along the path, so the scroll along the path is in x.
  previewPath->SetTextureOffset(previewPath->shape.textureOffset + engine::Vec2{kPreviewScroll * timeDelta, 0});
}

}  // namespace zonehold
