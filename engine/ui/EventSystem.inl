#pragma once
// Template helpers of EventSystem.h.
#include <string>
#include <vector>

#include <exception>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

template <class H>
Object* FindHandler(Object* start) {
  for (Object* o = start; o; o = o->Parent())
    for (auto& c : o->Components())
      if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
  return nullptr;
}

/// Calls `call` on every enabled H component of `o` (a snapshot: handlers may add components).
template <class H, class Fn>
void ExecuteOn(Object* o, Fn&& call) {
  if (!o) return;
  std::vector<H*> handlers;
  for (auto& c : o->Components())
    if (c->IsActiveAndEnabled())
      if (H* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
  for (H* h : handlers) Guard([&] { return "ui event on " + o->Path(); }, [&] { call(*h); });
}

template <class H, class Fn>
Object* ExecuteHierarchy(Object* start, Fn&& call) {
  Object* o = FindHandler<H>(start);
  ExecuteOn<H>(o, call);
  return o;
}

}  // namespace engine
