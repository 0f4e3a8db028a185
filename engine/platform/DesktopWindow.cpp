#include "engine/platform/DesktopWindow.h"

#include <atomic>

#include "engine/core/Log.h"

#ifdef ZH_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace engine {

namespace {

// Errors caught since the start, and the last one's code and request (the handler may run on any
// thread that talks to the display, and must not call back into Xlib).
std::atomic<uint64_t> errorsCaught{0};
std::atomic<int> lastErrorCode{0}, lastRequest{0};

#ifdef ZH_HAVE_X11
int OnXError(Display*, XErrorEvent* e) {
  lastErrorCode = e->error_code;
  lastRequest = e->request_code;
  ++errorsCaught;
  return 0;
}
#endif

}  // namespace

void DesktopWindow::CatchErrors() {
#ifdef ZH_HAVE_X11
  static const bool installed = [] {
    XSetErrorHandler(OnXError);
    return true;
  }();
  (void)installed;
#endif
}

bool DesktopWindow::Lost() {
  if (lost_ || !display_) return lost_;
  uint64_t caught = errorsCaught;
  if (caught == errorsChecked_) return false;
#ifdef ZH_HAVE_X11
  // A round trip: errors of earlier requests arrive before its answer, and a window that is gone
  // fails it (its own error is caught too, and counted as seen).
  XWindowAttributes attributes;
  bool there = XGetWindowAttributes(static_cast<Display*>(display_), static_cast<Window>(window_), &attributes) != 0;
  errorsChecked_ = errorsCaught;
  if (!there) {
    lost_ = true;
    Log::Info("the window is gone (closed from outside)");
  } else if (!warned_) {
    warned_ = true;
    Log::Warning("the window system reported an error (code {}, request {}); the window is still there",
                 lastErrorCode.load(), lastRequest.load());
  }
#else
  errorsChecked_ = caught;
#endif
  return lost_;
}

}  // namespace engine
