/*
 * Checks how services reach the components that need them, and how scenes are loaded and get their
 * data. Containers form a chain in which a lookup starts at the nearest and moves outward to the
 * project's. When a scene is loaded, installers bind their services first, then clients are
 * injected, and only then does OnCreate run, so it may use what was injected. The later tests
 * cover loading over several frames and the files under the data root, which are parsed once and
 * shared by their readers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Container.h"
#include "engine/core/EditorData.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {
struct IService {
  virtual ~IService() = default;
  virtual int Value() const = 0;
};
// Binds itself under the interface when its container is set up, so a client depends only on
// IService. The value tells apart several services in one scene.
struct Service : Component, IService, IInstaller {
  int value;
  explicit Service(int v) : value(v) {}
  int Value() const override { return value; }
  void InstallBindings(Container& c) override { c.Bind<IService>(*this); }
};
// Resolve throws when nothing is bound, and OnCreate uses the pointer without a check, so
// injection has to come first. A value still at -1 means OnCreate never ran.
struct Client : Component {
  IService* got = nullptr;
  int valueAtCreate = -1;
  void Inject(Container& c) override { got = &c.Resolve<IService>(); }
  void OnCreate() override { valueAtCreate = got->Value(); }
};
struct Unbound {};
}  // namespace

TEST(Container, NearestContainerWinsAndMissingBindingNamesTheType) {
  Container project(nullptr, "project");
  Container scene(&project, "scene");
  Container window(&scene, "window");
  struct A { int v; } a1{1}, a2{2};
  project.Bind(a1);
  EXPECT_EQ(window.Resolve<A>().v, 1);
  // This binding hides the project's only for the window. The scene lies outside it in the chain
  // and goes on resolving to 1.
  window.Bind(a2);
  EXPECT_EQ(window.Resolve<A>().v, 2);
  EXPECT_EQ(scene.Resolve<A>().v, 1);
  // TryResolve reports a missing binding with null, while Resolve throws an error that names the
  // type and the containers searched, from the inside out.
  EXPECT_EQ(window.TryResolve<Unbound>(), nullptr);
  try {
    window.Resolve<Unbound>();
    FAIL() << "expected ResolveError";
  } catch (const ResolveError& e) {
    EXPECT_NE(std::string(e.what()).find("Unbound"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("window -> scene -> project"), std::string::npos) << e.what();
  }
}

TEST(Container, SecondBindingInOneContainerIsRefusedAndLogged) {
  Container c;
  int a = 1, b = 2;
  testing_support::ExpectLoggedError refused("int is already bound");
  c.Bind(a);
  // The second binding does not replace the first: the error is logged, nothing is thrown, and
  // lookups still give 1.
  c.Bind(b);
  EXPECT_EQ(c.Resolve<int>(), 1);
}

TEST(Container, SceneServicesInstallBeforeInjectionAndSubContainersShadowThem) {
  testing_support::TestRuntime t;
  t.runtime.RegisterScene(1, "S", [](Scene& s) {
    // The client comes first in the hierarchy: installation still precedes every injection.
    s.CreateObject("Client").AddComponent<Client>();
    s.CreateObject("Service").AddComponent<Service>(10);
    Object& window = s.CreateObject("Window");
    // With a container of its own, the window's service is bound there and not in the scene. The
    // client inside finds 20, the one outside 10, and the two bindings do not clash.
    window.CreateContainer();
    window.AddComponent<Service>(20);
    s.CreateObject("Inner", &window).AddComponent<Client>();
  });
  Scene& s = t.runtime.LoadScene(1);
  EXPECT_EQ(s.Find("Client")->GetComponent<Client>()->valueAtCreate, 10);
  EXPECT_EQ(s.Find("Window/Inner")->GetComponent<Client>()->valueAtCreate, 20);
}

TEST(Container, KeptServicesOutliveASceneLoad) {
  testing_support::TestRuntime t;
  t.runtime.RegisterScene(0, "Boot", [](Scene& s) {
    Object& keep = s.CreateObject("Keep");
    keep.AddComponent<Service>(7);
    // Keeping the object moves it to the persistent scene, so its service still answers when the
    // next scene's client is injected.
    s.runtime().KeepOnLoad(keep);
  });
  t.runtime.RegisterScene(1, "Menu", [](Scene& s) { s.CreateObject("Client").AddComponent<Client>(); });
  t.runtime.LoadScene(0);
  Scene& menu = t.runtime.LoadScene(1);
  EXPECT_EQ(menu.Find("Client")->GetComponent<Client>()->valueAtCreate, 7);
  EXPECT_NE(t.runtime.PersistentScene().Find("Keep"), nullptr);
}

TEST(SceneLoad, AsyncLoadRunsOverFramesAndASecondRequestIsIgnored) {
  testing_support::TestRuntime t;
  int built = 0;
  t.runtime.RegisterScene(0, "A", [&](Scene& s) { s.CreateObject("a"); ++built; });
  t.runtime.RegisterScene(1, "B", [&](Scene& s) { s.CreateObject("b"); ++built; });
  t.runtime.LoadScene(0);
  auto op = t.runtime.LoadSceneAsync(1);
  ASSERT_TRUE(op);
  LogCapture log;
  EXPECT_EQ(t.runtime.LoadSceneAsync(0), nullptr);
  EXPECT_TRUE(log.Contains("under way", LogLevel::Warning));
  int frames = 0;
  // The limit of ten frames turns a load that never finishes into a failed check instead of an
  // endless loop.
  while (!op->isDone && frames < 10) {
    t.Step();
    ++frames;
  }
  EXPECT_TRUE(op->isDone);
  EXPECT_GT(frames, 1);
  EXPECT_EQ(t.runtime.ActiveScene()->Name(), "B");
  // One build comes from the direct load of A and one from the load of B. A third would mean that
  // the refused request had run its recipe anyway.
  EXPECT_EQ(built, 2);
  testing_support::ExpectLoggedError unknown("no scene with build index 42");
  EXPECT_EQ(t.runtime.LoadSceneAsync(42), nullptr);
}

TEST(Container, TemplatesMadeByASceneRecipeSeeServicesPlacedAfterThem) {
  testing_support::TestRuntime t;
  t.runtime.RegisterTemplate("ClientTemplate", [](Object& root, const nlohmann::json&) { root.AddComponent<Client>(); });
  t.runtime.RegisterScene(1, "S", [](Scene& s) {
    // The service does not exist yet at this point, so injecting the client right away would
    // throw. Injection has to wait until the recipe has finished.
    s.runtime().Instantiate("ClientTemplate");
    s.CreateObject("Service").AddComponent<Service>(5);
  });
  Scene& s = t.runtime.LoadScene(1);
  EXPECT_EQ(s.Find("ClientTemplate")->GetComponent<Client>()->valueAtCreate, 5);
}

TEST(SceneLoad, ASceneRecipeReadsItsEditorDataFile) {
  testing_support::TempFolder dir;
  std::filesystem::create_directories(dir.path + "/scenes");
  {
    // The temporary stream is closed at the end of the statement, so the whole text is on disk
    // before a scene reads it.
    std::ofstream(dir.path + "/scenes/Map.json") << R"({"corners": [[-10, -10], [10, 10]]})";
  }
  testing_support::TestRuntime t;
  t.runtime.editorData().SetRoot(dir.path);
  size_t corners = 0;
  t.runtime.RegisterScene(3, "Map", [&](Scene& s) { corners = s.Data()["corners"].size(); });
  // A scene without a data file gets a null document and still loads.
  t.runtime.RegisterScene(4, "NoFile", [&](Scene& s) { EXPECT_TRUE(s.Data().is_null()); });
  t.runtime.LoadScene(3);
  t.runtime.LoadScene(4);
  EXPECT_EQ(corners, 2u);
}

TEST(SceneLoad, EachFileIsParsedOnceAWorldAndEachTableReadAndReportedOnce) {
  testing_support::TempFolder dir;
  std::filesystem::create_directories(dir.path + "/scenes");
  {
    std::ofstream(dir.path + "/scenes/Map.json") << R"({"speed": "fast"})";
  }
  testing_support::TestRuntime t;
  EditorData& data = t.runtime.editorData();
  data.SetRoot(dir.path);
  const nlohmann::json* seen = nullptr;
  t.runtime.RegisterScene(3, "Map", [&](Scene& s) { seen = &s.Data(); });
  t.runtime.LoadScene(3);
  t.runtime.LoadScene(3);
  // The scene's data is the document the world parsed; a reader of the file gets the same one.
  EXPECT_EQ(seen, data.Find("scenes/Map.json").get());
  int reads = 0;
  auto read = [&](EditorData& d) {
    ++reads;
    float speed = 1;
    // The file holds text where a number is asked for, so `speed` keeps its default of 1 and the
    // mismatch is recorded as a problem.
    d.Reader(*d.Find("scenes/Map.json"), "scenes/Map.json").Get("speed", speed);
    return speed;
  };
  // Three requests run the reader once, and the later two get the stored result. The problem is
  // therefore reported once and not three times.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(data.Table<float>("scenes/Map.json", read), 1.0f);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(data.Report().Problems().size(), 1u);
}
