/*
 * Builds a scene for the breaking and cutting kits out of boxes generated in code.
 * RegisterKitTemplates puts the fragment and the cut piece into the runtime and adds a check that
 * reads the same data as the scene. BuildKitsScene makes the ground, the pool and managers, two
 * walls, a block and a loaf, and reads each target's fields from the kits' JSON. It then hands the
 * four targets to KitsDemo, which acts on them over time. Check and builder share the small Read
 * functions, so both apply the same limits.
 */
#include "demos/KitsScene.h"

#include "demos/DemoCamera.h"
#include "demos/KitsDemo.h"
#include "demos/SolidMesh.h"
#include "engine/core/EditorData.h"
#include "engine/core/Object.h"
#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "kits/breaking/BreakObFactory.h"
#include "kits/breaking/BreakObManager.h"
#include "kits/breaking/BreakObTarget.h"
#include "kits/breaking/BreakOb_std.h"
#include "kits/cutting/SplitManager.h"
#include "kits/cutting/SplitManager_Tremora3d.h"
#include "kits/cutting/SplitTarget.h"
#include "kits/cutting/TEST111.h"

namespace zonehold {

using namespace engine;

namespace {

// A box of `size` whose faces are split into `cells` x `cells` quads, facing out, UVs per face.
Mesh GridBox(Vec3 size, int cells) {
  // Each face gets its own (cells + 1) squared vertices, shared with no other face, so the normals
  // stay flat and the edges sharp. With 12 cells that is 169 vertices and 288 triangles a face,
  // 1014 and 1728 for the box. cells must be at least 1, since it divides.
  Mesh m;
  const Vec3 h = size * 0.5f;
  // A row holds the outward normal and the two in-plane axes u and v. In all six rows u x v points
  // against the normal, which lets one triangle order below face every side outward; an edited row
  // must keep that.
  const Vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                            {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                            {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  for (const auto& f : faces) {
    const Vec3 centre = Vec3::Scale(f[0], h), du = Vec3::Scale(f[1], h), dv = Vec3::Scale(f[2], h);
    const int base = static_cast<int>(m.vertices.size());
    for (int j = 0; j <= cells; ++j)
      for (int i = 0; i <= cells; ++i) {
        // Runs from -1 to 1 across the face: with 12 cells, i = 3 gives -0.5, which the UV below
        // turns into 0.25.
        const float a = 2.0f * static_cast<float>(i) / static_cast<float>(cells) - 1;
        const float b = 2.0f * static_cast<float>(j) / static_cast<float>(cells) - 1;
        m.vertices.push_back(centre + du * a + dv * b);
        m.uv.push_back({(a + 1) / 2, (b + 1) / 2});
      }
    for (int j = 0; j < cells; ++j)
      for (int i = 0; i < cells; ++i) {
        // Corners of one quad, a row being cells + 1 vertices long. With 12 cells, j = 1 and i = 2
        // give p, q, r and s at 15, 16, 28 and 29 past base.
        const int p = base + j * (cells + 1) + i, q = p + 1, r = p + cells + 1, s = r + 1;
        m.triangles.insert(m.triangles.end(), {p, s, q, p, r, s});
      }
  }
  m.RecalculateNormals();
  m.RecalculateBounds();
  return m;
}

Object& Solid(Scene& scene, const char* name, Mesh mesh, Color color, Vec3 at, int order = 0) {
  return AddSolidMesh(scene, name, std::move(mesh), color, at, order).object();
}

// The editor's fields of a breakable object; what is missing keeps its default, a wrong kind is
// reported and keeps it too.
void ReadTarget(engine::DataReader r, BreakObTarget& t) {
  r.Get("isNeedDelOb", t.isNeedDelOb, false);
  constexpr TypeBackWall kWalls[] = {TypeBackWall::not_, TypeBackWall::thin, TypeBackWall::fat};
  constexpr TypeBreakOb kBreaks[] = {TypeBreakOb::part, TypeBreakOb::all};
  r.GetKind("typeBackWallOskol", t.typeBackWallOskol, kWalls, false);
  r.GetKind("typeBackWallStand", t.typeBackWallStand, kWalls, false);
  r.Get("widthWall", t.widthWall, {0, 1}, false);  // a thin inset of a fragment's faces, not a block
  r.GetKind("typeBreakOb", t.typeBreakOb, kBreaks, false);
  r.Get("countPowerBox", t.countPowerBox, {0, 100}, false);
  r.Get("lengthPowerBox", t.lengthPowerBox, {0, 100}, false);
}

// The editor's fields of a cuttable object.
void ReadSplit(const DataReader& r, SplitTarget& cut) {
  cut.MaterialSplit.color = Color::Rgba8(250, 235, 200);
  r.GetOptional("MaterialSplit", cut.MaterialSplit.color);
  // Set after MaterialSplit has been read, so that a file naming just that colour gives the centre
  // the same one.
  cut.Center_otherMat.color = cut.MaterialSplit.color;
  r.GetOptional("Center_otherMat", cut.Center_otherMat.color);
  r.Get("isCenter_otherMat", cut.isCenter_otherMat, false);
  r.Get("Center_width", cut.Center_width, {0, 10}, false);
}

constexpr const char* kBreaking = "kits/breaking.json";
constexpr const char* kCutting = "kits/cutting.json";

// The editor's fields of a fragment: its child's name, its mass and how many the pool keeps.
struct FragmentFields {
  std::string child = "Mesh";
  std::optional<float> mass;
  int poolSize = 100;
};

FragmentFields ReadFragment(EditorData& data) {
  FragmentFields f;
  auto file = data.Find(kBreaking);
  if (!file) return f;
  DataReader r = data.Reader(*file, kBreaking).Child("fragment");
  r.GetOptional("child", f.child);
  // The 1 is a place to read into, not a default: without a mass in the file f.mass stays empty
  // and the template sets none on the body.
  if (float mass = 1; r.GetOptional("mass", mass, {0.001, 1000})) f.mass = mass;
  r.GetOptional("poolSize", f.poolSize, {1, 1000});
  return f;
}

// The reader of the object `name` of a file's "targets" (an empty object when missing).
DataReader Target(EditorData& data, const char* file, const char* name) {
  // Static, so that the empty object outlives the reader returned over it.
  static const nlohmann::json none = nlohmann::json::object();
  auto json = data.Find(file);
  if (!json) return data.Reader(none, file);
  return data.Reader(*json, file).Child("targets").Child(name, false);
}

}  // namespace

void RegisterKitTemplates(Runtime& runtime) {
  // A fragment: a root with the fragment, a child with its body, collider and renderer.
  const FragmentFields fragment = ReadFragment(runtime.editorData());
  // The fields are copied into the template, so child name and mass are fixed at registration,
  // while BuildKitsScene reads the pool size afresh on each build.
  runtime.RegisterTemplate("BreakOb", [fragment](Object& root, const nlohmann::json&) {
    root.AddComponent<BreakOb_std>();
    Object& piece = root.scene().CreateObject(fragment.child, &root);
    auto& body = piece.AddComponent<Body3D>(BodyType3D::Kinematic);
    if (fragment.mass) body.SetMass(*fragment.mass);
    piece.AddComponent<MeshCollider3D>().SetConvex(true);
    piece.AddComponent<MeshRenderer>();
  });
  // The scene's targets are read (and their problems named) before a run opens it.
  runtime.editorData().RegisterCheck("kits", [](EditorData& d) {
    // The results are dropped, as the reading itself reports the problems. The names below must
    // match those in BuildKitsScene.
    ReadFragment(d);
    for (const char* name : {"Wall", "Wall prepared", "Block"}) {
      BreakObTarget target;
      ReadTarget(Target(d, kBreaking, name), target);
    }
    SplitTarget cut;
    ReadSplit(Target(d, kCutting, "Loaf"), cut);
  });
  // A cut piece: drawn, and solid where it lies.
  runtime.RegisterTemplate("PieceFood", [](Object& root, const nlohmann::json&) {
    root.AddComponent<MeshRenderer>();
    root.AddComponent<MeshCollider3D>();
  });
}

void BuildKitsScene(Scene& scene) {
  auto& camera = AddDemoCamera(scene, {0, 9, -14}, Quat::Euler(32, 0, 0), Camera::Projection::Orthographic);
  camera.orthographicSize = 9;
  camera.background = Color::Rgba8(24, 28, 36);

  // One unit thick and centred at -0.5, so its top lies at y = 0. The targets are raised by half
  // their height to stand on it, such as the 2.4 high walls at 1.2.
  Object& ground = Solid(scene, "Ground", Mesh::Box({30, 1, 30}), Color::Rgba8(76, 140, 64), {0, -0.5f, 0}, -10);
  ground.AddComponent<Body3D>(BodyType3D::Static);
  ground.AddComponent<BoxCollider3D>().SetSize({30, 1, 30});

  EditorData& data = scene.runtime().editorData();
  const int poolSize = ReadFragment(data).poolSize;
  scene.CreateObject("Fragments").AddComponent<BreakObFactory>(poolSize);
  scene.CreateObject("Breaking").AddComponent<BreakObManager>();
  scene.CreateObject("Cutting").AddComponent<SplitManager>();
  scene.CreateObject("Shaking").AddComponent<SplitManager_Tremora3d>();

  // The name serves both as the object's name and as its key under "targets" in the file.
  auto wall = [&](const char* name, Vec3 at, Color c) -> Object& {
    Object& w = Solid(scene, name, GridBox({3, 2.4f, 0.4f}, 12), c, at);
    ReadTarget(Target(data, kBreaking, name), w.AddComponent<BreakObTarget>());
    return w;
  };
  Object& wallNow = wall("Wall", {-3.5f, 1.2f, 2}, Color::Rgba8(200, 90, 60));
  Object& wallPrepared = wall("Wall prepared", {0, 1.2f, 2}, Color::Rgba8(90, 120, 200));
  Object& block = Solid(scene, "Block", GridBox({1.2f, 1.2f, 1.2f}, 6), Color::Rgba8(220, 200, 90), {3.5f, 0.6f, 2});
  ReadTarget(Target(data, kBreaking, "Block"), block.AddComponent<BreakObTarget>());

  Object& loaf = Solid(scene, "Loaf", GridBox({2, 0.8f, 1}, 8), Color::Rgba8(200, 150, 90), {0, 0.4f, -2});
  loaf.AddComponent<MeshCollider3D>();
  auto& cut = loaf.AddComponent<SplitTarget>();
  ReadSplit(Target(data, kCutting, "Loaf"), cut);
  loaf.AddComponent<TEST111>();

  auto& demo = scene.CreateObject("Demo").AddComponent<KitsDemo>();
  demo.wallNow = &wallNow;
  demo.wallPrepared = &wallPrepared;
  demo.block = &block;
  demo.loaf = &loaf;
}

}  // namespace zonehold
