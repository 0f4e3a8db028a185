/*
 * Assembles a scene of pooled shots, effects, texts and coins and runs a looping show over it.
 * Editor data is read into a plain tuning struct, whose values are copied into the factories,
 * managers and launcher while the scene is built. The factories refer to templates by name, so the
 * templates are registered before a factory is created. The show's component resolves its services
 * by interface, except the steered-shot managers: there are several of one type, so the builder
 * hands those over as pointers. From its start a single tween sequence times the volleys, effects
 * and coins.
 */
#include "demos/PooledKitsScene.h"

#include <string>

#include "demos/CoinShowerUi.h"
#include "demos/DemoCamera.h"
#include "engine/core/EditorData.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/WorldText.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "framework/feedback/VibroManager.h"
#include "framework/flow/SceneNumbers.h"
#include "framework/flow/SceneState.h"
#include "framework/flow/SceneStateManager.h"
#include "framework/saves/DataMainManager.h"
#include "kits/pooled/BulletFactory.h"
#include "kits/pooled/BulletManager.h"
#include "kits/pooled/Bullet2Factory.h"
#include "kits/pooled/Bullet2Manager.h"
#include "kits/pooled/Bullet2_std.h"
#include "kits/pooled/Bullet_granatomet.h"
#include "kits/pooled/Bullet_moreMat.h"
#include "kits/pooled/Bullet_moreMat_iskra.h"
#include "kits/pooled/Bullet_oneMat.h"
#include "kits/pooled/Bullet_strela.h"
#include "kits/pooled/Dead.h"
#include "kits/pooled/DeadFactory.h"
#include "kits/pooled/DeadManager.h"
#include "kits/pooled/EffectFactory.h"
#include "kits/pooled/EffectManager.h"
#include "kits/pooled/Effect_CanEat.h"
#include "kits/pooled/Effect_std.h"
#include "kits/pooled/FireBoom.h"
#include "kits/pooled/FireBoomFactory.h"
#include "kits/pooled/FireBoomManager.h"
#include "kits/pooled/FireStand.h"
#include "kits/pooled/FireStandFactory.h"
#include "kits/pooled/FireStandManager.h"
#include "kits/pooled/Kljksa.h"
#include "kits/pooled/KljksaFactory.h"
#include "kits/pooled/KljksaManager.h"
#include "kits/pooled/TargetBullet.h"
#include "kits/pooled/TargetBullet_fly.h"
#include "kits/pooled/TextFactory.h"
#include "kits/pooled/TextManager.h"
#include "kits/pooled/TextStd.h"
#include "kits/pooled/WinCoin.h"
#include "kits/pooled/WinCoinFactory.h"
#include "kits/pooled/WinCoinManager.h"

namespace zonehold {

using namespace engine;

namespace {

// These defaults stand as they are when the data file is not found.
struct Tuning {
  int booms = 5, texts = 20, shots = 8, straight = 10, drop = 4, toxic = 4, coins = 12, spend = 5;
  float hightAnim = 2, timeAmin = 1.5f, speed = 12, offsetUp = 2, speedDown = 0.08f, straightSpeed = 30;
  bool fade = true;
};

// Called from two places: the registered check wants only the reading and drops the result, the
// scene build keeps it. Each Get is handed a field that already holds its default, and the numbers
// also carry the range meant for them.
Tuning ReadTuning(Runtime& runtime) {
  Tuning t;
  EditorData& data = runtime.editorData();
  auto j = data.Find("kits/pooled.json");
  if (!j) return t;
  DataReader r = data.Reader(*j, "kits/pooled.json");
  constexpr DataRange kPool{0, 256}, kSpeed{0, 1000};
  r.Child("explosions").Get("poolSize", t.booms, kPool);
  DataReader texts = r.Child("texts");
  texts.Get("poolSize", t.texts, kPool);
  texts.Get("hightAnim", t.hightAnim, {-100, 100});
  // The lower bound is above zero, unlike the other ranges here, so a duration of 0 is out of
  // range.
  texts.Get("timeAmin", t.timeAmin, {0.01, 60});
  texts.Get("isFade", t.fade);
  DataReader shots = r.Child("shots");
  shots.Get("poolSize", t.shots, kPool);
  shots.Get("speed_bullet", t.speed, kSpeed);
  shots.Get("offset_up", t.offsetUp, {-100, 100});
  shots.Get("speed_down", t.speedDown, kSpeed);
  DataReader straight = r.Child("straightShots");
  straight.Get("poolSize", t.straight, kPool);
  straight.Get("speed_bullet", t.straightSpeed, kSpeed);
  DataReader effects = r.Child("effects");
  effects.Get("DropWater", t.drop, kPool);
  effects.Get("Toxic", t.toxic, kPool);
  DataReader coins = r.Child("coins");
  coins.Get("count", t.coins, {0, 1000});
  coins.Get("spend", t.spend, {0, 1000});
  return t;
}

// The size goes into the mesh and not into the object's scale, so a box collider given the same
// numbers matches what is drawn.
MeshRenderer& Look(Object& o, Vec3 size, Color c) {
  auto& r = o.AddComponent<MeshRenderer>();
  r.SetMesh(Mesh::Box(size));
  r.material().color = c;
  return r;
}

// `at` is the middle of the box: the floor at y -0.5 with height 1 has its top at y 0, and an
// enemy at y 1 with height 2 stands on it. Only a crate gets a kinematic body and the flying kind
// of target; the others are static.
Object& Block(Scene& s, const std::string& name, Vec3 at, Vec3 size, Color c, WhereTargetBullet w, bool crate = false) {
  Object& o = s.CreateObject(name);
  o.transform().SetPosition(at);
  o.AddComponent<Body3D>(crate ? BodyType3D::Kinematic : BodyType3D::Static);
  o.AddComponent<BoxCollider3D>(size);
  Look(o, size, c);
  if (crate)
    o.AddComponent<TargetBullet_fly>().whereTargetBullet = w;
  else
    o.AddComponent<TargetBullet>().whereTargetBullet = w;
  return o;
}

// `size` is the full width, so the sphere takes half of it: 0.3 gives a radius of 0.15, which just
// fits inside the drawn cube.
void ShotLook(Object& o, float size, Color c, bool trigger) {
  o.AddComponent<Body3D>();
  o.AddComponent<SphereCollider3D>(size / 2).SetTrigger(trigger);
  Look(o, {size, size, size}, c);
}

// In each template written out here the kit's own component is added last, after the renderers,
// bodies and children. Two of them depend on that order, because they are given pointers to parts
// that must already exist.
void RegisterTemplates(Runtime& r) {
  // One name stands for the whole set, since a single call registers them all. A second build in
  // the same runtime finds it and leaves the templates alone.
  if (r.HasTemplate("kits.boom")) return;
  r.RegisterTemplate("kits.boom", [](Object& o, const nlohmann::json&) {
    auto& p = o.AddComponent<ParticleBurst>();
    p.settings.count = 24;
    o.AddComponent<FireBoom>();
  });
  r.RegisterTemplate("kits.fire", [](Object& o, const nlohmann::json&) {
    auto& p = o.AddComponent<ParticleBurst>();
    p.settings.count = 12;
    p.settings.colorStart = Color::Rgba8(255, 140, 30);
    o.AddComponent<FireStand>();
  });
  r.RegisterTemplate("kits.body", [](Object& o, const nlohmann::json&) {
    o.AddComponent<Body3D>();
    o.AddComponent<BoxCollider3D>(Vec3{0.4f, 0.8f, 0.4f});
    Look(o, {0.4f, 0.8f, 0.4f}, Color::Rgba8(120, 90, 160));
    o.AddComponent<Dead>();
  });
  r.RegisterTemplate("kits.splat", [](Object& o, const nlohmann::json&) {
    auto& m = o.AddComponent<MeshRenderer>();
    // One unit square and thin in y, so it lies flat. Volley places it at y 0.01, half its
    // thickness of 0.02, which puts its underside on the floor's top at y 0.
    m.SetMesh(Mesh::Box({1, 0.02f, 1}));
    m.orderInLayer = 1;
    o.AddComponent<Kljksa>();
  });
  r.RegisterTemplate("kits.text", [](Object& o, const nlohmann::json&) {
    auto& l = o.scene().CreateObject("Label", &o).AddComponent<WorldText>();
    l.pixelsPerUnit = 80;
    o.AddComponent<TextStd>();
  });
  r.RegisterTemplate("kits.grenade", [](Object& o, const nlohmann::json&) {
    ShotLook(o, 0.3f, Color::Rgba8(60, 60, 60), false);
    o.AddComponent<Bullet_granatomet>();
  });
  r.RegisterTemplate("kits.moreMat", [](Object& o, const nlohmann::json&) {
    ShotLook(o, 0.3f, Color::Rgba8(220, 80, 40), false);
    // The child brings a renderer and colour of its own, so this shot is drawn with two materials
    // where the grenade has one.
    Look(o.scene().CreateObject("Fin", &o), {0.1f, 0.4f, 0.1f}, Color::Rgba8(200, 200, 40));
    o.AddComponent<Bullet_moreMat>();
  });
  r.RegisterTemplate("kits.iskra", [](Object& o, const nlohmann::json&) {
    ShotLook(o, 0.3f, Color::Rgba8(40, 160, 220), false);
    o.AddComponent<ParticleBurst>();
    // The list is filled by hand with the renderer that ShotLook has just added, so ShotLook must
    // run first.
    o.AddComponent<Bullet_moreMat_iskra>()._rendererS = {o.GetComponent<MeshRenderer>()};
  });
  r.RegisterTemplate("kits.oneMat", [](Object& o, const nlohmann::json&) {
    ShotLook(o, 0.3f, Color::Rgba8(160, 40, 200), false);
    o.AddComponent<Bullet_oneMat>();
  });
  r.RegisterTemplate("kits.arrow", [](Object& o, const nlohmann::json&) {
    // Body and collider are added by hand because ShotLook would also draw a cube on the root.
    // Here the visible shaft is a child, and the collider is a trigger, unlike those of the other
    // steered shots.
    o.AddComponent<Body3D>();
    o.AddComponent<SphereCollider3D>(0.15f).SetTrigger(true);
    Object& tip = o.scene().CreateObject("pointFire", &o);
    // The shaft is 0.8 long and centred on the root, so 0.4 along z is its front end. Change the
    // two together.
    tip.transform().SetLocalPosition({0, 0, 0.4f});
    Object& look = o.scene().CreateObject("Arrow", &o);
    auto& r = Look(look, {0.08f, 0.08f, 0.8f}, Color::Rgba8(230, 230, 230));
    auto& a = o.AddComponent<Bullet_strela>();
    // The three pointers lead to the arrow's own children and their renderer, so they stay good as
    // long as the arrow keeps those children.
    a.pointFire = &tip.transform();
    a.visual = &look.transform();
    a._renderer = &r;
  });
  // Unlike the steered shots, this template adds neither a body nor a collider itself.
  r.RegisterTemplate("kits.straight", [](Object& o, const nlohmann::json&) {
    Look(o, {0.15f, 0.15f, 0.15f}, Color::Rgba8(255, 240, 120));
    o.AddComponent<Bullet2_std>();
  });
  r.RegisterTemplate("kits.drop", [](Object& o, const nlohmann::json&) {
    Look(o, {0.3f, 0.3f, 0.3f}, Color::Rgba8(60, 120, 255));
    o.AddComponent<Effect_std>();
  });
  r.RegisterTemplate("kits.toxic", [](Object& o, const nlohmann::json&) {
    Look(o, {0.5f, 0.5f, 0.5f}, Color::Rgba8(90, 220, 60));
    o.AddComponent<Effect_CanEat>();
  });
  // The name has to match the one the scene build passes to AddCoinShowerUi.
  RegisterCoinTemplate(r, "kits.coin");
}

/// One kind of steered shot: its pool and manager in a container of their own, so that each kind
/// has its own manager.
BulletManager& ShotKind(Scene& s, const std::string& name, const std::string& prefab, const Tuning& t) {
  Object& o = s.CreateObject(name);
  // The container is made before the factory and the manager that are meant to live in it.
  o.CreateContainer();
  auto& f = o.AddComponent<BulletFactory>();
  f.PrefabBullet = prefab;
  f.poolSize = t.shots;
  auto& m = o.AddComponent<BulletManager>();
  m.speed_bullet = t.speed;
  m.offset_up = t.offsetUp;
  m.speed_down = t.speedDown;
  return m;
}

/// Drives the show: volleys of every shot kind, texts over the targets, effects, straight shots,
/// a coin shower and a spend.
class PooledKitsDemo : public AbstractBehaviour {
 public:
  // Borrowed pointers: the managers belong to their scene objects. A launcher's place in the list
  // also sets the height it fires from and which aim it takes.
  std::vector<BulletManager*> launchers;
  // Must not be empty, because Volley takes an index modulo its size. It need not be as long as
  // the list of launchers.
  std::vector<Vec3> aims;
  Tuning tuning;

  // Has to run before OnStart, which uses these pointers without testing them.
  void Inject(Container& c) override {
    tweens_ = &c.Resolve<TweenManager>();
    texts_ = &c.Resolve<ITextManager>();
    effects_ = &c.Resolve<IEffectManager>();
    straight_ = &c.Resolve<IBullet2Manager>();
    deads_ = &c.Resolve<IDeadManager>();
    splats_ = &c.Resolve<IKljksaManager>();
    fires_ = &c.Resolve<IFireStandManager>();
    coins_ = &c.Resolve<IWinCoinManager>();
  }
  void OnStart() override {
    // Outside the sequence, so the fire is lit once and not again on every loop. It stands just
    // past the wall, whose far face is at x 6.5.
    fires_->FireStand({6.6f, 0.2f, 1});
    // Within one pass the volleys go at 0, 1.2 and 2.4 seconds, the effects and straight shots at
    // 3.6, the coins at 4.1 and the spend at 6.6. No interval follows the spend, so the next pass
    // begins right after it.
    Tween seq = tweens_->Sequence(*this);
    for (int volley = 0; volley < 3; ++volley) {
      // The number is captured by value, since the callback runs long after this loop has ended.
      seq.AppendCallback([this, volley] { Volley(volley); });
      seq.AppendInterval(1.2f);
    }
    seq.AppendCallback([this] {
      effects_->Show(TypeEffect::DropWater, {-3, 1, 2});
      // The cast gives null both for a null result and for an effect of another class, and the
      // scaling is then skipped.
      if (auto* e = dynamic_cast<Effect_CanEat*>(effects_->Show(TypeEffect::Toxic, {3, 1, 2}))) e->Go_NewScale(1.5f);
      // Four parallel shots at heights 3.5, 3.8, 4.1 and 4.4, which pass over the panel (top at 3)
      // and Enemy A (top at 2) on the same line.
      for (int i = 0; i < 4; ++i) straight_->Shot({-8, 3.5f + 0.3f * float(i), 0}, {8, 3.5f + 0.3f * float(i), 0});
    });
    seq.AppendInterval(0.5f);
    seq.AppendCallback([this] {
      // The text is made in a callback handed to the shower, so the coin manager decides when it
      // appears.
      coins_->ShowWinCoin({0, 2, 0}, tuning.coins, [this] { texts_->Creat(nullptr, {0, 4, 0}, "+coins", Color{1, 0.85f, 0.2f, 1}); });
    });
    // A fixed wait: the sequence does not ask whether the shower has finished. A longer shower
    // needs a longer interval to stay ahead of the spend.
    seq.AppendInterval(2.5f);
    seq.AppendCallback([this] { coins_->Target4_to_posCan({200, 200, 0}, tuning.spend, 0.6f); });
    seq.SetLoops(-1);
  }

 private:
  // Each volley moves every launcher on to the next aim. With five aims, launcher 4 takes aim 4 in
  // volley 0, and in volley 2 takes (4 + 2) % 5 = 1. The text goes up at once, 1.5 above the aim,
  // and does not wait for the shot to land.
  void Volley(int volley) {
    for (size_t i = 0; i < launchers.size(); ++i) {
      Vec3 aim = aims[(i + static_cast<size_t>(volley)) % aims.size()];
      launchers[i]->Shot({-7, 1 + 0.4f * float(i), 0}, aim, nullptr);
      texts_->Creat(nullptr, aim + Vec3{0, 1.5f, 0}, "hit!", Color{1, 0.3f, 0.2f, 1});
    }
    splats_->Creat({-1 + 1.5f * float(volley), 0.01f, 4}, {1.2f, 1, 1.2f}, {0.5f, 0.1f, 0.1f});
    // The body this slot got on the previous pass is given back before a new one is asked for;
    // otherwise every pass would add three more. On the first pass the slot is null.
    if (AbstractDead* old = bodies_[volley % 3]) deads_->Del(old);
    bodies_[volley % 3] = deads_->Creat({-4, 1.5f, 2}, {1, 1.2f, 0.3f * float(volley)});
  }
  TweenManager* tweens_ = nullptr;
  ITextManager* texts_ = nullptr;
  IEffectManager* effects_ = nullptr;
  IBullet2Manager* straight_ = nullptr;
  IWinCoinManager* coins_ = nullptr;
  IDeadManager* deads_ = nullptr;
  IKljksaManager* splats_ = nullptr;
  IFireStandManager* fires_ = nullptr;
  // One slot for each of the three volleys in a pass, null until that volley first runs. The
  // bodies are borrowed from their manager.
  AbstractDead* bodies_[3] = {};
};

}  // namespace

// The launcher is created last, because it resolves the managers that the lines before it put in
// the scene.
void BuildPooledKitsScene(Scene& s) {
  Tuning t = ReadTuning(s.runtime());
  RegisterTemplates(s.runtime());

  // Looks from the camera's place to the point (0, 1, 0): 5 down over 20 forward, a tilt of about
  // 14 degrees.
  AddDemoCamera(s, {0, 6, -20}, Quat::LookRotation(Vec3{0, 1, 0} - Vec3{0, 6, -20}), Camera::Projection::Perspective);

  auto& states = s.CreateObject("States").AddComponent<SceneStateManager>();
  auto& play = s.CreateObject("Play").AddComponent<SceneState>();
  states.InitialStates = {&play};
  s.CreateObject("Vibro").AddComponent<VibroManager>();
  s.CreateObject("DataMain").AddComponent<DataMainManager>();

  auto& booms = s.CreateObject("Explosions").AddComponent<FireBoomFactory>();
  booms.PrefabFireBoom = "kits.boom";
  booms.poolSize = t.booms;
  s.CreateObject("FireBoomManager").AddComponent<FireBoomManager>();
  // Fires, bodies and splats have no entry in the tuning, so their factories keep their own pool
  // settings.
  s.CreateObject("Fires").AddComponent<FireStandFactory>().PrefabFireStand = "kits.fire";
  s.CreateObject("FireStandManager").AddComponent<FireStandManager>();
  s.CreateObject("Bodies").AddComponent<DeadFactory>().PrefabDead = "kits.body";
  s.CreateObject("DeadManager").AddComponent<DeadManager>();
  s.CreateObject("Splats").AddComponent<KljksaFactory>().PrefabKljksa = "kits.splat";
  s.CreateObject("KljksaManager").AddComponent<KljksaManager>();
  auto& texts = s.CreateObject("Texts").AddComponent<TextFactory>();
  texts.PrefabText = "kits.text";
  texts.poolSize = t.texts;
  auto& tm = s.CreateObject("TextManager").AddComponent<TextManager>();
  tm._hightAnim = t.hightAnim;
  tm._timeAmin = t.timeAmin;
  tm._isFade = t.fade;
  auto& straight = s.CreateObject("StraightShots").AddComponent<Bullet2Factory>();
  straight.PrefabBullet2 = "kits.straight";
  straight.poolSize = t.straight;
  s.CreateObject("Bullet2Manager").AddComponent<Bullet2Manager>().speed_bullet = t.straightSpeed;
  // Each row ties a type to a template and a count. The show asks for effects by these types, so
  // one it uses needs a row here.
  s.CreateObject("Effects").AddComponent<EffectFactory>().effectSablonS = {
      {TypeEffect::DropWater, "kits.drop", t.drop}, {TypeEffect::Toxic, "kits.toxic", t.toxic}};
  s.CreateObject("EffectManager").AddComponent<EffectManager>();

  AddCoinShowerUi(s, "kits.coin");

  Block(s, "Floor", {0, -0.5f, 6}, {30, 1, 20}, Color::Rgba8(70, 90, 70), WhereTargetBullet::needDel);
  Block(s, "Wall", {6, 2, 3}, {1, 4, 4}, Color::Rgba8(150, 150, 160), WhereTargetBullet::wall);
  Block(s, "Enemy A", {3, 1, 0}, {0.8f, 2, 0.8f}, Color::Rgba8(200, 60, 60), WhereTargetBullet::enemyStaticElive);
  Block(s, "Enemy B", {4, 1, -2}, {0.8f, 2, 0.8f}, Color::Rgba8(200, 90, 60), WhereTargetBullet::enemyDinamicElive);
  Block(s, "Crate", {1, 0.5f, 3}, {1, 1, 1}, Color::Rgba8(170, 120, 60), WhereTargetBullet::objectStaticElive, true);
  // Stands between the launch points at x -7 and Enemy A, all at z 0, so that shots at that enemy
  // meet it on the way.
  Block(s, "Panel", {-2, 1.5f, 0}, {0.1f, 3, 3}, Color{0.6f, 0.8f, 1, 1}, WhereTargetBullet::ignor);

  std::vector<BulletManager*> launchers = {
      &ShotKind(s, "Grenades", "kits.grenade", t), &ShotKind(s, "Shots A", "kits.moreMat", t),
      &ShotKind(s, "Shots B", "kits.iskra", t), &ShotKind(s, "Shots C", "kits.oneMat", t),
      &ShotKind(s, "Arrows", "kits.arrow", t)};
  auto& demo = s.CreateObject("Launcher").AddComponent<PooledKitsDemo>();
  demo.launchers = launchers;
  // The centres of Enemy A, Enemy B, the wall and the crate, then a point on the floor's top. They
  // are typed again and not read from the blocks, so a block that moves needs its aim moved too.
  demo.aims = {{3, 1, 0}, {4, 1, -2}, {6, 2, 3}, {1, 0.5f, 3}, {0, 0, 6}};
  demo.tuning = t;
}

// Only the scene and the check are registered here; the templates wait until the scene is built.
// The check keeps a reference to the runtime, which must therefore outlive it.
void RegisterPooledKitsScene(Runtime& runtime) {
  runtime.RegisterScene(kPooledKitsSceneIndex, kPooledKitsSceneName, BuildPooledKitsScene);
  // Its tuning is read (and its problems named) before a run opens the scene.
  runtime.editorData().RegisterCheck("pooled kits", [&runtime](EditorData&) { ReadTuning(runtime); });
}

}  // namespace zonehold
