#pragma once
// The game's boot and menu scenes in a headless world: editor data from the source tree, saves in a
// folder of their own, a publisher SDK the test fires by hand, reachability the test sets, haptics
// that note what they play, and probe scenes for the battle maps (2 to 8) that note their arrival.
#include <string>
#include <vector>

#include "battle/arena/ArenaTemplates.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/platform/Reachability.h"
#include "engine/render/RenderApi.h"
#include "engine/tasks/TaskServices.h"
#include "engine/ui/UiFixture.h"
#include "framework/flow/ISceneManager.h"
#include "framework/flow/KeptRoot.h"
#include "framework/flow/SceneNumbers.h"
#include "framework/saves/IDataMainManager.h"
#include "meta/boot/BootScene.h"
#include "meta/scene/MetaScene.h"
#include "support/SaveFolder.h"

namespace meta_test {

/// Counts its live subscribers; Fire tells them as the real SDK's init-finished does.
class FakeSdk : public engine::PublisherSdk {
 public:
  int SubscribeInitFinished(InitFinished fn) override {
    subscribers.push_back({next, std::move(fn)});
    return next++;
  }
  void Unsubscribe(int id) override {
    std::erase_if(subscribers, [id](auto& s) { return s.first == id; });
  }
  void GameStarted(int) override {}
  void GameFinished(bool, int, int) override {}
  void Fire(bool ad = true, bool tracking = true) {
    auto copy = subscribers;
    for (auto& [id, fn] : copy) fn(ad, tracking);
  }
  std::vector<std::pair<int, InitFinished>> subscribers;
  int next = 1;
};

// Sprites by name, as the drawing host would hand them out (a headless world has none): bind one
// that outlives the world to see which picture an image shows.
struct NamedSprites : engine::ISpriteService {
  engine::Sprite Glyph(std::string_view character, int) override { return Named(character); }
  engine::Sprite Named(std::string_view name) override {
    engine::Sprite s;
    s.name = name;
    return s;
  }
  engine::TextureId CreateTexture(int, int, const uint8_t*) override { return 0; }
};

// The SDK, reachability, haptics and the save folder outlive the world's scenes.
struct MenuWorld {
  testing_support::SaveFolder folder;
  FakeSdk sdk;
  engine::Reachability reachability;
  engine::DesktopHaptics haptics;
  ui_test::UiWorld ui;
  testing_support::TestRuntime& t = ui.t;
  engine::TaskServices services{t.runtime};
  std::vector<int> mapsLoaded;

  void Frame() { ui.Frame(); }

  /// Saves on `files` in `at` (a file layer in memory, for fault tests; a later world on the same
  /// layer and folder is the next start), else in a folder of its own on the disk.
  explicit MenuWorld(engine::FileSystem& files = engine::FileSystem::Real(), const std::string& at = {})
      : folder(false, files, at) {
    reachability.SetForced(true);
    t.runtime.editorData().SetRoot(std::string(ZH_SOURCE_DIR) + "/data");
    auto& project = t.runtime.projectContainer();
    project.Bind(folder.settings);
    project.Bind<engine::PublisherSdk>(sdk);
    project.Bind(reachability);
    project.Bind<engine::Haptics>(haptics);
    t.runtime.RegisterScene(zonehold::kBootScene, zonehold::kBootSceneName, zonehold::BuildBootScene);
    t.runtime.RegisterScene(zonehold::kMetaScene, zonehold::kMetaSceneName, zonehold::BuildMetaScene);
    // The templates the menu's data names (the arena's cell in config.json), as the game registers them.
    zonehold::ArenaTemplates::Register(t.runtime);
    for (int i = 2; i <= 8; ++i)
      t.runtime.RegisterScene(i, "Map" + std::to_string(i), [this, i](engine::Scene& s) {
        zonehold::BuildKeptRoot(s);
        mapsLoaded.push_back(i);
      });
  }
  zonehold::IDataMainManager& store() { return t.runtime.projectContainer().Resolve<zonehold::IDataMainManager>(); }
  zonehold::ISceneManager& loader() { return t.runtime.projectContainer().Resolve<zonehold::ISceneManager>(); }
  std::string SceneName() { return t.runtime.ActiveScene() ? t.runtime.ActiveScene()->Name() : ""; }
  void RunUntilIdle(double limit = 10) {
    for (double s = 0; s < limit && loader().IsLoading(); s += 1.0 / 60) Frame();
  }
  /// Boots with the tutorial done and settles in the menu.
  void BootToMenu() {
    t.runtime.LoadScene(zonehold::kBootScene);
    store().SetDataMain(zonehold::DataMainPeremen::isTutorialNeed, false, false);
    Frame();
    sdk.Fire();
    RunUntilIdle();
    Frame();
    Frame();  // the carousel's start step
  }
  template <class T>
  T& Find() {
    T* c = t.runtime.ActiveScene()->FindFirst<T>();
    if (!c) throw std::runtime_error("no such component in the scene");
    return *c;
  }
  engine::Object& Path(const std::string& path) {
    engine::Object* o = t.runtime.ActiveScene()->Find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  /// The screen point at the middle of a UI object.
  engine::Vec2 Middle(const std::string& path) {
    const engine::RectF r = engine::UiRect::Of(Path(path))->WorldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
};

}  // namespace meta_test
