#pragma once
// The enum members of a record and the distinct enum types they are recorded as: members of one
// enum type share the metadata that the first record of that type carries in the stream.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/nrbf/Document.h"

namespace engine::nrbf {

struct EnumSlots {
  struct Type {
    const ClassType* type = nullptr;
    int32_t metadata = 0;  // the id of the record that carried the type's metadata, 0 before it
  };

  /// `enums`: one recorded type per enum member, in member order (kept by reference).
  explicit EnumSlots(std::span<const ClassType> enums) {
    for (const ClassType& e : enums) {
      uint32_t k = 0;
      while (k < types.size() && !(*types[k].type == e)) ++k;
      if (k == types.size()) types.push_back({&e, 0});
      of.push_back(k);
    }
  }
  /// The type entry of enum member `member`.
  Type& For(size_t member) { return types[of[member]]; }

  std::vector<Type> types;
  std::vector<uint32_t> of;  // per enum member, its entry in types
};

}  // namespace engine::nrbf
