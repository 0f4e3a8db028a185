/*
 * Redraws the arena view from the page index that M_ArenaMM holds, keeping no copy of it. OnEnable
 * subscribes to the scene state's activation, and Do reads the index afresh on each call.
 */
#include "meta/menu/M_FindOpp.h"

#include "battle/records/DataArenaMM.h"

#include <stdexcept>
#include <string>

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "framework/flow/ISceneState.h"
#include "meta/ladder/M_ArenaMM.h"

namespace zonehold {

void M_FindOpp::Inject(engine::Container& c) {
  sceneState = &c.Resolve<ISceneState>();
  m_AranaMM = &c.Resolve<M_ArenaMM>();
  dataArenaMM = &c.Resolve<DataArenaMM>();
  sprites.Resolve(c);
}

void M_FindOpp::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnStateActivate>(sceneState->OnActivate());
}

void M_FindOpp::Do() {
  int p = m_AranaMM->indexArenaCurent;
  for (auto& g : Grandient)
    if (engine::Object* o = g.Get()) o->SetActive(false);
  // The index is checked against the arena list before the current arena is asked for; outside it
  // the old sprite stays.
  if (engine::Image* image = imageMain.Get(); image && sprites && p >= 0 &&
                                              p < static_cast<int>(m_AranaMM->list_M_Arena.size()))
    image->SetSprite(sprites->Named(dataArenaMM->Get_ArenaTable(m_AranaMM->Get_MArenaCurent().nomerArena).sprite));
  if (!Grandient.empty()) {
    if (p < 0) throw std::out_of_range("M_FindOpp: page index " + std::to_string(p));
    // The second remainder keeps the index inside a shorter list: page 7 gives 7 % 4 = 3, which is
    // backdrop 3 of four but backdrop 0 of three.
    if (engine::Object* o = Grandient[static_cast<size_t>(p % 4) % Grandient.size()].Get()) o->SetActive(true);
  }
  if (engine::Label* l = textArena.Get()) l->SetText("Arena " + std::to_string(p + 1));
}

}  // namespace zonehold
