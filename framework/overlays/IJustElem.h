#pragma once
// A one-shot banner shown and hidden by the banner service.
#include "framework/overlays/IUIElemExtension.h"
#include "framework/overlays/TypeUIJust.h"

namespace zonehold {

class IJustElem : public virtual IUIElemExtension {
 public:
  virtual TypeUIJust typeUIJust() const = 0;
  virtual bool IsShow() const = 0;
  virtual void DoShow() = 0;
  virtual void DoHide() = 0;
};

}  // namespace zonehold
