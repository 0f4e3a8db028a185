#pragma once
// What the five arena shop buttons share: a press (pointer down) calls the shop operation, which
// checks everything again; a refresh sets `isCanClick`, colours the price labels (white when the
// stock covers the price, red otherwise) and the group's alpha (1 or 0.5). A button refreshes when
// it starts, when its scene state activates, on OnChangeHero and on a change of the keys it shows,
// and only while it is active: a hidden button keeps its last flag.
#include <string>

#include "battle/arena/IOnChangeHero.h"
#include "engine/core/DataReferences.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/SceneStateObservers.h"
#include "framework/saves/IOnChangeDataMain.h"

namespace engine {
class UiGroup;
class Label;
}  // namespace engine

namespace zonehold {

class ArenaCellMM;
class ArenaHeroMM;
class IDataMainManager;
class ISceneState;
class StoreArenaMM;

class UIArena_but : public AbstractBehaviour,
                    public IOnChangeHero,
                    public IOnStateActivate,
                    public IOnChangeDataMain,
                    public engine::IPointerDownHandler,
                    public engine::IDataReferences {
 public:
  static constexpr float kAlphaOff = 0.5f;

  engine::UiGroup* canvasGroup = nullptr;
  bool isCanClick = true;

  void Inject(engine::Container& container) override;
  /// Scene state activation and OnChangeHero.
  void Do() override { CheckView(); }
  void Do(DataMainPeremen key, const BoxedValue& oldValue, const BoxedValue& newValue) override;
  void OnPointerDown(engine::PointerEventData&) override { Press(); }
  /// Its group and every price label it writes are needed.
  void References(engine::DataReferences& refs) const override { refs.Field("canvasGroup", canvasGroup); }

  void CheckView();
  virtual void Press() = 0;

  /// "{0:F0}" of a price.
  static std::string PriceText(float price);
  /// White when `stock` covers `price`, else red; writes the price first when `write`.
  static void Paint(engine::Label* label, float price, float stock, bool write);

 protected:
  void OnEnable() override;
  void OnStart() override;
  /// The keys whose change refreshes the button.
  virtual bool Shows(DataMainPeremen key) const = 0;
  /// Colours (and writes) the labels; returns the new isCanClick.
  virtual bool Refresh() = 0;
  /// The labels written once, at start.
  virtual void WritePrices() {}
  float Stock(DataMainPeremen key) const;

  ArenaHeroMM* arenaHeroMM = nullptr;
  ArenaCellMM* arenaCellMM = nullptr;
  StoreArenaMM* storeArenaMM = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  ISceneState* sceneState = nullptr;
};

}  // namespace zonehold
