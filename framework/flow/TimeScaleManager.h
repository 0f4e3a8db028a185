#pragma once
// The global time scale as the product of every open request. Requests are handles that their
// owner keeps; a handle begun again while open counts once (its scale is replaced).
#include <vector>

#include "framework/core/AbstractService.h"

namespace zonehold {

/// One time-scale request.
class TimeScaleHandle {
 public:
  bool IsValid = false;
  float Scale = 0;

  // Called by the manager only.
  void Init(float scale) {
    Scale = scale;
    IsValid = true;
  }
  void Reset() {
    Scale = 0;
    IsValid = false;
  }
};

class ITimeScaleManager {
 public:
  virtual ~ITimeScaleManager() = default;
  /// Opens (or re-opens with a new scale) the request; a null handle is ignored.
  virtual void BeginTimeScale(TimeScaleHandle* handle, float scale) = 0;
  /// Closes the request if open, resets the handle; a null handle is ignored.
  virtual void EndTimeScale(TimeScaleHandle* handle) = 0;
};

class TimeScaleManager : public AbstractService<ITimeScaleManager>, public ITimeScaleManager {
 public:
  void OnCreate() override;
  void BeginTimeScale(TimeScaleHandle* handle, float scale) override;
  void EndTimeScale(TimeScaleHandle* handle) override;
  /// The product of the open requests (1 with none).
  float CurrentScale() const;

 private:
  void Apply();
  std::vector<TimeScaleHandle*> handles;
};

}  // namespace zonehold
