/*
 * Keeps the card collection's tiles matched to the saved records. Creation settles any interrupted
 * purchase and indexes the templates by card kind; the start then builds the tiles, and each later
 * UpdateALL tears them down and builds them anew. Pointers to tiles taken before a rebuild must
 * not be used after it.
 */
#include "meta/cards/M_CardMM.h"

#include <stdexcept>

#include "engine/core/Container.h"
#include "engine/core/Runtime.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Layout.h"
#include "framework/saves/IDataMainManager.h"
#include "meta/cards/CardPurchase.h"
#include "meta/cards/M_Card.h"

namespace zonehold {

void M_CardMM::Inject(engine::Container& c) {
  cardSaver = &c.Resolve<CardSaver>();
  dataMainManager = &c.Resolve<IDataMainManager>();
  settings = &c.Resolve<engine::SettingsStore>();
}

void M_CardMM::OnCreate() {
  // Comes first because it may change a record and the currency, and tiles built later must show
  // the settled values.
  CompleteCardPurchase(*settings, *dataMainManager, *cardSaver);
  dictionary_TypeCard_M_Card.clear();
  for (const CardTemplate& t : AllMCard)
    if (!dictionary_TypeCard_M_Card.emplace(t.typeCard, t.name).second)
      throw std::logic_error("M_CardMM: a second tile template of card kind " +
                             std::to_string(static_cast<int>(t.typeCard)));
}

const std::string& M_CardMM::Get_M_Card(TypeCard typeCard) const {
  auto it = dictionary_TypeCard_M_Card.find(typeCard);
  if (it == dictionary_TypeCard_M_Card.end())
    throw std::out_of_range("M_CardMM: no tile template of card kind " + std::to_string(static_cast<int>(typeCard)));
  return it->second;
}

// Falls back to the first held tile when the kind is not among them, so a caller may receive a
// tile of another kind and should check for null.
M_Card* M_CardMM::GetTUTOR_M_Card(TypeCard typeCard) const {
  for (const auto& h : Activ_M_Card)
    if (M_Card* c = h.Get(); c && c->typeCard == typeCard) return c;
  return Activ_M_Card.empty() ? nullptr : Activ_M_Card.front().Get();
}

namespace {

// An unset container is skipped. The children are copied to a separate list first, since
// destroying them may alter the container's own.
void Clear(const engine::Handle<engine::Object>& container) {
  engine::Object* o = container.Get();
  if (!o) return;
  std::vector<engine::Transform*> children = o->transform().Children();
  for (engine::Transform* child : children) {
    child->object().SetActive(false);
    child->object().Destroy();
  }
}

}  // namespace

void M_CardMM::UpdateALL() {
  Clear(cont_yourCards);
  Clear(cont_yourCardsWithout);
  // The handles go together with their tiles, so the lists and the count below cover only the new
  // ones.
  Activ_M_Card.clear();
  Activ_M_Card_Without.clear();
  BUF_CardTable.clear();
  // BUF_CardTable_Without is the list of cards not held; nothing fills it.
  for (const CardSave& s : cardSaver->Get_list_Save()) BUF_CardTable.push_back(cardSaver->Get_Table(s.typeCard));
  engine::Runtime& rt = runtime();
  auto make = [&](const CardTable& t, engine::Object* parent) -> M_Card* {
    // A kind without a template throws here, by which time the old tiles are already cleared.
    engine::Object& tile = rt.Instantiate(Get_M_Card(t.typeCard), parent, &object().scene());
    // A template lacking M_Card gives null: its object stays under the container but is neither
    // listed nor counted.
    return tile.GetComponent<M_Card>();
  };
  for (const CardTable& t : BUF_CardTable)
    if (M_Card* c = make(t, cont_yourCards.Get())) Activ_M_Card.emplace_back(c);
  for (const CardTable& t : BUF_CardTable_Without)
    if (M_Card* c = make(t, cont_yourCardsWithout.Get())) {
      c->SetLock();
      Activ_M_Card_Without.emplace_back(c);
    }
  // Held tiles against held plus locked ones: 12 held and none locked read "12/12".
  if (engine::Label* l = txtCountCard.Get())
    l->SetText(std::to_string(Activ_M_Card.size()) + "/" +
               std::to_string(Activ_M_Card.size() + Activ_M_Card_Without.size()));
  // Runs last, so the layout is worked out with the new tiles and count text in place.
  for (const auto& h : rect_UpdateS)
    if (engine::UiRect* r = h.Get()) engine::RebuildLayoutNow(*r);
}

}  // namespace zonehold
