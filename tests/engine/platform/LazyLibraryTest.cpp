// Libraries opened on first use: a function of a library that is there is found; a missing
// library or function gives no function and a reason naming it, handed to the users' report.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/LazyLibrary.h"

using engine::LazyLibrary;

namespace {

std::string reported;
void Report(const char* why) { reported = why; }

}  // namespace

TEST(LazyLibrary, FindsWhatIsThereAndSaysWhatIsNot) {
  LazyLibrary math("libm.so.6", Report);
  auto cosine = reinterpret_cast<double (*)(double)>(math.Find("cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(math.Error(), "");

  EXPECT_EQ(math.Find("zonehold_no_such_function"), nullptr);
  math.ReportMissing();
  EXPECT_NE(reported.find("libm.so.6 has no zonehold_no_such_function"), std::string::npos) << reported;

  LazyLibrary missing("libzonehold-no-such-library.so.0", Report);
  for (int call = 0; call < 2; ++call) {  // the second call finds the same nothing, without retrying
    EXPECT_EQ(missing.Find("anything"), nullptr);
    missing.ReportMissing();
    EXPECT_NE(reported.find("cannot load libzonehold-no-such-library.so.0"), std::string::npos) << reported;
  }
}
