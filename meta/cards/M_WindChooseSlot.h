#pragma once
// The slot choice (kind Meta_ChooseSlot): shows the card being placed at double size while the
// player picks a slot. Choosing a slot changes nothing yet.
#include "battle/records/TypeCard.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "framework/windows/AbstractWind.h"

namespace zonehold {

class M_CardMM;

class M_WindChooseSlot : public AbstractWind {
 public:
  M_WindChooseSlot() { typeWind = TypeWind::Meta_ChooseSlot; }

  engine::Handle<engine::Object> TFM_cont_CardMain;
  /// The card being placed; not_ while closed.
  TypeCard typeCardActiv = TypeCard::not_;

  void Inject(engine::Container& c) override;
  void UpdateParam(int32_t int1, int indexParam) override;
  using AbstractWind::UpdateParam;

 protected:
  void OnOpenWind() override {}
  void OnCloseWind() override { typeCardActiv = TypeCard::not_; }

 private:
  M_CardMM* m_CardMM = nullptr;
};

/// Holders of the set editor; they carry no behaviour yet. The slot holder binds each slot's button
/// to a handler that does nothing.
class M_MainSetChoose : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Object>> allSlotS;
  void OnCreate() override;
  void ClickSlot(int) {}
  void UpdateCont() {}

 private:
  std::vector<engine::Handle<engine::Button>> buttonSlotS;
};

class M_MainSet : public engine::Component {
 public:
  engine::Handle<engine::Object> cont_allCard;
  void UpdateCont() {}
};

class M_ButSetAll : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Object>> gob_set01234;
  engine::Handle<engine::Object> gob_setFration;
  bool isOnlyOneBut = false;
};

}  // namespace zonehold
