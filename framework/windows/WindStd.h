#pragma once
#include "framework/windows/AbstractWind.h"

namespace zonehold {

/// A plain window, driven only by its canvas and buttons.
class WindStd : public AbstractWind {
 protected:
  void OnOpenWind() override {}
  void OnCloseWind() override {}
};

}  // namespace zonehold
