// Handle marks hold exactly the ids marked and not yet taken, also when ids share a slot index
// (a slot reused by a later generation, or the same index in another world) or are null.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HandleMarks.h"

using namespace engine;

namespace {

struct Step {
  enum Kind { Mark, Take } kind;
  HandleId id;
  bool taken = false;  // Take: whether the id was a member
};

TEST(HandleMarksTest, HoldsWhatWasMarkedAndNotTaken) {
  const HandleId a{3, 1, 1}, aLater{3, 2, 1}, aOtherWorld{3, 1, 2}, far{5000, 7, 1}, none{};
  const std::vector<Step> steps = {
      {Step::Take, a, false},          // empty
      {Step::Mark, a},
      {Step::Mark, a},                 // twice is once
      {Step::Mark, aLater},            // same slot, later generation: both members
      {Step::Mark, aOtherWorld},       // same slot and generation, another world
      {Step::Take, aLater, true},
      {Step::Take, aLater, false},
      {Step::Take, a, true},
      {Step::Take, aOtherWorld, true},
      {Step::Take, a, false},
      {Step::Mark, aOtherWorld},       // the slot entry is free again and takes it
      {Step::Mark, a},
      {Step::Take, a, true},
      {Step::Take, aOtherWorld, true},
      {Step::Mark, far},               // grows to an index far past the others
      {Step::Take, far, true},
      {Step::Take, none, false},
      {Step::Mark, none},              // the null id is an id like any other
      {Step::Take, a, false},
      {Step::Take, none, true},
      {Step::Take, none, false},
  };
  HandleMarks marks;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    if (s.kind == Step::Mark) marks.Mark(s.id);
    else EXPECT_EQ(marks.Take(s.id), s.taken) << "step " << i;
  }
}

}  // namespace
