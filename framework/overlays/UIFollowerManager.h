#pragma once
// The follower service: at start it makes a pool of copies of every follower prototype below it
// and ten anchors ("PoolTransform") that stand in for world points. Its own scene state is on the
// stack while any follower is shown, so the followers' canvas draws above the others.
#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Optional.h"
#include "framework/core/AbstractService.h"
#include "framework/overlays/IFollowerElem.h"
#include "framework/overlays/IUIFollowerManager.h"
#include "framework/core/ObserverList.h"
#include "framework/flow/SceneStateObservers.h"
#include "framework/core/TrackedRef.h"

namespace engine {
class Camera;
class Container;
class Object;
class RenderWorld;
}  // namespace engine

namespace zonehold {

class ISceneState;
class ISceneStateManager;
class SceneState;

class UIFollowerManager : public AbstractService<IUIFollowerManager>, public IUIFollowerManager {
 public:
  UIFollowerManager();

  /// Editor data: the camera to project with; unset: the scene's main camera.
  engine::Camera* mainCamera = nullptr;

  void Inject(engine::Container& c) override;

  void SetUpdatePosAlways(bool isUpdatePos) override { isUpdatePosAlways = isUpdatePos; }
  engine::Transform& CreateUIFollower(engine::Vec3 posMir, TypeUIFollower typeUIFollower) override;
  void CreateUIFollower(engine::Transform& transformMirFollower, TypeUIFollower typeUIFollower) override;
  void DeleteUIFollower(engine::Transform& transformMirFollower) override;
  void UpdatePos(engine::Transform& transformMirFollower) override;
  void UpdateParam(engine::Transform& transformMirFollower, float float1, int indexParam) override;
  void UpdateParam(engine::Transform& transformMirFollower, int32_t int1, int indexParam) override;
  void UpdateParam(engine::Transform& transformMirFollower, const std::string& string1, int indexParam) override;
  void UpdateParam(engine::Transform& transformMirFollower, engine::Color color1, int indexParam) override;
  void UpdateParam(engine::Transform& transformMirFollower, const engine::Sprite& sprite1, int indexParam) override;
  engine::Vec2 GetPosPixel(engine::Transform& transformMirFollower) override;
  bool IsExists(engine::Transform& transformMirFollower) override;

  // What the service holds, for inspection.
  bool IsOnSceneState() const { return isOnSceneState; }
  size_t FreeCopies(TypeUIFollower kind) const;
  size_t FreeAnchors() const { return listPoolTransform_store.size(); }
  size_t LentAnchors() const { return listPoolTransform_activ.size(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  struct Followed {
    IFollowerElem* elem = nullptr;
    TypeUIFollower kind = TypeUIFollower::not_;  // the pool it goes back to
    engine::Handle<engine::Object> target;  // the followed transform's object
  };
  IFollowerElem& MakeCopy(TypeUIFollower kind, engine::Vec3 position);
  IFollowerElem* Element(engine::Transform& t);
  void Project(engine::Transform& t, IFollowerElem& elem);
  void UpdateAll();
  engine::Camera& Camera();

  TrackedRef<ISceneState> sceneState;
  engine::Container* diContainer = nullptr;
  ISceneStateManager* sceneStateManager = nullptr;
  // Absent headless (nothing is drawn); the editor-set camera serves then.
  engine::Optional<engine::RenderWorld> world;
  std::map<TypeUIFollower, engine::Handle<engine::Object>> Dictionary_Type_BaseGOB;
  std::map<TypeUIFollower, std::vector<engine::Object*>> Dictionary_Type_ListGOB;
  std::map<engine::Object*, IFollowerElem*> Dictionary_GOB_IElem;
  std::map<engine::Transform*, Followed> activ_transformMir_IElem;
  TrackedRef<SceneState> sceneStateFollower;
  bool isOnSceneState = false;
  bool isUpdatePosAlways = false;
  std::vector<engine::Transform*> listPoolTransform_store;
  std::vector<engine::Transform*> listPoolTransform_activ;
  ObserverRelay<IOnUpdate, float> onUpdate;
  ObserverRelay<IOnLateUpdate, float> onLateUpdate;
};

}  // namespace zonehold
