#include "meta/cards/M_Plus1.h"

#include <cmath>

#include "framework/util/Matt.h"
#include "framework/util/NumberFormat.h"
#include "meta/hub/MetaUi.h"

namespace zonehold {

void M_Plus1::Check(int nowZNACHENIE1, TypeCard typeCard1) {
  if (typeCard1 == typeCard && beginZNACHENIE != kNone) {
    if (nowZNACHENIE1 > beginZNACHENIE) Show(nowZNACHENIE1 - beginZNACHENIE);
    else Hide();
    return;
  }
  typeCard = typeCard1;
  beginZNACHENIE = nowZNACHENIE1;
  Hide();
}

void M_Plus1::Check(float nowZNACHENIE1, TypeCard typeCard1) {
  isFLOAT = true;
  // Single-precision product, rounded half to even as the default rounding mode does; a value no
  // 32-bit integer holds (an infinite one included) gives the smallest, as the game's conversions do.
  float hundredths = std::nearbyint(nowZNACHENIE1 * 100.0f);
  Check(Matt::TruncInt(hundredths), typeCard1);
}

std::string M_Plus1::PlusText(int plus, bool isFloat) {
  // The sign is inserted, not prefixed: g++ 12 warns falsely (-Wrestrict) on a literal + std::string.
  std::string text = isFloat ? NumberFormat::Fixed(static_cast<float>(plus) / 100.0f, 2) : std::to_string(plus);
  text.insert(text.begin(), '+');
  return text;
}

void M_Plus1::Show(int plus) {
  meta_ui::Show(content, true);
  meta_ui::Write(text1, PlusText(plus, isFLOAT));
}

void M_Plus1::Hide() { meta_ui::Show(content, false); }

}  // namespace zonehold
