#pragma once
// A runtime on the manual clock with the task services wired in, and one object to own things.
#include <gtest/gtest.h>

#include "engine/tasks/TaskServices.h"
#include "support/TestRuntime.h"

struct ServicesFixture : ::testing::Test {
  testing_support::TestRuntime rt;
  engine::TaskServices services{rt.runtime};
  engine::Object* owner = nullptr;
  void SetUp() override { owner = &rt.EmptyScene().CreateObject("Owner"); }
};
