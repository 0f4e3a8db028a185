#pragma once
// The phases of one machine (HodManager's phases, a subject's sub-phases) and its current one.
// Phases are components found below the machine's object; the set keeps handles, so a phase freed
// before its machine is skipped, never touched. Children are freed before their parents, so a
// machine tears its phases down in its disable hook when its object is being destroyed (all its
// phases are still alive then), and in its destroy hook otherwise.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/flow/PhaseKind.h"

namespace zonehold {

template <class Base>
class PhaseSet {
 public:
  /// Forgets the old set, then collects the phases on `root` and its active descendants in
  /// hierarchy order, calling `init` on each before adding it.
  template <class Init>
  void Collect(const engine::Object& root, Init&& init) {
    phases_.clear();
    for (Base* p : root.FindAllInChildren<Base>(false)) {
      init(*p);
      phases_.emplace_back(p);
    }
  }

  /// Makes the first phase with isFirst current and enters it; logic_error naming `owner` if none.
  void EnterFirst(const std::string& owner) {
    for (auto& h : phases_)
      if (Base* p = h.Get(); p && p->isFirst()) {
        current_ = h;
        p->Enter();
        return;
      }
    throw std::logic_error(owner + ": no phase has isFirst set");
  }

  /// Exits the current phase and enters the first of `kind`, which it returns. When no phase is of
  /// that kind the switch is refused (logged) and null returned; the current phase stays.
  /// Re-entrancy: a switch asked from inside Exit or Enter runs at once, inside this one; the
  /// phase entered last is current.
  Base* Switch(const PhaseKind<Base>& kind, const std::string& owner) {
    Base* next = nullptr;
    for (auto& h : phases_)
      if (Base* p = h.Get(); p && kind.Matches(*p)) {
        next = p;
        break;
      }
    if (!next) {
      engine::Log::Error("{}: no phase of kind {}; the switch is refused", owner, kind.Name());
      return nullptr;
    }
    if (Base* cur = current_.Get()) cur->Exit();
    current_ = next;
    next->Enter();
    return next;
  }

  /// True when `o` or one of its ancestors is being destroyed.
  static bool Doomed(const engine::Object& o) {
    for (const engine::Object* p = &o; p; p = p->Parent())
      if (p->IsDestroyRequested()) return true;
    return false;
  }

  bool IsCurrent(const PhaseKind<Base>& kind) const {
    Base* cur = current_.Get();
    return cur && kind.Matches(*cur);
  }
  Base* Current() const { return current_.Get(); }
  void ForgetCurrent() { current_.Reset(); }

  /// The live phases in discovery order.
  std::vector<Base*> Live() const {
    std::vector<Base*> out;
    for (auto& h : phases_)
      if (Base* p = h.Get()) out.push_back(p);
    return out;
  }

 private:
  std::vector<engine::Handle<Base>> phases_;
  engine::Handle<Base> current_;
};

}  // namespace zonehold
