#pragma once
// The kept root: the object every scene holds whose services outlive scene loads - the scene
// loader, the loading cover under it and the main data store. The first scene's copy keeps itself
// across loads; the copy in every later scene finds those services bound already and stands down
// (it binds and loads nothing and is destroyed), so a running load sequence finishes in the new
// scene and the store's unsaved values are still there when the next scene reads them.
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace zonehold {

/// The top of the hierarchy `o` is in.
engine::Object& RootOf(engine::Object& o);
/// Keeps the root of `c`'s object across loads, unless that root is being destroyed.
void KeepRootOnLoad(engine::Component& c);
/// `c` found its service kept from an earlier scene: its root, a copy not needed, is destroyed.
void StandDownRoot(engine::Component& c);

/// The name of the kept root object.
inline constexpr const char* kKeptRootName = "KeptRoot";
/// Builds the kept root into `scene`: the loader and the data store on it, the cover as its child.
engine::Object& BuildKeptRoot(engine::Scene& scene);

}  // namespace zonehold
