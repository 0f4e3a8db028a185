#pragma once
// The card collection of the Cards tab: one tile per card record, in the saver's order, under the
// held cards' container, and the count of held tiles against all tiles. The container for cards
// not held exists but nothing fills its list, so it stays empty.
#include <map>
#include <string>
#include <vector>

#include "battle/records/CardSaver.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "framework/core/AbstractService.h"

namespace engine {
class SettingsStore;
}

namespace zonehold {

class IDataMainManager;
class M_Card;

class M_CardMM : public AbstractService<M_CardMM> {
 public:
  /// One tile template of a card kind.
  struct CardTemplate {
    TypeCard typeCard = TypeCard::not_;
    std::string name;
  };

  // Editor data.
  std::vector<CardTemplate> AllMCard;
  engine::Handle<engine::Object> cont_yourCards, cont_yourCardsWithout;
  std::vector<engine::Handle<engine::UiRect>> rect_UpdateS;
  engine::Handle<engine::Label> txtCountCard;

  void Inject(engine::Container& c) override;
  /// Completes a card purchase the game stopped in (CardPurchase.h), before any tile reads the
  /// records; maps the templates by kind; a second template of one kind throws std::logic_error.
  void OnCreate() override;
  void OnStart() override { UpdateALL(); }

  /// Destroys every tile and makes one per record again.
  void UpdateALL();
  /// The template of a kind; std::out_of_range when there is none.
  const std::string& Get_M_Card(TypeCard typeCard) const;
  /// The first held tile of that kind, else the first tile, else null.
  M_Card* GetTUTOR_M_Card(TypeCard typeCard) const;

  const std::vector<engine::Handle<M_Card>>& ActivCards() const { return Activ_M_Card; }

 private:
  CardSaver* cardSaver = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  engine::SettingsStore* settings = nullptr;
  std::map<TypeCard, std::string> dictionary_TypeCard_M_Card;
  std::vector<engine::Handle<M_Card>> Activ_M_Card, Activ_M_Card_Without;
  std::vector<CardTable> BUF_CardTable, BUF_CardTable_Without;
};

}  // namespace zonehold
