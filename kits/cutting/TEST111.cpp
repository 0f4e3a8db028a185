/*
 * Each frame looks for a cut target on its own object and, if there is one, hands it to the
 * resolved split manager once per key pressed, N before M.
 */
#include "kits/cutting/TEST111.h"

#include "engine/core/Object.h"
#include "kits/cutting/ISplitTarget.h"

namespace zonehold {

void TEST111::Inject(engine::Container& container) {
  splitManager = &container.Resolve<ISplitManager>();
  input_ = &container.Resolve<engine::Input>();
}

void TEST111::Update() {
  auto* target = object().GetComponent<ISplitTarget>();
  if (!target) return;
  if (input_->KeyPressed(engine::Key::N)) splitManager->Cat_2part(*target, KordinataSplit::YYY, 0);
  if (input_->KeyPressed(engine::Key::M)) splitManager->Cat_2part(*target, KordinataSplit::YYY, 0.2f);
}

}  // namespace zonehold
