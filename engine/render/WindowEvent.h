#pragma once
// What the window reports, in the game's screen convention (float pixels, origin bottom-left, y up),
// for the input layer to turn into touches, pointer, wheel and text.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct WindowEvent {
  enum class Kind {
    Quit,         // the window was closed
    Resized,      // `size` is the new drawable size
    PointerDown,  // a finger or mouse button went down at `position`
    PointerMove,  // it moved (for the mouse also with no button held)
    PointerUp,
    Wheel,        // mouse wheel `wheel` (y > 0: away from the user) at `position`
    Text,         // committed text input, UTF-8
    KeyDown,
    KeyUp,
  };
  static constexpr int64_t kMouse = -1;  // pointerId of the mouse
  /// Keys named for editing and modifiers; every other key is Other (see `key`).
  enum class NamedKey { Other, Backspace, Delete, Return, Escape, Left, Right, Home, End, Ctrl, Shift, Alt, N, M };

  Kind kind = Kind::Quit;
  int64_t pointerId = kMouse;  // the finger id, or kMouse
  int button = 0;              // mouse button (1 left, 2 middle, 3 right); 0 for fingers
  Vec2 position;
  Vec2 wheel;
  Vec2 size;
  std::string text;
  int key = 0;  // the key code (printable keys: their lower-case character)
  NamedKey namedKey = NamedKey::Other;
  bool shift = false, ctrl = false, alt = false;
};

}  // namespace engine
