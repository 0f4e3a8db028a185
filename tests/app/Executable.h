#pragma once
// The real executable run from the build folder, as CI or a bulk run would: its exit code, its
// stdout and its stderr.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/TestRuntime.h"

namespace app_test {

struct RunResult {
  int exitCode = -1;
  std::string out, err;
  // The value of the first stdout line "`key`: value", or empty.
  std::string Line(const std::string& key) const {
    std::smatch m;
    std::regex re("(^|\n)" + key + ": ([^\n]*)");
    return std::regex_search(out, m, re) ? m[2].str() : "";
  }
};

class Executable : public ::testing::Test {
 protected:
  testing_support::TempFolder tmp;

  // Runs zonehold with `args`, its data folder in the temp folder unless `args` names one or
  // `defaultDataDir` asks for the default one.
  RunResult Run(const std::string& args, const std::string& env = "", bool defaultDataDir = false) {
    std::string errFile = tmp.File("stderr.txt");
    bool own = !defaultDataDir && args.find("--data-dir") == std::string::npos;
    std::string dataDir = own ? " --data-dir " + tmp.File("data") : "";
    std::string cmd = env + " " ZH_BINARY_DIR "/zonehold " + args + dataDir + " 2>" + errFile;
    RunResult r = Shell(cmd);
    std::ifstream err(errFile);
    std::stringstream s;
    s << err.rdbuf();
    r.err = s.str();
    return r;
  }
  // Runs the shell command `cmd`: its exit code and its stdout.
  static RunResult Shell(const std::string& cmd) {
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  // Plays scene `scene` headless at `seed` for `frames` frames (with `more` arguments) from a fresh
  // folder, as a first start would open it: it exits with `exitCode`, and its log has no error, no
  // warning and no fault line.
  RunResult ExpectCleanRun(int scene, int seed, int frames, const std::string& more = "", int exitCode = 0) {
    const std::string where = "scene " + std::to_string(scene) + " seed " + std::to_string(seed);
    const std::string folder = tmp.File("scene" + std::to_string(scene) + "-" + std::to_string(seed));
    RunResult r = Run("--headless --frames " + std::to_string(frames) + " --seed " + std::to_string(seed) + " --scene " +
                          std::to_string(scene) + " --data-dir " + folder + more,
                      "timeout 300");
    EXPECT_EQ(r.exitCode, exitCode) << where << "\n" << r.err;
    std::istringstream lines(r.err);
    for (std::string line; std::getline(lines, line);)
      EXPECT_TRUE(line.rfind("[error]", 0) != 0 && line.rfind("[warning]", 0) != 0 && line.rfind("zonehold:", 0) != 0)
          << where << ": " << line;
    return r;
  }
  std::string Script(const std::string& name, const std::string& text) {
    std::string path = tmp.File(name);
    std::ofstream(path) << text;
    return path;
  }
};

}  // namespace app_test
