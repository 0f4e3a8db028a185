#pragma once
// The window service: at creation it registers every window on its object and below, by kind, and
// initialises each one. Windows on inactive objects are registered too, so that a window switched
// on later can still be opened. Delayed closes are real-time calls owned by this manager and are
// dropped with it.
#include <map>
#include <vector>

#include "engine/tasks/Tween.h"
#include "framework/core/AbstractService.h"
#include "framework/windows/AbstractWind.h"
#include "framework/windows/IWindManager.h"

namespace zonehold {

class WindManager : public AbstractService<IWindManager>, public IWindManager {
 public:
  std::map<TypeWind, TrackedRef<AbstractWind>> Dictionary_Type_Wind;

  void Inject(engine::Container& c) override;

  void OpenWind(TypeWind typeWind) override;
  void CloseWind(TypeWind typeWind, float time) override;
  bool IsOpenWind(TypeWind typeWind) override;
  bool IsOpenAnyWind() override;
  std::vector<TypeWind> OpenWindsBetweenBars() override;
  void UpdateParam(TypeWind typeWind, float float1, int indexParam) override;
  void UpdateParam(TypeWind typeWind, int32_t int1, int indexParam) override;
  void UpdateParam(TypeWind typeWind, const std::string& string1, int indexParam) override;
  void UpdateParam(TypeWind typeWind, engine::Color color1, int indexParam) override;
  void UpdateParam(TypeWind typeWind, const engine::Sprite& sprite1, int indexParam) override;

  /// Delayed closes not yet run.
  size_t PendingCloses();

 protected:
  /// Registers the windows. A second window of a kind already taken is reported and skipped; the
  /// windows after it still register.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  AbstractWind& Get(TypeWind typeWind) const;

  engine::TweenManager* tweens = nullptr;
  std::vector<engine::Tween> pendingCloses;
  bool destroyed = false;
};

}  // namespace zonehold
