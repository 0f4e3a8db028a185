/*
 * Keeps the entries of a list in one vector and puts off erasing while a walk is open. A removal
 * then only nulls its entry and counts the gap; the destructor of the last open walk compacts.
 * Positions therefore never shift under a walk, which holds indexes and not pointers into the
 * vector.
 */
#include "framework/subjects/SubjectList.h"

#include <algorithm>

#include "framework/subjects/GameSubject.h"

namespace zonehold {

void SubjectList::Append(GameSubject& s) { items_.push_back({&s, &s.transform()}); }

bool SubjectList::Contains(const GameSubject& s) const {
  return std::any_of(items_.begin(), items_.end(), [&](const Entry& e) { return e.subject == &s; });
}

std::vector<GameSubject*> SubjectList::ToVector() const {
  std::vector<GameSubject*> out;
  for (const Entry& e : items_)
    if (e.subject) out.push_back(e.subject);
  return out;
}

bool SubjectList::RemoveFirst(const GameSubject& s) {
  auto it = std::find_if(items_.begin(), items_.end(), [&](const Entry& e) { return e.subject == &s; });
  if (it == items_.end()) return false;
  if (walking_ > 0) {
    it->subject = nullptr;  // a gap until the last walk ends
    ++gaps_;
  } else {
    items_.erase(it);
  }
  return true;
}

void SubjectList::Compact() {
  if (gaps_ == 0) return;
  items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Entry& e) { return !e.subject; }), items_.end());
  gaps_ = 0;
}

// The end is fixed as an index, so an append that reallocates the vector neither lengthens nor
// breaks this walk.
SubjectList::WalkRange::WalkRange(SubjectList& l) : list_(&l), end_(l.items_.size()) { ++list_->walking_; }

SubjectList::WalkRange::~WalkRange() {
  if (--list_->walking_ == 0) list_->Compact();
}

}  // namespace zonehold
