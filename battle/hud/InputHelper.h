#pragma once
// Keyboard queries by key code: whether a key is supported (always), held, or went down or up this
// frame, as the world's input reports them.
#include "engine/input/Input.h"

namespace zonehold {

struct InputHelper {
  static bool IsKeySupported(engine::Key) { return true; }
  static bool GetKey(const engine::Input& input, engine::Key key) { return input.KeyHeld(key); }
  static bool GetKeyDown(const engine::Input& input, engine::Key key) { return input.KeyPressed(key); }
  static bool GetKeyUp(const engine::Input& input, engine::Key key) { return input.KeyReleased(key); }
};

}  // namespace zonehold
