#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Optional.h"
#include "framework/flow/ISceneState.h"
#include "kits/pooled/AbstractText.h"

namespace engine {
class RenderWorld;
class TweenManager;
class WorldText;
}  // namespace engine

namespace zonehold {

class ITextManager;

/// A floating text: faces the main camera every frame, rises (and maybe fades), then deletes itself.
class TextStd : public AbstractText, public IOnUpdate {
 public:
  ITextManager* textManager = nullptr;
  ISceneState* sceneState = nullptr;
  engine::WorldText* label = nullptr;
  engine::Handle<engine::Object> TFM_cameraMain;

  void Inject(engine::Container& c) override;
  void GoToUp(const std::string& textToUp) override;
  void GoToUp(const std::string& textToUp, engine::Color color) override;
  void GoToUp(const std::string& textToUp, float sizeText, float HightAnim) override;
  void Do(float timeDelta) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void LookAtCamera();
  void Rise(float height);
  engine::TweenManager* tweens_ = nullptr;
  engine::Optional<engine::RenderWorld> world_;  // none in a headless run: the text faces no camera
};

}  // namespace zonehold
