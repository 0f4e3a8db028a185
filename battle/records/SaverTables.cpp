// Stored layouts and editor rows of the card, house, resource and hero savers.
#include "battle/records/CardSaver.h"
#include "battle/records/HeroSaver.h"
#include "battle/records/HouseSaver.h"
#include "battle/records/ResSaver.h"
#include "framework/saves/TableFile.h"

namespace zonehold {

using engine::nrbf::RecordShape;

const RecordShape<CardSave>& CardSave::Shape() {
  static const auto shape = RecordShape<CardSave>("CardSave")
                                .Enum("typeCard", &CardSave::typeCard, "TypeCard")
                                .Field("lvlCard", &CardSave::lvlCard)
                                .Field("upgradePoints", &CardSave::upgradePoints)
                                .Field("dop_lvl_Gold", &CardSave::dop_lvl_Gold)
                                .Field("dop_lvl_Hp", &CardSave::dop_lvl_Hp)
                                .Field("dop_lvl_Attack", &CardSave::dop_lvl_Attack);
  return shape;
}

const RecordShape<HouseSave>& HouseSave::Shape() {
  static const auto shape = RecordShape<HouseSave>("HouseSave").Enum("typeHouse", &HouseSave::typeHouse, "TypeHouse");
  return shape;
}

const RecordShape<ResSave>& ResSave::Shape() {
  static const auto shape = RecordShape<ResSave>("ResSave").Enum("typeRes", &ResSave::typeRes, "TypeRes");
  return shape;
}

const RecordShape<HeroSave>& HeroSave::Shape() {
  static const auto shape = RecordShape<HeroSave>("HeroSave")
                                .Enum("typeHero", &HeroSave::typeHero, "TypeHero")
                                .Field("nLevel_Hero", &HeroSave::nLevel_Hero);
  return shape;
}

namespace {

// A row's kind, which must be one of `known` (an unknown one is reported and the default kept), and
// its starting record over it, as ReadKeyAndBegin gives them.
template <class K, class R, size_t N>
void ReadKindAndBegin(const engine::DataReader& r, const char* kindKey, K& kind, const K (&known)[N],
                      const char* recordJsonKey, R& begin, K R::*recordKind) {
  r.GetKind(kindKey, kind, known);
  begin.*recordKind = kind;
  ReadRecord(r, recordJsonKey, begin);
}

}  // namespace

void from_data(const engine::DataReader& r, CardTable& t) {
  ReadKindAndBegin(r, "typeCard", t.typeCard, kEveryTypeCard, "cardSaveBegin", t.cardSaveBegin, &CardSave::typeCard);
  r.Get("typeHouse", t.typeHouse);
  r.GetOptional("nameCard", t.nameCard);
  r.Get("priceWood", t.priceWood, {0, kMaxAmount});
  r.Get("priceStone", t.priceStone, {0, kMaxAmount});
  r.GetOptional("mySprite", t.mySprite);
  r.Get("typeWind_info", t.typeWind_info, false);
  // A starting record the loads would find damaged would make every fresh start's copy give way.
  if (std::string why = t.cardSaveBegin.Fault(); !why.empty()) r.Report("cardSaveBegin", why);
  r.WarnUnknownKeys();
}

void from_data(const engine::DataReader& r, HouseTable& t) {
  ReadKindAndBegin(r, "typeHouse", t.typeHouse, kEveryTypeHouse, "houseSaveBegin", t.houseSaveBegin, &HouseSave::typeHouse);
  r.GetOptional("name_Test1", t.name_Test1);
  // (Which board row each side's template must be, the board's check names.)
  r.GetReference("gameSubject_my", t.gameSubject_my, {"template"});
  r.GetReference("gameSubject_enemy", t.gameSubject_enemy, {"template"});
  r.GetOptional("radiusZona", t.radiusZona, {0, HouseTable::kMaxRadiusZona});  // 0: the kind claims no zone
  r.WarnUnknownKeys();
}

void from_data(const engine::DataReader& r, ResTable& t) {
  ReadKindAndBegin(r, "typeRes", t.typeRes, kEveryTypeRes, "resSaveBegin", t.resSaveBegin, &ResSave::typeRes);
  r.GetOptional("nameRes", t.nameRes);
  r.GetOptional("spriteRes", t.spriteRes);
  r.WarnUnknownKeys();
}

void from_data(const engine::DataReader& r, HeroTable& t) {
  ReadKindAndBegin(r, "typeHero", t.typeHero, kEveryTypeHero, "heroSaveBegin", t.heroSaveBegin, &HeroSave::typeHero);
  r.GetOptional("name_Hero", t.name_Hero);
  r.GetReference("gameSubject", t.gameSubject, {"template", {HeroTable::kTemplateKind}, "the arena sells it as a hero"});
  if (std::string why = t.heroSaveBegin.Fault(); !why.empty()) r.Report("heroSaveBegin", why);
  r.WarnUnknownKeys();
}

}  // namespace zonehold
