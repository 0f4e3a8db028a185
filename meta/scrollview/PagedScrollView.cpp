/*
 * Drives a paged scroll view. Init sets up the layout and the page list, and a frame later
 * FinishInit selects the start page and stands the content on it. From then on Update measures how
 * far the pages are from the centre and moves the content until the selected page is close enough.
 * Page steps and drags clear arrived_, which is what lets Update move the content again. While
 * dragging_ is set, OnDrag moves the content instead.
 */
#include "meta/scrollview/PagedScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "meta/scrollview/LayoutGroupExtensions.h"

namespace zonehold {

using namespace engine;

namespace {
// Taps farther than this from the screen centre step a page; nearer than kCentreBand hit the centre.
constexpr float kStepBand = 100;
// A tap between the two bands, say 90 units from the centre, does nothing.
constexpr float kCentreBand = 80;
// How far past its half size the content may be dragged with the STOP end behaviour.
constexpr float kStopMargin = 5;
}  // namespace

PagedScrollView::PagedScrollView() {
  // The paged view moves its content itself each frame; the plain view's inertia stays off.
  WantCallbacks(kUpdate);
  inertia = false;
}

void PagedScrollView::OnCreate() {
  ScrollView::OnCreate();
  canvas_ = object().GetComponentInParent<Canvas>();
}

void PagedScrollView::OnEnable() {
  ScrollView::OnEnable();
  Bind(previousButton_.Get(), previousId_, false);
  Bind(nextButton_.Get(), nextId_, true);
}

void PagedScrollView::OnDisable() {
  ScrollView::OnDisable();
  Unbind(previousButton_.Get(), previousId_);
  Unbind(nextButton_.Get(), nextId_);
}

void PagedScrollView::Bind(Button* b, int& id, bool next) {
  // The id doubles as the bound mark: 0 means no listener. A second Bind is ignored, so one click
  // cannot step two pages.
  if (!b || id) return;
  id = b->onClick.AddListener([this, next] { next ? NextPage() : PreviousPage(); });
}

void PagedScrollView::Unbind(Button* b, int& id) {
  if (b && id) b->onClick.RemoveListener(id);
  // Cleared even when the button is gone, or a later Bind would take the slot for bound and skip
  // the new button.
  id = 0;
}

void PagedScrollView::SetNextButton(Button* b) {
  // The old listener goes first, because the id belongs to the old button. On an inactive view the
  // new button is only stored, and OnEnable binds it.
  Unbind(nextButton_.Get(), nextId_);
  nextButton_ = b;
  if (IsActiveAndEnabled()) Bind(b, nextId_, true);
}

void PagedScrollView::SetPreviousButton(Button* b) {
  Unbind(previousButton_.Get(), previousId_);
  previousButton_ = b;
  if (IsActiveAndEnabled()) Bind(b, previousId_, false);
}

void PagedScrollView::SetSnapSpeed(float s) { snapSpeed_ = std::clamp(s, 1.0f, 100.0f); }

void PagedScrollView::SetIndexToSnapTowards(int i) {
  int count = PaginatedElementsCount();
  // The empty case is split off because std::clamp needs its upper bound not below its lower one,
  // and count - 1 would be -1.
  selectedPageIndex_ = count == 0 ? 0 : std::clamp(i, 0, count - 1);
}

float PagedScrollView::ScaleFactor() const {
  Canvas* c = canvas_.Get();
  float s = c ? c->ScaleFactor() : 1;
  // Callers divide by this, so a zero or negative scale is replaced by 1.
  return s > 0 ? s : 1;
}

void PagedScrollView::Init(int iStartArena, const std::vector<UiRect*>& listRectTransform) {
  UiRect* content = Content();
  if (!content) return;
  // Recorded here so that Update does not take the starting axis for a switch.
  previousScrollAxis_ = scrollAxis;
  LayoutGroup* group = nullptr;
  // The first enabled layout group on the content is reused; one matching the axis is added only
  // when there is none.
  for (LayoutGroup* g : content->object().GetComponents<LayoutGroup>())
    if (g->Enabled()) {
      group = g;
      break;
    }
  if (!group) {
    if (scrollAxis == ScrollAxis::VERTICAL) group = &content->object().AddComponent<VerticalLayoutGroup>();
    else group = &content->object().AddComponent<HorizontalLayoutGroup>();
  }
  group->childAlignment = ChildAlignment::MiddleCenter;
  group->spacing = layoutElementSpacing;
  // The group places the pages but leaves them their own sizes.
  group->childControlWidth = false;
  group->childControlHeight = false;
  group_ = group;

  elements_.clear();
  for (UiRect* r : listRectTransform) elements_.push_back({Handle<UiRect>(r), {}});
  // The pages' places come from the layout: bring it up to date before measuring.
  RebuildLayoutNow(*content);
  UpdateDistances();
  OnPageAmountChanged.Invoke(PaginatedElementsCount());

  startPending_ = true;
  // FinishInit waits for a later frame count than this one: after an Init in frame 120 it runs in
  // frame 121 at the earliest.
  startFrame_ = time().frameCount;
  startPage_ = iStartArena;
}

void PagedScrollView::FinishInit() {
  startPending_ = false;
  // Without pages there is nothing to select: nobody hears an index that names no page.
  if (elements_.empty()) return;
  // Listeners hear the current selection here and then the start page from GotoPage. A start page
  // out of range is ignored there, so the current selection stands.
  OnSelectedPageChanged.Invoke(selectedPageIndex_);
  UiRect* content = Content();
  if (!content) return;
  previousContentPosition_ = content->AnchoredPosition();
  GotoPage(startPage_);
  // The content is fetched again because GotoPage has just run listeners, which may have changed
  // the scene.
  if (UiRect* c = Content()) RebuildLayoutNow(*c);
  UpdateDistances();
  int target = GetPaginatedElementToSnapTowards();
  // The whole distance is applied at once, without the time factor MoveToCenter uses, so the start
  // page appears in place.
  if (target >= 0) MoveContent(AlongAxis(elements_[static_cast<size_t>(target)].distanceToCenter));
  isInit_ = true;
}

void PagedScrollView::UpdateDistances() {
  Transform& self = transform();
  Vec3 local = self.LocalPosition();
  for (PaginatedElement& e : elements_) {
    UiRect* r = e.rectTransform.Get();
    // A page whose rectangle is gone keeps its last distance and still counts as a page, so the
    // indices do not shift.
    if (!r) continue;
    Vec3 p = self.InverseTransformPoint(r->transform().Position());
    // The sign is the way the content must move: with the view at local x 0, a page at x 300 gets
    // -300, a move to the left.
    e.distanceToCenter = {local.x - p.x, local.y - p.y};
  }
}

void PagedScrollView::MoveContent(float d) {
  UiRect* content = Content();
  if (!content) return;
  Vec2 p = content->AnchoredPosition();
  if (scrollAxis == ScrollAxis::HORIZONTAL) p.x += d;
  else p.y += d;
  content->SetAnchoredPosition(p);
}

void PagedScrollView::GotoPage(int pageIndex) {
  if (pageIndex < 0 || pageIndex >= PaginatedElementsCount()) return;
  selectedPageIndex_ = pageIndex;
  arrived_ = false;
  OnSelectedPageChanged.Invoke(pageIndex);
}

void PagedScrollView::NextPage() {
  // This also covers a view without pages, since 0 + 1 >= 0. At the last page nothing is raised
  // and the arrival flag stays.
  if (selectedPageIndex_ + 1 >= PaginatedElementsCount()) return;
  ++selectedPageIndex_;
  arrived_ = false;
  OnSelectedPageChanged.Invoke(selectedPageIndex_);
}

void PagedScrollView::PreviousPage() {
  if (selectedPageIndex_ <= 0) return;
  --selectedPageIndex_;
  arrived_ = false;
  OnSelectedPageChanged.Invoke(selectedPageIndex_);
}

void PagedScrollView::PageChanged() {
  arrived_ = false;
  OnSelectedPageChanged.Invoke(selectedPageIndex_);
}

void PagedScrollView::SelectedPageChanged() { OnSelectedPageChanged.Invoke(selectedPageIndex_); }

int PagedScrollView::GetClosestPaginatedElement() const {
  int best = -1;
  float bestDistance = 0;
  for (int i = 0; i < PaginatedElementsCount(); ++i) {
    float d = std::fabs(AlongAxis(elements_[static_cast<size_t>(i)].distanceToCenter));
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

int PagedScrollView::GetPaginatedElementToSnapTowards() {
  int count = PaginatedElementsCount();
  if (selectedPageIndex_ < 0 || selectedPageIndex_ >= count) return -1;
  // The biased modes look along the scroll axis, so they work on a vertical view too.
  float d = AlongAxis(elements_[static_cast<size_t>(selectedPageIndex_)].distanceToCenter);
  // A positive distance on a horizontal view means the page lies left of the centre: at x -120 it
  // is 120, and NEXT moves on to the following page. The selection itself changes here, so callers
  // must use the returned index.
  if (snapTowards == SnapTowards::NEXT && d > 0 && selectedPageIndex_ < count - 1) ++selectedPageIndex_;
  else if (snapTowards == SnapTowards::PREVIOUS && d < 0 && selectedPageIndex_ > 0) --selectedPageIndex_;
  return selectedPageIndex_;
}

bool PagedScrollView::WithinMinimumSnapDistance(int index) const {
  if (index < 0 || index >= PaginatedElementsCount()) return false;
  return std::fabs(AlongAxis(elements_[static_cast<size_t>(index)].distanceToCenter)) < minimumSnapDistance;
}

void PagedScrollView::MoveToCenter() {
  if (arrived_) return;
  if (WithinMinimumSnapDistance(selectedPageIndex_)) {
    // Set before the event, so that a listener which calls GotoPage leaves the flag cleared and
    // the new move goes ahead.
    arrived_ = true;
    onPageArrivedAtSnappingPoint.Invoke();
    return;
  }
  int target = GetPaginatedElementToSnapTowards();
  if (target < 0) return;
  float d = AlongAxis(elements_[static_cast<size_t>(target)].distanceToCenter);
  if (snapType == SnapType::CLAMPED) {
    MoveContent(d);
  } else {
    // Each frame covers a share of what is left: at 0.02 s and speed 10 the share is 0.2, so 100
    // units shrink to 80, then 64. The upper clamp keeps a long frame from overshooting the page.
    float t = std::clamp(time().deltaTime * snapSpeed_, 0.0f, 1.0f);
    MoveContent(d * t);
  }
}

void PagedScrollView::Update() {
  if (startPending_ && time().frameCount > startFrame_) {
    // The start step takes this frame; the per-frame work begins with the next one.
    FinishInit();
    return;
  }
  if (!isInit_) return;
  // During a drag the pointer decides where the content stands, so snapping waits for the release.
  if (!dragging_) {
    UpdateDistances();
    MoveToCenter();
  }
  // An axis changed at run time swaps the layout group, lays the pages out again and resets the
  // content. GotoPage then clears the arrival flag, so the next Update measures the new places and
  // moves to the selected page.
  if (scrollAxis != previousScrollAxis_) {
    LayoutGroup* switched = LayoutGroupExtensions::SwitchBetweenHorizontalAndVerticalLayoutGroup(group_.Get());
    group_ = switched;
    if (UiRect* content = Content()) {
      RebuildLayoutNow(*content);
      content->SetAnchoredPosition({0, 0});
    }
    GotoPage(selectedPageIndex_);
    previousScrollAxis_ = scrollAxis;
  }
}

void PagedScrollView::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  // Needed even if the release selects the same page, or the content would stay where the drag
  // left it.
  arrived_ = false;
  OnStartDrag.Invoke();
}

void PagedScrollView::OnDrag(PointerEventData& e) {
  UiRect* content = Content();
  if (!content) return;
  // Update does not measure during a drag, and OnEndDrag picks the nearest page from these
  // distances.
  UpdateDistances();
  // Pointer movement is divided by the canvas scale: 30 pixels at scale 1.5 move the content 20
  // units.
  Vec2 delta = e.delta * (1.0f / ScaleFactor());
  Vec2 p = content->AnchoredPosition();
  previousContentPosition_ = p;
  if (endOfScrollBehaviour == EndOfScrollBehaviour::STOP) {
    Vec2 size = content->SizeDelta();
    int axis = scrollAxis == ScrollAxis::HORIZONTAL ? 0 : 1;
    // Content 1000 units long gets the limits -505 and 505. They are checked against the place
    // before this step, and a step back inward is let through.
    float half = (axis == 0 ? size.x : size.y) / 2 + kStopMargin;
    float at = axis == 0 ? p.x : p.y;
    float step = axis == 0 ? delta.x : delta.y;
    auto hold = [&](float v) {
      if (axis == 0) p.x = v;
      else p.y = v;
      content->SetAnchoredPosition(p);
    };
    if (step > 0 && at >= half) return hold(half);
    if (step < 0 && at <= -half) return hold(-half);
  }
  MoveContent(AlongAxis(delta));
}

void PagedScrollView::OnEndDrag(PointerEventData&) {
  dragging_ = false;
  // Without pages the selection stays as it was and nothing is raised.
  if (elements_.empty()) return;
  // The list is not empty here, so the result is a valid index. The event is raised even when the
  // page has not changed.
  selectedPageIndex_ = GetClosestPaginatedElement();
  OnSelectedPageChanged.Invoke(selectedPageIndex_);
}

void PagedScrollView::OnPointerClick(PointerEventData& e) {
  if (dragging_) return;
  float scale = ScaleFactor();
  Canvas* c = canvas_.Get();
  float screenWidth = c ? c->ScreenSize().x : 0;
  // Both the centre and the tap are in canvas units: on a screen 1200 pixels wide at scale 2 the
  // centre is 300, and a tap at pixel 300 becomes 150, which steps back.
  float centre = screenWidth / scale * 0.5f;
  float x = e.position.x / scale;
  if (x < centre - kStepBand) PreviousPage();
  else if (x > centre + kStepBand) NextPage();
  else if (x > centre - kCentreBand && x < centre + kCentreBand) OnClickCenter.Invoke();
}

}  // namespace zonehold
