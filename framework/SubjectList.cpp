/*
 * Holds subject pointers in a list that can lose entries while it is being walked. A removal
 * during a walk leaves a null gap, so the other indices stay put, and the last WalkRange to end
 * closes the gaps.
 */
#include "framework/SubjectList.h"

#include <algorithm>

namespace zonehold {

bool SubjectList::Contains(const GameSubject& s) const {
  return std::find(items_.begin(), items_.end(), &s) != items_.end();
}

std::vector<GameSubject*> SubjectList::ToVector() const {
  std::vector<GameSubject*> out;
  for (GameSubject* s : items_)
    if (s) out.push_back(s);
  return out;
}

bool SubjectList::RemoveFirst(const GameSubject& s) {
  auto it = std::find(items_.begin(), items_.end(), &s);
  if (it == items_.end()) return false;
  if (walking_ > 0) {
    *it = nullptr;  // a gap until the last walk ends
    ++gaps_;
  } else {
    items_.erase(it);
  }
  return true;
}

void SubjectList::Compact() {
  if (gaps_ == 0) return;
  items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
  gaps_ = 0;
}

// The size is taken at the start, so subjects appended later lie past end_.
SubjectList::WalkRange::WalkRange(SubjectList& l) : list_(&l), end_(l.items_.size()) { ++list_->walking_; }

SubjectList::WalkRange::~WalkRange() {
  if (--list_->walking_ == 0) list_->Compact();
}

}  // namespace zonehold
