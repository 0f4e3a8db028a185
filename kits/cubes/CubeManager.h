#pragma once
// The cube service: hands out cubes, merges two touching cubes in play of one non-zero level into a
// hopping cube of the next level (the highest wraps to 0), destroys a figure of a cube's own level
// for 2 × level coins, and tells when a launched cube comes to rest far from the origin.
#include "engine/core/HandleSet.h"
#include "framework/core/AbstractService.h"
#include "kits/cubes/AbstractCube.h"
#include "kits/cubes/ICubeManager.h"

namespace zonehold {

class IFigurManager;
class IFireBoomManager;
class IWinCoinManager;
class IDataMainManager;

class CubeManager : public AbstractService<ICubeManager>, public ICubeManager {
 public:
  const float DIS_STOP_FAR = 6;
  AbstractCube::Factory* cubeFactory = nullptr;
  IFigurManager* figurManager = nullptr;
  IFireBoomManager* fireBoomManager = nullptr;
  IWinCoinManager* winCoinManager = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  CubeConfig _cubeConfig;
  /// The live cubes, in the order they became live. A cube freed by someone else (destroyed with
  /// the parent it was held under) drops out, untouched.
  engine::HandleSet<AbstractCube> ListCube;

  ObserverList<IOnCubeStopFar>& OnCubeStopFar() override { return onStopFar_; }
  const CubeConfig& cubeConfig() const override { return _cubeConfig; }
  AbstractCube* Creat(int levelCube) override;
  void Del(AbstractCube* cube) override;
  void CubeToGameElement(AbstractCube* cube, engine::Object* GameElement) override;
  engine::Vec3 FindByFriendCube(AbstractCube* cube) override;
  void NextLevelCube(AbstractCube* cube) override;
  void CubeStop(AbstractCube* cube) override;
  bool IsLive(const AbstractCube* cube) const;
  /// The level after `level`: the next one, or 0 past the last.
  int NextLevel(int level) const;

  void Inject(engine::Container& c) override;

 protected:
  void OnStart() override;

 private:
  ObserverList<IOnCubeStopFar> onStopFar_;
};

}  // namespace zonehold
