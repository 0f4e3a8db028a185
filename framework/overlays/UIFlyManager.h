#pragma once
// The fly-to-counter overlay. The scene places under it the prototypes of the icons (each an
// IFlyElem made from a template), the overlay's own scene state and canvas, and lists the counters
// in `listFlyTarget`. At start it pools `countPool` copies of every prototype; while any copy is
// out, its scene state is kept on the stack (and brought back on top when a copy is taken under
// another state), so the overlay draws above the rest. Positions are screen pixels: the canvas is a
// screen overlay, so a copy's world position is its screen position (z 0).
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Optional.h"
#include "engine/render/Camera.h"
#include "framework/core/AbstractService.h"
#include "framework/overlays/FlyScript.h"
#include "framework/flow/ISceneState.h"
#include "framework/flow/ISceneStateManager.h"
#include "framework/overlays/IUIFlyManager.h"
#include "framework/core/TrackedRef.h"

namespace engine {
class TaskManager;
class TweenManager;
class RenderWorld;
class Canvas;
}  // namespace engine

namespace zonehold {

class UIFlyManager : public AbstractService<IUIFlyManager>, public IUIFlyManager {
 public:
  /// Editor data: the counters icons fly to.
  std::vector<FlyTarget> listFlyTarget;

  std::shared_ptr<FlyScript> CreateFly(TypeUIFly typeUIFly) override;
  void DestroyFly(FlyScript& flyScript) override;
  engine::Transform& Get_target(TypeUIFly_target typeUIFly_target) override;

  /// Takes a free copy of the kind (making one when none is free) and shows it at the point;
  /// out_of_range for a kind without prototype.
  IFlyElem& Get_IFlyElem(TypeUIFly typeUIFly, engine::Vec2 from_posPixel);
  /// Puts a copy back; an object that is not a copy is only deactivated.
  void Put_GOB(engine::Object& gob);

  /// Copies currently out.
  size_t ActiveCount() const { return listActiv.size(); }
  /// Free copies of a kind (0 for a kind without prototype).
  size_t FreeCount(TypeUIFly typeUIFly) const;
  /// Flights kept (made and not destroyed).
  size_t FlyScriptCount() const { return listFlyScript.size(); }
  bool IsOnSceneState() const { return isOnSceneState; }

  /// The main camera, or null when the scene has none.
  engine::Camera* MainCamera() const;
  /// The screen height in pixels.
  float ScreenHeight() const;

  engine::TaskManager& Tasks() const { return *tasks_; }
  engine::TweenManager& Tweens() const { return *tweens_; }

  void Inject(engine::Container& c) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  struct Copy {
    IFlyElem* elem = nullptr;
    TypeUIFly kind{};
  };
  engine::Object& MakeCopy(TypeUIFly kind, engine::Object& proto, engine::Vec3 at);

  ISceneStateManager* sceneStateManager = nullptr;
  engine::TaskManager* tasks_ = nullptr;
  engine::TweenManager* tweens_ = nullptr;
  // Absent headless (nothing is drawn): copies then fly without a world camera.
  engine::Optional<engine::RenderWorld> renderWorld_;
  engine::Canvas* canvas_ = nullptr;

  std::map<TypeUIFly, engine::Handle<engine::Object>> Dictionary_Type_BaseGOB;
  std::map<TypeUIFly, std::vector<engine::Handle<engine::Object>>> Dictionary_Type_ListGOB;
  std::unordered_map<engine::HandleId, Copy, engine::HandleIdHash> Dictionary_GOB_IElem;
  std::vector<engine::Handle<engine::Object>> listActiv;
  std::vector<std::shared_ptr<FlyScript>> listFlyScript;
  std::map<TypeUIFly_target, engine::Handle<engine::Object>> Dictionary_TypeTarget_TFM;
  TrackedRef<ISceneState> sceneStateFly;
  bool isOnSceneState = false;
};

}  // namespace zonehold
