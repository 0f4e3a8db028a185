#pragma once
// A flying icon: one of the pooled copies the fly manager moves about the overlay canvas.
#include "engine/core/Object.h"
#include "framework/overlays/IUIElemExtension.h"
#include "framework/overlays/TypeUIFly.h"

namespace zonehold {

class IFlyElem : public virtual IUIElemExtension {
 public:
  virtual ~IFlyElem() = default;
  virtual TypeUIFly typeUIFly() const = 0;
  /// Copies made when the manager starts.
  virtual int countPool() const = 0;
  /// The copy was taken and placed; it is visible from now.
  virtual void OnShow() = 0;
  /// The copy is being put back.
  virtual void OnHide() = 0;
  virtual engine::Object& GetGameObject() = 0;
};

}  // namespace zonehold
