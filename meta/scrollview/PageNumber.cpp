/*
 * Rewrites a label from the view's page count and the index it is given, once at start and then on
 * each selection change while enabled.
 */
#include "meta/scrollview/PageNumber.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "meta/scrollview/PagedScrollView.h"

namespace zonehold {

using namespace engine;

void PageNumber::SetPagedScrollView(PagedScrollView* view) {
  // Detaches from the old view while view_ still points to it, and zeroes listenerId_ so that
  // Subscribe will accept the new one.
  Unsubscribe();
  view_ = view;
  if (IsActiveAndEnabled()) Subscribe();
}

void PageNumber::Subscribe() {
  if (PagedScrollView* v = view_.Get(); v && !listenerId_)
    listenerId_ = v->OnSelectedPageChanged.AddListener([this](int i) { UpdateText(i); });
}

void PageNumber::Unsubscribe() {
  if (PagedScrollView* v = view_.Get()) v->OnSelectedPageChanged.RemoveListener(listenerId_);
  listenerId_ = 0;
}

void PageNumber::OnEnable() { Subscribe(); }
void PageNumber::OnDisable() { Unsubscribe(); }

void PageNumber::OnStart() {
  // The event reports changes alone, so the first text is pulled from the view.
  if (PagedScrollView* v = view_.Get()) UpdateText(v->IndexToSnapTowards());
}

void PageNumber::UpdateText(int index) {
  PagedScrollView* v = view_.Get();
  Label* l = text_.Get();
  if (!v || !l || !l->object().ActiveInHierarchy()) return;
  std::string count = std::to_string(v->PaginatedElementsCount());
  // Index 1 with offset 1 gives "2"; the count is used without the offset.
  std::string page = std::to_string(index + indexOffset);
  switch (displayOptions) {
    case PageNumberOptions::PAGE_NUMBER_AND_NUMBER_OF_PAGES: l->SetText(page + inBetweenText + count); break;
    case PageNumberOptions::PAGE_NUMBER_ONLY: l->SetText(page); break;
    case PageNumberOptions::NUMBER_OF_PAGES_ONLY: l->SetText(count); break;
    default: l->SetText(""); break;
  }
}

}  // namespace zonehold
