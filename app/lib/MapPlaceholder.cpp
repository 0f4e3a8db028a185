/*
 * Gives each battle map index from 2 to 8 that has no scene a simple screen showing its number and
 * a way back to the menu. Registration only stores a builder per index; when the builder runs, it
 * lays out the canvas and attaches a component that ties the button's click to the scene manager.
 * Indices already taken are skipped, so a real map must be registered before this runs to take its
 * place.
 */
#include "app/lib/MapPlaceholder.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "framework/flow/ISceneManager.h"
#include "framework/flow/KeptRoot.h"
#include "meta/MetaUi.h"
#include "meta/menu/MetaScene.h"

namespace zonehold {

using namespace engine;

namespace {

// Sends the player back to the menu when its button is clicked.
class BackToMenu : public Component {
 public:
  void Inject(Container& c) override { loader_ = &c.Resolve<ISceneManager>(); }
  void OnCreate() override {
    if (auto* b = object().GetComponent<Button>()) b->onClick.AddListener([this] { loader_->LoadSceneAsync(kMetaScene); });
  }

 private:
  ISceneManager* loader_ = nullptr;
};

void BuildMap(Scene& scene, int index) {
  BuildKeptRoot(scene);
  Object& root = scene.CreateObject("Canvas");
  root.AddComponent<UiRect>();
  root.AddComponent<Canvas>().SetReferenceResolution(meta_ui::kScreen, 0.5f);
  meta_ui::Paint(meta_ui::Fill(root, "Backdrop").object(), Color::Rgba8(40, 70, 50), false);
  meta_ui::Text(meta_ui::Element(root, "Title", {0.5f, 0.5f}, {0, 60}, {500, 60}).object(), "Text",
                "Battle map " + std::to_string(index), 40, Color::Rgba8(255, 214, 102));
  meta_ui::Text(meta_ui::Element(root, "Note", {0.5f, 0.5f}, {0, 0}, {500, 40}).object(), "Text",
                "The match is not built yet", 22);
  Button& back = meta_ui::MakeButton(root, "Back", {0.5f, 0}, {0, 120}, {280, 90}, Color::Rgba8(70, 110, 200),
                                     "Back to menu", 30);
  // Goes on the button's own object, because OnCreate looks for the Button there and subscribes
  // nothing if it finds none.
  back.object().AddComponent<BackToMenu>();
}

}  // namespace

void RegisterMapPlaceholders(Runtime& runtime) {
  for (int i = 2; i <= 8; ++i)
    if (!runtime.FindScene(i))
      runtime.RegisterScene(i, "Map" + std::to_string(i), [i](Scene& s) { BuildMap(s, i); });
}

}  // namespace zonehold
