#include "support/LoggedErrors.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <mutex>

#include "engine/core/Log.h"

namespace testing_support {

// The live claims, shared by every thread: a worker's line is matched against the claims of the
// test that started it. The log calls its sinks one line at a time, under its own lock.
struct ClaimList {
  std::mutex lock;
  std::vector<ExpectLoggedError*> claims;

  static ClaimList& Get() {
    static ClaimList list;
    return list;
  }
  /// True when a live claim took the line.
  bool Take(const std::string& line) {
    std::lock_guard<std::mutex> hold(lock);
    for (auto it = claims.rbegin(); it != claims.rend(); ++it)
      if (line.find((*it)->text_) != std::string::npos) {
        (*it)->lines_.push_back(line);
        return true;
      }
    return false;
  }
};

ExpectLoggedError::ExpectLoggedError(std::string text, std::source_location where, bool required)
    : text_(std::move(text)), where_(where), required_(required) {
  ClaimList& list = ClaimList::Get();
  std::lock_guard<std::mutex> hold(list.lock);
  list.claims.push_back(this);
}

ExpectLoggedError::~ExpectLoggedError() {
  size_t took = 0;
  {
    ClaimList& list = ClaimList::Get();
    std::lock_guard<std::mutex> hold(list.lock);
    std::erase(list.claims, this);
    took = lines_.size();
  }
  if (took == 0 && required_)
    ADD_FAILURE_AT(where_.file_name(), static_cast<int>(where_.line()))
        << "An error containing \"" << text_ << "\" was expected in the log; none came";
}

size_t ExpectLoggedError::Count() const {
  std::lock_guard<std::mutex> hold(ClaimList::Get().lock);
  return lines_.size();
}

std::vector<std::string> ExpectLoggedError::Lines() const {
  std::lock_guard<std::mutex> hold(ClaimList::Get().lock);
  return lines_;
}

namespace {

// Installed for the whole run: from before the first test to after the last.
class LogWatch : public ::testing::Environment {
 public:
  void SetUp() override {
    pid_ = getpid();
    sink_ = engine::Log::AddSink([this](const engine::LogLine& l) { Seen(l); });
  }
  void TearDown() override { engine::Log::RemoveSink(sink_); }

 private:
  void Seen(const engine::LogLine& l) const {
    if (l.level < engine::LogLevel::Error || getpid() != pid_) return;
    if (ClaimList::Get().Take(l.text)) return;
    ADD_FAILURE() << "An error was logged that the test does not claim:\n  [error] " << l.text
                  << "\n(a test that expects it claims it with testing_support::ExpectLoggedError)";
  }

  pid_t pid_ = 0;
  int sink_ = 0;
};

}  // namespace

void WatchLoggedErrors() { ::testing::AddGlobalTestEnvironment(new LogWatch); }

}  // namespace testing_support
