#pragma once
// One resource spot on the map: its kind, its place, and how many warehouses (at most two, of
// either side) collect from it.
#include "battle/records/TypeRes.h"
#include "engine/core/Math.h"
#include "engine/core/Optional.h"
#include "framework/subjects/LogicSubject.h"

namespace engine {
class Label;
}

namespace zonehold {

class CameraMM;
class House;
class HouseMM;
class ResMM;

class ResMir : public LogicSubject {
 public:
  // Editor data.
  TypeRes typeRes = TypeRes::not_;
  /// The capacity label, on the spot's own world canvas.
  engine::Label* txt_info = nullptr;

  int countSborSklad = 0;
  engine::Vec2 posMir2{};

  void Inject(engine::Container& container) override;
  /// Registers the spot, puts it on the layer and tag "Res", takes its place, gives its canvas the
  /// battle camera and hides its label.
  void Init(GameSubject& gameSubject1) override;
  /// Shows "{n}/2", or "max" when two collect from it; or hides the label.
  void ShowInfo(bool isShow);
  /// Counts the houses of both sides collecting from this spot, leaving `without` out.
  void Set_countSborSklad(const House* without = nullptr);
  bool IsFull() const { return countSborSklad > 1; }

 private:
  ResMM* resMM = nullptr;
  HouseMM* houseMM = nullptr;
  engine::Optional<CameraMM> cameraMM;  // a board without it (a test's) shows no label
};

}  // namespace zonehold
