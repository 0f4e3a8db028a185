#pragma once
// Every test executable watches the log: an error line (a guarded fault is logged as one) that no
// test claims fails the test that is running, with the line printed. A test that expects an error
// claims it for as long as an ExpectLoggedError lives:
//
//   testing_support::ExpectLoggedError bad("no row of kind");
//   ... the call that logs it ...
//
// Lines from any thread of the process count; a forked child's lines are the child's own business.
#include <cstddef>
#include <source_location>
#include <string>
#include <vector>

namespace testing_support {

/// Claims the error lines that contain `text` while it lives (RAII); at its end the test fails
/// when none came. Claims may nest; a line goes to the latest claim it matches.
class ExpectLoggedError {
 public:
  explicit ExpectLoggedError(std::string text, std::source_location where = std::source_location::current(),
                             bool required = true);
  ~ExpectLoggedError();
  ExpectLoggedError(const ExpectLoggedError&) = delete;
  ExpectLoggedError& operator=(const ExpectLoggedError&) = delete;

  /// How many lines this claim took so far.
  size_t Count() const;
  /// The lines it took, in order.
  std::vector<std::string> Lines() const;

 private:
  friend struct ClaimList;
  std::string text_;
  std::source_location where_;
  bool required_ = true;
  std::vector<std::string> lines_;
};

/// Claims as ExpectLoggedError does, but none need come: lines that a run may log or not (a
/// program stopped in a cut test logs them where the test goes on running its world).
class AllowLoggedError : public ExpectLoggedError {
 public:
  explicit AllowLoggedError(std::string text, std::source_location where = std::source_location::current())
      : ExpectLoggedError(std::move(text), where, false) {}
};

/// Starts watching the log for this process (the shared test main does it before the tests run).
void WatchLoggedErrors();

}  // namespace testing_support
