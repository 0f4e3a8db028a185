#pragma once
// The match's house service: puts both bases on the map when the match starts and keeps, per
// side, the houses filed in the subject registry (also while they are only being placed). A scene
// with houses has to pool what they and the units they make show: its build checks.
#include <string>
#include <vector>

#include "engine/core/DataReferences.h"
#include "engine/core/Math.h"
#include "framework/core/AbstractService.h"
#include "framework/pools/PoolManager.h"
#include "framework/subjects/ISubjectManager.h"

namespace engine {
class Runtime;
}

namespace zonehold {

class House;
class HouseSaver;

class HouseMM : public AbstractService<HouseMM>, public engine::IDataReferences {
 public:
  // Editor data: where the two bases stand.
  engine::Vec3 posBase_my{}, posBase_enemy{};
  /// The scene's house saver, taken at injection.
  HouseSaver* houseSaver = nullptr;

  void Inject(engine::Container& container) override;
  /// Places both bases from the base row's templates, each working at once. A missing row or
  /// template is logged by name and that base is left out.
  void Init();

  const std::vector<House*>& GetListHouse_my() const { return ListHouse_my; }
  const std::vector<House*>& GetListHouse_enemy() const { return ListHouse_enemy; }
  /// The base of a side placed by Init (null when it could not be placed).
  House* Base(bool isMy) const { return isMy ? baseMy : baseEnemy; }
  /// The pool kinds the houses and their units take copies of: a house's blast, a unit's death, a
  /// soldier's blow, a tower's two arrows and the icon of each resource a base or a worker pays.
  static constexpr PoolManager::Need kPoolNeeds[] = {
      {"house death", TypePool::PX_BigBoom},          {"unit death", TypePool::FX_StarBoom},
      {"soldier blow", TypePool::PX_attak},           {"tower arrow at a unit", TypePool::arrow1},
      {"tower arrow at a house", TypePool::arrow2},   {"income icon", TypePool::icon_Food},
      {"income icon", TypePool::icon_Wood},           {"income icon", TypePool::icon_Stone},
      {"income icon", TypePool::icon_Gold},           {"income icon", TypePool::icon_Silk},
  };
  /// Asks the scene's pool for kPoolNeeds.
  void References(engine::DataReferences& refs) const override;

 protected:
  void OnEnable() override;

 private:
  House* PlaceBase(const std::string& templateName, engine::Vec3 at, bool isMy);
  void Add(GameSubject& gameSubject);
  void Remove(GameSubject& gameSubject);

  ISubjectManager* subjectManager = nullptr;
  std::vector<House*> ListHouse_my, ListHouse_enemy;
  House* baseMy = nullptr;
  House* baseEnemy = nullptr;
  ObserverRelay<IOnInitGameSubject, GameSubject&> onInit{[this](GameSubject& s) { Add(s); }};
  ObserverRelay<IOnUnInitGameSubject, GameSubject&> onUnInit{[this](GameSubject& s) { Remove(s); }};
};

}  // namespace zonehold
