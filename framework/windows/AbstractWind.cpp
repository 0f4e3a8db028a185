/*
 * Opens and closes a window by pushing and popping its scene state. Whether it is open is read
 * from that state's visibility each time, so there is no separate flag to keep in step. Inject
 * must run before opening or closing, as both use the scene-state manager.
 */
#include "framework/windows/AbstractWind.h"

#include <stdexcept>

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "framework/flow/ISceneStateManager.h"
#include "framework/flow/SceneState.h"

namespace zonehold {

void AbstractWind::Inject(engine::Container& c) { sceneStateManager = &c.Resolve<ISceneStateManager>(); }

void AbstractWind::Init() { sceneState_ = object().FindInChildren<SceneState>(true); }

SceneState* AbstractWind::State() {
  if (!sceneState_.Get()) Init();
  return sceneState_.Get();
}

void AbstractWind::DoOpenWind() {
  SceneState* state = State();
  if (!state) throw std::logic_error("window " + Path() + " has no scene state of its own");
  if (state->IsVisible()) {
    // Open beneath another window: it comes back on top, as it stands (it is not opened again).
    sceneStateManager->GoTop(*state);
    return;
  }
  sceneStateManager->Push(*state);
  OnOpenWind();
}

void AbstractWind::DoCloseWind() {
  SceneState* state = State();
  // Returning early keeps OnCloseWind from running for a window that is not open.
  if (!state || !state->IsVisible()) return;
  OnCloseWind();
  sceneStateManager->Pop(*state);
}

bool AbstractWind::IsOpenWind() {
  SceneState* state = State();
  return state && state->IsVisible();
}

}  // namespace zonehold
