/*
 * Finds, keeps or destroys the root above a component, and builds the root object that carries the
 * scene loader, the data store and the loading cover. Keeping and standing down both act on the
 * whole hierarchy, whichever component in it asks.
 */
#include "framework/flow/KeptRoot.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "framework/flow/LoadingScreen.h"
#include "framework/flow/SceneManager.h"
#include "framework/saves/DataMainManager.h"

namespace zonehold {

namespace {
// The cover lies above every canvas of the game.
constexpr int kCoverSortingOrder = 30000;
}  // namespace

engine::Object& RootOf(engine::Object& o) {
  engine::Object* r = &o;
  while (engine::Object* p = r->Parent()) r = p;
  return *r;
}

void KeepRootOnLoad(engine::Component& c) {
  engine::Object& root = RootOf(c.object());
  // A root already due for destruction must not be carried into the next scene.
  if (!root.IsDestroyRequested()) c.runtime().KeepOnLoad(root);
}

void StandDownRoot(engine::Component& c) {
  engine::Object& root = RootOf(c.object());
  // Several services on one root may each stand down; only the first logs and destroys.
  if (root.IsDestroyRequested()) return;
  engine::Log::Info("{}: kept from an earlier scene already; this copy stands down", c.Path());
  root.Destroy();
}

engine::Object& BuildKeptRoot(engine::Scene& scene) {
  engine::Object& root = scene.CreateObject(kKeptRootName);
  root.AddComponent<SceneManager>();
  root.AddComponent<DataMainManager>();
  engine::Object& cover = scene.CreateObject("Cover", &root);
  cover.AddComponent<engine::UiRect>().Stretch();
  cover.AddComponent<engine::Canvas>().SetSortingOrder(kCoverSortingOrder);
  auto& image = cover.AddComponent<engine::Image>();
  image.SetColor(engine::Color::Black());
  // Starts transparent, so the scene shows until LoadingScreen raises the alpha.
  image.SetAlpha(0);
  image.SetRaycastTarget(false);
  cover.AddComponent<LoadingScreen>().image = image;
  return root;
}

}  // namespace zonehold
