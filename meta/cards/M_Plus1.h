#pragma once
// The "+N" badge beside a value of a card or base window: how much the value has grown since it was
// first shown for that card in this scene. Another card starts it over.
#include <string>

#include "battle/records/TypeCard.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace zonehold {

class M_Plus1 : public engine::Component {
 public:
  /// No value seen yet.
  static constexpr int kNone = -100;

  // Set in the scene; either may be missing.
  engine::Handle<engine::Object> content;
  engine::Handle<engine::Label> text1;

  int beginZNACHENIE = kNone;
  TypeCard typeCard = TypeCard::not_;
  /// Shown with two decimals; set by the first fractional check and never cleared.
  bool isFLOAT = false;

  /// For the card seen first: shows the gain over the first value, or hides. For another card
  /// (or the first use): remembers the value and hides.
  void Check(int nowZNACHENIE1, TypeCard typeCard1);
  /// The same in hundredths (rounded half to even).
  void Check(float nowZNACHENIE1, TypeCard typeCard1);
  void Show(int plus);
  void Hide();
  /// The badge's text for a gain (in hundredths when `isFloat`).
  static std::string PlusText(int plus, bool isFloat);
};

}  // namespace zonehold
