#pragma once
// A shared library that only some runs need (sound, fonts, picture files), opened on its first use
// instead of at start, so a headless run pays neither for loading it nor for the dozens of
// libraries it pulls in. The loaded code is the same for every world of the process: it is opened
// once, from whichever thread asks first, and never closed.
#include <mutex>
#include <string>

namespace engine {

class LazyLibrary {
 public:
  /// `soname`: the file name the dynamic linker looks for ("libfoo-1.0.so.0"); `report` hands
  /// the reason a call found nothing to the library's users (SDL add-ons: SDL's error text, which
  /// their own error functions read, so the callers' usual reports say why).
  LazyLibrary(const char* soname, void (*report)(const char* why)) : soname_(soname), report_(report) {}
  LazyLibrary(const LazyLibrary&) = delete;
  LazyLibrary& operator=(const LazyLibrary&) = delete;

  /// The library's function `symbol`, opening the library on the first call; null when the
  /// library cannot be opened or lacks the function (Error() says why).
  void* Find(const char* symbol);
  /// Why the library or a function of it is missing; empty while nothing is.
  std::string Error();
  /// Hands Error() to `report`: a call is about to give its fallback.
  void ReportMissing();

 private:
  void Open();

  const char* soname_;
  void (*report_)(const char* why);
  std::once_flag opened_;
  void* handle_ = nullptr;
  std::mutex errorLock_;
  std::string error_;
};

/// Defines the library function `name` (declared by the library's own header, so the signature is
/// checked) as a call of `lib`'s copy; when the library or the function cannot be found, the call
/// reports why and gives `fallback` (an error code, 0, nullptr, or void() for none).
#define ZH_LAZY_FORWARD(lib, ret, name, params, args, fallback)                       \
  extern "C" ret name params {                                                        \
    static const auto fn = reinterpret_cast<decltype(&::name)>((lib).Find(#name));    \
    if (fn) return fn args;                                                           \
    (lib).ReportMissing();                                                            \
    return fallback;                                                                  \
  }

}  // namespace engine
