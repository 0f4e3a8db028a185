/*
 * Keeps a label equal to one stored value and postpones changes that arrive under the lock. An
 * unlocked change is written straight from its notice; a locked one only sets missed_. Update
 * watches that flag and calls Show once the lock is clear, which rereads the store, so several
 * missed changes end in one write of the latest value.
 */
#include "meta/profile/M_tmp.h"

#include <charconv>

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "framework/saves/IDataMainManager.h"
#include "meta/hub/IMatchResult.h"

namespace zonehold {

void M_tmp::Inject(engine::Container& c) {
  dataMainManager = &c.Resolve<IDataMainManager>();
  m_ActMM = &c.Resolve<IMatchResult>();
}

void M_tmp::OnCreate() { textCoin = object().FindInChildren<engine::Label>(true); }

void M_tmp::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnChangeDataMain>(dataMainManager->OnChangeDataMain());
  Observe<IOnEndAct>(m_ActMM->OnEndAct());
}

bool M_tmp::Locked() const { return m_ActMM->CountersLocked(); }

std::string M_tmp::TextOf(const BoxedValue& v) {
  struct V {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(int32_t x) const { return std::to_string(x); }
    std::string operator()(bool x) const { return x ? "True" : "False"; }
    std::string operator()(const std::string& x) const { return x; }
    std::string operator()(float x) const {
      // The shortest text that reads back as the same float ("0.35", "100").
      char buf[32];
      auto r = std::to_chars(buf, buf + sizeof buf, x);
      // std::to_chars adds no terminating zero, so the string's end is taken from r.ptr.
      return std::string(buf, r.ptr);
    }
    std::string operator()(int64_t x) const { return std::to_string(x); }
  };
  return std::visit(V{}, v);
}

void M_tmp::Show() {
  // Show ignores the lock and writes the current value, so nothing is left for Update to catch up
  // on.
  missed_ = false;
  if (engine::Label* l = textCoin.Get()) l->SetText(TextOf(dataMainManager->GetDataMain(dataMainPeremen)));
}

void M_tmp::Do(DataMainPeremen key, const BoxedValue&, const BoxedValue& newValue) {
  if (key != dataMainPeremen) return;
  if (Locked()) {
    missed_ = true;
    return;
  }
  missed_ = false;
  if (engine::Label* l = textCoin.Get()) l->SetText(TextOf(newValue));
}

void M_tmp::Update() {
  // The lock is asked about only while a change is waiting.
  if (missed_ && !Locked()) Show();
}

}  // namespace zonehold
