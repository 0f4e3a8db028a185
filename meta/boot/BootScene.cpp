/*
 * Builds the start-up screen in code: the kept root first, then a canvas with a backdrop, title
 * and subtitle, and last the object carrying the boot step. That step waits for the publisher
 * SDK's notice and then loads the next scene, so these texts stay up meanwhile.
 */
#include "meta/boot/BootScene.h"

#include "engine/core/EditorData.h"
#include "engine/core/Runtime.h"

#include "engine/ui/Canvas.h"
#include "framework/flow/KeptRoot.h"
#include "meta/boot/SceneBegin_C.h"
#include "meta/hub/MetaUi.h"

namespace zonehold {

using namespace engine;

void BuildBootScene(Scene& scene) {
  BuildKeptRoot(scene);
  // This title stands when the scene has no editor data; otherwise the data's "title" entry may
  // replace it.
  std::string title = "Zonehold";
  if (scene.HasData()) {
    engine::EditorData& data = scene.runtime().editorData();
    engine::DataReader r = data.Reader(scene.Data(), "scenes/" + scene.Name() + ".json");
    r.GetOptional("title", title);
  }

  Object& root = scene.CreateObject("Canvas");
  root.AddComponent<UiRect>();
  root.AddComponent<Canvas>().SetReferenceResolutionFit(meta_ui::kScreen);
  meta_ui::Paint(meta_ui::Fill(root, "Backdrop").object(), Color::Rgba8(28, 36, 58), false);
  UiRect& t = meta_ui::Element(root, "Title", {0.5f, 0.5f}, {0, 60}, {500, 80});
  meta_ui::Text(t.object(), "Text", title, 48, Color::Rgba8(255, 214, 102));
  UiRect& s = meta_ui::Element(root, "Subtitle", {0.5f, 0.5f}, {0, -20}, {500, 40});
  meta_ui::Text(s.object(), "Text", "Starting...", 22, Color::Rgba8(200, 210, 230));

  scene.CreateObject("SceneBegin").AddComponent<SceneBegin_C>();
}

}  // namespace zonehold
