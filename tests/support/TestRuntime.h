#pragma once
// A runtime on a manual clock, for tests: Step(dt) advances game and real time together.
#include <filesystem>
#include <string>

#include "engine/core/Runtime.h"

namespace testing_support {

struct TestRuntime {
  engine::ManualClock clock;
  engine::Runtime runtime{clock};

  /// Runs one frame of `dt` seconds.
  void Step(double dt = 1.0 / 60.0) { runtime.Step(clock, dt); }
  /// Runs frames of `dt` until `seconds` have passed.
  void Run(double seconds, double dt = 1.0 / 60.0) {
    for (double t = 0; t < seconds - 1e-9; t += dt) Step(dt);
  }
  /// A scene with nothing in it, made active.
  engine::Scene& EmptyScene(const std::string& name = "Test") {
    runtime.RegisterScene(99, name, [](engine::Scene&) {});
    return runtime.LoadScene(99);
  }
};

/// A fresh, empty folder under the system temp folder, removed when this goes out of scope.
struct TempFolder {
  std::string path;
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zh-test-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string File(const std::string& name) const { return path + "/" + name; }
};

}  // namespace testing_support
