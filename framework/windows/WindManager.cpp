/*
 * Keeps one window per kind in a map and forwards open, close, query and parameter calls to the
 * window found there. OnCreate fills the map, so lookups by kind depend on it having run; Inject
 * must have supplied the tween manager before a delayed close is requested. Immediate and delayed
 * closes end in the same lookup.
 */
#include "framework/windows/WindManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace zonehold {

void WindManager::Inject(engine::Container& c) { tweens = &c.Resolve<engine::TweenManager>(); }

void WindManager::OnCreate() {
  for (AbstractWind* wind : object().FindAllInChildren<AbstractWind>(true)) {
    // try_emplace leaves an existing entry alone, so the first window found of a kind keeps it.
    auto [it, added] = Dictionary_Type_Wind.try_emplace(wind->typeWind, wind);
    if (!added) {
      AbstractWind* first = it->second.Get();
      engine::Log::Error("WindManager: window {} has kind {}, already taken by {}; it is not registered",
                         wind->Path(), static_cast<int>(wind->typeWind), first ? first->Path() : "a freed window");
      continue;
    }
    // Windows found later are not in the map yet, so an Init that looked one up by kind would
    // throw.
    wind->Init();
  }
}

void WindManager::OnDestroy() {
  // The pending closes are owned by this component, so the tween manager drops them when it is
  // freed; until then (the rest of this frame) they find the manager gone and do nothing.
  destroyed = true;
  AbstractService<IWindManager>::OnDestroy();
}

AbstractWind& WindManager::Get(TypeWind typeWind) const {
  auto it = Dictionary_Type_Wind.find(typeWind);
  // A kind never registered and one whose window was freed both end as null here, and so throw.
  AbstractWind* wind = it == Dictionary_Type_Wind.end() ? nullptr : it->second.Get();
  if (!wind) throw std::out_of_range("WindManager: no window of kind " + std::to_string(static_cast<int>(typeWind)));
  return *wind;
}

void WindManager::OpenWind(TypeWind typeWind) { Get(typeWind).DoOpenWind(); }

void WindManager::CloseWind(TypeWind typeWind, float time) {
  // Only an exact zero closes within this call. Otherwise the kind is looked up when the delay
  // fires, so a missing window throws there and not to this caller.
  if (time == 0) {
    Get(typeWind).DoCloseWind();
    return;
  }
  std::erase_if(pendingCloses, [](const engine::Tween& t) { return !t.IsActive(); });
  pendingCloses.push_back(tweens->DelayedCall(*this, time, [this, typeWind] {
    if (!destroyed) Get(typeWind).DoCloseWind();
  }));
}

size_t WindManager::PendingCloses() {
  // Finished calls stay in the list until pruned, so counting without this would include them.
  std::erase_if(pendingCloses, [](const engine::Tween& t) { return !t.IsActive(); });
  return pendingCloses.size();
}

bool WindManager::IsOpenWind(TypeWind typeWind) { return Get(typeWind).IsOpenWind(); }

bool WindManager::IsOpenAnyWind() {
  return std::any_of(Dictionary_Type_Wind.begin(), Dictionary_Type_Wind.end(), [](const auto& e) {
    // Unlike Get, a freed window is passed over and counts as not open.
    AbstractWind* w = e.second.Get();
    return w && w->IsOpenWind();
  });
}

std::vector<TypeWind> WindManager::OpenWindsBetweenBars() {
  std::vector<TypeWind> out;
  // The map is ordered by key, so kinds come out in ascending enum value, not in opening order.
  for (const auto& [kind, ref] : Dictionary_Type_Wind)
    if (AbstractWind* w = ref.Get(); w && w->betweenBars && w->IsOpenWind()) out.push_back(kind);
  return out;
}

void WindManager::UpdateParam(TypeWind typeWind, float float1, int indexParam) { Get(typeWind).UpdateParam(float1, indexParam); }
void WindManager::UpdateParam(TypeWind typeWind, int32_t int1, int indexParam) { Get(typeWind).UpdateParam(int1, indexParam); }
void WindManager::UpdateParam(TypeWind typeWind, const std::string& string1, int indexParam) {
  Get(typeWind).UpdateParam(string1, indexParam);
}
void WindManager::UpdateParam(TypeWind typeWind, engine::Color color1, int indexParam) { Get(typeWind).UpdateParam(color1, indexParam); }
void WindManager::UpdateParam(TypeWind typeWind, const engine::Sprite& sprite1, int indexParam) {
  Get(typeWind).UpdateParam(sprite1, indexParam);
}

}  // namespace zonehold
