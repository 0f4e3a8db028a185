#pragma once
// The framework's one event mechanism. An ObserverList<T> holds observers of one callback
// interface T (an abstract class with one `Do`); a notification is a walk over the list's snapshot:
//
//   for (IOnUpdate& o : list.Enumerate()) o.Do(dt);
//
// Re-entrancy rule of every ObserverList:
//   - an observer added during a walk is first called by the next walk;
//   - an observer removed during a walk is still called by this walk if it lies ahead in the
//     snapshot, and not by the next one; an observer may remove itself while it is called;
//   - a walk of a list must not begin while another walk of the same list is under way: the inner
//     walk throws std::logic_error at its first step (walks of different lists nest freely);
//   - an exception thrown by an observer ends the walk and reaches the notifier.
// The snapshot buffer belongs to the list and is reused, so a walk allocates nothing once the
// buffer has grown to the list's largest size.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeName.h"

namespace zonehold {

class IObserverList;

/// One subscription. Copies refer to the same subscription (the list, the owner's manager and the
/// caller's variable may all hold it). A default-constructed handle is empty; a handle is attached
/// from the `Add` that takes it until it is disposed, and a detached handle may be given to a later
/// `Add`, which reuses it.
class ObserverHandle {
 public:
  ObserverHandle() = default;
  /// A new, detached handle.
  static ObserverHandle Make();

  /// False for an empty variable.
  explicit operator bool() const { return slot_ != nullptr; }
  /// The entry's position in its list; -1 when empty.
  int Index() const { return slot_ ? slot_->index : -1; }
  /// The list the handle is attached to, or null.
  IObserverList* List() const { return slot_ ? slot_->list : nullptr; }
  bool IsAttached() const { return List() != nullptr; }
  /// Leaves the list if attached; harmless when detached or empty.
  void Dispose() const;
  /// True when both refer to the same subscription.
  bool operator==(const ObserverHandle& o) const { return slot_ == o.slot_; }

 private:
  friend class IObserverList;
  struct Slot {
    IObserverList* list = nullptr;
    int index = 0;
  };
  std::shared_ptr<Slot> slot_;
};

/// The untyped view of a list.
class IObserverList {
 public:
  virtual ~IObserverList() = default;
  virtual int ObserverCount() const = 0;
  /// Removes the handle's entry; does nothing when the handle is not attached to this list.
  virtual void Remove(const ObserverHandle& handle) = 0;
  /// Adds `observer` when it implements the list's interface; otherwise adds nothing, leaves
  /// `handle` as it was and returns false.
  virtual bool AddObject(ObserverHandle& handle, engine::Tracked& observer) = 0;

 protected:
  static void Attach(const ObserverHandle& h, IObserverList* list, int index) {
    h.slot_->list = list;
    h.slot_->index = index;
  }
  static void SetIndex(const ObserverHandle& h, int index) { h.slot_->index = index; }
  static void Detach(const ObserverHandle& h) { h.slot_->list = nullptr; }
  static void MakeIfEmpty(ObserverHandle& h) {
    if (!h) h = ObserverHandle::Make();
  }
};

template <class T>
class ObserverList final : public IObserverList {
  struct Entry {
    ObserverHandle handle;
    T* observer;
  };

 public:
  ObserverList() = default;
  ObserverList(const ObserverList&) = delete;
  ObserverList& operator=(const ObserverList&) = delete;
  /// Detaches every handle still attached, so that no handle points at a dead list.
  ~ObserverList() override {
    for (Entry& e : list_) Detach(e.handle);
  }

  /// Subscribes `observer` (no duplicate test: added twice, it is called twice per walk). An empty
  /// `handle` receives a new handle; a handle still attached to some list leaves it first.
  void Add(ObserverHandle& handle, std::type_identity_t<T>& observer) {
    MakeIfEmpty(handle);
    if (IObserverList* old = handle.List()) old->Remove(handle);
    Attach(handle, this, static_cast<int>(list_.size()));
    list_.push_back({handle, &observer});
  }

  bool AddObject(ObserverHandle& handle, engine::Tracked& observer) override {
    T* typed = dynamic_cast<T*>(&observer);
    if (!typed) return false;
    Add(handle, *typed);
    return true;
  }

  /// Constant time: the last entry moves into the freed place, so the order after removals is
  /// not the order of subscription.
  void Remove(const ObserverHandle& handle) override {
    if (!handle || handle.List() != this) return;
    ObserverHandle keep = handle;  // `handle` may be the very entry that is overwritten below
    int i = keep.Index();
    int last = static_cast<int>(list_.size()) - 1;
    if (i != last) {
      list_[i] = std::move(list_[last]);
      SetIndex(list_[i].handle, i);
    }
    Detach(keep);
    list_.pop_back();
  }

  int ObserverCount() const override { return static_cast<int>(list_.size()); }

  /// The observer at position `i` of the live list (tests and diagnostics).
  T& At(int i) const { return *list_.at(i).observer; }
  /// The handle at position `i` of the live list (tests and diagnostics).
  const ObserverHandle& HandleAt(int i) const { return list_.at(i).handle; }

  class Walk;
  /// One notification walk; the snapshot is taken at its first step.
  Walk Enumerate() { return Walk(*this); }

  class Walk {
   public:
    class Iterator {
     public:
      explicit Iterator(T* const* p) : p_(p) {}
      T& operator*() const { return **p_; }
      Iterator& operator++() {
        ++p_;
        return *this;
      }
      bool operator!=(const Iterator& o) const { return p_ != o.p_; }
      bool operator==(const Iterator& o) const { return p_ == o.p_; }

     private:
      T* const* p_;
    };

    explicit Walk(ObserverList& list) : list_(&list) {}
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk() {
      if (started_) list_->walking_ = false;
    }

    Iterator begin() {
      if (list_->walking_)
        throw std::logic_error("ObserverList<" + engine::TypeName<T>() +
                               ">: a walk began while another walk of the same list is under way "
                               "(a list must not be notified from inside its own observers)");
      list_->walking_ = true;
      started_ = true;
      auto& snap = list_->cached_;
      snap.clear();
      for (const Entry& e : list_->list_) snap.push_back(e.observer);
      return Iterator(snap.data());
    }
    Iterator end() const { return Iterator(list_->cached_.data() + list_->cached_.size()); }

   private:
    ObserverList* list_;
    bool started_ = false;
  };

 private:
  std::vector<Entry> list_;
  std::vector<T*> cached_;
  bool walking_ = false;
};

/// An observer that forwards `Do` to a function: for an owner that observes several lists whose
/// interfaces share one `Do` signature (a class cannot implement two such `Do`s apart).
template <class I, class... Args>
class ObserverRelay final : public I {
 public:
  explicit ObserverRelay(std::function<void(Args...)> fn) : fn_(std::move(fn)) {}
  void Do(Args... args) override { fn_(args...); }

 private:
  std::function<void(Args...)> fn_;
};

}  // namespace zonehold
