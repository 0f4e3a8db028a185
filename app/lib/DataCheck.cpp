#include "app/lib/DataCheck.h"

#include "battle/board/BoardTemplates.h"
#include "battle/map/MapTemplates.h"
#include "battle/opponent/OpponentTuning.h"
#include "battle/rules/BattleDataCheck.h"
#include "battle/scene/BattleMap.h"
#include "engine/core/DataReferences.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/ui/CanvasCheck.h"
#include "framework/flow/SceneReferences.h"
#include "meta/ladder/DataLigaMM.h"

namespace zonehold {

engine::DataReport CheckGameData(engine::Runtime& runtime, bool buildScenes) {
  engine::EditorData& data = runtime.editorData();
  RegisterSceneReferents(data);
  BoardTemplates::Register(runtime);  // the board's templates, as the game registers them
  MapTemplates::Register(runtime);
  // Each layer's own checks; the scenes' references last, since that check builds every scene.
  engine::PhysicsLayers::RegisterDataCheck(data);
  BattleDataCheck::Register(runtime);
  OpponentTuning::Register(runtime);
  RegisterBattleMapCheck(runtime);
  DataLigaMM::RegisterCheck(runtime);
  if (buildScenes) {
    // Graphics no canvas draws: in the templates, and in each scene as it is built.
    engine::RegisterTemplateCanvasCheck(runtime);
    engine::InstallCanvasCheck(runtime);
    engine::RegisterSceneReferenceCheck(runtime);
    // Once every reader has run: the keys and files none of them asked for.
    data.RegisterCheck("keys no code reads", [](engine::EditorData& d) { d.WarnUnread(); });
  }
  return data.CheckAll();  // every file parses; registered checks run
}

}  // namespace zonehold
