#pragma once
#include <cstddef>
#include <functional>
#include <typeindex>

namespace zonehold {

/// An immutable key of three types (a saver's key, record and table types); equal when all three
/// are equal in order.
class SaverKey {
 public:
  SaverKey(std::type_index type1, std::type_index type2, std::type_index type3)
      : Type1(type1), Type2(type2), Type3(type3) {}
  const std::type_index Type1, Type2, Type3;
  bool operator==(const SaverKey& o) const { return Type1 == o.Type1 && Type2 == o.Type2 && Type3 == o.Type3; }
  size_t Hash() const {
    size_t h = std::hash<std::type_index>()(Type1);
    h = h * 31 + std::hash<std::type_index>()(Type2);
    return h * 31 + std::hash<std::type_index>()(Type3);
  }
};

}  // namespace zonehold
