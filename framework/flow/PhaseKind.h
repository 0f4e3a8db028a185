#pragma once
// A kind of phase, as a value: the generic switches of the phase machines (`SwitchHod<T>`,
// `IsCurrentHod<T>`, a phase's answer to `TrySwichHod<T>`) pass one of these through their virtual
// calls. `Matches` is the is-a test (a phase of a derived kind matches its base kind); `Is<T>` asks
// whether the kind is exactly T. `Base` is the root of the machine's phases (Hod, HodSub, ...).
#include <atomic>
#include <string>
#include <typeinfo>
#include <type_traits>

#include "engine/core/TypeName.h"

namespace zonehold {

template <class Base>
class PhaseKind {
 public:
  template <class T>
  static PhaseKind Of() {
    static_assert(std::is_base_of_v<Base, T>, "a phase kind names a class of the machine's phases");
    return PhaseKind(&Tag<T>::id, &IsA<T>, &engine::TypeName<T>);
  }

  /// True when `phase` is of this kind or of a kind derived from it.
  bool Matches(const Base& phase) const { return test_(phase); }
  /// True when this is exactly the kind T.
  template <class T>
  bool Is() const {
    return id_ == &Tag<T>::id;
  }
  std::string Name() const { return name_(); }
  bool operator==(const PhaseKind& o) const { return id_ == o.id_; }

 private:
  template <class T>
  struct Tag {
    static constexpr char id = 0;
  };
  // Asked every frame by several parts of a match, mostly of the same few phases: the answer for
  // the class last asked about (one each way) is kept, and only another class pays for the cast.
  // A type_info is unique per class in the program, so its address names the class.
  template <class T>
  static bool IsA(const Base& phase) {
    static std::atomic<const std::type_info*> lastYes{nullptr}, lastNo{nullptr};
    const std::type_info* type = &typeid(phase);
    if (type == lastYes.load(std::memory_order_relaxed)) return true;
    if (type == lastNo.load(std::memory_order_relaxed)) return false;
    bool is = dynamic_cast<const T*>(&phase) != nullptr;
    (is ? lastYes : lastNo).store(type, std::memory_order_relaxed);
    return is;
  }
  PhaseKind(const void* id, bool (*test)(const Base&), std::string (*name)()) : id_(id), test_(test), name_(name) {}

  const void* id_;
  bool (*test_)(const Base&);
  std::string (*name_)();
};

}  // namespace zonehold
