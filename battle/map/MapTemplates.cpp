/*
 * Turns the map's look table into runtime templates and tree objects. Looks parses the JSON
 * through the from_data overloads and hands back one MapLooks kept by the editor data. Register
 * wraps each path and follower row, and the camera rig, in a builder that runs when the template
 * is instantiated, while AddTrees creates its objects at once from the same table.
 */
#include "battle/map/MapTemplates.h"

#include <cmath>
#include <vector>

#include "engine/core/EditorData.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/PathRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "framework/overlays/OneFollowerElem.h"
#include "framework/saves/TableFile.h"
#include "framework/ui/UiBuild.h"

namespace zonehold {

namespace {

using engine::Object;

// The initial values here and in the structs below are the defaults for keys that a row leaves
// out.
struct PathLook {
  std::string name;
  engine::Color color = engine::Color::White();
  float width = 0.2f;
  bool loop = false;
  float tiling = 1;
  std::string texture;
  int orderInLayer = 0;
};
// The name is required because Register uses it as the template's key; the rest is optional and
// the numbers are bounded.
void from_data(const engine::DataReader& r, PathLook& p) {
  r.Get("name", p.name);
  r.GetOptional("color", p.color);
  r.GetOptional("width", p.width, {0.001, 100});
  r.GetOptional("loop", p.loop);
  r.GetOptional("tiling", p.tiling, {0.001, 1000});
  r.GetOptional("texture", p.texture);
  r.GetOptional("orderInLayer", p.orderInLayer, {-10000, 10000});
  r.WarnUnknownKeys();
}

struct FollowerLook {
  std::string name;
  TypeUIFollower typeUIFollower = TypeUIFollower::not_;
  std::string sprite;
  int pixels = 64;
  std::vector<float> offset{0, 0, 0};
  int countPool = 2;
};
void from_data(const engine::DataReader& r, FollowerLook& f) {
  r.Get("name", f.name);
  r.Get("typeUIFollower", f.typeUIFollower, {0, 1000});
  r.Get("sprite", f.sprite);
  r.GetOptional("pixels", f.pixels, {1, 1024});
  r.GetOptional("offset", f.offset, {-100, 100});
  r.GetOptional("countPool", f.countPool, {1, kMaxPoolCount});
  r.WarnUnknownKeys();
}

struct ViewLook {
  float tilt = 40, distance = 40, orthographicSize = 15;
};
void from_data(const engine::DataReader& r, ViewLook& v) {
  r.GetOptional("tilt", v.tilt, {-90, 90});
  r.GetOptional("distance", v.distance, {0.1, 1000});
  r.GetOptional("orthographicSize", v.orthographicSize, {0.5, 500});
  r.WarnUnknownKeys();
}

struct TreeLook {
  std::string sprite;
  float size = 1;
};
void from_data(const engine::DataReader& r, TreeLook& t) {
  r.Get("sprite", t.sprite);
  r.GetOptional("size", t.size, {0.01, 100});
  r.WarnUnknownKeys();
}

// The row type selects the from_data overload. A value that is no list, or a list that is too
// long, is reported and gives no rows at all, and the length is checked before the resize so that
// an oversized list allocates nothing.
template <class Row>
std::vector<Row> Rows(const engine::DataReader& file, const char* key) {
  std::vector<Row> rows;
  engine::DataReader list = file.Child(key);
  if (!list.Json().is_array()) {
    file.Report(key, "is not a list");
    return rows;
  }
  if (list.Size() > kMaxTableRows) {
    file.Report(key, "has " + std::to_string(list.Size()) + " rows, more than " + std::to_string(kMaxTableRows));
    return rows;
  }
  rows.resize(list.Size());
  for (size_t i = 0; i < rows.size(); ++i) from_data(list.At(i), rows[i]);
  return rows;
}

engine::Sprite Glyph(Object& o, const std::string& character, int pixels) {
  // A headless run has no sprite service: the glyph's name stands for its picture.
  if (auto* sprites = o.scene().container().TryResolve<engine::ISpriteService>()) return sprites->Glyph(character, pixels);
  engine::Sprite s;
  s.name = character;
  return s;
}

void BuildPath(Object& root, const PathLook& look) {
  auto& path = root.AddComponent<engine::PathRenderer>();
  path.color = look.color;
  path.shape.width = look.width;
  path.shape.loop = look.loop;
  path.shape.textureTiling = look.tiling;
  path.orderInLayer = look.orderInLayer;
  // Only the glyph's texture is used. Without a sprite service Glyph fills in just the name, so
  // the path gets a default sprite's texture.
  if (!look.texture.empty()) path.texture = Glyph(root, look.texture, 64).texture;
}

// `pixels` sets both the size of the rect and the resolution of the glyph, so the picture is drawn
// one to one in the rect's units.
void BuildFollower(Object& root, const FollowerLook& look) {
  root.AddComponent<engine::UiRect>().SetSizeDelta({float(look.pixels), float(look.pixels)});
  auto& image = root.AddComponent<engine::Image>();
  image.SetSprite(Glyph(root, look.sprite, look.pixels));
  auto& e = root.AddComponent<OneFollowerElem>();
  e._typeUIFollower = look.typeUIFollower;
  e._countPool = look.countPool;
  const std::vector<float>& o = look.offset;
  // A short list is padded with zeros and extra entries are ignored: [1, 2] gives (1, 2, 0).
  e._offsetMir = {o.size() > 0 ? o[0] : 0, o.size() > 1 ? o[1] : 0, o.size() > 2 ? o[2] : 0};
}

// A view leaning `tilt` degrees from straight down toward +y, `distance` from the ground point it
// looks at: the build view stands over x, y (the camera service moves it), the arena view keeps
// that offset from its marker.
void BuildRig(Object& root, const ViewLook& build, const ViewLook& arena) {
  auto& rig = root.AddComponent<engine::CameraRig>();
  engine::Scene& s = root.scene();
  auto& camera = s.CreateObject(MapTemplates::kCamera, &root).AddComponent<engine::Camera>();
  camera.projection = engine::Camera::Projection::Orthographic;
  camera.nearClip = 0.3f;
  camera.farClip = 500;
  // A phone taller than the screens' reference shows the board as wide as the reference does (the
  // arena whole), and more of the map above and below.
  camera.matchWidthBelowAspect = ui_build::kScreen.x / ui_build::kScreen.y;
  rig.camera = &camera;
  // Makes one virtual camera under the rig and returns it so that the caller can set its priority.
  const auto view = [&](const char* name, const ViewLook& look, bool follows) {
    auto& v = s.CreateObject(name, &root).AddComponent<engine::VirtualCamera>();
    const engine::Quat q = engine::Quat::Euler(-look.tilt, 0, 0);
    // The offset runs from the ground point back to the camera, against the view direction. Tilt
    // 40 and distance 40 turn (0, 0, 1) into about (0, 0.64, 0.77), so `back` is about (0, -25.7,
    // -30.6); the build view uses only its z.
    const engine::Vec3 back = (q * engine::Vec3{0, 0, 1}) * -look.distance;
    v.transform().SetRotation(q);
    v.orthographicSize = look.orthographicSize;
    if (follows) v.followOffset = back;
    else v.transform().SetPosition({0, 0, back.z});
    rig.Add(v);
    return &v;
  };
  view(MapTemplates::kBuildCamera, build, false)->priority = 10;
  view(MapTemplates::kArenaCamera, arena, true)->priority = 1;
}

}  // namespace

void MapTemplates::Register(engine::Runtime& runtime) { Register(runtime, runtime.editorData()); }

namespace {

// Everything templates/map.json holds, read once per world.
struct MapLooks {
  std::vector<PathLook> paths;
  std::vector<FollowerLook> followers;
  ViewLook build, arena;
  std::vector<TreeLook> trees;
};

// The reference points into the table held by `data`, so it must not outlive it.
const MapLooks& Looks(engine::EditorData& data) {
  return data.Table<MapLooks>(MapTemplates::kFile, [](engine::EditorData& d) {
    MapLooks looks;
    // The arena view's own default replaces ViewLook's 15. It is set before the file is read, so a
    // size in the file still overrides it.
    looks.arena.orthographicSize = 9;
    auto json = d.Find(MapTemplates::kFile);
    // Without the file the lists stay empty and both views keep their defaults, so the result
    // alone does not tell that the file is absent.
    if (!json) return looks;
    engine::DataReader file = d.Reader(*json, MapTemplates::kFile);
    looks.paths = Rows<PathLook>(file, "paths");
    looks.followers = Rows<FollowerLook>(file, "followers");
    // The rig and each of its views may be left out separately; a view that is absent keeps its
    // defaults.
    if (file.Has("cameraRig")) {
      engine::DataReader rig = file.Child("cameraRig");
      if (rig.Has("build")) from_data(rig.Child("build"), looks.build);
      if (rig.Has("arena")) from_data(rig.Child("arena"), looks.arena);
      rig.WarnUnknownKeys();
    }
    looks.trees = Rows<TreeLook>(file, "trees");
    file.WarnUnknownKeys();
    return looks;
  });
}

}  // namespace

void MapTemplates::Register(engine::Runtime& runtime, engine::EditorData& data) {
  // --check-data reads the file afresh: what is wrong in it is named there.
  data.RegisterCheck("map templates", [](engine::EditorData& d) { Looks(d); });
  // Comes before the existence test below, since the lookup inside Looks is the one that names a
  // missing file.
  const MapLooks& looks = Looks(data);
  // Without the file not even the camera rig is registered, although Looks would have default
  // views for it.
  if (!data.Find(kFile, false)) return;  // named missing already
  // The builders run later, on instantiation, so each captures its row by value instead of
  // pointing into the table.
  for (const PathLook& p : looks.paths)
    runtime.RegisterTemplate(p.name, [p](Object& root, const nlohmann::json&) { BuildPath(root, p); });
  for (const FollowerLook& f : looks.followers)
    runtime.RegisterTemplate(f.name, [f](Object& root, const nlohmann::json&) { BuildFollower(root, f); });
  runtime.RegisterTemplate(kCameraRig, [build = looks.build, arena = looks.arena](Object& root, const nlohmann::json&) {
    BuildRig(root, build, arena);
  });
}

void MapTemplates::AddTrees(Object& forest) { AddTrees(forest, forest.scene().runtime().editorData()); }

// Has to run before ForestMM::Init, which lists the forest object's children once and takes them
// as templates. It does not depend on Register, because Looks loads the table on demand.
void MapTemplates::AddTrees(Object& forest, engine::EditorData& data) {
  constexpr int kPixels = 96;
  for (const TreeLook& t : Looks(data).trees) {
    auto& look = forest.scene().CreateObject(t.sprite, &forest).AddComponent<engine::SpriteRenderer>();
    look.sprite = Glyph(forest, t.sprite, kPixels);
    // A larger tree needs fewer pixels per unit: size 2 gives 96 / 2 = 48, so a glyph 96 pixels
    // wide spans 2 units. The test keeps a size of 0 from dividing.
    look.pixelsPerUnit = t.size > 0 ? kPixels / t.size : kPixels;
    // ForestMM::Plant copies this order to each planted tree.
    look.orderInLayer = 2;
  }
}

}  // namespace zonehold
