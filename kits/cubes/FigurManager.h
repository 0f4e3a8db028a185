#pragma once
#include "framework/core/AbstractService.h"
#include "kits/cubes/IFigurManager.h"
#include "kits/cubes/Registry.h"

namespace zonehold {

/// The figure registry: counts the live figures and tells when the last one is gone.
class FigurManager : public AbstractService<IFigurManager>, public IFigurManager {
 public:
  Registry<IFigur> figurS;

  ObserverList<IOnChangeCountFigur>& OnChangeCountFigur() override { return onChange_; }
  ObserverList<IOnAllFigursDie>& OnAllFigursDie() override { return onAll_; }
  int GetCountFigur() const override { return figurS.Count(); }
  void FigurDie(IFigur* figur) override;
  void FigurAdd(IFigur* figur) override;
  engine::Vec3 FindByFigur(engine::Vec3 fromPos, int LevelFigur) override;
  void Forget(IFigur* figur) override { figurS.Remove(figur); }

 protected:
  /// Figures that outlive the registry (a scene torn down) stop reaching it.
  void OnDestroy() override;

 private:
  ObserverList<IOnChangeCountFigur> onChange_;
  ObserverList<IOnAllFigursDie> onAll_;
};

}  // namespace zonehold
