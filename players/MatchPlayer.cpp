#include "players/MatchPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "battle/map/CameraMM.h"
#include "battle/arena/UIArena_but.h"
#include "battle/arena/UIArena_butAddCell.h"
#include "battle/arena/UIArena_butEpick.h"
#include "battle/arena/UIArena_butMergeE.h"
#include "battle/arena/UIArena_butMergeS.h"
#include "battle/arena/UIArena_butSimple.h"
#include "battle/board/BoardTemplates.h"
#include "battle/board/House.h"
#include "battle/board/HouseMM.h"
#include "battle/board/ResMM.h"
#include "battle/board/ResMir.h"
#include "battle/map/ZonaMM.h"
#include "battle/opponent/Enemy2MM.h"
#include "battle/opponent/PathEnemy.h"
#include "battle/match/Hod_Arena.h"
#include "battle/match/Hod_Build.h"
#include "battle/match/Hod_BuildTutorial.h"
#include "battle/match/Hod_WatingOpponent.h"
#include "battle/match/TutorialMM.h"
#include "battle/match/UI_Fight.h"
#include "battle/rules/GameSettingMM.h"
#include "battle/rules/ISideWallet.h"
#include "battle/scene/BattleSceneHooks.h"
#include "framework/flow/IHodManager.h"
#include "framework/flow/SceneLoadButton.h"
#include "framework/windows/IWindManager.h"
#include "engine/ui/Graphic.h"  // Controls.h needs Graphic complete
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "battle/records/CardSaver.h"
#include "battle/records/HouseSaver.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/ISubjectManager.h"
#include "players/MenuPlayer.h"

namespace zonehold {

using engine::Object;
using engine::Vec2;

namespace {

float Dist2(Vec2 a, Vec2 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// Resource kinds in the order a sensible player wants its warehouses.
constexpr TypeRes kWanted[] = {TypeRes::Wood, TypeRes::Stone, TypeRes::Food, TypeRes::Gold, TypeRes::Silk};

}  // namespace

void BindMatchPlayer(engine::Runtime& runtime, PlayerKind kind, bool pressContinue) {
  // A probe: the first call of a run makes the choice and its hook, a later one changes the choice.
  auto* choice = runtime.projectContainer().TryResolve<MatchPlayerChoice>();
  if (!choice) {
    Object& o = runtime.PersistentScene().CreateObject("MatchPlayer");
    choice = &o.AddComponent<MatchPlayerChoice>();
    o.AddComponent<MenuPlayer>();
    auto* hooks = runtime.projectContainer().TryResolve<BattleSceneHooks>();  // the run's, or one made here
    if (!hooks) hooks = &o.AddComponent<BattleSceneHooks>();
    // Each battle scene gets the player the choice names, on the player's side.
    hooks->Add([](engine::Scene& s, const BattleMap& map) {
      auto* choice = s.runtime().projectContainer().TryResolve<MatchPlayerChoice>();
      if (!choice) return;  // the choice went with its object: no player
      Object& player = s.CreateObject("Player");
      auto& driver = player.AddComponent<MatchPlayer>();
      driver.kind = choice->kind;
      driver.pressContinue = choice->pressContinue;
      // The mirror player is the opponent on the player's side, with a path grid of its own.
      if (choice->kind == PlayerKind::Mirror) {
        player.AddComponent<Enemy2MM>().isMy = true;
        player.AddComponent<PathEnemy>().step = map.gridStep;
      }
    });
  }
  choice->kind = kind;
  choice->pressContinue = pressContinue;
}

MatchPlayer::MatchPlayer() { WantCallbacks(kUpdate); }
MatchPlayer::~MatchPlayer() = default;

void MatchPlayer::Inject(engine::Container& c) {
  hodManager = &c.Resolve<IHodManager>();
  windManager = &c.Resolve<IWindManager>();
  wallet = &ISideWallet::Of(c, true);
  houseMM = &c.Resolve<HouseMM>();
  houseSaver = &c.Resolve<HouseSaver>();
  cardSaver = &c.Resolve<CardSaver>();
  resMM = &c.Resolve<ResMM>();
  zonaMM = &c.Resolve<ZonaMM>();
  subjects = &c.Resolve<ISubjectManager>();
  for (const BoardTemplate& t : BoardTemplates::LoadTables(runtime().editorData())) {
    TypeHouse h = BoardTemplates::HouseOf(t.kind);
    if (h != TypeHouse::not_) radius_[h] = t.radius;
  }
}

void MatchPlayer::Update() {
  if (ContinueStep()) return;
  // Nothing below changes the phase before the step that acts on it, so it is asked once.
  const bool arena = hodManager->IsCurrentHod<Hod_Arena>();
  if (!arena) {
    arenaPresses_ = 0;
    shopGathered_ = false;
  }
  if (kind == PlayerKind::Mirror) {
    MirrorStep();
    return;
  }
  // The fight is pressed at once, whatever the pace of the decisions.
  if (arena && (kind == PlayerKind::Idle || !ArenaStep(false))) {
    PressFight();
    return;
  }
  if (time().time < nextThink_) return;
  nextThink_ = time().time + thinkEvery;
  if (hodManager->IsCurrentHod<Hod_BuildTutorial>()) TutorialStep();
  else if (arena) ArenaStep(true);
  else if (hodManager->IsCurrentHod<Hod_Build>()) {
    if (kind == PlayerKind::Sensible) ThinkBuild();
  }
}

void MatchPlayer::MirrorStep() {
  Enemy2MM* mirror = object().GetComponent<Enemy2MM>();
  if (!mirror) return;
  // The phases drive it as they drive the opponent: set up once the bases stand, its build loops
  // while the timed build phase is current (not the tutorial's), its arena turn, then the fight.
  if (!mirrorReady_) {
    if (!houseMM->Base(true)) return;
    mirror->Init();
    mirrorReady_ = true;
  }
  if (hodManager->IsCurrentHod<Hod_BuildTutorial>()) {
    if (time().time >= nextThink_) {
      nextThink_ = time().time + thinkEvery;
      TutorialStep();
    }
    return;
  }
  bool building = hodManager->IsCurrentHod<Hod_Build>();
  if (building != mirrorBuilding_) {
    mirrorBuilding_ = building;
    if (building) mirror->GoToBuild();
    else mirror->StopBuild();
  }
  bool arena = hodManager->IsCurrentHod<Hod_Arena>();
  if (arena && !mirrorInArena_) mirror->GoToArena();
  if (!arena && mirrorInArena_) mirror->StopArena();
  mirrorInArena_ = arena;
  if (arena && !mirror->IS_ArenaProcess()) PressFight();
}

void MatchPlayer::PressFight() {
  if (UI_Fight* fight = object().scene().FindFirst<UI_Fight>()) fight->Click1();
  else hodManager->TrySwichHod<Hod_WatingOpponent>();
}

bool MatchPlayer::ContinueStep() {
  if (!(windManager->IsOpenWind(TypeWind::WinArena2) || windManager->IsOpenWind(TypeWind::LossArena2)))
    return false;
  if (!pressContinue || continued_) return true;
  if (continueAt_ < 0) continueAt_ = time().time + kReadResult;
  if (time().time < continueAt_) return true;
  // The open window's own button, tapped as a finger would tap it. The closed window's button
  // stays active under its hidden group; a tap there would not reach it. A button that no tap
  // reaches yet (its window still coming in) is tried again on the next frame.
  std::vector<engine::Button*> buttons;
  for (Object* root : object().scene().RootObjects())
    for (SceneLoadButton_int* back : root->FindAllInChildren<SceneLoadButton_int>())
      if (auto* b = back->object().GetComponent<engine::Button>()) buttons.push_back(b);
  if (buttons.empty()) {
    engine::Log::Warning("{}: the result window has no Continue button", Path());
    continued_ = true;
    return true;
  }
  // Without an event system (a world that routes no pointers) the first one is clicked from code.
  auto* events = runtime().projectContainer().TryResolve<engine::EventSystem>();
  std::string why;
  bool pressed = false;
  if (!events) {
    buttons.front()->Click();
    pressed = true;
  }
  for (engine::Button* b : buttons) {
    if (pressed) break;
    std::string refusal = events->Unpressable(b->object());
    if (refusal.empty()) pressed = events->Click(b->object());
    else if (why.empty()) why = refusal;
  }
  if (!pressed) {
    if (!continueRefused_) engine::Log::Warning("{}: Continue cannot be pressed yet: {}", Path(), why);
    continueRefused_ = true;
    return true;
  }
  engine::Log::Info("{}: Continue pressed", Path());
  continued_ = true;
  return true;
}

bool MatchPlayer::ArenaStep(bool press) {
  if (arenaPresses_ >= kArenaPresses) return false;
  if (!shopGathered_) {
    shop_.clear();
    for (engine::Object* root : object().scene().RootObjects())
      for (UIArena_but* b : root->FindAllInChildren<UIArena_but>(true)) shop_.emplace_back(b);
    shopGathered_ = true;
  }
  // Asked every frame of the arena: whether anything can be pressed.
  if (!press) {
    for (const engine::Handle<UIArena_but>& h : shop_)
      if (UIArena_but* b = h.Get(); b && b->isCanClick) return true;
    return false;
  }
  // What the shop still offers, the strongest first: merges, an epic hero, a hero, a cell.
  std::vector<UIArena_but*> buttons;
  for (const engine::Handle<UIArena_but>& h : shop_)
    if (UIArena_but* b = h.Get(); b && b->isCanClick) buttons.push_back(b);
  if (buttons.empty()) return false;
  auto rank = [](UIArena_but* b) {
    if (dynamic_cast<UIArena_butMergeE*>(b)) return 0;
    if (dynamic_cast<UIArena_butMergeS*>(b)) return 1;
    if (dynamic_cast<UIArena_butEpick*>(b)) return 2;
    if (dynamic_cast<UIArena_butSimple*>(b)) return 3;
    return 4;
  };
  std::stable_sort(buttons.begin(), buttons.end(), [&](UIArena_but* a, UIArena_but* b) { return rank(a) < rank(b); });
  buttons.front()->Press();
  ++arenaPresses_;
  return true;
}

void MatchPlayer::TutorialStep() {
  GameSettingMM* settings = object().scene().FindFirst<GameSettingMM>();
  engine::Object* guide = settings ? settings->tutorialMM.Get() : nullptr;
  TutorialMM* tutorial = guide ? guide->GetComponent<TutorialMM>() : nullptr;
  if (!tutorial) return;
  if (tutorial->TUTORIAL_isProcessBuyStore) {
    TypeHouse house = TypeHouse::not_;
    for (const CardTable& c : cardSaver->Get_TableS())
      if (c.typeCard == tutorial->TUTORIAL_canBuyTypeCard) house = c.typeHouse;
    if (TryPlace(house, {tutorial->TUTORIAL_Vector2_target})) tutorial->SET_TUTORIAL_isProcessBuyStore__FINISH();
    return;
  }
  // The camera step: a drag of the build view (it moves only once the tutorial lets it).
  if (CameraMM* camera = object().scene().FindFirst<CameraMM>()) {
    camera->TouchBegin({270, 480}, false);
    camera->TouchVertical(-0.1f);
  }
}

void MatchPlayer::ThinkBuild() {
  if (!houseMM->Base(true)) return;
  // One house a decision: an answer to a threat first, then income, then ground, then soldiers.
  if (BuildTower(true)) return;
  if (BuildWarehouse()) return;
  if (BuildBeacon()) return;
  if (BuildBarracks()) return;
  BuildTower(false);
}

int MatchPlayer::CountMy(TypeHouse typeHouse) const {
  int n = 0;
  for (House* h : houseMM->GetListHouse_my()) n += h->isAlive && h->typeHouse == typeHouse;
  return n;
}

const CardTable* MatchPlayer::CardOf(TypeHouse typeHouse) const {
  for (const CardTable& card : cardSaver->Get_TableS())
    if (card.typeHouse == typeHouse) return &card;
  return nullptr;
}

bool MatchPlayer::CanPay(TypeHouse typeHouse) const {
  const CardTable* card = CardOf(typeHouse);
  return card && wallet->CanPay({{TypeRes::Wood, static_cast<float>(card->priceWood)},
                                 {TypeRes::Stone, static_cast<float>(card->priceStone)}});
}

bool MatchPlayer::OfferRing(Vec2 at, float from, float to, const std::function<bool(Vec2)>& offer) {
  // The twelve directions, 30 degrees apart, worked out once.
  static const std::array<Vec2, 12> kDirections = [] {
    std::array<Vec2, 12> d;
    for (int k = 0; k < 12; ++k) {
      float a = static_cast<float>(k) * 0.5235988f;  // 30 degrees
      d[k] = {std::cos(a), std::sin(a)};
    }
    return d;
  }();
  for (float r = from; r <= to + 1e-4f; r += 0.5f)
    for (const Vec2& d : kDirections)
      if (offer({at.x + r * d.x, at.y + r * d.y})) return true;
  return false;
}

std::vector<Vec2> MatchPlayer::Toward(Vec2 from, Vec2 to) {
  std::vector<Vec2> points;
  float d = std::sqrt(Dist2(from, to));
  if (!std::isfinite(d)) return points;
  // Half a unit at a time; a longer way than the points allow takes longer, even steps.
  const float step = std::max(0.5f, d / static_cast<float>(kTowardPoints - 1));
  for (float s = d; s >= 0 && points.size() < kTowardPoints; s -= step)
    points.push_back({from.x + (to.x - from.x) * s / d, from.y + (to.y - from.y) * s / d});
  return points;
}

bool MatchPlayer::BuildWarehouse() {
  if (!CanPay(TypeHouse::Sklad)) return false;
  int have[15] = {};
  for (House* h : houseMM->GetListHouse_my())
    if (h->isAlive && h->sborResMir) ++have[static_cast<int>(h->sborResMir->typeRes)];
  // The kind with the fewest warehouses first (in the wanted order on a tie), at its nearest spot.
  std::vector<TypeRes> order(std::begin(kWanted), std::end(kWanted));
  std::stable_sort(order.begin(), order.end(),
                   [&](TypeRes a, TypeRes b) { return have[static_cast<int>(a)] < have[static_cast<int>(b)]; });
  Vec2 base = houseMM->Base(true)->Pos2();
  for (TypeRes kind : order) {
    std::vector<ResMir*> spots;
    for (ResMir* s : resMM->Spots())
      if (s->typeRes == kind && !s->IsFull() && zonaMM->IS_RadiusInSide_my(s->posMir2, 3.5f)) spots.push_back(s);
    std::stable_sort(spots.begin(), spots.end(),
                     [&](ResMir* a, ResMir* b) { return Dist2(a->posMir2, base) < Dist2(b->posMir2, base); });
    for (ResMir* s : spots) {
      bool placed = TryPlace(TypeHouse::Sklad, [&](const std::function<bool(Vec2)>& offer) {
        OfferRing(s->posMir2, 1.5f, 3.5f, [&](Vec2 p) { return zonaMM->IS_pointInZona_my(p) && offer(p); });
      });
      if (placed) return true;
    }
  }
  return false;
}

bool MatchPlayer::BuildBeacon() {
  if (!CanPay(TypeHouse::Beacon)) return false;
  // Toward the nearest free spot the territory does not reach yet, from the nearest own house.
  Vec2 base = houseMM->Base(true)->Pos2();
  std::vector<ResMir*> spots;
  for (ResMir* s : resMM->Spots())
    if (!s->IsFull() && !zonaMM->IS_RadiusInSide_my(s->posMir2, 3.5f) && !zonaMM->IS_pointInZona_enemy(s->posMir2))
      spots.push_back(s);
  std::stable_sort(spots.begin(), spots.end(),
                   [&](ResMir* a, ResMir* b) { return Dist2(a->posMir2, base) < Dist2(b->posMir2, base); });
  for (ResMir* s : spots) {
    const House* from = nullptr;
    for (House* h : houseMM->GetListHouse_my())
      if (h->isAlive && (!from || Dist2(h->Pos2(), s->posMir2) < Dist2(from->Pos2(), s->posMir2))) from = h;
    if (!from) return false;
    bool placed = TryPlace(TypeHouse::Beacon, [&](const std::function<bool(Vec2)>& offer) {
      for (Vec2 p : Toward(from->Pos2(), s->posMir2))
        if (zonaMM->IS_pointInZona_my(p) && offer(p)) return;
    });
    if (placed) return true;
  }
  return false;
}

bool MatchPlayer::BuildTower(bool threatOnly) {
  if (!CanPay(TypeHouse::Tower)) return false;
  const House* base = houseMM->Base(true);
  Vec2 enemyBase = houseMM->Base(false) ? houseMM->Base(false)->Pos2() : Vec2{0, 0};
  Vec2 target = enemyBase;
  if (threatOnly) {
    // An opponent's unit inside the own territory's reach.
    GameSubject* near = nullptr;
    bool found = false;
    for (House* h : houseMM->GetListHouse_my())
      if (h->isAlive && subjects->FindCloseUnit_Battle(near, h->Pos2(), false, TypeSubject::Unit, 36)) {
        found = true;
        target = near->object().transform().Position().xy();
        break;
      }
    if (!found) return false;
    int towersNear = 0;
    for (House* h : houseMM->GetListHouse_my())
      towersNear += h->isAlive && h->typeHouse == TypeHouse::Tower && Dist2(h->Pos2(), target) < 49;
    if (towersNear >= 2) return false;
  } else {
    int others = static_cast<int>(houseMM->GetListHouse_my().size()) - CountMy(TypeHouse::Tower);
    if (CountMy(TypeHouse::Tower) * 3 >= others) return false;
  }
  // On the own side of the line to the target, as near to it as the territory allows.
  return TryPlace(TypeHouse::Tower, [&](const std::function<bool(Vec2)>& offer) {
    for (Vec2 p : Toward(base->Pos2(), target))
      if (zonaMM->IS_pointInZona_my(p) && OfferRing(p, 0, 1, offer)) return;
  });
}

bool MatchPlayer::BuildBarracks() {
  if (!CanPay(TypeHouse::Barrack)) return false;
  // Soldiers once the income stands: up to one barracks per two warehouses, three at most.
  int barracks = CountMy(TypeHouse::Barrack);
  if (barracks >= 3 || barracks * 2 >= CountMy(TypeHouse::Sklad)) return false;
  if (wallet->Count(TypeRes::Wood) < 60) return false;
  Vec2 from = houseMM->Base(true)->Pos2();
  Vec2 to = houseMM->Base(false) ? houseMM->Base(false)->Pos2() : Vec2{0, 0};
  return TryPlace(TypeHouse::Barrack, [&](const std::function<bool(Vec2)>& offer) {
    for (Vec2 p : Toward(from, to))
      if (zonaMM->IS_pointInZona_my(p) && OfferRing(p, 0, 1.5f, offer)) return;
  });
}

bool MatchPlayer::CanStand(TypeHouse typeHouse, Vec2 p) const {
  auto r = radius_.find(typeHouse);
  return zonaMM->IS_canBuildHere(r == radius_.end() ? 1.0f : r->second, true, p);
}

bool MatchPlayer::TryPlace(TypeHouse typeHouse, const std::vector<Vec2>& candidates) {
  return TryPlace(typeHouse, [&](const std::function<bool(Vec2)>& offer) {
    for (const Vec2& p : candidates)
      if (offer(p)) return;
  });
}

bool MatchPlayer::TryPlace(TypeHouse typeHouse, const Candidates& candidates) {
  const CardTable* card = CardOf(typeHouse);
  if (!CanPay(typeHouse)) return false;
  // The first candidate where the house may stand (a warehouse also needs a spot with room).
  // Nothing changes between two tries, so a point just refused is refused again without a look
  // (a ring of radius 0 offers its centre twelve times).
  std::optional<Vec2> at, refused;
  ResMir* spot = nullptr;
  candidates([&](Vec2 p) {
    if (refused && std::memcmp(&*refused, &p, sizeof p) == 0) return false;
    refused = p;
    if (!CanStand(typeHouse, p)) return false;
    spot = nullptr;
    if (typeHouse == TypeHouse::Sklad && !(resMM->Get_ResMir_fromPoint(p, spot) && spot)) return false;
    at = p;
    return true;
  });
  if (!at) return false;
  const HouseTable& row = houseSaver->Get_Table(typeHouse);
  engine::Runtime& rt = runtime();
  if (!rt.HasTemplate(row.gameSubject_my)) return false;
  engine::Object& o = rt.Instantiate(row.gameSubject_my, nullptr, &object().scene());
  o.transform().SetPosition({at->x, at->y, 0});
  o.GetComponent<GameSubject>()->Init(true);
  House& house = *o.GetComponent<House>();
  house.SET_HodSub_House_FindBuild();
  wallet->Pay({{TypeRes::Wood, static_cast<float>(card->priceWood)}, {TypeRes::Stone, static_cast<float>(card->priceStone)}});
  house.SET_HodSub_House_Work();
  if (spot) {
    house.sborResMir = spot;
    resMM->Set_countSborSklad();
  }
  ++placed_;
  engine::Log::Debug("{}: {} placed at ({}, {})", Path(), static_cast<int>(typeHouse), at->x, at->y);
  return true;
}

}  // namespace zonehold
