/*
 * Plays one side of the match by itself in two stages. While building, two endless routines run
 * side by side: one starts plans against resource spots, the other answers approaching units with
 * towers. In the arena a single routine opens cells, merges or buys heroes until a turn finds
 * nothing to do. Both stages spend from the same wallet and share one cancellation source, so
 * stopping or renewing it affects whichever stage holds its token. Init has to run first, because
 * it fills the resource counters, the path grid and the spot list that the plans start from.
 */
#include "battle/opponent/Enemy2MM.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "battle/arena/ArenaCellMM.h"
#include "battle/arena/ArenaHeroMM.h"
#include "battle/arena/StoreArenaMM.h"
#include "battle/board/House.h"
#include "battle/board/HouseMM.h"
#include "battle/board/ResMM.h"
#include "battle/board/ResMir.h"
#include "battle/map/ZonaMM.h"
#include "battle/opponent/EnemyDo.h"
#include "battle/opponent/PathEnemy.h"
#include "battle/records/CardSaver.h"
#include "battle/records/HouseSaver.h"
#include "battle/rules/ISideWallet.h"
#include "battle/rules/GameSettingMM.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/TaskManager.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/ISubjectManager.h"
#include "framework/util/Matt.h"

namespace zonehold {

namespace {
// Squared, which orders distances just as well and saves the root.
float Dis2(engine::Vec2 a, engine::Vec2 b) {
  engine::Vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}
}  // namespace

Enemy2MM::Enemy2MM() = default;
Enemy2MM::~Enemy2MM() = default;

void Enemy2MM::InstallBindings(engine::Container& container) {
  if (isMy) return;  // the mirror player's: its player drives it
  AbstractService<Enemy2MM>::InstallBindings(container);
  container.Bind<IMatchOpponent>(*this);
  // Remembered so that UninstallBindings unbinds only what was really bound; for the mirror player
  // it stays null.
  boundAsOpponent_ = &container;
}

void Enemy2MM::UninstallBindings() {
  if (boundAsOpponent_) boundAsOpponent_->Unbind<IMatchOpponent>(*this);
  boundAsOpponent_ = nullptr;
  AbstractService<Enemy2MM>::UninstallBindings();
}

void Enemy2MM::Inject(engine::Container& container) {
  dataMainManager = &container.Resolve<IDataMainManager>();
  storeArenaMM = &container.Resolve<StoreArenaMM>();
  gameSettingMM = &container.Resolve<GameSettingMM>();
  zonaMM = &container.Resolve<ZonaMM>();
  resMM = &container.Resolve<ResMM>();
  houseMM = &container.Resolve<HouseMM>();
  subjectManager = &container.Resolve<ISubjectManager>();
  arenaCellMM = &container.Resolve<ArenaCellMM>();
  arenaHeroMM = &container.Resolve<ArenaHeroMM>();
  cardSaver = &container.Resolve<CardSaver>();
  houseSaver = &container.Resolve<HouseSaver>();
  tasks = &container.Resolve<engine::TaskManager>();
  wallet = &ISideWallet::Of(container, isMy);
  tuning = OpponentTuning::Load(runtime().editorData());
}

engine::Vec2 Enemy2MM::BaseOwn() const { return (isMy ? houseMM->posBase_my : houseMM->posBase_enemy).xy(); }
engine::Vec2 Enemy2MM::BaseOther() const { return (isMy ? houseMM->posBase_enemy : houseMM->posBase_my).xy(); }
bool Enemy2MM::InOwn(engine::Vec2 p, float radius) const { return zonaMM->IS_InSide(isMy, p, radius); }
bool Enemy2MM::InOther(engine::Vec2 p, float radius) const { return zonaMM->IS_InSide(!isMy, p, radius); }

void Enemy2MM::Init() {
  MAIN_countGame_Wood = gameSettingMM->StartRes_Wood;
  MAIN_countGame_Stone = gameSettingMM->StartRes_Stone;
  MAIN_countGame_Food = gameSettingMM->StartRes_Food;
  MAIN_countGame_Silk = gameSettingMM->StartRes_Silk;
  MAIN_countGame_Gold = gameSettingMM->StartRes_Gold;
  engine::Vec2 b = BaseOwn();
  pathEnemy = object().GetComponent<PathEnemy>();
  if (PathEnemy* grid = pathEnemy.Get()) grid->Init_main({b.x, b.y, 0});
  else engine::Log::Error("Enemy2MM: no path grid on {}; every plan will end at once", object().Name());
  std::vector<ResMir*> spots;
  auto& all = subjectManager->GET_dictionary_TypeSubject_listGameSubject_all();
  auto it = all.find(TypeSubject::Res);
  if (it != all.end())
    for (GameSubject* s : it->second.ToVector())
      if (auto* spot = dynamic_cast<ResMir*>(s->logicSubject)) spots.push_back(spot);
  // Nearest to the own base first, which is what makes the first match in GoToGAME the closest
  // spot of its kind. The stable sort keeps equally distant spots in the subject list's order.
  std::stable_sort(spots.begin(), spots.end(),
                   [b](const ResMir* x, const ResMir* y) { return Dis2(x->posMir2, b) < Dis2(y->posMir2, b); });
  list_ResMir.assign(spots.begin(), spots.end());
}

// Reads what Init prepared, so call it afterwards; an empty result means that each check passed. A
// missing or unusable grid returns early, because the spot checks below need a flooded grid.
std::vector<std::string> Enemy2MM::CheckMap() const {
  std::vector<std::string> problems;
  auto has = [&](TypeRes kind) {
    return std::any_of(list_ResMir.begin(), list_ResMir.end(), [kind](const engine::Handle<ResMir>& r) {
      return r.Get() && r.Get()->typeRes == kind;
    });
  };
  if (!has(TypeRes::Wood)) problems.push_back("no Wood spot");
  if (!has(TypeRes::Stone)) problems.push_back("no Stone spot");
  const PathEnemy* grid = pathEnemy.Get();
  if (!grid) {
    problems.push_back("no path grid");
    return problems;
  }
  if (grid->hashSet_code.empty()) {
    problems.push_back("no grid node: 1000 grid rows or more, or no free node on the map");
    return problems;
  }
  if (grid->StartCode() == 0) {
    problems.push_back("no free grid node at the opponent's base");
    return problems;
  }
  std::vector<engine::Vec2> path;
  for (const engine::Handle<ResMir>& spotHandle : list_ResMir) {
    const ResMir* r = spotHandle.Get();
    if (!r) continue;
    int code = grid->GetCode_fromPos({r->posMir2.x, r->posMir2.y, 0});
    std::string spot = "spot at (" + std::to_string(r->posMir2.x) + ", " + std::to_string(r->posMir2.y) + ")";
    // Tells two cases apart: a spot that the flood never reached, and one that was reached but
    // whose path does not fit into tuning.pathLength nodes.
    if (code == 0 || !grid->IsFlooded(code)) problems.push_back(spot + " has no grid path to the opponent's base");
    else if (!grid->Trace(code, tuning.pathLength, path))
      problems.push_back(spot + " lies more than " + std::to_string(tuning.pathLength) + " grid nodes from the opponent's base");
  }
  return problems;
}

int Enemy2MM::Slot(TypeRes typeRes) {
  // Wood gives 0 and the four enum values after it 1 to 4; anything else gives -1.
  int i = static_cast<int>(typeRes) - static_cast<int>(TypeRes::Wood);
  return i >= 0 && i < 5 ? i : -1;
}

namespace {
// The counter of a kind, of a mutable or a constant service.
template <class Self>
auto& CounterOf(Self& self, TypeRes typeRes) {
  // An unknown kind throws, so a caller that is unsure of the kind checks Slot first, as GameRes
  // does.
  switch (typeRes) {
    case TypeRes::Wood: return self.MAIN_countGame_Wood;
    case TypeRes::Stone: return self.MAIN_countGame_Stone;
    case TypeRes::Food: return self.MAIN_countGame_Food;
    case TypeRes::Gold: return self.MAIN_countGame_Gold;
    case TypeRes::Silk: return self.MAIN_countGame_Silk;
    default:
      throw std::invalid_argument("typeRes: no opponent counter for resource kind " +
                                  std::to_string(static_cast<int>(typeRes)));
  }
}
}  // namespace

float& Enemy2MM::Counter(TypeRes typeRes) { return CounterOf(*this, typeRes); }

void Enemy2MM::PLUS_GameRes(TypeRes typeRes, float f) {
  // Looked up before the factor is read, so an unknown kind throws with nothing changed. The
  // factor applies to all five kinds, not just gold: an income of 10 at factor 1.5 adds 15.
  float& counter = CounterOf(*this, typeRes);
  float factor = dataMainManager->Get<float>(DataMainPeremen::Difficult_kofIncomeGold_enemy);
  counter += f * factor;
}

float Enemy2MM::GameRes(TypeRes typeRes) const {
  return Slot(typeRes) < 0 ? 0 : CounterOf(*this, typeRes);
}

// The build pause and the placement records both use this clock, so their times can be compared
// with each other.
float Enemy2MM::Now() const { return static_cast<float>(time().realtimeSinceStartup); }

void Enemy2MM::Set_next_dateTimeNextBuild() {
  // The difficulty paces the opponent's side only.
  float most = isMy ? tuning.buildPauseMax : dataMainManager->Get<float>(DataMainPeremen::Difficult_maxSecondWaitEnemy);
  dateTimeNextBuild = Now() + rand().Float(tuning.buildPauseMin, most);
}

// ---- the build phase ----

void Enemy2MM::GoToBuild() {
  list_EnemyDo.clear();  // the last phase's plans are forgotten, not stopped
  // plans_ owns the plans and list_EnemyDo merely points at them, so the list is emptied before
  // anything is destroyed. Plans still at work stay owned here, since destroying them would pull
  // the object from under their routine.
  std::erase_if(plans_, [](const std::unique_ptr<EnemyDo>& p) { return !p->IS_doing(); });
  // GoToGAME has to start before GoToTOWER: it renews the source, while the tower routine just
  // takes the current token. In the other order the renewal would end the tower routine.
  tasks->Forget(*this, GoToGAME());
  tasks->Forget(*this, GoToTOWER());
}

void Enemy2MM::StopBuild() { cts.Cancel(); }

void Enemy2MM::StartPlan(ResMir& spot) {
  plans_.push_back(std::make_unique<EnemyDo>(*this));
  // The pointer stays valid while plans_ grows, because the vector moves the owning pointers and
  // not the plans.
  EnemyDo* plan = plans_.back().get();
  list_EnemyDo.push_back(plan);
  plan->StartProcess_Res(spot);
}

engine::Task<> Enemy2MM::GoToGAME() {
  cts.Renew();
  engine::CancellationToken token = cts.Token();
  // Opens with the nearest Wood spot and the nearest Stone spot, before the first poll and without
  // regard to the plan limit. A kind with no spot on the map is skipped.
  for (TypeRes kind : {TypeRes::Wood, TypeRes::Stone}) {
    auto it = std::find_if(list_ResMir.begin(), list_ResMir.end(), [kind](const engine::Handle<ResMir>& r) {
      return r.Get() && r.Get()->typeRes == kind;
    });
    if (it != list_ResMir.end()) StartPlan(*it->Get());
  }
  for (;;) {
    co_await engine::Delay(tuning.planPoll, token);
    // The test is inclusive: with plansAtOnce at 3, a further plan still starts while three are
    // listed. At most one plan starts per poll, because the loop below breaks after the first
    // suitable spot, which is the nearest one.
    if (list_EnemyDo.size() <= static_cast<size_t>(tuning.plansAtOnce)) {
      resMM->Set_countSborSklad();  // counts read below are fresh
      for (const engine::Handle<ResMir>& held : list_ResMir) {
        ResMir* spot = held.Get();
        if (!spot || spot->IsFull()) continue;
        bool targeted = std::any_of(list_EnemyDo.begin(), list_EnemyDo.end(),
                                    [spot](const EnemyDo* p) { return p->resMirTARGET.Get() == spot; });
        if (targeted) continue;
        StartPlan(*spot);
        break;
      }
    }
    // Walks backwards so that erasing does not shift entries still to be visited. Only the
    // pointers go; the finished plans themselves stay in plans_ until the next GoToBuild.
    for (size_t i = list_EnemyDo.size(); i-- > 0;)
      if (!list_EnemyDo[i]->IS_doing()) list_EnemyDo.erase(list_EnemyDo.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

engine::Task<> Enemy2MM::GoToTOWER() {
  engine::CancellationToken token = cts.Token();
  engine::Vec2 base = BaseOwn();
  for (;;) {
    co_await engine::Delay(tuning.towerEvery, token);
    if (wallet->Count(TypeRes::Stone) < static_cast<float>(tuning.towerStone)) continue;
    GameSubject* unit = nullptr;
    if (!subjectManager->FindCloseUnit_Battle(unit, base, !isMy, TypeSubject::Unit, std::numeric_limits<float>::max()))
      continue;
    engine::Vec2 at = unit->transform().Position().xy();
    if (!InOwn(at, tuning.towerReach)) continue;
    engine::Vec2 d = base - at;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Points from the unit towards the base, so the tower goes up in the unit's way: base (0, 0),
    // unit (0, 10) and far 3 give (0, 7). A unit standing on the base has no direction, and its
    // own position is used.
    engine::Vec2 dir = len > 1e-5f ? engine::Vec2{d.x / len, d.y / len} : engine::Vec2{};
    float far = rand().Float(tuning.towerAheadMin, tuning.towerAheadMax);
    // False comes back only when a table row is missing, which a later try would not change, so
    // the routine ends. A tower that found no room still returns true and the watch goes on.
    if (!co_await BuildHouse(TypeCard::Tower, {at.x + dir.x * far, at.y + dir.y * far})) co_return;
  }
}

// ---- building ----

bool Enemy2MM::Rows(TypeCard typeCard, const CardTable*& card, const HouseTable*& house, std::string& why) const {
  // Turns a missing row into a false result with a reason. When only the house row is missing,
  // card is already set, so go by the result and not by the pointers.
  try {
    card = &cardSaver->Get_Table(typeCard);
    house = &houseSaver->Get_Table(card->typeHouse);
    return true;
  } catch (const std::out_of_range& e) {
    why = "no row to build card " + std::to_string(static_cast<int>(typeCard)) + " (" + e.what() + ")";
    return false;
  }
}

engine::Task<> Enemy2MM::Pay(const CardTable& card, engine::CancellationToken token) {
  float wood = static_cast<float>(card.priceWood), stone = static_cast<float>(card.priceStone);
  // Waits without a time limit until both prices are covered at once; a token cancelled meanwhile
  // ends the wait with nothing taken.
  co_await engine::WaitUntil([this, wood, stone] { return wallet->CanPay({{TypeRes::Wood, wood}, {TypeRes::Stone, stone}}); },
                             token);
  wallet->Pay({{TypeRes::Wood, wood}, {TypeRes::Stone, stone}});
}

engine::Task<> Enemy2MM::WaitPace(engine::Vec2 at, float disSQR, engine::CancellationToken token) {
  for (;;) {
    GameSubject* near = nullptr;
    bool held = subjectManager->FindCloseUnit_Battle(near, at, !isMy, TypeSubject::Unit, disSQR);
    // Both conditions have to hold in the same pass, so a unit that stays near holds the build
    // back however long the pause has been over. dateTimeNextBuild is read afresh each time, so
    // another build that moves it on delays this one too.
    if (Now() >= dateTimeNextBuild && !held) co_return;
    co_await engine::Delay(tuning.pacePoll, token);
  }
}

House* Enemy2MM::MakeHouse(const HouseTable& row) {
  engine::Runtime& world = runtime();
  const std::string& name = isMy ? row.gameSubject_my : row.gameSubject_enemy;
  if (!world.HasTemplate(name)) {
    engine::Log::Error("Enemy2MM: no template \"{}\"; the house is not built", name);
    return nullptr;
  }
  engine::Object& o = world.Instantiate(name, &object());
  // Parked far off the map until PlaceHouse finds it a spot.
  o.transform().SetPosition({-1000, -1000, -1000});
  o.transform().SetRotation({});
  auto* subject = o.GetComponent<GameSubject>();
  auto* house = o.GetComponent<House>();
  if (!subject || !house) {
    engine::Log::Error("Enemy2MM: template \"{}\" is not a house", name);
    o.Destroy();
    return nullptr;
  }
  subject->Init(isMy);
  house->SET_HodSub_House_FindBuild();
  return house;
}

bool Enemy2MM::PlaceHouse(House& house, engine::Vec2 centr, bool paced) {
  // One random try per radius, with the circle widening each time: from 1 to 3 in steps of 0.5
  // makes four tries, at 1, 1.5, 2 and 2.5. After a false result the house is disposed and must
  // not be used again.
  for (float r = tuning.placeFrom; r < tuning.placeTo; r += tuning.placeStep) {
    float far = rand().Float(0, r);
    float angle = rand().Float(0, 360);
    engine::Vec2 c = centr + Matt::Get_posOnCirkl(far, angle);
    if (!house.IS_canBuildHere(c)) continue;
    house.transform().SetPosition({c.x, c.y, 0});
    house.SET_HodSub_House_Work();
    Placed(house, paced);
    return true;
  }
  house.Dispose();  // the price stays paid
  ++disposed;
  return false;
}

void Enemy2MM::Placed(const House& house, bool paced) {
  placements.push_back({house.typeHouse, house.Pos2(), Now(), paced, &house});
}

engine::Task<bool> Enemy2MM::BuildHouse(TypeCard typeCard_THIS, engine::Vec2 centrForBuild) {
  const CardTable* card = nullptr;
  const HouseTable* row = nullptr;
  std::string why;
  if (!Rows(typeCard_THIS, card, row, why)) {
    engine::Log::Error("Enemy2MM: {}; the tower answer ends", why);
    co_return false;
  }
  co_await Pay(*card, cts.Token());
  // The pause restarts once the price is paid, even if no house comes of it; a missing template or
  // a lack of room does not change the true result.
  Set_next_dateTimeNextBuild();
  if (House* house = MakeHouse(*row)) PlaceHouse(*house, centrForBuild, false);
  co_return true;
}

// ---- the arena ----

void Enemy2MM::GoToArena() {
  isWaitNorm = true;
  // The task is kept rather than forgotten so that IS_ArenaProcess can tell whether it is still
  // running.
  arena_ = tasks->Start(*this, GoToArena1());
}

// Cancels the same source as StopBuild, so either call ends whatever waits on the current token.
void Enemy2MM::StopArena() { cts.Cancel(); }

bool Enemy2MM::IS_ArenaProcess() const { return arena_.IsValid() && !arena_.IsDone(); }

engine::Task<> Enemy2MM::GoToArena1() {
  cts.Renew();
  engine::CancellationToken token = cts.Token();
  co_await engine::Delay(rand().Float(tuning.arenaStartMin, tuning.arenaStartMax), token);
  for (;;) {
    // isWaitNorm is read anew each turn, so clearing it shortens the pauses from the next one on,
    // not the one in progress.
    co_await engine::Delay(isWaitNorm ? rand().Float(tuning.arenaPaceMin, tuning.arenaPaceMax)
                                      : rand().Float(tuning.arenaPaceMin, tuning.arenaHurryMax),
                           token);
    // Short-circuiting allows one move per turn, in the order cell, merge, hero, and each success
    // starts again from cells. The first turn without a move ends the routine for good, even if
    // resources arrive later.
    if (GoToArena1_AddCell() || GoToArena1_Merge() || GoToArena1_newHero()) continue;
    co_await engine::NextFrame(token);
    co_return;
  }
}

// The arena charges the player's purchases itself; the opponent's are paid here.
bool Enemy2MM::BuyInArena(std::initializer_list<ResAmount> price) {
  if (!wallet->CanPay(price)) return false;
  if (!isMy) wallet->Pay(price);
  return true;
}

bool Enemy2MM::GoToArena1_AddCell() {
  int a = arenaCellMM->GET_CountHeveCell(!isMy);
  int b = arenaCellMM->GET_CountHeveCell(isMy);
  // Here a is the other side's cell count and b the own one. With cellsAhead 5, own 7 and other 6,
  // it may hold back by chance; at 7 against 7 it never does. The random draw comes before the
  // comparison, so swapping them would change the sequence of later draws.
  if (b > tuning.cellsAhead && rand().Bool(tuning.keepCellsChance) && a < b) return false;
  if (!arenaCellMM->IS_OpenRandCell(isMy)) return false;
  arenaCellMM->GET_FreeCell(isMy, listCellOne);
  size_t n = listCellOne.size();
  // No free cell always opens one, one or two free cells leave it to chance, and three or more
  // never open another.
  bool open = n == 0 || (n == 1 && rand().Bool(tuning.openOneFreeChance)) || (n == 2 && rand().Bool(tuning.openTwoFreeChance));
  if (!open) return false;
  arenaCellMM->OpenRandCell(isMy);
  return true;
}

bool Enemy2MM::GoToArena1_Merge() {
  // BuyInArena stands last because it can take the gold, so nothing is paid unless a merge is
  // possible. When the epic merge is unavailable or too dear, the simple one is tried.
  if (arenaHeroMM->IS_EpicMerge(isMy) && BuyInArena({{TypeRes::Gold, storeArenaMM->priceEpicMerge_gold}})) {
    arenaHeroMM->TryBuy_EpicMerge(isMy);
    return true;
  }
  if (arenaHeroMM->IS_SimpleMerge(isMy) && BuyInArena({{TypeRes::Gold, storeArenaMM->priceSimpleMerge_gold}})) {
    arenaHeroMM->TryBuy_SimpleMerge(isMy);
    return true;
  }
  return false;
}

bool Enemy2MM::GoToArena1_newHero() {
  // Checked before any price is paid, since a new hero needs a free cell.
  if (!arenaCellMM->IS_HaveFreeCell(isMy)) return false;
  // A failed draw or an epic hero that costs too much falls through to the simple hero, which
  // needs food alone.
  if (rand().Bool(tuning.epicHeroChance) &&
      BuyInArena({{TypeRes::Food, storeArenaMM->priceEpicHero_food}, {TypeRes::Silk, storeArenaMM->priceEpicHero_silk}})) {
    arenaHeroMM->TryBuy_Epic(isMy);
    return true;
  }
  if (BuyInArena({{TypeRes::Food, storeArenaMM->priceSimpleHero_food}})) {
    arenaHeroMM->TryBuy_Simple(isMy);
    return true;
  }
  return false;
}

}  // namespace zonehold
