/*
 * Builds a board cell's outline and its looks, then carries the cell from closed through
 * purchasable to open. Inject has to run before Init, which takes the mesh, turns it into figures,
 * drops the cell's own renderer and makes the land pieces. DoOpen changes isOpen and isMy, and the
 * cells in friendCellOneS then read those two fields to decide whether they have become
 * purchasable.
 */
#include "battle/arena/CellOne.h"

#include "battle/arena/ArenaFx.h"
#include "battle/arena/ArenaHeroMM.h"
#include "battle/arena/MaterialTable.h"
#include "battle/rules/ConfigMM.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/MeshRenderer.h"

namespace zonehold {

void CellOne::Inject(engine::Container& c) {
  configMM = &c.Resolve<ConfigMM>();
  arenaHeroMM = &c.Resolve<ArenaHeroMM>();
  poolManager = &c.Resolve<IPoolManager>();
  materials = &c.Resolve<MaterialTable>();
}

engine::Vec2 CellOne::Pos2() const { return transform().Position().xy(); }

void CellOne::Init() {
  engine::Object& o = object();
  if (engine::Physics2D* physics = engine::Physics2D::Find(runtime())) {
    int layer = physics->Layers().NameToLayer("CellOne");
    if (layer >= 0) o.SetLayer(layer);
  }
  o.SetTag("CellOne");
  // The land pieces shrink to 97% about the cell's origin. The outline figures use the raw
  // vertices, so this scale does not affect neighbour tests.
  carrentLocalScale = {0.97f, 0.97f, 0.97f};
  auto* renderer = o.GetComponent<engine::MeshRenderer>();
  // The mesh has to be taken before the renderer is destroyed below; the shared pointer keeps it
  // alive for the figures and the land pieces.
  if (renderer) myMesh = renderer->GetMesh();
  CreateFiguraS();
  if (renderer) renderer->Destroy();

  // Leaving here keeps all three land pointers null, which is why the later methods test them. The
  // outline is already built by then, and the cell can still open.
  if (configMM->cellTemplate.empty() || !runtime().HasTemplate(configMM->cellTemplate)) {
    engine::Log::Error("CellOne {}: no cell template to draw it with", o.Name());
    return;
  }
  cellLand_Lock = MakeLand(configMM->materialCellLock);
  cellLand_Price = MakeLand(configMM->materialCellPrice);
  // The side is the one held at Init. DoOpen picks the material again, as a closed cell may be
  // opened by the other side.
  cellLand_Open = MakeLand(isMy ? configMM->materialCellOpenMy : configMM->materialCellOpenEnemy);
  (isOpen ? cellLand_Open : cellLand_Lock)->SetActive(true);
}

engine::Object* CellOne::MakeLand(const std::string& material) {
  engine::Object& land = runtime().Instantiate(configMM->cellTemplate, &object());
  land.SetActive(false);
  engine::Transform& t = land.transform();
  t.SetLocalPosition({});
  t.SetLocalRotation(engine::Quat::Identity());
  t.SetLocalScale(carrentLocalScale);
  if (auto* r = land.GetComponent<engine::MeshRenderer>()) {
    if (myMesh) r->SetMesh(myMesh);
    r->material() = materials->Get(material);
  }
  return &land;
}

void CellOne::CreateFiguraS() {
  FiguraS.clear();
  FiguraS.reserve(4);
  if (!myMesh) return;
  const engine::Vec2 centre = Pos2();
  const auto& v = myMesh->vertices;
  const auto& tri = myMesh->triangles;
  // One or two indices left over at the end are ignored: 7 indices give triangles at 0 and 3.
  for (size_t i = 0; i + 2 < tri.size(); i += 3) {
    int a = tri[i], b = tri[i + 1], c = tri[i + 2];
    int n = static_cast<int>(v.size());
    // A triangle with an index outside the vertex array is skipped, and the rest of the mesh still
    // gives figures.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    FiguraS.emplace_back(v[a].xy(), v[b].xy(), v[c].xy(), centre);
  }
  if (!Figura::Optim_m3PolygonS(FiguraS, centre))
    engine::Log::Warning("CellOne {}: its mesh does not merge into simple loops ({} kept)", object().Name(),
                         FiguraS.size());
}

// A neighbour's isMy counts together with its isOpen, because a closed cell holds a side too (true
// by default) without belonging to it.
bool CellOne::Is_Price(bool isMy11) const {
  if (isOpen) return false;
  for (const CellOne* f : friendCellOneS)
    if (f->isOpen && f->isMy == isMy11) return true;
  return false;
}

void CellOne::Check_LockToPrice() {
  if (isOpen || !Is_Price(true)) return;
  if (cellLand_Lock) cellLand_Lock->SetActive(false);
  if (cellLand_Price) cellLand_Price->SetActive(true);
}

void CellOne::DoOpen(bool isMy1) {
  if (isOpen || !Is_Price(isMy1)) return;
  // Both fields must be set before the neighbours are checked below, since their Is_Price reads
  // them from this cell.
  isOpen = true;
  isMy = isMy1;
  if (cellLand_Open) {
    if (auto* r = cellLand_Open->GetComponent<engine::MeshRenderer>(); r)
      r->material() = materials->Get(isMy ? configMM->materialCellOpenMy : configMM->materialCellOpenEnemy);
    cellLand_Open->SetActive(true);
  }
  if (cellLand_Lock) cellLand_Lock->SetActive(false);
  if (cellLand_Price) cellLand_Price->SetActive(false);
  // AddFriend links one way, so a neighbour reacts if it also has this cell in its own list.
  for (CellOne* f : friendCellOneS) f->Check_LockToPrice();
  arenaHeroMM->Do_OnChangeHero();
  ArenaFx(*poolManager, TypePool::PX_openCell, transform().Position());
}

// The four fields are reset together. Three of them enter HashState, so a partial reset would
// leave a mixed record in the state hash.
void CellOne::ClearHero() {
  hero = {};
  isHero = false;
  lvlHero = 0;
  typeHero = TypeHero::not_;
}

}  // namespace zonehold
