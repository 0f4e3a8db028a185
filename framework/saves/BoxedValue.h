#pragma once
// A value with its runtime kind, as the main data store takes and gives values: none, a 32-bit
// integer, a boolean, a text, a 32-bit float or a 64-bit integer. The alternatives are in the
// order of DataMainType, one place after none.
#include <cstdint>
#include <string>
#include <variant>

namespace zonehold {

using BoxedValue = std::variant<std::monostate, int32_t, bool, std::string, float, int64_t>;

/// "none", "int 5", "text \"a\"", ... for diagnostics and test output.
std::string Describe(const BoxedValue& value);

}  // namespace zonehold
