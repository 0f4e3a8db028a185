/*
 * Keeps the live cubes and settles what a contact between them, or with a figure, leads to. Cubes
 * enter ListCube through Creat or, at start, from the scene, and Del takes them out and disposes
 * them. The contact, level-up and stop calls check membership first, so a late report about a
 * removed cube changes nothing. Merging and levelling up both replace cubes by a new one, which
 * then looks for its own target with Jump.
 */
#include "kits/cubes/CubeManager.h"

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/SaveOrWarn.h"
#include "kits/cubes/IFigur.h"
#include "kits/cubes/IFigurManager.h"
#include "kits/pooled/IFireBoomManager.h"
#include "kits/pooled/IWinCoinManager.h"
#include "kits/pooled/PooledChecks.h"

namespace zonehold {

using engine::Vec3;

void CubeManager::Inject(engine::Container& c) {
  cubeFactory = &c.Resolve<AbstractCube::Factory>();
  figurManager = &c.Resolve<IFigurManager>();
  fireBoomManager = &c.Resolve<IFireBoomManager>();
  winCoinManager = &c.Resolve<IWinCoinManager>();
  dataMainManager = &c.Resolve<IDataMainManager>();
}

void CubeManager::OnStart() {
  for (engine::Object* root : object().scene().RootObjects()) {
    if (!root->ActiveInHierarchy()) continue;
    for (AbstractCube* cube : root->FindAllInChildren<AbstractCube>()) {
      // A cube that is already live keeps its flag; marking a pooled one as a scene cube would
      // make Dispose destroy it.
      if (!cube->object().CompareTag("Cube") || cube->IsOut() || IsLive(cube)) continue;
      cube->isCubeFromFabrika = false;
      ListCube.Add(*cube);
    }
  }
}

bool CubeManager::IsLive(const AbstractCube* cube) const { return ListCube.Contains(cube); }

// With 5 levels, 3 gives 4 and 4 gives 0.
int CubeManager::NextLevel(int level) const { return level + 1 < _cubeConfig.LevelCount() ? level + 1 : 0; }

AbstractCube* CubeManager::Creat(int levelCube) {
  AbstractCube& cube = cubeFactory->Create();
  cube.SetLevelCube(levelCube);
  ListCube.Add(cube);
  return &cube;
}

void CubeManager::Del(AbstractCube* cube) {
  // The removal decides whether Dispose runs, so a second Del of the same cube does nothing.
  if (!ListCube.Remove(cube)) return;
  cube->Dispose();
}

void CubeManager::CubeToGameElement(AbstractCube* cube, engine::Object* GameElement) {
  if (!IsLive(cube) || !GameElement) return;
  if (GameElement->CompareTag("Cube")) {
    AbstractCube* partner = GameElement->GetComponent<AbstractCube>();
    // Level 0 doesn't merge. If both cubes report the same contact, the first call removes the
    // pair and the second ends at the membership check above.
    if (!IsLive(partner) || partner == cube || partner->levelCube != cube->levelCube || cube->levelCube == 0 ||
        !cube->isCubePlay || !partner->isCubePlay)
      return;
    // Positions and level are read before Del, because Dispose moves a cube to the origin.
    Vec3 p1 = cube->transform().Position(), p2 = partner->transform().Position();
    int level = NextLevel(cube->levelCube);
    Del(cube);
    Del(partner);
    Vec3 mid = p1 + (p2 - p1) * 0.5f;
    if (AbstractCube* made = Creat(level)) {
      made->transform().SetPosition(mid);
      // The new cube faces the partner's old place; with both centres in one spot there is no
      // direction to look along.
      if ((p2 - mid).SqrLength() > 1e-12f) made->transform().SetRotation(engine::Quat::LookRotation(p2 - mid));
      // Jump searches from the cube's position, so the position has to be set first.
      made->Jump();
    }
    fireBoomManager->FireBoom(mid);
    return;
  }
  if (GameElement->CompareTag("Figur")) {
    IFigur* figur = GameElement->GetComponent<IFigur>();
    if (!figur || figur->LevelFigur() != cube->levelCube) return;
    // Read before FigurDie destroys the figure. A figure of level 3 pays 6 coins.
    Vec3 at = figur->GetPos();
    fireBoomManager->FireBoom(at);
    int countCoin = 2 * figur->LevelFigur();
    IDataMainManager* data = dataMainManager;
    // The callback holds the data service and the amount by value, so it doesn't need the figure
    // when it runs.
    winCoinManager->ShowWinCoin(at, countCoin, [data, countCoin] {
      data->PlusDataMain(DataMainPeremen::countCoinLong, BoxedValue(int64_t(countCoin)), false);
      SaveOrWarn(*data);
    });
    Del(cube);
    figurManager->FigurDie(figur);
  }
}

Vec3 CubeManager::FindByFriendCube(AbstractCube* cube) {
  if (!cube) return {};
  Vec3 from = cube->transform().Position();
  // A squared distance, so 10 units. The comparison is strict: a cube exactly 10 away isn't found,
  // and of two equally near the first one met wins.
  float best = 100;
  Vec3 result;
  for (AbstractCube* other : ListCube.Live()) {
    if (other == cube || other->levelCube != cube->levelCube || !other->isCubePlay) continue;
    Vec3 p = other->transform().Position();
    float d = (p - from).SqrLength();
    if (d < best) {
      best = d;
      result = p;
    }
  }
  return result;
}

void CubeManager::NextLevelCube(AbstractCube* cube) {
  if (!IsLive(cube)) return;
  int level = NextLevel(cube->levelCube);
  // The pose is saved here because Del resets it.
  Vec3 pos = cube->transform().Position();
  engine::Quat rot = cube->transform().Rotation();
  Del(cube);
  if (AbstractCube* made = Creat(level)) {
    made->transform().SetPosition(pos);
    made->transform().SetRotation(rot);
    made->Jump();
  }
}

void CubeManager::CubeStop(AbstractCube* cube) {
  // The distance is from the world origin: a stop at (3,0,4) is 5 away and ignored, one at (0,0,6)
  // is told.
  if (!IsLive(cube) || cube->transform().Position().Length() < DIS_STOP_FAR) return;
  for (IOnCubeStopFar& o : onStopFar_.Enumerate()) o.Do();
}

}  // namespace zonehold
