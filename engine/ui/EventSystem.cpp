#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

EventSystem::EventSystem() : WorldService("ui events", Stage::UiEvents) {}
EventSystem::~EventSystem() { Detach(); }

void EventSystem::Bind(Container& c) { c.Bind<EventSystem>(*this); }
void EventSystem::Unbind(Container& c) { c.Unbind<EventSystem>(*this); }

Input* EventSystem::CurrentInput() const {
  if (input_) return input_;
  return world() ? world()->projectContainer().TryResolve<Input>() : nullptr;
}

void EventSystem::Register(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void EventSystem::Unregister(Canvas* c) { canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end()); }

void EventSystem::SortCanvases() {
  // Higher sorting order first; among equals the later registered lies on top.
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
}

void EventSystem::UpdateCanvases() {
  auto canvases = canvases_;
  for (Canvas* c : canvases)
    if (c->IsRoot()) c->UpdateCanvas();
}

Object* EventSystem::Raycast(Vec2 p) {
  SortCanvases();
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    if (!(*it)->IsRoot()) continue;
    if (Graphic* g = (*it)->Raycast(p)) return &g->object();
  }
  return nullptr;
}

EventSystem::PointerState& EventSystem::State(int key) {
  for (auto& s : pointers_)
    if (s.key == key) return s;
  pointers_.push_back({key, {}, false});
  return pointers_.back();
}

const PointerEventData* EventSystem::Pointer(int fingerId) const {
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
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    e.pointerPress = press;
    e.rawPointerPress = hit;
    selected_ = press;
    Object* drag = FindHandler<IDragHandler>(hit);
    e.pointerDrag = drag;
    ExecuteOn<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    if (!released) return;
  }

  if (Object* drag = e.pointerDrag.Get(); drag && (down || released) && !pressed) {
    if (!e.dragging && Vec2::Distance(position, e.pressPosition) >= dragThreshold) {
      ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
      e.dragging = true;
      // A drag takes the pointer from the pressed object: it gets its up now and no click.
      if (Object* press = e.pointerPress.Get(); press && press != drag)
        ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      e.eligibleForClick = false;
      if (e.pointerPress.Get() != drag) e.pointerPress.Reset();
    }
    if (e.dragging && (e.delta.x != 0 || e.delta.y != 0))
      ExecuteOn<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
  }

  if (released) {
    Object* press = e.pointerPress.Get();
    ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    Object* clickTarget = FindHandler<IPointerClickHandler>(hit);
    if (press && press == clickTarget && e.eligibleForClick) {
      ++e.clickCount;
      ExecuteOn<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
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

}  // namespace

std::string EventSystem::Unpressable(Object& target) {
  if (!target.ActiveInHierarchy()) return "it is not active";
  UiGroup::State group = UiGroup::Combined(target);
  if (!group.interactable) return "a UI group above it is not interactable";
  if (!group.blocksRaycasts) return "a UI group above it lets the pointer through";
  if (!(group.alpha > 0)) return "a UI group above it is invisible (alpha 0)";
  // The root canvas it is drawn on, if any: what lies above it there, and every canvas over that.
  Canvas* own = nullptr;
  for (Object* o = &target; o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) own = c;
  UpdateCanvases();
  SortCanvases();
  bool above = own == nullptr;
  auto covered = [](const Graphic& g) { return "a full-screen " + g.object().Path() + " lies over it"; };
  for (Canvas* c : std::vector<Canvas*>(canvases_)) {
    if (!c->IsRoot()) continue;
    if (c == own) {
      above = true;
      // Drawn after its own graphics, so over it; without a graphic of its own only other canvases count.
      const auto& entries = c->Entries();
      size_t after = entries.size();
      for (size_t i = entries.size(); i-- > 0;)
        if (Within(&entries[i].graphic->object(), target)) {
          after = i + 1;
          break;
        }
      if (Graphic* g = c->ScreenBlocker(after)) return covered(*g);
    } else if (above) {
      if (Graphic* g = c->ScreenBlocker()) return covered(*g);
    }
  }
  return "";
}

bool EventSystem::Click(Object& target, std::string* why) {
  if (std::string refusal = Unpressable(target); !refusal.empty()) {
    if (why) *why = std::move(refusal);
    return false;
  }
  PointerEventData e;
  e.pointerId = kScripted;
  e.eligibleForClick = true;
  e.current = &target;
  e.rawPointerPress = &target;
  Object* press = ExecuteHierarchy<IPointerDownHandler>(&target, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  if (!press) press = FindHandler<IPointerClickHandler>(&target);
  e.pointerPress = press;
  if (press) selected_ = press;
  ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  Object* clickTarget = FindHandler<IPointerClickHandler>(&target);
  if (!press || press != clickTarget) return false;
  e.clickCount = 1;
  ExecuteOn<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  return true;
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
    int key = mouse ? kMouse : t.fingerId;
    live.push_back(key);
    PointerState& s = State(key);
    s.data.pointerId = t.fingerId;
    bool began = t.phase == TouchPhase::Began, ended = t.phase == TouchPhase::Ended;
    Follow(s, t.position, began, ended, !ended);
  }
  if (in->HasMouse() && in->MouseFingerId() < 0 &&
      std::find(live.begin(), live.end(), kMouse) == live.end()) {
    PointerState& s = State(kMouse);
    s.data.pointerId = -1;
    Follow(s, in->MousePosition(), false, false, false);
    live.push_back(kMouse);
  }
  // Touches that vanished without an end (the platform lost them) leave and are forgotten.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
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
