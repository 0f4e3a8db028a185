#pragma once

namespace zonehold {

/// The last registered figure died.
class IOnAllFigursDie {
 public:
  virtual ~IOnAllFigursDie() = default;
  virtual void Do() = 0;
};

}  // namespace zonehold
