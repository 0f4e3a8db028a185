/*
 * Turns each frame's touches and mouse into enter, down, drag, up, click and exit calls on UI
 * objects. Process refreshes the canvases, picks or creates one PointerState per pointer and hands
 * it to Follow, which raycasts and sends the events; SetEnter handles the hover part. That state
 * carries the press, drag and hover targets from one frame to the next, so it must be kept under
 * the same key while the pointer lives. Click sends a scripted tap down the same path, after
 * Unpressable has found that it would land.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

EventSystem::EventSystem() : WorldService("ui events", Stage::UiEvents) {}
// Detached here and not left to the base class: once the base destructor runs, a virtual call no
// longer reaches this class's Unbind.
EventSystem::~EventSystem() { Detach(); }

void EventSystem::Bind(Container& c) { c.Bind<EventSystem>(*this); }
void EventSystem::Unbind(Container& c) { c.Unbind<EventSystem>(*this); }

// An input given through SetInput wins over the container's. Null when there is neither, or no
// world yet.
Input* EventSystem::CurrentInput() const {
  if (input_) return input_;
  return world() ? world()->projectContainer().TryResolve<Input>() : nullptr;
}

// A canvas registered twice is kept once, so a single Unregister is enough.
void EventSystem::Register(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void EventSystem::Unregister(Canvas* c) { canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end()); }

// The order is ascending, so the topmost canvas ends up last and Raycast reads the list from the
// back. The sort is stable: canvases of equal order keep their places from call to call.
void EventSystem::SortCanvases() {
  // Higher sorting order first; among equals the later registered lies on top.
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
}

void EventSystem::UpdateCanvases() {
  // Loops over a copy, so a canvas that registers or unregisters during the update does not
  // invalidate the iteration.
  auto canvases = canvases_;
  for (Canvas* c : canvases)
    if (c->IsRoot()) c->UpdateCanvas();
}

// Sorts on every call, so a changed sorting order counts at once. Nested canvases are skipped
// here; only roots are asked.
Object* EventSystem::Raycast(Vec2 p) {
  SortCanvases();
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    if (!(*it)->IsRoot()) continue;
    if (Graphic* g = (*it)->Raycast(p)) return &g->object();
  }
  return nullptr;
}

// Finds or creates the state of a key. The reference points into pointers_ and lasts only until
// that vector next grows or shrinks.
EventSystem::PointerState& EventSystem::State(int key) {
  for (auto& s : pointers_)
    if (s.key == key) return s;
  pointers_.push_back({key, {}, false});
  return pointers_.back();
}

const PointerEventData* EventSystem::Pointer(int fingerId) const {
  // The mouse is stored under kMouse, so it is also matched by the id it reports at the moment: -1
  // while hovering, its finger id while pressed.
  for (auto& s : pointers_)
    if (s.key == fingerId || (s.key == kMouse && s.data.pointerId == fingerId)) return &s.data;
  return nullptr;
}

bool EventSystem::IsPointerOverUI(int fingerId) const {
  if (fingerId < 0) {
    return std::any_of(pointers_.begin(), pointers_.end(), [](const PointerState& s) { return s.data.current.IsValid(); });
  }
  const PointerEventData* e = Pointer(fingerId);
  return e && e->current.IsValid();
}

// Walks both parent chains from the deepest object up and stops at the first common ancestor.
// Moving from A/B/C to A/D sends exit to C, then B, then enter to D; A hears nothing. pointerEnter
// is set before the calls, so handlers already see the new target.
void EventSystem::SetEnter(PointerEventData& e, Object* target) {
  Object* old = e.pointerEnter.Get();
  if (old == target) return;
  std::vector<Object*> oldChain, newChain;
  for (Object* o = old; o; o = o->Parent()) oldChain.push_back(o);
  for (Object* o = target; o; o = o->Parent()) newChain.push_back(o);
  auto inNew = [&](Object* o) { return std::find(newChain.begin(), newChain.end(), o) != newChain.end(); };
  auto inOld = [&](Object* o) { return std::find(oldChain.begin(), oldChain.end(), o) != oldChain.end(); };
  e.pointerEnter = target;
  for (Object* o : oldChain) {
    if (inNew(o)) break;
    ExecuteOn<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  }
  for (Object* o : newChain) {
    if (inOld(o)) break;
    ExecuteOn<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
  }
}

void EventSystem::Follow(PointerState& s, Vec2 position, bool pressed, bool released, bool down) {
  PointerEventData& e = s.data;
  // A pointer's first frame has no earlier position, so its delta is zero instead of a jump from
  // the origin.
  e.delta = s.seen ? position - e.position : Vec2{};
  e.position = position;
  s.seen = true;
  Object* hit = Raycast(position);
  e.current = hit;

  if (pressed) {
    SetEnter(e, hit);
    e.pressPosition = position;
    e.eligibleForClick = true;
    e.dragging = false;
    e.delta = {};
    Object* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // With no down handler, the click handler is remembered as the pressed object, otherwise the
    // release could not match it and no click would follow.
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    e.pointerPress = press;
    e.rawPointerPress = hit;
    // A press that nothing takes stores null and so clears the selection.
    selected_ = press;
    Object* drag = FindHandler<IDragHandler>(hit);
    e.pointerDrag = drag;
    ExecuteOn<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    // A touch that begins and ends in one frame falls through to the release below; the drag step
    // skips it because `pressed` is set.
    if (!released) return;
  }

  // The release frame is tested too, so a quick flick still becomes a drag and not a click. With
  // the threshold at 10, a press at (100, 100) and a pointer at (106, 108) are exactly 10 apart,
  // and the drag begins.
  if (Object* drag = e.pointerDrag.Get(); drag && (down || released) && !pressed) {
    if (!e.dragging && Vec2::Distance(position, e.pressPosition) >= dragThreshold) {
      ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
      e.dragging = true;
      // A drag takes the pointer from the pressed object: it gets its up now and no click.
      if (Object* press = e.pointerPress.Get(); press && press != drag)
        ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      e.eligibleForClick = false;
      // When one object takes both press and drag it stays pressed and gets its up on release, but
      // the click is already ruled out.
      if (e.pointerPress.Get() != drag) e.pointerPress.Reset();
    }
    if (e.dragging && (e.delta.x != 0 || e.delta.y != 0))
      ExecuteOn<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
  }

  if (released) {
    Object* press = e.pointerPress.Get();
    ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // Looked up from what lies under the release, so lifting over another child of the same button
    // still clicks. An object that handles only down never equals the click handler above it, and
    // then neither is clicked.
    Object* clickTarget = FindHandler<IPointerClickHandler>(hit);
    if (press && press == clickTarget && e.eligibleForClick) {
      ++e.clickCount;
      ExecuteOn<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    // Sent after up, and the handles are cleared only afterwards, so the up, click and end-drag
    // handlers can still read the press and drag state.
    if (Object* drag = e.pointerDrag.Get(); drag && e.dragging)
      ExecuteOn<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.pointerPress.Reset();
    e.rawPointerPress.Reset();
    e.pointerDrag.Reset();
    e.dragging = false;
    e.eligibleForClick = false;
    // A finger that lifts leaves what it was over; the mouse goes on hovering.
    SetEnter(e, s.key == kMouse ? hit : nullptr);
    return;
  }
  SetEnter(e, hit);
}

namespace {

// Whether `o` lies in the subtree of `root`.
bool Within(const Object* o, const Object& root) {
  for (; o; o = o->Parent())
    if (o == &root) return true;
  return false;
}

std::string PointText(Vec2 p) { return Format("({}, {})", std::lround(p.x), std::lround(p.y)); }

}  // namespace

std::string EventSystem::Unpressable(Object& target, Vec2* at) {
  if (!target.ActiveInHierarchy()) return "it is not active";
  UiRect* rect = UiRect::Of(target);
  if (!rect) return "it is not a UI element";
  // The root canvas it is drawn on: the one that places it on the screen.
  Canvas* root = nullptr;
  // The walk goes on to the top, so the outermost active canvas wins.
  for (Object* o = &target; o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) root = c;
  if (!root) return "it lies on no active canvas";
  UpdateCanvases();
  // Where a finger would tap it: its rectangle's centre on the screen.
  auto corners = rect->WorldCorners();
  // Corners 0 and 2 are opposite, so their mean is the centre even of a rotated rectangle.
  Vec3 centre = (corners[0] + corners[2]) * 0.5f;
  Vec2 point = root->ToScreen(centre);
  if (at) *at = point;
  Vec2 screen = root->ScreenSize();
  // Written as a negated "inside" test so that a NaN coordinate also counts as off the screen. The
  // right and top limits are exclusive.
  if (!(point.x >= 0 && point.y >= 0 && point.x < screen.x && point.y < screen.y))
    return "its centre " + PointText(point) + " lies off the screen";
  Object* hit = Raycast(point);
  if (!hit) return "nothing at its centre " + PointText(point) + " takes the pointer";
  if (!Within(hit, target)) return hit->Path() + " lies over its centre " + PointText(point);
  if (!UiGroup::Combined(target).interactable) return "a UI group above it is not interactable";
  // The control that would take the press must take it too (a locked tab's button does not).
  Object* press = FindHandler<IPointerDownHandler>(hit);
  if (!press) press = FindHandler<IPointerClickHandler>(hit);
  if (press)
    for (auto& c : press->Components())
      if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->IsActiveAndEnabled() && !s->IsInteractable())
        return press == &target ? "it is not interactable" : press->Path() + " is not interactable";
  return "";
}

bool EventSystem::Click(Object& target, std::string* why) {
  Vec2 point;
  if (std::string refusal = Unpressable(target, &point); !refusal.empty()) {
    if (why) *why = std::move(refusal);
    return false;
  }
  // Whether anything at or above what the finger lands on takes the press.
  Object* hit = Raycast(point);
  // Decided before the tap is routed, since handlers may change or destroy the objects. If nothing
  // takes the press, the tap is still sent, false is returned and `why` stays untouched.
  bool taken = FindHandler<IPointerDownHandler>(hit) || FindHandler<IPointerClickHandler>(hit);
  // A finger of its own that lands and lifts in this frame: enter, down, up, click and exit, as
  // the routing of a touch gives them.
  PointerState& s = State(kScripted);
  s.data = {};
  s.data.pointerId = kScripted;
  s.seen = false;
  Follow(s, point, true, true, false);
  // Removed at once, so the scripted finger does not count in IsPointerOverUI after the call.
  pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(), [](const PointerState& p) { return p.key == kScripted; }),
                  pointers_.end());
  return taken;
}

void EventSystem::Process() {
  Input* in = CurrentInput();
  // The layout is needed every frame by what draws it, and by the pointers routed here.
  if (layoutEveryFrame_ || (in && (!in->Touches().empty() || in->HasMouse()))) UpdateCanvases();
  if (!in) return;
  std::vector<int> live;
  for (const Touch& t : in->Touches()) {
    if (t.synthetic) continue;
    bool mouse = t.fingerId == in->MouseFingerId();
    // One fixed key keeps the mouse's hover state when a press gives it a finger id and when the
    // release takes it away.
    int key = mouse ? kMouse : t.fingerId;
    live.push_back(key);
    PointerState& s = State(key);
    s.data.pointerId = t.fingerId;
    bool began = t.phase == TouchPhase::Began, ended = t.phase == TouchPhase::Ended;
    Follow(s, t.position, began, ended, !ended);
  }
  // Hovers only when the mouse was not already followed as a touch above, so it is routed once a
  // frame.
  if (in->HasMouse() && in->MouseFingerId() < 0 &&
      std::find(live.begin(), live.end(), kMouse) == live.end()) {
    PointerState& s = State(kMouse);
    s.data.pointerId = -1;
    Follow(s, in->MousePosition(), false, false, false);
    live.push_back(kMouse);
  }
  // Touches that vanished without an end (the platform lost them) leave and are forgotten.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    // A touch that ended normally was live in that frame and is dropped here in the next. One that
    // vanished gets end-drag and exit, but no up and no click.
    if (std::find(live.begin(), live.end(), it->key) == live.end()) {
      if (Object* drag = it->data.pointerDrag.Get(); drag && it->data.dragging)
        ExecuteOn<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(it->data); });
      SetEnter(it->data, nullptr);
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
