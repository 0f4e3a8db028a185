#pragma once
// The menu's UI builders: the game's shared ones (framework/ui/UiBuild.h) under the menu's own
// namespace, beside the menu's window builders (meta/scene/MenuWindows.h).
#include "framework/ui/UiBuild.h"

namespace zonehold::meta_ui {

using namespace ui_build;

}  // namespace zonehold::meta_ui
