/*
 * Places the two bases and keeps the house lists of both sides in step with the subject registry.
 * The lists are filled only by the registry's init and uninit events, observed from OnEnable on;
 * PlaceBase does not add to them itself. Init needs the services taken in Inject.
 */
#include "battle/board/HouseMM.h"

#include <algorithm>
#include <stdexcept>

#include "battle/records/HouseSaver.h"
#include "battle/board/House.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "framework/pools/PoolManager.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void HouseMM::References(engine::DataReferences& refs) const { PoolManager::NeedsKinds(refs, kPoolNeeds); }

void HouseMM::Inject(engine::Container& container) {
  subjectManager = &container.Resolve<ISubjectManager>();
  houseSaver = &container.Resolve<HouseSaver>();
}

void HouseMM::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observers().Observe(subjectManager->OnInitGameSubject(), onInit);
  Observers().Observe(subjectManager->OnUnInitGameSubject(), onUnInit);
}

void HouseMM::Init() {
  const HouseTable* table = nullptr;
  // A missing row is thrown by Get_Table; catching it here leaves table null, so the match goes on
  // without bases instead of failing.
  try {
    table = &houseSaver->Get_Table(TypeHouse::Base);
  } catch (const std::out_of_range&) {
    engine::Log::Error("HouseMM: no house row of the base; the bases are not placed");
  }
  if (!table) return;
  baseMy = PlaceBase(table->gameSubject_my, posBase_my, true);
  baseEnemy = PlaceBase(table->gameSubject_enemy, posBase_enemy, false);
}

House* HouseMM::PlaceBase(const std::string& templateName, engine::Vec3 at, bool isMy) {
  engine::Runtime& world = runtime();
  // Checked before instantiating, so an unknown name costs only this base and the other is still
  // tried.
  if (!world.HasTemplate(templateName)) {
    engine::Log::Error("HouseMM: no template \"{}\"; the {} base is not placed", templateName, isMy ? "player's" : "opponent's");
    return nullptr;
  }
  engine::Object& o = world.Instantiate(templateName, &object());
  o.transform().SetPosition(at);
  o.transform().SetRotation({});
  auto* subject = o.GetComponent<GameSubject>();
  auto* house = o.GetComponent<House>();
  if (!subject || !house) {
    engine::Log::Error("HouseMM: template \"{}\" is not a house", templateName);
    return nullptr;
  }
  // The subject is set up before work starts, since SET_HodSub_House_Work reaches the sub-phase
  // controller through the house's gameSubject.
  subject->Init(isMy);
  house->SET_HodSub_House_Work();
  return house;
}

// Subjects that are not houses, or whose logic part is not a House, are passed over, so the lists
// hold no null.
void HouseMM::Add(GameSubject& s) {
  if (!MaskHolds(s.typeSubject, TypeSubject::House)) return;
  auto* house = dynamic_cast<House*>(s.logicSubject);
  if (!house) return;
  (s.isMy ? ListHouse_my : ListHouse_enemy).push_back(house);
}

void HouseMM::Remove(GameSubject& s) {
  if (!MaskHolds(s.typeSubject, TypeSubject::House)) return;
  auto* house = dynamic_cast<House*>(s.logicSubject);
  // Both lists are searched, so removal does not depend on the subject's side; a house that is in
  // neither changes nothing. Erasing keeps the order of the rest.
  for (auto* list : {&ListHouse_my, &ListHouse_enemy}) {
    auto it = std::find(list->begin(), list->end(), house);
    if (it != list->end()) list->erase(it);
  }
}

}  // namespace zonehold
