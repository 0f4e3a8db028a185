#include "demos/TestScene.h"

#include <cmath>

#include "demos/DemoCamera.h"
#include "demos/SolidMesh.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Optional.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/PathRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace zonehold {

using namespace engine;
using namespace test_scene;

namespace {

std::vector<Vec3> Circle(Vec2 centre, float radius, int n) {
  std::vector<Vec3> pts;
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), 0});
  }
  return pts;
}

// A stripe texture for the dashed path: light and clear halves.
TextureId StripeTexture(ISpriteService& sprites) {
  uint8_t px[16 * 4 * 4];
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = px + (y * 16 + x) * 4;
      bool on = x < 10;
      p[0] = 255, p[1] = 255, p[2] = 255, p[3] = on ? 255 : 0;
    }
  return sprites.CreateTexture(16, 4, px);
}

UiRect& Element(Scene& scene, Object& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
  Object& o = scene.CreateObject(name, &parent);
  auto& r = o.AddComponent<UiRect>();
  r.SetAnchors(anchor, anchor);
  r.SetAnchoredPosition(position);
  r.SetSizeDelta(size);
  return r;
}

Label& AddLabel(Object& o, std::string text, float size) {
  auto& label = o.AddComponent<Label>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetAlignment(TextAlign::Center);
  label.SetRaycastTarget(false);
  return label;
}

// The overlay: a title at the top and a button at the bottom that counts its clicks and marks each
// on the ground, in a row in front of the houses.
void BuildCanvas(Scene& scene) {
  Object& root = scene.CreateObject("Canvas");
  root.AddComponent<UiRect>();
  root.AddComponent<Canvas>().SetReferenceResolution({540, 960}, 0.5f);

  // The title stands on a band of the sky's colour, so that it reads the same over the sky, the
  // ground's far edge or the castle, whatever the screen's shape shows there.
  auto& band = Element(scene, root, "TitleBand", {0.5f, 1}, {0, -40}, {500, 50});
  auto& bandImage = band.object().AddComponent<Image>();
  bandImage.SetColor(kBackground);
  bandImage.SetRaycastTarget(false);
  auto& title = Element(scene, root, "Title", {0.5f, 1}, {0, -40}, {500, 50});
  AddLabel(title.object(), "Zonehold <color=#ffd966>test scene</color>", 30);

  auto& buttonRect = Element(scene, root, "Button", {0.5f, 0}, {0, 90}, {260, 90});
  auto& image = buttonRect.object().AddComponent<Image>();
  image.SetColor(kButton);
  auto& button = buttonRect.object().AddComponent<Button>();
  button.SetTargetGraphic(&image);
  auto& caption = Element(scene, buttonRect.object(), "Caption", {0.5f, 0.5f}, {0, 0}, {240, 80});
  Label& text = AddLabel(caption.object(), "Build", 34);

  // Optional: a world made by a test may have no sound at all; the button then only counts.
  engine::Optional<AudioSystem> audio;
  audio.Resolve(scene.container());
  auto clicks = std::make_shared<int>(0);
  button.onClick.AddListener([&scene, &text, clicks, audio] {
    int n = ++*clicks;
    text.SetText("Built " + std::to_string(n));
    AddSolidMesh(scene, ("Marker " + std::to_string(n)).c_str(), Mesh::Disc(0.3f, 8), kMarker,
                 {-4 + 0.8f * static_cast<float>((n - 1) % 11), -5.5f, 0}, 2);
    if (audio) audio->Play("click");
  });
}

}  // namespace

void BuildTestScene(Scene& scene) {
  // Tilted back by 30 degrees, looking over the ground towards +y.
  auto& camera = AddDemoCamera(scene, {0, -10, -17.32f}, Quat::Euler(-30, 0, 0), Camera::Projection::Orthographic);
  camera.orthographicSize = 9;
  camera.background = kBackground;

  // The view reaches about 5 units to each side and 10.4 up and down the ground from the origin;
  // the ground stops short of the far edge, so the sky shows above it.
  AddSolidMesh(scene, "Ground", Mesh::Quad({14, 21.5f}), kGround, {0, -1.25f, 0}, -10);

  // Two houses: a red hexagon and a blue square with a lighter roof (vertex colours).
  AddSolidMesh(scene, "Red house", Mesh::Disc(1.4f, 6), kRedHouse, {-2.4f, 1, 0}, 0);
  Mesh square = Mesh::Quad({2.2f, 2.2f});
  square.colors = {Color::White(), Color::White(), Color::Rgba8(180, 200, 255), Color::Rgba8(180, 200, 255)};
  AddSolidMesh(scene, "Blue house", std::move(square), kBlueHouse, {2.6f, 1, 0}, 0);

  // Territory outlines: a solid ring round the red house, a dashed textured path between the houses.
  Object& ring = scene.CreateObject("Red territory");
  auto& ringPath = ring.AddComponent<PathRenderer>();
  ringPath.SetPoints(Circle({-2.4f, 1}, 2.1f, 40));
  ringPath.shape.loop = true;
  ringPath.shape.width = 0.25f;
  ringPath.color = kOutline;
  ringPath.orderInLayer = 1;

  Object& road = scene.CreateObject("Road");
  auto& roadPath = road.AddComponent<PathRenderer>();
  roadPath.SetPoints({{-2.4f, -2.5f, 0}, {0, -4, 0}, {2.6f, -2.5f, 0}, {4, 4, 0}, {0, 6.5f, 0}});
  roadPath.shape.width = 0.35f;
  roadPath.shape.textureTiling = 0.8f;
  roadPath.color = Color::Rgba8(240, 230, 210);
  roadPath.orderInLayer = 1;
  // Optional: a headless run has no sprite service; the road is then drawn plain and the castle left out.
  engine::Optional<ISpriteService> sprites;
  sprites.Resolve(scene.container());
  if (sprites) {
    roadPath.texture = StripeTexture(*sprites);

    // A castle from the emoji font standing at the far end of the road.
    Object& castle = scene.CreateObject("Castle");
    castle.transform().SetPosition({0, 8.5f, 0});
    castle.transform().SetRotation(Quat::Euler(-30, 0, 0));  // faces the camera
    auto& sr = castle.AddComponent<SpriteRenderer>();
    sr.sprite = sprites->Glyph("\xF0\x9F\x8F\xB0", 128);  // U+1F3F0 castle
    sr.pixelsPerUnit = 40;
    sr.pivot = {0.5f, 0};
    sr.orderInLayer = 2;
  }

  Object& sparks = scene.CreateObject("Sparks");
  sparks.transform().SetPosition({2.6f, 1, -0.5f});
  auto& burst = sparks.AddComponent<ParticleBurst>();
  burst.settings.count = 16;
  burst.settings.lifetime = 1.2f;
  burst.settings.colorStart = Color::Rgba8(255, 220, 120);
  burst.settings.playOnEnable = true;
  burst.orderInLayer = 3;

  BuildCanvas(scene);
}

}  // namespace zonehold
