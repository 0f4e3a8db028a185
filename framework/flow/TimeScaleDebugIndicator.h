#pragma once
// Shows the current time scale in the label on its own object, every frame.
#include "engine/core/Format.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphic.h"

namespace zonehold {

class TimeScaleDebugIndicator : public engine::Component {
 public:
  TimeScaleDebugIndicator() { WantCallbacks(kUpdate); }
  void OnCreate() override { text = object().GetComponent<engine::Label>(); }
  void Update() override {
    if (!text) return;
    // The runtime's general number text: shortest form, invariant.
    text->SetText(engine::Format("TimeScale: {}", runtime().time().timeScale));
  }

  engine::Label* text = nullptr;
};

}  // namespace zonehold
