#include "demos/KitsScene.h"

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
  Mesh m;
  const Vec3 h = size * 0.5f;
  const Vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                            {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                            {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  for (const auto& f : faces) {
    const Vec3 centre = Vec3::Scale(f[0], h), du = Vec3::Scale(f[1], h), dv = Vec3::Scale(f[2], h);
    const int base = static_cast<int>(m.vertices.size());
    for (int j = 0; j <= cells; ++j)
      for (int i = 0; i <= cells; ++i) {
        const float a = 2.0f * static_cast<float>(i) / static_cast<float>(cells) - 1;
        const float b = 2.0f * static_cast<float>(j) / static_cast<float>(cells) - 1;
        m.vertices.push_back(centre + du * a + dv * b);
        m.uv.push_back({(a + 1) / 2, (b + 1) / 2});
      }
    for (int j = 0; j < cells; ++j)
      for (int i = 0; i < cells; ++i) {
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
  int oskol = static_cast<int>(t.typeBackWallOskol), stand = static_cast<int>(t.typeBackWallStand);
  int kind = static_cast<int>(t.typeBreakOb);
  r.Get("isNeedDelOb", t.isNeedDelOb, false);
  r.Get("typeBackWallOskol", oskol, false);
  r.Get("typeBackWallStand", stand, false);
  r.Get("widthWall", t.widthWall, false);
  r.Get("typeBreakOb", kind, false);
  r.Get("countPowerBox", t.countPowerBox, false);
  r.Get("lengthPowerBox", t.lengthPowerBox, false);
  t.typeBackWallOskol = static_cast<TypeBackWall>(oskol);
  t.typeBackWallStand = static_cast<TypeBackWall>(stand);
  t.typeBreakOb = static_cast<TypeBreakOb>(kind);
}

Color ReadColour(const engine::DataReader& r, const char* key, Color fallback) {
  std::vector<int> rgb;
  if (!r.Get(key, rgb, false)) return fallback;
  if (rgb.size() != 3) return fallback;
  return Color::Rgba8(rgb[0], rgb[1], rgb[2]);
}

// The object `name` of `section` in the editor file, or an empty object.
nlohmann::json Entry(const std::optional<nlohmann::json>& file, const char* section, const char* name) {
  if (file && file->is_object() && file->contains(section) && (*file)[section].is_object() &&
      (*file)[section].contains(name))
    return (*file)[section][name];
  return nlohmann::json::object();
}

}  // namespace

void RegisterKitTemplates(Runtime& runtime) {
  // A fragment: a root with the fragment, a child with its body, collider and renderer.
  const auto file = runtime.editorData().Load("kits/breaking.json", false);
  const nlohmann::json fragment =
      file && file->is_object() && file->contains("fragment") ? (*file)["fragment"] : nlohmann::json::object();
  runtime.RegisterTemplate("BreakOb", [](Object& root, const nlohmann::json& data) {
    root.AddComponent<BreakOb_std>();
    const std::string child = data.is_object() && data.contains("child") && data["child"].is_string()
                                  ? data["child"].get<std::string>()
                                  : "Mesh";
    Object& piece = root.scene().CreateObject(child, &root);
    auto& body = piece.AddComponent<Body3D>(BodyType3D::Kinematic);
    if (data.is_object() && data.contains("mass") && data["mass"].is_number()) body.SetMass(data["mass"].get<float>());
    piece.AddComponent<MeshCollider3D>().SetConvex(true);
    piece.AddComponent<MeshRenderer>();
  }, fragment);
  // A cut piece: drawn, and solid where it lies.
  runtime.RegisterTemplate("PieceFood", [](Object& root, const nlohmann::json&) {
    root.AddComponent<MeshRenderer>();
    root.AddComponent<MeshCollider3D>();
  });
}

void BuildKitsScene(Scene& scene) {
  Object& cam = scene.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 9, -14});
  cam.transform().SetRotation(Quat::Euler(32, 0, 0));
  auto& camera = cam.AddComponent<Camera>();
  camera.orthographicSize = 9;
  camera.background = Color::Rgba8(24, 28, 36);

  Object& ground = Solid(scene, "Ground", Mesh::Box({30, 1, 30}), Color::Rgba8(76, 140, 64), {0, -0.5f, 0}, -10);
  ground.AddComponent<Body3D>(BodyType3D::Static);
  ground.AddComponent<BoxCollider3D>().SetSize({30, 1, 30});

  EditorData& data = scene.runtime().editorData();
  const auto breaking = data.Load("kits/breaking.json", false);
  const auto cutting = data.Load("kits/cutting.json", false);
  int poolSize = 100;
  if (breaking && breaking->is_object() && breaking->contains("fragment"))
    data.Reader((*breaking)["fragment"], "kits/breaking.json").Get("poolSize", poolSize, false);
  scene.CreateObject("Fragments").AddComponent<BreakObFactory>(poolSize);
  scene.CreateObject("Breaking").AddComponent<BreakObManager>();
  scene.CreateObject("Cutting").AddComponent<SplitManager>();
  scene.CreateObject("Shaking").AddComponent<SplitManager_Tremora3d>();

  auto wall = [&](const char* name, Vec3 at, Color c) -> Object& {
    Object& w = Solid(scene, name, GridBox({3, 2.4f, 0.4f}, 12), c, at);
    const nlohmann::json fields = Entry(breaking, "targets", name);
    ReadTarget(data.Reader(fields, "kits/breaking.json"), w.AddComponent<BreakObTarget>());
    return w;
  };
  Object& wallNow = wall("Wall", {-3.5f, 1.2f, 2}, Color::Rgba8(200, 90, 60));
  Object& wallPrepared = wall("Wall prepared", {0, 1.2f, 2}, Color::Rgba8(90, 120, 200));
  Object& block = Solid(scene, "Block", GridBox({1.2f, 1.2f, 1.2f}, 6), Color::Rgba8(220, 200, 90), {3.5f, 0.6f, 2});
  const nlohmann::json blockFields = Entry(breaking, "targets", "Block");
  ReadTarget(data.Reader(blockFields, "kits/breaking.json"), block.AddComponent<BreakObTarget>());

  Object& loaf = Solid(scene, "Loaf", GridBox({2, 0.8f, 1}, 8), Color::Rgba8(200, 150, 90), {0, 0.4f, -2});
  loaf.AddComponent<MeshCollider3D>();
  auto& cut = loaf.AddComponent<SplitTarget>();
  const nlohmann::json loafFields = Entry(cutting, "targets", "Loaf");
  const DataReader r = data.Reader(loafFields, "kits/cutting.json");
  cut.MaterialSplit.color = ReadColour(r, "MaterialSplit", Color::Rgba8(250, 235, 200));
  cut.Center_otherMat.color = ReadColour(r, "Center_otherMat", cut.MaterialSplit.color);
  r.Get("isCenter_otherMat", cut.isCenter_otherMat, false);
  r.Get("Center_width", cut.Center_width, false);
  loaf.AddComponent<TEST111>();

  auto& demo = scene.CreateObject("Demo").AddComponent<KitsDemo>();
  demo.wallNow = &wallNow;
  demo.wallPrepared = &wallPrepared;
  demo.block = &block;
  demo.loaf = &loaf;
}

}  // namespace zonehold
