#pragma once
// What the touch manager takes from its world besides the input, as the game's host gives it: the
// UI event system (is a press over UI) and a UTC clock, here one the test moves by hand. Attach it
// after the input (the event system runs after the input in the frame); it leaves when it goes, so
// declare it after the runtime.
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

namespace testing_support {

struct TouchServices {
  engine::EventSystem events;
  engine::ManualUtcClock utc;

  void Attach(engine::Runtime& runtime) {
    events.Attach(runtime);
    runtime.projectContainer().Bind<engine::UtcClock>(utc);
  }
};

}  // namespace testing_support
