/*
 * Assembles a playable show of the hero, cube, passer and coin kits out of one tuning file.
 * ReadTuning turns the file into a Tuning, and RegisterTemplates turns that into named templates.
 * BuildHeroKitsScene then creates the managers and pools, which refer to the templates by name,
 * and places hero, zones, figures and launch points. From then on HeroKitsDemo launches cubes and
 * sets off blasts through tweens, while FollowCamera trails the hero. The registered check uses
 * the same ReadTuning, so a changed range applies to both.
 */
#include "demos/HeroKitsScene.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "demos/CoinShowerUi.h"
#include "demos/DemoCamera.h"
#include "engine/core/EditorData.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tasks/Animator.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "framework/feedback/VibroManager.h"
#include "framework/flow/SceneNumbers.h"
#include "framework/flow/SceneState.h"
#include "framework/flow/SceneStateManager.h"
#include "framework/input/TouchManager.h"
#include "framework/saves/DataMainManager.h"
#include "kits/cubes/Cube.h"
#include "kits/cubes/CubeFactory.h"
#include "kits/cubes/CubeManager.h"
#include "kits/cubes/Figur.h"
#include "kits/cubes/FigurManager.h"
#include "kits/followers/DoMattManager.h"
#include "kits/hero/HeroMover_Std.h"
#include "kits/hero/HeroRot_Std.h"
#include "kits/hero/Hero_PL_Std.h"
#include "kits/passers/Passer.h"
#include "kits/passers/PasserFactory.h"
#include "kits/passers/PasserManager.h"
#include "kits/passers/Passer_look.h"
#include "kits/passers/ZonaPasser.h"
#include "kits/passers/ZonaPasserWalk.h"
#include "kits/pooled/Dead.h"
#include "kits/pooled/DeadFactory.h"
#include "kits/pooled/DeadManager.h"
#include "kits/pooled/FireBoom.h"
#include "kits/pooled/FireBoomFactory.h"
#include "kits/pooled/FireBoomManager.h"
#include "kits/pooled/WinCoin.h"
#include "kits/pooled/WinCoinFactory.h"
#include "kits/pooled/WinCoinManager.h"
#include "kits/surfaces/SandCenWave.h"
#include "kits/surfaces/SandManager.h"

namespace zonehold {

using namespace engine;

namespace {

// Layer numbers: cubes and figures are put on this one, passers and walk zones on the next.
constexpr int kPlayField = 6;
constexpr int kZonaPasser = 11;

// toward is a direction from the launch point, not a point in the scene, since it goes straight
// into LookRotation.
struct Launcher {
  Vec3 at, toward;
};
struct FigureSpot {
  int level;
  Vec3 at;
};
struct Zone {
  std::string name;
  Vec3 at, size;
  std::vector<std::string> links;
};
struct Model {
  std::string name;
  Color color;
};

// The values here are what the scene runs with when the file or a field is missing. The lists
// start empty, so without the file there are no launchers, figures, passer models or zones.
struct Tuning {
  float heroSpeed = 6, viewRadius = 2.5f, ternSpeed = 360;
  Vec3 heroStart{0, 0.5f, -6};
  float sandHeight = -0.9f, sandFlatten = 0.15f;
  int cubePool = 20;
  float cubeEvery = 2.5f, holdFor = 0.5f;
  std::vector<Color> levels;
  std::vector<Launcher> launchers;
  std::vector<FigureSpot> figures;
  int passerPool = 40;
  float blastEvery = 8;
  std::vector<Model> models;
  std::vector<std::string> spine, arm;
  std::map<std::string, Vec3> props;
  std::vector<Zone> run, walk;
};

// The kit scene stays within a hundred units of its centre.
constexpr DataRange kReach{-100, 100};
// Its lists have ceilings: a bone chain (the shipped ones have 3 and 5 bones) builds one object a
// name, and every other list one object or template a row.
constexpr size_t kMaxBones = 16;
constexpr size_t kMaxRows = 64;

// Fills a Tuning field by field, the numeric ones with their allowed ranges, and leaves the
// reporting of problems to the reader. It creates nothing in the scene, which is why both the
// check and the scene builder can call it.
Tuning ReadTuning(Runtime& runtime) {
  Tuning t;
  EditorData& data = runtime.editorData();
  auto j = data.Find("kits/hero.json");
  if (!j) return t;
  DataReader r = data.Reader(*j, "kits/hero.json");
  DataReader hero = r.Child("hero");
  hero.Get("maxSpeed", t.heroSpeed, {0, 100});
  hero.Get("viewRadius", t.viewRadius, {0.01, 100});
  hero.Get("useTern_speed", t.ternSpeed, {0, 10000});
  hero.Get("start", t.heroStart, kReach);
  DataReader sand = r.Child("sand");
  sand.Get("height", t.sandHeight, kReach);
  sand.Get("flatten", t.sandFlatten, {0, 10});
  DataReader cubes = r.Child("cubes");
  cubes.Get("poolSize", t.cubePool, {0, 1000});
  cubes.Get("every", t.cubeEvery, {0.01, 3600});
  cubes.Get("holdFor", t.holdFor, {0, 3600});
  // A cube of level n takes the n-th colour, and each one is launched from one of the launchers.
  if (cubes.List("levels", 1, kMaxRows)) cubes.Get("levels", t.levels);
  std::optional<DataReader> launchers = cubes.List("launchers", 1, kMaxRows);
  // Without a list the optional is empty, so n is 0 and the loop does not run. The lists below are
  // walked the same way.
  for (size_t i = 0, n = launchers ? launchers->Size() : 0; i < n; ++i) {
    // Starts facing +z so that a row without "toward" still has a direction.
    Launcher l{{}, {0, 0, 1}};
    launchers->At(i).Get("at", l.at, kReach);
    launchers->At(i).Get("toward", l.toward, kReach);
    t.launchers.push_back(l);
  }
  std::optional<DataReader> figures = r.List("figures", 0, kMaxRows);
  for (size_t i = 0, n = figures ? figures->Size() : 0; i < n; ++i) {
    FigureSpot f{0, {}};
    figures->At(i).Get("level", f.level, {0, 100});
    figures->At(i).Get("at", f.at, kReach);
    t.figures.push_back(f);
  }
  DataReader passers = r.Child("passers");
  passers.Get("poolSize", t.passerPool, {0, 1000});
  passers.Get("blastEvery", t.blastEvery, {0.01, 3600});
  // Each passer takes one of the models.
  std::optional<DataReader> models = passers.List("models", 1, kMaxRows);
  for (size_t i = 0, n = models ? models->Size() : 0; i < n; ++i) {
    Model m{{}, Color::White()};
    models->At(i).Get("name", m.name);
    models->At(i).Get("color", m.color);
    t.models.push_back(m);
  }
  DataReader bones = passers.Child("bones");
  if (bones.List("spine", 0, kMaxBones)) bones.Get("spine", t.spine);
  if (bones.List("arm", 0, kMaxBones)) bones.Get("arm", t.arm);
  DataReader props = passers.Child("props");
  for (const char* p : {"sword", "spear", "axe", "shield"}) {
    Vec3 size{0.1f, 0.1f, 0.5f};
    // A prop enters the map just when its size was read, and RegisterTemplates makes a template
    // for each entry of the map.
    if (props.Get(p, size, {0, 10})) t.props[p] = size;
  }
  DataReader zones = r.Child("zones");
  for (const char* kind : {"run", "walk"}) {
    std::optional<DataReader> list = zones.List(kind, 0, kMaxRows);
    for (size_t i = 0, n = list ? list->Size() : 0; i < n; ++i) {
      Zone z{{}, {}, {4, 2, 4}, {}};
      const DataReader zone = list->At(i);
      zone.Get("name", z.name);
      zone.Get("at", z.at, kReach);
      zone.Get("size", z.size, {0, 200});
      if (zone.List("links", 0, kMaxRows, false)) zone.GetOptional("links", z.links);
      (std::string(kind) == "run" ? t.run : t.walk).push_back(z);
    }
  }
  return t;
}

// Adds the box that is drawn, without a collider. centre moves it against the object's origin: the
// passer's box, 1.7 high with its centre at 0.85, spans 0 to 1.7, so the origin is at the feet.
MeshRenderer& Look(Object& o, Vec3 size, Color c, Vec3 centre = {}) {
  auto& r = o.AddComponent<MeshRenderer>();
  r.SetMesh(Mesh::Box(size, centre));
  r.material().color = c;
  return r;
}

void RegisterTemplates(Runtime& r, const Tuning& t) {
  // "kits.cube" stands for the whole set. After the first call the templates stay as they are, so
  // colours, bones and prop sizes keep the tuning they were registered with, even if a later build
  // reads other values.
  if (r.HasTemplate("kits.cube")) return;
  r.RegisterTemplate("kits.hero.boom", [](Object& o, const nlohmann::json&) {
    o.AddComponent<ParticleBurst>().settings.count = 24;
    o.AddComponent<FireBoom>();
  });
  r.RegisterTemplate("kits.hero.body", [](Object& o, const nlohmann::json&) {
    o.AddComponent<Body3D>();
    o.AddComponent<BoxCollider3D>(Vec3{0.4f, 0.8f, 0.4f});
    Look(o, {0.4f, 0.8f, 0.4f}, Color::Rgba8(120, 90, 160));
    o.AddComponent<Dead>();
  });
  RegisterCoinTemplate(r, "kits.coin");
  r.RegisterTemplate("kits.cube", [](Object& o, const nlohmann::json&) {
    o.SetTag("Cube");
    o.SetLayer(kPlayField);
    auto& b = o.AddComponent<Body3D>();
    b.SetLinearDamping(0.4f);
    b.SetAngularDamping(0.4f);
    o.AddComponent<BoxCollider3D>(Vec3{1, 1, 1});
    Look(o, {1, 1, 1}, Color::White());
    auto& trail = o.scene().CreateObject("Trail", &o).AddComponent<TrailRenderer>();
    trail.shape.width = 0.3f;
    trail.color = Color{1, 1, 1, 0.6f};
    auto& c = o.AddComponent<Cube>();
    c.surfaceIce = {0.02f, 0, CombineRule::Minimum, CombineRule::Average};
  });
  // Passer models: a body with an animator, its visibility watcher and the two hand bone chains.
  for (const Model& m : t.models) {
    std::vector<std::string> spine = t.spine, arm = t.arm;
    Color color = m.color;
    // Captures copies, because the runtime keeps the function after the Tuning it came from is
    // gone.
    r.RegisterTemplate(m.name, [spine, arm, color](Object& o, const nlohmann::json&) {
      Look(o, {0.5f, 1.7f, 0.35f}, color, {0, 0.85f, 0});
      o.AddComponent<Animator>();
      o.AddComponent<Passer_look>();
      Object* at = &o;
      // Each bone becomes the child of the one before it, so at ends on the last spine bone, from
      // which both arms grow.
      for (const std::string& bone : spine) at = &o.scene().CreateObject(bone, at);
      at->transform().SetLocalPosition({0, 1.2f, 0});
      for (const char* side : {"L", "R"}) {
        Object* limb = at;
        // Taken by value, since the name is edited: "Arm{side}" becomes "ArmL" on the first pass
        // and "ArmR" on the second. The 6 below is the length of "{side}".
        for (std::string bone : arm) {
          if (auto p = bone.find("{side}"); p != std::string::npos) bone.replace(p, 6, side);
          limb = &o.scene().CreateObject(bone, limb);
        }
        limb->transform().SetLocalPosition({side[0] == 'L' ? -0.35f : 0.35f, -0.3f, 0.1f});
      }
    });
  }
  for (auto& [name, size] : t.props) {
    Vec3 s = size;
    bool shield = name == "shield";
    r.RegisterTemplate("kits.prop." + name, [s, shield](Object& o, const nlohmann::json&) {
      // A shield is centred on its origin. The others are pushed forward by half their length, so
      // a 0.5 long sword runs from z = 0 to 0.5 and the origin is at its end.
      Look(o, s, shield ? Color::Rgba8(140, 140, 140) : Color::Rgba8(220, 220, 230), shield ? Vec3{} : Vec3{0, 0, s.z / 2});
    });
  }
  std::vector<std::string> modelNames;
  for (const Model& m : t.models) modelNames.push_back(m.name);
  r.RegisterTemplate("kits.passer", [modelNames](Object& o, const nlohmann::json&) {
    o.SetTag("Passer");
    o.SetLayer(kZonaPasser);
    // A collider without a body: the blast's query finds it, and no contact pair is ever made.
    o.AddComponent<CapsuleCollider3D>(0.3f, 1.7f).SetTrigger(true);
    auto& p = o.AddComponent<Passer>();
    p.ModelS = modelNames;
    p.PrefabBonusSword = "kits.prop.sword";
    p.PrefabBonusSpear = "kits.prop.spear";
    p.PrefabBonusAxe = "kits.prop.axe";
    p.PrefabBonusShit = "kits.prop.shield";
  });
}

/// Keeps the camera above and behind the hero.
class FollowCamera : public Component {
 public:
  Transform* target = nullptr;
  // 16 up and 15 back. Looking along -offset points the camera straight at the target, about 47
  // degrees down, and the angle stays the same wherever the hero goes.
  Vec3 offset{0, 16, -15};
  FollowCamera() { WantCallbacks(kLateUpdate); }
  void LateUpdate() override {
    if (!target) return;
    Vec3 at = target->Position();
    transform().SetPosition(at + offset);
    transform().SetRotation(Quat::LookRotation(-offset));
  }
};

/// The show: launches a pair of cubes at each other every few seconds, clears cubes that came to
/// rest, and sets off a blast among the passers now and then.
class HeroKitsDemo : public AbstractBehaviour, public IOnCubeStopFar {
 public:
  Tuning tuning;
  std::vector<Transform*> launchers;
  Vec3 blastAt;
  int farStops = 0;

  void Inject(Container& c) override {
    tweens_ = &c.Resolve<TweenManager>();
    cubes_ = &c.Resolve<ICubeManager>();
    passers_ = &c.Resolve<IPasserManager>();
    booms_ = &c.Resolve<IFireBoomManager>();
  }
  void Do() override { ++farStops; }

 protected:
  void OnEnable() override {
    AbstractBehaviour::OnEnable();
    Observe<IOnCubeStopFar>(cubes_->OnCubeStopFar());
  }
  // The two sequences differ in what comes first. Launching starts with the callback, so the first
  // round flies at once and the next one 2.5 s later at the default setting. The blast starts with
  // its interval, so the first one comes after 8 s.
  void OnStart() override {
    Tween launch = tweens_->Sequence(*this);
    launch.AppendCallback([this] { Launch(); });
    launch.AppendInterval(tuning.cubeEvery);
    launch.SetLoops(-1);
    Tween blast = tweens_->Sequence(*this);
    blast.AppendInterval(tuning.blastEvery);
    blast.AppendCallback([this] {
      booms_->FireBoom(blastAt);
      passers_->BigBoom(blastAt);
    });
    blast.SetLoops(-1);
  }

 private:
  void Launch() {
    // Cubes left resting from earlier rounds make room.
    std::vector<AbstractCube*> resting;
    // Old cubes are collected first and deleted after the loop, because Del may change the live
    // list being walked. The ones taken are in play and have a handle that is not attached. With
    // an ICubeManager other than CubeManager nothing is cleared.
    auto* manager = dynamic_cast<CubeManager*>(cubes_);
    if (manager)
      for (AbstractCube* c : manager->ListCube.Live())
        if (auto* cube = dynamic_cast<Cube*>(c); cube && cube->isCubePlay && !cube->handle.IsAttached()) resting.push_back(c);
    for (AbstractCube* c : resting) cubes_->Del(c);
    // Drawn once a round, outside the loop, so that the cubes of a round share a level.
    int level = 1 + rand().Int(2);
    for (Transform* at : launchers) {
      AbstractCube* cube = cubes_->Creat(level);
      // With no cube to be had the rest of the round is dropped; the next round tries again.
      if (!cube) return;
      // At the default hold of 0.5 s this passes 0.4, less than the wait before GoForward below.
      cube->ShowSize(tuning.holdFor * 0.8f);
      cube->InHold(at);
      tweens_->DelayedCall(*cube, tuning.holdFor, [cube] { cube->GoForward(); }).SetUnscaled(false);
    }
  }
  TweenManager* tweens_ = nullptr;
  ICubeManager* cubes_ = nullptr;
  IPasserManager* passers_ = nullptr;
  IFireBoomManager* booms_ = nullptr;
};

// Collider and drawn box get the same size, so what is seen is what is hit.
Object& Solid(Scene& s, const std::string& name, Vec3 at, Vec3 size, Color c, int layer = 0) {
  Object& o = s.CreateObject(name);
  o.SetLayer(layer);
  o.transform().SetPosition(at);
  o.AddComponent<Body3D>(BodyType3D::Static);
  o.AddComponent<BoxCollider3D>(size);
  Look(o, size, c);
  return o;
}

}  // namespace

void BuildHeroKitsScene(Scene& s) {
  Tuning t = ReadTuning(s.runtime());
  // Comes before the pools are made, since they ask for the templates by name.
  RegisterTemplates(s.runtime(), t);

  auto& states = s.CreateObject("States").AddComponent<SceneStateManager>();
  auto& play = s.CreateObject("Play").AddComponent<SceneState>();
  states.InitialStates = {&play};
  s.CreateObject("Vibro").AddComponent<VibroManager>();
  s.CreateObject("DataMain").AddComponent<DataMainManager>();
  s.CreateObject("Touch").AddComponent<TouchManager>();
  s.CreateObject("Followers").AddComponent<DoMattManager>();

  // The ground: the sand, drawn under everything, and a flat floor to stand on.
  Object& sandMain = s.CreateObject("SandMain");
  sandMain.transform().SetPosition({0, t.sandHeight, 0});
  sandMain.transform().SetLocalScale({1, t.sandFlatten, 1});
  auto& sandLook = s.CreateObject("SandMesh", &sandMain).AddComponent<MeshRenderer>();
  // Draw order, from the bottom: background -20, sand -10, zones -5, then what keeps the default.
  sandLook.orderInLayer = -10;
  sandLook.material().color = Color::Rgba8(225, 200, 140);
  Object& sandBG = s.CreateObject("SandBG");
  auto& bgLook = Look(sandBG, {3000, 0.1f, 3000}, Color::Rgba8(200, 175, 120));
  bgLook.orderInLayer = -20;
  auto& sand = s.CreateObject("Sand").AddComponent<SandManager>();
  sand.GOB_sandMain = &sandMain;
  sand.GOB_sandBG = &sandBG;
  Object& floor = s.CreateObject("Floor");
  // One unit thick and centred at -0.5, so its top is at y = 0. The hero's default start at y =
  // 0.5 puts its 1 unit high box right on it.
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<Body3D>(BodyType3D::Static);
  floor.AddComponent<BoxCollider3D>(Vec3{400, 1, 400});

  // Pools and services.
  s.CreateObject("Explosions").AddComponent<FireBoomFactory>().PrefabFireBoom = "kits.hero.boom";
  s.CreateObject("FireBoomManager").AddComponent<FireBoomManager>();
  s.CreateObject("Bodies").AddComponent<DeadFactory>().PrefabDead = "kits.hero.body";
  s.CreateObject("DeadManager").AddComponent<DeadManager>();
  AddCoinShowerUi(s, "kits.coin");

  s.CreateObject("Figures").AddComponent<FigurManager>();
  auto& cubePool = s.CreateObject("CubePool").AddComponent<CubeFactory>();
  cubePool.PrefabCube = "kits.cube";
  cubePool.poolSize = t.cubePool;
  auto& cubes = s.CreateObject("Cubes").AddComponent<CubeManager>();
  for (Color c : t.levels) {
    Material m;
    m.color = c;
    cubes._cubeConfig.LevelMaterialS.push_back(m);
  }
  for (const FigureSpot& f : t.figures) {
    Object& o = Solid(s, "Figur", f.at, {1.5f, 1.5f, 1.5f}, Color::Rgba8(90, 90, 90), kPlayField);
    o.SetTag("Figur");
    auto& figur = o.AddComponent<Figur>();
    figur.levelFigur = f.level;
    figur._renderer = o.GetComponent<MeshRenderer>();
  }
  auto& passerPool = s.CreateObject("PasserPool").AddComponent<PasserFactory>();
  passerPool.PrefabPasser = "kits.passer";
  passerPool.poolSize = t.passerPool;
  s.CreateObject("Passers").AddComponent<PasserManager>();

  // The hero: body, mover, rotator and the view collider the zones look for.
  Object& hero = s.CreateObject("Hero");
  hero.transform().SetPosition(t.heroStart);
  auto& body = hero.AddComponent<Body3D>();
  body.SetLocks({true, true, true});
  hero.AddComponent<CapsuleCollider3D>(0.4f, 1.0f).SetMaterial({0, 0, CombineRule::Minimum, CombineRule::Average});
  Look(hero, {0.8f, 1, 0.8f}, Color::Rgba8(250, 120, 30));
  // A child in front of the body that shows which way the hero faces.
  Look(s.CreateObject("Nose", &hero), {0.25f, 0.25f, 0.5f}, Color::Rgba8(40, 40, 40)).transform().SetLocalPosition({0, 0.2f, 0.5f});
  auto& rot = hero.AddComponent<HeroRot_Std>();
  rot.useTern_speed = t.ternSpeed;
  auto& mover = hero.AddComponent<HeroMover_Std>();
  mover.myRigidbody = &body;
  mover.maxSpeed = t.heroSpeed;
  hero.AddComponent<Hero_PL_Std>();
  hero.AddComponent<SandCenWave>();
  // A separate child, so that the view can carry its own tag and trigger while the hero's capsule
  // stays solid, and still moves with the hero.
  Object& view = s.CreateObject("View", &hero);
  view.SetTag("PlayerZonaView");
  view.AddComponent<SphereCollider3D>(t.viewRadius).SetTrigger(true);

  // Zones: run zones linked by name, and walk zones.
  std::map<std::string, ZonaPasser*> byName;
  // The run zones take three passes: make them all, link them, then mark the ends. A link may thus
  // name a zone further down the file. Names should be unique, as a later zone replaces an earlier
  // one of the same name in byName.
  for (const Zone& z : t.run) {
    Object& o = s.CreateObject(z.name);
    o.transform().SetPosition(z.at);
    o.AddComponent<BoxCollider3D>(z.size).SetTrigger(true);
    Look(o, {z.size.x, 0.05f, z.size.z}, Color{0.3f, 0.5f, 1, 1}).orderInLayer = -5;
    auto& zone = o.AddComponent<ZonaPasser>();
    zone.transformPlayer = &hero;
    byName[z.name] = &zone;
  }
  for (const Zone& z : t.run)
    for (const std::string& link : z.links) {
      if (byName.count(link)) byName[z.name]->FriendZonaPasser.push_back(byName[link]);
      else Log::Warning("kits/hero.json: zone {} links to an unknown zone {}", z.name, link);
    }
  // Has to follow the linking. A zone whose links were all unknown counts as an end too, since
  // just the resolved ones are in the list.
  for (const Zone& z : t.run) byName[z.name]->isZonaEnd = byName[z.name]->FriendZonaPasser.empty();
  Vec3 blastAt{};
  for (const Zone& z : t.walk) {
    Object& o = s.CreateObject(z.name);
    o.SetTag("ZonaPasserWalk");
    o.SetLayer(kZonaPasser);
    o.transform().SetPosition(z.at);
    // Here the object is scaled and the collider is a unit box, unlike the run zones, whose
    // collider takes the size itself. The drawn slab scales too: with a height of 2 it is 0.04
    // thick.
    o.transform().SetLocalScale(z.size);
    o.AddComponent<BoxCollider3D>(Vec3{1, 1, 1}).SetTrigger(true);
    Look(o, {1, 0.02f, 1}, Color{0.4f, 0.8f, 0.4f, 1}).orderInLayer = -5;
    o.AddComponent<ZonaPasserWalk>();
    // The last walk zone wins; with none, the blast goes off at the origin.
    blastAt = z.at;
  }

  // The show.
  auto& demo = s.CreateObject("Launcher").AddComponent<HeroKitsDemo>();
  // OnStart reads both intervals from this copy, so it has to be set before the component starts.
  demo.tuning = t;
  demo.blastAt = blastAt;
  for (const Launcher& l : t.launchers) {
    Object& o = s.CreateObject("LaunchPoint");
    o.transform().SetPosition(l.at);
    o.transform().SetRotation(Quat::LookRotation(l.toward));
    Look(s.CreateObject("Pad", &o), {1.4f, 0.1f, 1.4f}, Color::Rgba8(60, 60, 70)).transform().SetLocalPosition({0, -0.5f, 0});
    demo.launchers.push_back(&o.transform());
  }

  // The position and rotation given here last until FollowCamera sets both.
  auto& camera = AddDemoCamera(s, {}, Quat::Identity(), Camera::Projection::Perspective);
  camera.background = Color::Rgba8(150, 190, 230);
  camera.object().AddComponent<FollowCamera>().target = &hero.transform();
}

// Makes the scene known by index and name; its templates are registered later, when the scene is
// built.
void RegisterHeroKitsScene(Runtime& runtime) {
  runtime.RegisterScene(kHeroKitsSceneIndex, kHeroKitsSceneName, BuildHeroKitsScene);
  // Its tuning is read (and its problems named) before a run opens the scene.
  runtime.editorData().RegisterCheck("hero kits", [&runtime](EditorData&) { ReadTuning(runtime); });
}

}  // namespace zonehold
