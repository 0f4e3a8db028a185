/*
 * Keeps the two armies in step with the arena's cells. A cell records the kind and level of its
 * hero, CreateHero_onCell writes that record together with the figure, and ReHero builds the
 * figures again from the records alone. Buying and merging test everything first, take the
 * player's price next and only then change the cells. A merge finishes later, in the callback of a
 * tween kept in mergeMoves_, so GoFight completes those tweens before it switches any hero to
 * fighting. Inject has to run before the rest, because the service pointers are null until then.
 */
#include "battle/arena/ArenaHeroMM.h"

#include <algorithm>
#include <functional>

#include "battle/records/HeroSaver.h"
#include "battle/arena/ArenaCellMM.h"
#include "battle/arena/CellOne.h"
#include "battle/arena/Hero.h"
#include "battle/arena/HodSub_Hero_Fight.h"
#include "battle/arena/HodSub_Hero_Idle.h"
#include "battle/arena/StoreArenaMM.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tasks/Tween.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/pools/PoolManager.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/ISubjectManager.h"

namespace zonehold {

namespace {

constexpr DataMainPeremen kFood = DataMainPeremen::countGameRes_Food_float;
constexpr DataMainPeremen kGold = DataMainPeremen::countGameRes_Gold_float;
constexpr DataMainPeremen kSilk = DataMainPeremen::countGameRes_Silk_float;

// The scale is zeroed first so that the tween grows the figure from nothing up to full size.
void GrowIn(engine::TweenManager& tweens, engine::Transform& t) {
  t.SetLocalScale({0, 0, 0});
  tweens.Scale(t, 1, ArenaHeroMM::kGrow).SetEase(engine::Ease::OutElastic);
}

}  // namespace

void ArenaHeroMM::References(engine::DataReferences& refs) const { PoolManager::NeedsKinds(refs, kPoolNeeds); }

void ArenaHeroMM::Inject(engine::Container& c) {
  storeArenaMM = &c.Resolve<StoreArenaMM>();
  arenaCellMM = &c.Resolve<ArenaCellMM>();
  subjectManager = &c.Resolve<ISubjectManager>();
  dataMainManager = &c.Resolve<IDataMainManager>();
  heroSaver = &c.Resolve<HeroSaver>();
  tweens = &c.Resolve<engine::TweenManager>();
}

void ArenaHeroMM::Init() {}

void ArenaHeroMM::Do_OnChangeHero() {
  for (IOnChangeHero& o : onChangeHero_.Enumerate()) o.Do();
}

void ArenaHeroMM::CreateHero_freeCell(TypeHero typeHero, bool isMy11, int lvl) {
  // listFree is a member, so what it holds lasts only until the next call.
  arenaCellMM->GET_FreeCell(isMy11, listFree);
  // A bought hero is already paid for at this point, which is why TryBuy asks for a free cell
  // before it takes the price.
  if (listFree.empty()) return;
  CellOne* cell = rand().List(listFree);
  CreateHero_onCell(typeHero, isMy11, lvl, *cell);
}

// Each failure returns null before the cell is touched, so a cell's record survives a hero that
// could not be built, and no observer is told.
Hero* ArenaHeroMM::CreateHero_onCell(TypeHero typeHero, bool isMy11, int lvl, CellOne& cellOne) {
  std::string name;
  try {
    name = heroSaver->Get_Table(typeHero).gameSubject;
  } catch (const std::out_of_range& e) {
    engine::Log::Error("ArenaHeroMM: {}", e.what());
    return nullptr;
  }
  if (name.empty() || !runtime().HasTemplate(name)) {
    engine::Log::Error("ArenaHeroMM: no hero template \"{}\" for kind {}", name, static_cast<int>(typeHero));
    return nullptr;
  }
  engine::Object& o = runtime().Instantiate(name, nullptr, &object().scene());
  auto* gs = o.GetComponent<GameSubject>();
  auto* hero = o.GetComponent<Hero>();
  if (!gs || !hero) {
    engine::Log::Error("ArenaHeroMM: the template \"{}\" is not a hero", name);
    // The object already exists in the scene by now, so it has to be removed again.
    o.Destroy();
    return nullptr;
  }
  o.transform().SetPosition(cellOne.transform().Position());
  o.transform().SetRotation(engine::Quat::Identity());
  GrowIn(*tweens, o.transform());
  // The subject learns its side before its first state is entered.
  gs->Init(isMy11);
  if (gs->hodSub_Controller) gs->hodSub_Controller->SwitchHod<HodSub_Hero_Idle>();
  // The record is complete before Do_OnChangeHero runs, so an observer that asks IS_SimpleMerge or
  // IS_EpicMerge already counts this hero.
  cellOne.isHero = true;
  cellOne.lvlHero = lvl;
  cellOne.hero = hero;
  cellOne.typeHero = typeHero;
  hero->typeHero = typeHero;
  hero->SetMy(isMy11);
  hero->SetLvL(lvl);
  Do_OnChangeHero();
  return hero;
}

// Returns a copy of the registered heroes, so callers may dispose heroes or switch their states
// while walking it. No entry for heroes gives an empty list.
std::vector<GameSubject*> ArenaHeroMM::Heroes() const {
  auto& table = subjectManager->GET_dictionary_TypeSubject_listGameSubject_all();
  auto it = table.find(TypeSubject::Hero);
  return it == table.end() ? std::vector<GameSubject*>{} : it->second.ToVector();
}

bool ArenaHeroMM::AnyHero(bool isMy) const {
  for (GameSubject* s : Heroes())
    if (s->isMy == isMy) return true;
  return false;
}

// A subject whose logic is not a Hero adds nothing, and a side without heroes sums to 0.
float ArenaHeroMM::HP(bool isMy) const {
  float sum = 0;
  for (GameSubject* s : Heroes())
    if (s->isMy == isMy)
      if (auto* h = dynamic_cast<Hero*>(s->logicSubject)) sum += h->health;
  return sum;
}

void ArenaHeroMM::GoFight() {
  // The merge callbacks read this flag while Complete runs them, so it must be set before the loop
  // and cleared after it.
  endingMerges_ = true;
  while (!mergeMoves_.empty()) {  // a merge's end may start another (its notice reaches the shop)
    std::vector<engine::Tween> moves;
    // The list is emptied before the callbacks run: one of them may lead to Do_Merge, which
    // changes mergeMoves_ and would upset a walk over it. The outer loop then picks up whatever
    // was added.
    moves.swap(mergeMoves_);
    for (engine::Tween& move : moves)
      if (move.IsActive()) move.Complete();
  }
  endingMerges_ = false;
  // The heroes are asked for only now, after the merges have disposed their second heroes.
  for (GameSubject* s : Heroes())
    if (s->hodSub_Controller) s->hodSub_Controller->SwitchHod<HodSub_Hero_Fight>();
}

// Whether a hero fell in the fight makes no difference here: a cell that is open and records a
// kind and a level gets its hero back. CreateHero_onCell writes the same values into the cell
// again and notifies the observers for each hero placed.
void ArenaHeroMM::ReHero() {
  std::vector<GameSubject*> left = Heroes();
  for (auto it = left.rbegin(); it != left.rend(); ++it)
    if (auto* h = dynamic_cast<Hero*>((*it)->logicSubject)) h->Dispose();
  for (CellOne* c : arenaCellMM->cellOneS)
    if (c->isOpen && c->isHero && c->typeHero != TypeHero::not_ && c->lvlHero != 0)
      CreateHero_onCell(c->typeHero, c->isMy, c->lvlHero, *c);
}

// The key is a DataMainPeremen passed as a number; callers here use only kFood, kGold and kSilk.
float ArenaHeroMM::Stock(int key) const {
  return dataMainManager->Get<float>(static_cast<DataMainPeremen>(key));
}

// Takes the price without looking at the stock, so callers compare first.
void ArenaHeroMM::Pay(int key, float price) {
  dataMainManager->MinusDataMain(static_cast<DataMainPeremen>(key), BoxedValue(price), false);
}

// Every test stands before the first Pay, so a refused purchase costs nothing. A stock equal to
// the price is enough. For the opponent only the free cell is tested and nothing is paid.
void ArenaHeroMM::TryBuy(bool isMy11, bool epic) {
  if (isMy11 && !storeArenaMM->IS_WORK_SERVICE) return;
  if (!arenaCellMM->IS_HaveFreeCell(isMy11)) return;
  if (isMy11) {
    float food = epic ? storeArenaMM->priceEpicHero_food : storeArenaMM->priceSimpleHero_food;
    if (Stock(static_cast<int>(kFood)) < food) return;
    // Silk is tested before food is taken; otherwise a purchase short of silk would still cost the
    // food.
    if (epic && Stock(static_cast<int>(kSilk)) < storeArenaMM->priceEpicHero_silk) return;
    Pay(static_cast<int>(kFood), food);
    if (epic) Pay(static_cast<int>(kSilk), storeArenaMM->priceEpicHero_silk);
  }
  TypeHero kind = rand().Bool(50) ? (epic ? TypeHero::Epic_Sword : TypeHero::Simple_Sword)
                                  : (epic ? TypeHero::Epic_Archer : TypeHero::Simple_Archer);
  CreateHero_freeCell(kind, isMy11, 1);
}

void ArenaHeroMM::TryBuy_Simple(bool isMy11) { TryBuy(isMy11, false); }
void ArenaHeroMM::TryBuy_Epic(bool isMy11) { TryBuy(isMy11, true); }

// Merges the higher of the two pairs on offer. With swords sharing level 3 and archers level 2,
// the swords merge to 4; with both at 2, the archers do.
void ArenaHeroMM::TryMerge(bool isMy11, bool epic) {
  if (isMy11) {
    if (!storeArenaMM->IS_WORK_SERVICE) return;
    float price = epic ? storeArenaMM->priceEpicMerge_gold : storeArenaMM->priceSimpleMerge_gold;
    if (Stock(static_cast<int>(kGold)) < price) return;
  }
  TypeHero sword = epic ? TypeHero::Epic_Sword : TypeHero::Simple_Sword;
  TypeHero archer = epic ? TypeHero::Epic_Archer : TypeHero::Simple_Archer;
  int s = CanMerge_getLVL(sword, isMy11), a = CanMerge_getLVL(archer, isMy11);
  if (s == 0 && a == 0) {
    // With no pair nothing is paid or changed, yet the observers are still told.
    Do_OnChangeHero();
    return;
  }
  if (isMy11) Pay(static_cast<int>(kGold), epic ? storeArenaMM->priceEpicMerge_gold : storeArenaMM->priceSimpleMerge_gold);
  Do_Merge(a < s ? sword : archer, std::max(s, a), isMy11);  // equal levels go to the archers
}

void ArenaHeroMM::TryBuy_SimpleMerge(bool isMy11) { TryMerge(isMy11, false); }
void ArenaHeroMM::TryBuy_EpicMerge(bool isMy11) { TryMerge(isMy11, true); }

// Levels 1, 3, 4, 3, 1 sort to 4, 3, 3, 1, 1, and the first equal neighbours give 3. Sorting
// downwards is what makes the first match the highest.
int ArenaHeroMM::CanMerge_getLVL(TypeHero typeHero, bool isMy11) {
  std::vector<int> levels;
  for (CellOne* c : arenaCellMM->cellOneS) {
    if (!c->isOpen || c->isMy != isMy11 || !c->isHero || c->typeHero != typeHero) continue;
    Hero* h = c->hero.Get();
    // Heroes at kMaxLevel are left out, since a merge would raise them beyond it.
    if (!h || h->isProcessMerge || c->lvlHero > kMaxLevel - 1) continue;
    levels.push_back(c->lvlHero);
  }
  if (levels.size() < 2) return 0;
  std::sort(levels.begin(), levels.end(), std::greater<int>());
  for (size_t i = 0; i + 1 < levels.size(); ++i)
    if (levels[i] == levels[i + 1]) return levels[i];
  return 0;
}

// Picks its two heroes by the same conditions as CanMerge_getLVL, in the order of cellOneS. The
// first keeps its cell and gains the level, the second moves onto it and is disposed.
void ArenaHeroMM::Do_Merge(TypeHero typeHero, int lvl, bool isMy11) {
  if (lvl < 1 || lvl > kMaxLevel - 1) return;
  listCellOne.clear();
  for (CellOne* c : arenaCellMM->cellOneS) {
    if (!c->isOpen || c->isMy != isMy11 || !c->isHero || c->typeHero != typeHero || c->lvlHero != lvl) continue;
    Hero* h = c->hero.Get();
    if (h && !h->isProcessMerge) listCellOne.push_back(c);
    if (listCellOne.size() == 2) break;
  }
  if (listCellOne.size() < 2) return;
  CellOne* keep = listCellOne[0];
  CellOne* gone = listCellOne[1];
  Hero* h1 = keep->hero.Get();
  Hero* h2 = gone->hero.Get();
  // The mark keeps both heroes out of any further merge until the callback has run.
  h1->isProcessMerge = h2->isProcessMerge = true;
  // The callback holds handles and tests each one, because a cell or hero may be gone by the time
  // the move ends.
  auto done = [this, keepRef = engine::Handle<CellOne>(keep), goneRef = engine::Handle<CellOne>(gone),
               r1 = engine::Handle<Hero>(h1), r2 = engine::Handle<Hero>(h2), lvl] {
    CellOne* k = keepRef.Get();
    CellOne* g = goneRef.Get();
    Hero* first = r1.Get();
    if (g) g->ClearHero();
    if (first) {
      first->isProcessMerge = false;
      if (endingMerges_)
        first->transform().SetLocalScale({1, 1, 1});  // the fight's first turn would stop a grow
      else
        GrowIn(*tweens, first->transform());
      first->SetLvL(lvl + 1);
    }
    // The cell's level rises with the hero's, or ReHero would bring the hero back at its old
    // level.
    if (k) k->lvlHero = lvl + 1;
    if (Hero* second = r2.Get()) second->Dispose();
    // Told last, when the cells and both heroes are in their final state.
    Do_OnChangeHero();
  };
  // Finished moves are dropped here, so the list does not grow with every merge of a match.
  std::erase_if(mergeMoves_, [](const engine::Tween& t) { return !t.IsActive(); });
  mergeMoves_.push_back(tweens->Move(h2->transform(), h1->transform().Position(), kMergeMove).OnComplete(done));
}

}  // namespace zonehold
