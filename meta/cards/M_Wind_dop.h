#pragma once
// A part of a card window shown only for one card.
#include "battle/records/TypeCard.h"
#include "engine/core/Component.h"

namespace zonehold {

/// The factions of the card sets; nothing reads them yet.
enum class TypeFaction : int32_t { not_ = 0, Human = 1, Orc = 2, Elf = 3, Amf = 4 };

class M_Wind_dop : public engine::Component {
 public:
  TypeCard typeCard = TypeCard::not_;
  TypeFaction typeFaction = TypeFaction::not_;
};

}  // namespace zonehold
