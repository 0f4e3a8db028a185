#pragma once

namespace zonehold {

/// The number of registered figures, after each change.
class IOnChangeCountFigur {
 public:
  virtual ~IOnChangeCountFigur() = default;
  virtual void Do(int CountFigur) = 0;
};

}  // namespace zonehold
