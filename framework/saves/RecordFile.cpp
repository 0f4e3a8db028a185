#include "framework/saves/RecordFile.h"

namespace zonehold {

namespace {

bool SameMemberType(const engine::nrbf::MemberType& a, const engine::nrbf::MemberType& b) {
  using engine::nrbf::BinaryType;
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: return a.primitive == b.primitive;
    case BinaryType::SystemClass: return a.className == b.className;
    case BinaryType::Class:
      return a.className == b.className &&
             engine::nrbf::LibrarySimpleName(a.library) == engine::nrbf::LibrarySimpleName(b.library);
    default: return true;
  }
}

}  // namespace

void RequireExactLayout(const engine::nrbf::Document& doc, const engine::nrbf::ClassType& ours) {
  for (size_t i = 0; i < doc.TypeCount(); ++i) {
    const engine::nrbf::ClassType& t = doc.Type(static_cast<engine::nrbf::TypeId>(i));
    if (!engine::nrbf::IsType(t, ours.name, ours.library)) continue;
    bool same = t.members.size() == ours.members.size();
    for (size_t m = 0; same && m < t.members.size(); ++m)
      same = t.members[m].name == ours.members[m].name && SameMemberType(t.members[m].type, ours.members[m].type);
    if (!same) throw engine::nrbf::ReadError(ours.name + " is stored with another member layout");
  }
}

}  // namespace zonehold
