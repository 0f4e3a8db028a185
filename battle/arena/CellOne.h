#pragma once
// One arena cell: a polygon of the board that is closed, or open and owned by a side. Its outline
// comes from its mesh (the cell's position plus the raw mesh vertices, rotation and scale not
// applied); it is drawn by three land pieces (locked, purchasable, open), made from the cell
// template at Init. The hero record (kind, level) outlives the hero, so a fight can rebuild it.
#include <memory>
#include <vector>

#include "battle/records/TypeHero.h"
#include "battle/arena/Figura.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/StateHash.h"
#include "engine/render/Mesh.h"
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

class ArenaHeroMM;
class ConfigMM;
class Hero;
class IPoolManager;
class MaterialTable;

class CellOne : public AbstractBehaviour, public engine::IStateHashed {
 public:
  // Editor data.
  bool isOpen = false;
  /// The owner when open: true for the player.
  bool isMy = true;
  /// Opening order: lower values open first.
  int indexForPrice = 0;

  engine::Vec3 carrentLocalScale{1, 1, 1};
  std::shared_ptr<const engine::Mesh> myMesh;
  std::vector<Figura> FiguraS;
  std::vector<CellOne*> friendCellOneS;
  engine::Object* cellLand_Lock = nullptr;
  engine::Object* cellLand_Price = nullptr;
  engine::Object* cellLand_Open = nullptr;

  bool isHero = false;
  int lvlHero = 0;
  engine::Handle<Hero> hero;
  TypeHero typeHero = TypeHero::not_;

  void Inject(engine::Container& container) override;
  /// Layer and tag, outline, the three land pieces; the cell's own renderer is removed.
  void Init();
  /// One triangle figure per mesh triangle, merged into the outline loops. A mesh that does not
  /// merge is logged with the cell's name and keeps the loops completed.
  void CreateFiguraS();
  /// Closed, with an open neighbour of that side.
  bool Is_Price(bool isMy11) const;
  /// A closed cell next to an open player cell shows the purchasable look (never turns back).
  void Check_LockToPrice();
  void AddFriend(CellOne& cellOneFriend) { friendCellOneS.push_back(&cellOneFriend); }
  /// Opens the cell for a side when it is closed and next to that side's cells.
  void DoOpen(bool isMy1);
  /// Empties the hero record.
  void ClearHero();

  void HashState(engine::StateHasher& h) const override {
    h.Add(isOpen);
    h.Add(isMy);
    h.Add(isHero);
    h.Add(lvlHero);
    h.Add(static_cast<int>(typeHero));
  }

  /// The cell's position on the board plane.
  engine::Vec2 Pos2() const;

 private:
  engine::Object* MakeLand(const std::string& material);
  ConfigMM* configMM = nullptr;
  ArenaHeroMM* arenaHeroMM = nullptr;
  IPoolManager* poolManager = nullptr;
  MaterialTable* materials = nullptr;
};

}  // namespace zonehold
