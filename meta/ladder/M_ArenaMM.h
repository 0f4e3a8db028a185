#pragma once
// The arena carousel: one card per listed arena on a paged scroll view, the current page, and the
// observers told when the current page or its openness changes. Page k shows arena k + 1.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "framework/core/AbstractService.h"
#include "framework/core/ObserverList.h"
#include "meta/ladder/IOnChangeArana.h"
#include "meta/ladder/M_Arena.h"
#include "meta/scrollview/PagedScrollView.h"

namespace zonehold {

class DataArenaMM;

class M_ArenaMM : public AbstractService<M_ArenaMM> {
 public:
  /// Set in the scene: the card template (its root carries an M_Arena) and the object the cards
  /// are made under (the scroll view is above it).
  std::string template_M_Arena;
  engine::Handle<engine::Object> contentForArena;

  int indexArenaCurent = -1;
  bool isInit = false;
  std::vector<engine::Handle<M_Arena>> list_M_Arena;
  std::vector<engine::UiRect*> list_RectTransform;

  void Inject(engine::Container& c) override;
  void OnCreate() override;
  void OnDestroy() override;

  /// Builds the cards and starts the scroll view on page `indexArenaCurent_SET`.
  void Init(int indexArenaCurent_SET);
  /// The card of a page; std::out_of_range outside the cards.
  M_Arena& Get_MArena(int indexArena) const;
  M_Arena& Get_MArenaCurent() const { return Get_MArena(indexArenaCurent); }
  void WasOpenArena_current();
  ObserverList<IOnChangeArana>& OnChangeArana() { return onChangeArana_; }
  PagedScrollView* ScrollView() const { return paginatedScrollRect.Get(); }

  void OnSelectedPageChanged(int iArena);
  void OnStartDrag();
  void OnClickCenter() {}

 private:
  void Notify(int index, bool isOpen);

  DataArenaMM* dataArenaMM = nullptr;
  ObserverList<IOnChangeArana> onChangeArana_;
  engine::Handle<PagedScrollView> paginatedScrollRect;
  int selectedId_ = 0, dragId_ = 0, centreId_ = 0;
};

}  // namespace zonehold
