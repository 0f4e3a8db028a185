#pragma once
// Switches off the listed renderers when its object is created.
#include <vector>

#include "engine/render/Renderer.h"

namespace zonehold {

class HideRendererS : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Renderer>> renderer_hide;

  void OnCreate() override {
    for (auto& h : renderer_hide)
      if (auto* r = h.Get()) r->SetEnabled(false);
  }
};

}  // namespace zonehold
