#pragma once
#include <cstdint>

namespace zonehold {

/// The kinds of resources.
enum class TypeRes : int32_t { not_ = 0, Wood = 10, Stone = 11, Food = 12, Gold = 13, Silk = 14 };

/// Every kind a resource spot may hold (`not_` is none).
inline constexpr TypeRes kEveryTypeRes[] = {TypeRes::Wood, TypeRes::Stone, TypeRes::Food, TypeRes::Gold, TypeRes::Silk};

}  // namespace zonehold
