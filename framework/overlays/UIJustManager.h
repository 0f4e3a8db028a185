#pragma once
// The banner service: at start it maps every banner on its object or below (inactive ones too) by
// kind and initialises them. Its own scene state is on the stack while banners are up.
#include <map>

#include "engine/tasks/Tween.h"
#include "framework/core/AbstractService.h"
#include "framework/overlays/IJustElem.h"
#include "framework/overlays/IUIJustManager.h"
#include "framework/core/TrackedRef.h"

namespace zonehold {

class ISceneStateManager;
class SceneState;

class UIJustManager : public AbstractService<IUIJustManager>, public IUIJustManager {
 public:
  /// How long after a hide the service looks whether its state may leave the stack (real time).
  static constexpr float kStateCheckDelay = 3;

  void Inject(engine::Container& c) override;

  /// Looks the banner up before the state goes on the stack, so an unknown kind leaves no state
  /// behind.
  void ShowUIJust(TypeUIJust typeUIJust) override;
  void HideUIJust(TypeUIJust typeUIJust) override;
  void UpdateParam(TypeUIJust typeUIJust, float float1, int indexParam) override;
  void UpdateParam(TypeUIJust typeUIJust, int32_t int1, int indexParam) override;
  void UpdateParam(TypeUIJust typeUIJust, const std::string& string1, int indexParam) override;
  void UpdateParam(TypeUIJust typeUIJust, engine::Color color1, int indexParam) override;
  void UpdateParam(TypeUIJust typeUIJust, const engine::Sprite& sprite1, int indexParam) override;

  bool IsOnSceneState() const { return isOnSceneState; }

 protected:
  /// A second banner of one kind fails the start with std::invalid_argument.
  void OnCreate() override;

 private:
  IJustElem& Get(TypeUIJust typeUIJust) const;
  void CheckState();

  ISceneStateManager* sceneStateManager = nullptr;
  engine::TweenManager* tweens = nullptr;
  std::map<TypeUIJust, IJustElem*> Dictionary_Type_IJust;
  TrackedRef<SceneState> sceneStateJust;
  bool isOnSceneState = false;
};

}  // namespace zonehold
