/*
 * Subscribes to the state's loss of the top place on enabling, and answers each such notice with
 * GoTop while the state is visible.
 */
#include "framework/overlays/HandCanvas.h"

#include "engine/core/Container.h"

namespace zonehold {

void HandCanvas::Inject(engine::Container& c) {
  sceneState = &c.Resolve<ISceneState>();
  sceneStateManager = &c.Resolve<ISceneStateManager>();
}

void HandCanvas::OnEnable() {
  AbstractBehaviour::OnEnable();
  if (ISceneState* s = sceneState.Get()) Observe<IOnStateResignTopmost>(s->OnResignTopmost());
}

void HandCanvas::Do() {
  // Either reference may be empty by now.
  ISceneState* s = sceneState.Get();
  ISceneStateManager* m = sceneStateManager.Get();
  if (s && m && s->IsVisible()) m->GoTop(*s);
}

}  // namespace zonehold
