#pragma once
#include <cstdint>

namespace zonehold {

/// The kinds of build cards.
enum class TypeCard : int32_t { not_ = 0, Sklad = 10, Tower = 11, Barrack = 12, Beacon = 13 };
/// Every kind a card may be (`not_` is none).
inline constexpr TypeCard kEveryTypeCard[] = {TypeCard::Sklad, TypeCard::Tower, TypeCard::Barrack, TypeCard::Beacon};

}  // namespace zonehold
