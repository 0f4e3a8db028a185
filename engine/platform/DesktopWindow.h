#pragma once
// A desktop window's link to its window system, for the drawing layer. On X11 a window destroyed
// from outside (by a window manager, or a tool that closes windows) makes the next requests on it
// fail with errors (BadWindow, BadDrawable), which Xlib's default handler answers by ending the
// process on the spot. CatchErrors takes those errors for the whole process instead, and a watched
// window is then checked: when it is gone, Lost() says so and the run ends as the close button
// ends it. Without X11 (another window system, or a build without it) nothing is caught and no
// window is ever lost this way.
#include <cstdint>

namespace engine {

class DesktopWindow {
 public:
  /// Takes the window system's errors from now on, for the whole process; call it before the video
  /// system starts, so that the video system's own handler passes them on here. Idempotent.
  static void CatchErrors();

  /// Watches an X11 window: `display` is its Display*, `window` its window id.
  DesktopWindow(void* display, uint64_t window) : display_(display), window_(window) {}

  /// True once the window has been found gone. It is looked up only after an error was caught, so
  /// a live window costs nothing.
  bool Lost();

 private:
  void* display_ = nullptr;
  uint64_t window_ = 0;
  uint64_t errorsChecked_ = 0;
  bool lost_ = false;
  bool warned_ = false;  // an error on a window still there is told once
};

}  // namespace engine
