#pragma once
// One list of the subject registry, in registration order. It is read only through walks:
//
//   for (GameSubject& s : list.Walk()) ...
//
// Re-entrancy rule: a walk stays valid while subjects are filed or taken out during it, also from
// inside nested walks of the same list. A subject filed during a walk is appended and first met by
// the next walk; a subject taken out during a walk leaves a gap that no walk visits, closed when the
// last walk of the list ends. A walk allocates nothing.
#include <cstddef>
#include <vector>

namespace engine {
class Transform;
}

namespace zonehold {

class GameSubject;

class SubjectList {
 public:
  SubjectList() = default;
  SubjectList(const SubjectList&) = delete;
  SubjectList& operator=(const SubjectList&) = delete;
  SubjectList(SubjectList&&) = default;

  /// The number of subjects filed (gaps not counted).
  int Count() const { return static_cast<int>(items_.size()) - gaps_; }
  bool Contains(const GameSubject& s) const;
  /// The subjects in order, as a plain copy (tests and diagnostics).
  std::vector<GameSubject*> ToVector() const;

  void Append(GameSubject& s);
  /// Takes out the first occurrence; false when absent.
  bool RemoveFirst(const GameSubject& s);

  class WalkRange {
   public:
    class Iterator {
     public:
      Iterator(const SubjectList* l, size_t i, size_t end) : l_(l), i_(i), end_(end) { Skip(); }
      GameSubject& operator*() const { return *l_->items_[i_].subject; }
      /// The subject's transform, kept beside it so that a walk over positions reads less memory.
      const engine::Transform& SubjectTransform() const { return *l_->items_[i_].transform; }
      Iterator& operator++() {
        ++i_;
        Skip();
        return *this;
      }
      bool operator!=(const Iterator& o) const { return i_ != o.i_; }

     private:
      void Skip() {
        while (i_ < end_ && !l_->items_[i_].subject) ++i_;
      }
      const SubjectList* l_;
      size_t i_;
      size_t end_;
    };

    explicit WalkRange(SubjectList& l);
    ~WalkRange();
    WalkRange(const WalkRange&) = delete;
    WalkRange& operator=(const WalkRange&) = delete;
    Iterator begin() const { return Iterator(list_, 0, end_); }
    Iterator end() const { return Iterator(list_, end_, end_); }

   private:
    SubjectList* list_;
    size_t end_;
  };
  /// One walk over the subjects filed when it begins.
  WalkRange Walk() { return WalkRange(*this); }

 private:
  void Compact();

  struct Entry {
    GameSubject* subject;  // null: a gap left by a removal during a walk
    const engine::Transform* transform;
  };
  std::vector<Entry> items_;
  int walking_ = 0;
  int gaps_ = 0;
};

}  // namespace zonehold
