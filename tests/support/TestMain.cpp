// The main of every test executable: GoogleTest and GoogleMock, with the log watched (LoggedErrors.h).
#include <gmock/gmock.h>

#include "support/LoggedErrors.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  testing_support::WatchLoggedErrors();
  return RUN_ALL_TESTS();
}
