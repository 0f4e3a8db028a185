/*
 * Mirrors a view's page count and selection in a list of dots. While enabled, the view's two
 * events drive updatePageDots and Toggle; in the other direction, a dot's click goes through its
 * routed listener to ScrollToPage. The dot handles and their listener ids sit in two parallel
 * vectors, which have to grow and shrink together.
 */
#include "meta/scrollview/PageDotManager.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "meta/scrollview/PageDot.h"
#include "meta/scrollview/PagedScrollView.h"

namespace zonehold {

using namespace engine;

void PageDotManager::SetPagedScrollView(PagedScrollView* view) {
  bool live = IsActiveAndEnabled();
  // Unsubscribing needs the old view_, so it comes before the assignment.
  if (live) Unsubscribe();
  view_ = view;
  if (live) Subscribe();
}

void PageDotManager::OnEnable() { Subscribe(); }
void PageDotManager::OnDisable() { Unsubscribe(); }

void PageDotManager::Subscribe() {
  PagedScrollView* v = view_.Get();
  // selectedId_ stands for both subscriptions, so a repeated call does not add the listeners
  // twice.
  if (!v || selectedId_) return;
  selectedId_ = v->OnSelectedPageChanged.AddListener([this](int i) { Toggle(i); });
  amountId_ = v->OnPageAmountChanged.AddListener([this](int n) { updatePageDots(n); });
}

void PageDotManager::Unsubscribe() {
  if (PagedScrollView* v = view_.Get()) {
    v->OnSelectedPageChanged.RemoveListener(selectedId_);
    v->OnPageAmountChanged.RemoveListener(amountId_);
  }
  selectedId_ = amountId_ = 0;
}

void PageDotManager::Initialize() {
  RemovePageDots(static_cast<int>(pageDots_.size()));
  PagedScrollView* v = view_.Get();
  if (v && v->PaginatedElementsCount() > 0) {
    AddPageDots(v->PaginatedElementsCount());
    SetPageDotsIndex();
  }
}

void PageDotManager::Route(PageDot& dot) {
  // A click moves the view only while the manager is enabled.
  routes_.push_back(dot.OnClick.AddListener([this](int i) {
    if (IsActiveAndEnabled()) ScrollToPage(i);
  }));
}

void PageDotManager::AddPageDots(int amountToAdd) {
  static const char* kError = "The referenced template does not contain a component that inherits from the PageDot class.";
  for (int i = 0; i < amountToAdd; ++i) {
    PageDot* dot = nullptr;
    if (runtime().HasTemplate(pageDotPrefab)) {
      Object& o = runtime().Instantiate(pageDotPrefab, &object());
      dot = o.GetComponent<PageDot>();
      // The new object is already a child here, so it is destroyed before the throw rather than
      // left behind without an entry in pageDots_.
      if (!dot) o.Destroy();
    }
    if (!dot) throw std::runtime_error(kError);
    Route(*dot);
    pageDots_.emplace_back(dot);
  }
}

void PageDotManager::RemovePageDots(int amountToRemove) {
  for (int i = 0; i < amountToRemove && !pageDots_.empty(); ++i) {
    PageDot* dot = pageDots_.back().Get();
    int route = routes_.back();
    pageDots_.pop_back();
    routes_.pop_back();
    // The dot may have been destroyed elsewhere; both entries are already popped, so the vectors
    // stay aligned.
    if (!dot) continue;
    dot->OnClick.RemoveListener(route);
    dot->object().Destroy();
  }
}

void PageDotManager::updatePageDots(int pageDotsNeeded) {
  int have = static_cast<int>(pageDots_.size());
  if (have == pageDotsNeeded) return;
  // Going from 3 dots to 5 adds 2 at the end, and going back removes the last 2, so the remaining
  // dots keep their indices.
  if (have < pageDotsNeeded) AddPageDots(pageDotsNeeded - have);
  else RemovePageDots(have - pageDotsNeeded);
  SetPageDotsIndex();
}

void PageDotManager::SetPageDotsIndex() {
  for (size_t i = 0; i < pageDots_.size(); ++i)
    if (PageDot* d = pageDots_[i].Get()) d->SetIndex(static_cast<int>(i), indexOffset);
}

void PageDotManager::ScrollToPage(int index) {
  if (PagedScrollView* v = view_.Get()) v->GotoPage(index);
}

void PageDotManager::Toggle(int index) {
  for (auto& h : pageDots_)
    if (PageDot* d = h.Get()) d->Toggle(index);
}

}  // namespace zonehold
