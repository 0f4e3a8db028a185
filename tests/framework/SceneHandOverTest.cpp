// Every scene holds the kept root; the first one keeps itself and the copies of later scenes stand
// down, so the loader's sequence and the main data store's unsaved values carry over a load.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/TaskServices.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/KeptRoot.h"
#include "framework/flow/SceneManager.h"
#include "framework/saves/DataMainFile.h"
#include "framework/saves/DataMainManager.h"
#include "support/SaveFolder.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using K = DataMainPeremen;
using testing_support::SaveFolder;
using testing_support::TestRuntime;

namespace {

// What a scene's own component saw when it started.
struct Arrival {
  std::string scene;
  int32_t hearts;
  bool loaderBusy;
  IDataMainManager* store;
};

// A scene component that notes its arrival and then runs the scene's start step, if any.
class StartProbe : public AbstractBehaviour {
 public:
  std::vector<Arrival>* arrivals = nullptr;
  std::function<void(IDataMainManager&, ISceneManager&)> then;
  void Inject(engine::Container& c) override {
    store = &c.Resolve<IDataMainManager>();
    loader = &c.Resolve<ISceneManager>();
  }
  void OnStart() override {
    arrivals->push_back({object().scene().Name(), store->Get<int32_t>(K::GameHeart_my), loader->IsLoading(), store});
    if (then) then(*store, *loader);
  }

 private:
  IDataMainManager* store = nullptr;
  ISceneManager* loader = nullptr;
};

// Scene 0 "Boot" and scene 1 "Menu", each with the kept root and a start probe. The boot scene's
// step, once armed, writes this match's hearts without saving and asks for the menu, as the game's
// boot step does when the publisher's SDK has started.
struct HandOver {
  SaveFolder folder{false};  // a first start: the store saves its empty table at once
  TestRuntime t;
  engine::TaskServices services{t.runtime};
  std::vector<Arrival> arrivals;
  bool bootStepArmed = false;

  HandOver() {
    t.runtime.projectContainer().Bind(folder.settings);
    t.runtime.RegisterScene(0, "Boot", [this](engine::Scene& s) {
      BuildKeptRoot(s);
      auto& probe = s.CreateObject("BootStep").AddComponent<StartProbe>();
      probe.arrivals = &arrivals;
      probe.then = [this](IDataMainManager& store, ISceneManager& loader) {
        if (!bootStepArmed) return;
        store.SetDataMain(K::GameHeart_my, int32_t{3}, false);
        loader.LoadSceneAsync(1);
      };
    });
    t.runtime.RegisterScene(1, "Menu", [this](engine::Scene& s) {
      BuildKeptRoot(s);
      s.CreateObject("MenuProbe").AddComponent<StartProbe>().arrivals = &arrivals;
    });
  }
  ISceneManager& loader() { return t.runtime.projectContainer().Resolve<ISceneManager>(); }
  IDataMainManager& store() { return t.runtime.projectContainer().Resolve<IDataMainManager>(); }
  float CoverAlpha() {
    return t.runtime.PersistentScene().Find(std::string(kKeptRootName) + "/Cover")->GetComponent<engine::Image>()->Alpha();
  }
  void RunUntilIdle(double limit = 20) {
    for (double s = 0; s < limit && loader().IsLoading(); s += 1.0 / 60) t.Step();
  }
  /// The saved file holds `key`.
  bool Saved(K key) const {
    std::optional<DataMainTable> table = ReadDataMainFile(folder.Bytes("DataMain.bin"));
    return table && table->count(key) != 0;
  }
  int ArrivalsIn(const std::string& scene) const {
    int n = 0;
    for (const Arrival& a : arrivals) n += a.scene == scene;
    return n;
  }
};

}  // namespace

TEST(SceneHandOver, AnUnsavedWriteInOneSceneIsReadInTheNextThroughAFadingLoad) {
  HandOver h;
  h.t.runtime.LoadScene(0);
  h.t.Step();
  IDataMainManager& kept = h.store();
  kept.SetDataMain(K::GameHeart_my, int32_t{3}, false);
  h.loader().LoadSceneAsync(1);
  h.t.Run(0.5);
  EXPECT_GT(h.CoverAlpha(), 0.2f) << "the load goes through the cover's fade";
  h.RunUntilIdle();

  ASSERT_EQ(h.t.runtime.ActiveScene()->Name(), "Menu");
  ASSERT_EQ(h.ArrivalsIn("Menu"), 1);
  const Arrival& menu = h.arrivals.back();
  EXPECT_EQ(menu.hearts, 3) << "the menu reads the value the boot scene wrote";
  EXPECT_EQ(menu.store, &kept) << "through the store kept from the first scene";
  EXPECT_TRUE(h.folder.Exists("DataMain.bin"));
  EXPECT_FALSE(h.Saved(K::GameHeart_my)) << "never saved";
  h.t.Step();  // the copy's stand-down is done at the end of a frame
  EXPECT_EQ(h.t.runtime.ActiveScene()->Find(kKeptRootName), nullptr) << "the menu's copy of the kept root stood down";
  EXPECT_EQ(h.t.runtime.PersistentScene().RootObjects().size(), 1u);
  EXPECT_EQ(h.CoverAlpha(), 0);

  h.store().Save();
  EXPECT_TRUE(h.Saved(K::GameHeart_my)) << "the next save of the kept store writes it";
}

TEST(SceneHandOver, BackThroughTheBootSceneTheLoadItAsksDuringTheFadeArrivesOnce) {
  HandOver h;
  h.bootStepArmed = true;
  h.t.runtime.LoadScene(0);
  h.t.Step();  // the boot step starts and asks for the menu
  h.RunUntilIdle();
  ASSERT_EQ(h.t.runtime.ActiveScene()->Name(), "Menu");
  ASSERT_EQ(h.ArrivalsIn("Menu"), 1);
  h.store().SetDataMain(K::GameHeart_my, int32_t{1}, false);

  // Back from a match: the menu's way out is scene 0, whose boot step starts while the cover
  // still fades out and asks for the menu again.
  engine::LogCapture log;
  h.loader().LoadSceneAsync(0);
  for (int f = 0; f < 600 && h.ArrivalsIn("Boot") < 2; ++f) h.t.Step();
  ASSERT_EQ(h.ArrivalsIn("Boot"), 2);
  EXPECT_TRUE(h.arrivals.back().loaderBusy) << "the boot step asked while the loader was busy";
  EXPECT_TRUE(log.Contains("this one waits", engine::LogLevel::Info));
  h.loader().LoadSceneAsync(0);  // a further request while the menu's load waits
  EXPECT_TRUE(log.Contains("waits already; ignored", engine::LogLevel::Warning));

  h.RunUntilIdle();
  EXPECT_EQ(h.t.runtime.ActiveScene()->Name(), "Menu") << "the waiting load was carried out, the ignored one not";
  EXPECT_EQ(h.ArrivalsIn("Menu"), 2) << "once";
  EXPECT_EQ(h.ArrivalsIn("Boot"), 2);
  EXPECT_EQ(h.arrivals.back().hearts, 3) << "the boot step's unsaved write reached the menu";
  h.t.Run(2);
  EXPECT_EQ(h.t.runtime.ActiveScene()->Name(), "Menu") << "and nothing further was loaded";
  EXPECT_EQ(h.CoverAlpha(), 0);
}
