/*
 * Checks a save file's layout, stream check and field ranges. A wrong layout throws, while the
 * other two return the fault's wording, or an empty string when there is none.
 */
#include "framework/saves/RecordFile.h"

namespace zonehold {

void RequireExactLayout(const engine::nrbf::Document& doc, const engine::nrbf::ClassType& ours) {
  for (size_t i = 0; i < doc.TypeCount(); ++i) {
    const engine::nrbf::ClassType& t = doc.Type(static_cast<engine::nrbf::TypeId>(i));
    if (!engine::nrbf::IsType(t, ours.name, ours.library) || engine::nrbf::SameMembers(t, ours)) continue;
    // Stays true only if the stored type has all our members and more: {a, b, c} against our {a,
    // b} does, {a, c, d} does not.
    bool extra = t.members.size() > ours.members.size();
    for (const engine::nrbf::Member& m : ours.members) extra = extra && t.MemberIndex(m.name) >= 0;
    throw engine::nrbf::ReadError(ours.name + (extra ? " is stored with members this build does not know (a newer build's file?)"
                                                     : " is stored with another member layout"));
  }
}

std::string StoreFileCheckFault(std::span<const uint8_t> bytes) {
  if (engine::nrbf::SplitStreamCheck(bytes).check != engine::nrbf::CheckedStream::Check::Broken) return {};
  return "its check does not match its content";
}

std::string OutOfRange(const FieldRange& f) {
  // Both limits are allowed values.
  if (f.value >= f.lo && f.value <= f.hi) return {};
  return std::string(f.name) + " " + std::to_string(f.value) + " lies outside " + std::to_string(f.lo) + " to " +
         std::to_string(f.hi);
}

}  // namespace zonehold
