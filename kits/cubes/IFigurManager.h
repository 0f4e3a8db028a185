#pragma once
#include "engine/core/Math.h"
#include "framework/core/ObserverList.h"
#include "kits/cubes/IOnAllFigursDie.h"
#include "kits/cubes/IOnChangeCountFigur.h"

namespace zonehold {

class IFigur;

class IFigurManager {
 public:
  virtual ~IFigurManager() = default;
  virtual ObserverList<IOnChangeCountFigur>& OnChangeCountFigur() = 0;
  virtual ObserverList<IOnAllFigursDie>& OnAllFigursDie() = 0;
  virtual int GetCountFigur() const = 0;
  /// Removes a registered figure and destroys it, with the count notices; others: nothing.
  virtual void FigurDie(IFigur* figur) = 0;
  virtual void FigurAdd(IFigur* figur) = 0;
  /// The nearest figure of that level closer than 10 units to `fromPos`, or the zero vector.
  virtual engine::Vec3 FindByFigur(engine::Vec3 fromPos, int LevelFigur) = 0;
  /// A figure destroyed some other way leaves the registry without notices.
  virtual void Forget(IFigur* figur) = 0;
};

}  // namespace zonehold
