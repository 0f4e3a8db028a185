/*
 * Copies one stored integer into a label. Both notices end in Show, which rereads the store
 * instead of using the value sent with the notice.
 */
#include "meta/menu/TopBarCounter.h"

#include "engine/core/Container.h"
#include "framework/saves/IDataMainManager.h"
#include "meta/menu/M_ActMM.h"

namespace zonehold {

void TopBarCounter::Inject(engine::Container& c) {
  dataMainManager = &c.Resolve<IDataMainManager>();
  m_ActMM = c.TryResolve<M_ActMM>();
}

void TopBarCounter::OnEnable() {
  Observe<IOnChangeDataMain>(dataMainManager->OnChangeDataMain());
  if (m_ActMM) Observe<IOnEndAct>(m_ActMM->OnEndAct());
}

void TopBarCounter::Do(DataMainPeremen key, const BoxedValue&, const BoxedValue&) {
  if (key != dataMainPeremen) return;
  // A change under the lock is dropped without a record; the label stays old until OnEndAct or a
  // later unlocked change calls Show.
  if (m_ActMM && m_ActMM->isLockUpdateInfoRes) return;
  Show();
}

void TopBarCounter::Show() {
  engine::Label* l = textCoin.Get();
  if (!l || dataMainPeremen == DataMainPeremen::not_) return;
  BoxedValue v = dataMainManager->GetDataMain(dataMainPeremen);
  // A value of neither integer type leaves the text as it was.
  if (const int32_t* i = std::get_if<int32_t>(&v)) l->SetText(std::to_string(*i));
  else if (const int64_t* n = std::get_if<int64_t>(&v)) l->SetText(std::to_string(*n));
}

}  // namespace zonehold
