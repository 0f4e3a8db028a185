#pragma once
// A row of page dots that follows a paged scroll view: one dot per page, made from a template,
// the selected page's dot marked, and a click on a dot moving the view to its page.
#include "meta/scrollview/PageDot.h"
#include "meta/scrollview/PagedScrollView.h"
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace zonehold {


class PageDotManager : public engine::Component {
 public:
  /// Added to a dot's index for its label and name, so the dots read from 1.
  int indexOffset = 1;
  /// The registered template each dot is made from; its root must carry a PageDot.
  std::string pageDotPrefab;

  PagedScrollView* GetPagedScrollView() const { return view_.Get(); }
  /// Follows `view` (moving the subscriptions while enabled).
  void SetPagedScrollView(PagedScrollView* view);
  const std::vector<engine::Handle<PageDot>>& PageDots() const { return pageDots_; }

  /// Removes every dot and makes one per page of the view.
  void Initialize();
  /// Adds `amountToAdd` dots; throws std::runtime_error when the template gives no PageDot (dots
  /// added before stay).
  void AddPageDots(int amountToAdd);
  void RemovePageDots(int amountToRemove);
  void updatePageDots(int pageDotsNeeded);
  void SetPageDotsIndex();
  void ScrollToPage(int index);
  void Toggle(int index);

  void OnCreate() override { Initialize(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void Route(PageDot& dot);

  engine::Handle<PagedScrollView> view_;
  std::vector<engine::Handle<PageDot>> pageDots_;
  std::vector<int> routes_;  // the OnClick listener id of each dot, 0 when not routed
  int selectedId_ = 0, amountId_ = 0;
};

}  // namespace zonehold
