#pragma once
// A row (or column) of pages on a canvas that keeps one page, the selected one, centred. The player
// drags the content along one axis; on release the page nearest the centre is selected and the
// content glides (or jumps) onto it. A tap more than 100 units left or right of the screen centre
// steps one page back or forward, a tap within 80 units of it raises OnClickCenter; optional
// previous and next buttons step too. The owner hands over the page rectangles through Init.
//
// Events are plain callback lists raised synchronously, in subscription order, inside the operation
// that causes them, so an OnSelectedPageChanged listener already sees the new selected index.
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiEvent.h"

namespace zonehold {

enum class ScrollAxis { HORIZONTAL = 0, VERTICAL = 1 };
enum class SnapType { ELASTIC = 0, CLAMPED = 1 };
enum class SnapTowards { CLOSEST = 0, PREVIOUS = 1, NEXT = 2 };
enum class EndOfScrollBehaviour { STOP = 0, ELASTIC = 1 };

/// One page: its rectangle (owned by the view's owner) and the offset by which the content must
/// move so that the page sits at the view's centre, in canvas units.
struct PaginatedElement {
  engine::Handle<engine::UiRect> rectTransform;
  engine::Vec2 distanceToCenter;
};

class PagedScrollView : public engine::ScrollView, public engine::IPointerClickHandler {
 public:
  PagedScrollView();

  /// Builds the pages from `listRectTransform` now and, one frame later, selects `iStartArena`,
  /// stands the content on it without a glide and starts the per-frame work.
  void Init(int iStartArena, const std::vector<engine::UiRect*>& listRectTransform);
  /// Selects a page (raising OnSelectedPageChanged even when it is already selected); an index
  /// outside the pages is ignored.
  void GotoPage(int pageIndex);
  void NextPage();
  void PreviousPage();
  /// Glides to the selected page again and raises OnSelectedPageChanged.
  void PageChanged();
  /// Only raises OnSelectedPageChanged with the selected index.
  void SelectedPageChanged();

  int PaginatedElementsCount() const { return static_cast<int>(elements_.size()); }
  const PaginatedElement& operator[](int i) const { return elements_.at(static_cast<size_t>(i)); }
  int IndexToSnapTowards() const { return selectedPageIndex_; }
  /// Clamped into the pages; no event, the arrival flag stays.
  void SetIndexToSnapTowards(int i);
  float SnapSpeed() const { return snapSpeed_; }
  /// Clamped into 1 .. 100.
  void SetSnapSpeed(float s);
  engine::Button* NextButton() const { return nextButton_.Get(); }
  engine::Button* PreviousButton() const { return previousButton_.Get(); }
  void SetNextButton(engine::Button* b);
  void SetPreviousButton(engine::Button* b);
  engine::LayoutGroup* HorizontalOrVerticalLayoutGroup() const { return group_.Get(); }
  void SetHorizontalOrVerticalLayoutGroup(engine::LayoutGroup* g) { group_ = g; }
  bool SnappedPageReachedDestination() const { return arrived_; }
  engine::Vec2 PreviousContentPosition() const { return previousContentPosition_; }
  bool IsInit() const { return isInit_; }
  /// The index of the page nearest the centre along the axis (lower index on a tie), -1 with none.
  int GetClosestPaginatedElement() const;

  SnapType snapType = SnapType::ELASTIC;
  SnapTowards snapTowards = SnapTowards::CLOSEST;
  EndOfScrollBehaviour endOfScrollBehaviour = EndOfScrollBehaviour::ELASTIC;
  ScrollAxis scrollAxis = ScrollAxis::HORIZONTAL;
  float minimumSnapDistance = 0.01f;
  float layoutElementSpacing = 0;

  engine::UiEvent<int> OnSelectedPageChanged;
  engine::UiEvent<int> OnPageAmountChanged;
  engine::UiEvent<> OnStartDrag;
  engine::UiEvent<> onPageArrivedAtSnappingPoint;
  engine::UiEvent<> OnClickCenter;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override {}
  void OnInitializePotentialDrag(engine::PointerEventData&) override {}
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;

 private:
  void FinishInit();
  void UpdateDistances();
  /// The page a snap aims at (may move the selection in the biased modes), or -1.
  int GetPaginatedElementToSnapTowards();
  bool WithinMinimumSnapDistance(int index) const;
  float AlongAxis(engine::Vec2 v) const { return scrollAxis == ScrollAxis::HORIZONTAL ? v.x : v.y; }
  void MoveContent(float d);
  void MoveToCenter();
  float ScaleFactor() const;
  void Bind(engine::Button* b, int& id, bool next);
  void Unbind(engine::Button* b, int& id);

  std::vector<PaginatedElement> elements_;
  engine::Handle<engine::LayoutGroup> group_;
  engine::Handle<engine::Canvas> canvas_;
  engine::Handle<engine::Button> nextButton_, previousButton_;
  int nextId_ = 0, previousId_ = 0;
  float snapSpeed_ = 10;
  int selectedPageIndex_ = 0;
  bool arrived_ = false;
  engine::Vec2 previousContentPosition_;
  ScrollAxis previousScrollAxis_ = ScrollAxis::HORIZONTAL;
  bool isInit_ = false;
  bool startPending_ = false;
  uint64_t startFrame_ = 0;
  int startPage_ = 0;
};

}  // namespace zonehold
