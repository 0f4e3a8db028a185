/*
 * Looks up its two services in the container and keeps plain pointers to them.
 */
#include "meta/cards/OpenCardMM.h"

#include "engine/core/Container.h"
#include "framework/windows/IWindManager.h"
#include "meta/cards/M_CardMM.h"

namespace zonehold {

void OpenCardMM::Inject(engine::Container& c) {
  windManager = &c.Resolve<IWindManager>();
  m_CardMM = &c.Resolve<M_CardMM>();
}

}  // namespace zonehold
