/*
 * Builds the row of arena cards and tells the IOnChangeArana listeners which page is current and
 * whether its arena is open. OnCreate subscribes to the scroll view around the content and
 * OnDestroy takes the listeners off again. Init creates the cards and hands their rectangles to
 * the view; until it has run once, page and drag events are ignored.
 */
#include "meta/ladder/M_ArenaMM.h"

#include <stdexcept>

#include "battle/records/DataArenaMM.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace zonehold {

using namespace engine;

void M_ArenaMM::Inject(Container& c) { dataArenaMM = &c.Resolve<DataArenaMM>(); }

void M_ArenaMM::OnCreate() {
  Object* content = contentForArena.Get();
  PagedScrollView* view = content ? content->GetComponentInParent<PagedScrollView>() : nullptr;
  paginatedScrollRect = view;
  // Without a scroll view nothing is subscribed; Init can still build the cards.
  if (!view) return;
  selectedId_ = view->OnSelectedPageChanged.AddListener([this](int i) { OnSelectedPageChanged(i); });
  dragId_ = view->OnStartDrag.AddListener([this] { OnStartDrag(); });
  centreId_ = view->OnClickCenter.AddListener([this] { OnClickCenter(); });
}

void M_ArenaMM::OnDestroy() {
  // The view may be destroyed before this service, so it is looked up through its handle.
  if (PagedScrollView* view = paginatedScrollRect.Get()) {
    view->OnSelectedPageChanged.RemoveListener(selectedId_);
    view->OnStartDrag.RemoveListener(dragId_);
    view->OnClickCenter.RemoveListener(centreId_);
  }
  AbstractService::OnDestroy();
}

void M_ArenaMM::Init(int indexArenaCurent_SET) {
  list_M_Arena.clear();
  list_RectTransform.clear();
  indexArenaCurent = indexArenaCurent_SET;
  int need = 0;
  Object* content = contentForArena.Get();
  for (const ArenaTable& row : dataArenaMM->Get_arenaTableS()) {
    // 0 means the arena is shown without a condition; 3 means its card appears only once arena 3
    // is open.
    if (row.viewArena_whenOpenArena != 0) {
      ArenaSave* gate = dataArenaMM->Get_ArenaSave(row.viewArena_whenOpenArena);
      if (!gate || !gate->isOpen) continue;
    }
    if (!content) break;
    Object& o = runtime().Instantiate(template_M_Arena, content);
    M_Arena* card = o.GetComponent<M_Arena>();
    UiRect* rect = o.GetComponent<UiRect>();
    if (!card || !rect) throw std::logic_error("M_ArenaMM: the card template has no M_Arena or no UiRect");
    // A running sum over the shown cards: steps of 10, 20 and 30 give needs of 10, 30 and 60. A
    // row skipped above adds nothing.
    need += row.plusCup_forOpenArena;
    card->Init(row.numberArena - 1, need);
    list_M_Arena.emplace_back(card);
    list_RectTransform.push_back(rect);
  }
  if (PagedScrollView* view = paginatedScrollRect.Get()) view->Init(indexArenaCurent, list_RectTransform);
  // With no cards there is no page to announce.
  if (!list_M_Arena.empty()) Notify(indexArenaCurent, Get_MArena(indexArenaCurent).isOpen);
  // Set last, so a page event raised while the first build is under way is dropped and listeners
  // hear only the direct call above.
  isInit = true;
}

// Also throws when the index is in range but the card has been destroyed.
M_Arena& M_ArenaMM::Get_MArena(int indexArena) const {
  if (indexArena < 0 || indexArena >= static_cast<int>(list_M_Arena.size()) || !list_M_Arena[indexArena].Get())
    throw std::out_of_range("indexArena");
  return *list_M_Arena[indexArena].Get();
}

void M_ArenaMM::Notify(int index, bool isOpen) {
  for (IOnChangeArana& o : onChangeArana_.Enumerate()) o.Do(index, isOpen);
}

void M_ArenaMM::WasOpenArena_current() {
  if (!isInit || list_M_Arena.empty()) return;
  Notify(indexArenaCurent, Get_MArenaCurent().isOpen);
}

void M_ArenaMM::OnSelectedPageChanged(int iArena) {
  if (!isInit || list_M_Arena.empty()) return;
  indexArenaCurent = iArena;
  Notify(iArena, Get_MArena(iArena).isOpen);
}

// Reports the page as not open while it is being dragged, whatever the card's state; the next page
// change reports the real one.
void M_ArenaMM::OnStartDrag() {
  if (!isInit || list_M_Arena.empty()) return;
  Notify(indexArenaCurent, false);
}

}  // namespace zonehold
