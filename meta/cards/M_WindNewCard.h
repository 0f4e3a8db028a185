#pragma once
// The window that presents one card at double size (kind Meta_NewCard): the tile grows in with an
// elastic ease over 2 s and the continue control shows 2 s later. Nothing opens it yet.
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tasks/Tween.h"
#include "framework/windows/AbstractWind.h"

namespace zonehold {

class CardSaver;
class M_CardMM;

class M_WindNewCard : public AbstractWind {
 public:
  M_WindNewCard() { typeWind = TypeWind::Meta_NewCard; }

  engine::Handle<engine::Object> TFM_cont_CardMain, gobContinue;

  void Inject(engine::Container& c) override;
  /// Shows the card of that kind; a kind without a table throws std::out_of_range.
  void UpdateParam(int32_t int1, int indexParam) override;
  using AbstractWind::UpdateParam;

 protected:
  void OnOpenWind() override {}
  void OnCloseWind() override {}

 private:
  M_CardMM* m_CardMM = nullptr;
  CardSaver* cardSaver = nullptr;
  engine::TweenManager* tweens = nullptr;
};

}  // namespace zonehold
