#include "meta/cards/OpenCardMM.h"

#include "engine/core/Container.h"
#include "framework/windows/IWindManager.h"
#include "meta/cards/M_CardMM.h"

namespace zonehold {

void OpenCardMM::Inject(engine::Container& c) {
  windManager = c.TryResolve<IWindManager>();
  m_CardMM = c.TryResolve<M_CardMM>();
}

}  // namespace zonehold
