#pragma once
// The find-opponent window's arena view: "Arena N", the arena's picture and one of four backdrops
// by the page index, drawn each time the window's state is activated.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Optional.h"
#include "engine/render/RenderApi.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/SceneStateObservers.h"

namespace zonehold {

class ISceneState;
class DataArenaMM;
class M_ArenaMM;

class M_FindOpp : public AbstractBehaviour, public IOnStateActivate {
 public:
  engine::Handle<engine::Label> textArena;
  engine::Handle<engine::Image> imageMain;
  std::vector<engine::Handle<engine::Object>> Grandient;

  void Inject(engine::Container& c) override;
  void Do() override;

 protected:
  void OnEnable() override;

 private:
  ISceneState* sceneState = nullptr;
  M_ArenaMM* m_AranaMM = nullptr;
  DataArenaMM* dataArenaMM = nullptr;
  // Absent headless (nothing is drawn): the arena picture keeps its sprite.
  engine::Optional<engine::ISpriteService> sprites;
};

}  // namespace zonehold
