#pragma once
// An image that shows the chosen avatar: at start and after each change of the choice.
#include "engine/core/Handle.h"
#include "engine/core/Optional.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/saves/IOnChangeDataMain.h"

namespace engine {
class ISpriteService;
}

namespace zonehold {

class ConfigMM;
class IDataMainManager;

class M_ShowAvatar : public AbstractBehaviour, public IOnChangeDataMain {
 public:
  engine::Handle<engine::Image> imageAvatar;

  void Inject(engine::Container& c) override;
  void OnStart() override { Refresh(); }
  void Refresh();
  void Do(DataMainPeremen key, const BoxedValue&, const BoxedValue&) override {
    if (key == DataMainPeremen::Meta_AvataindexActiv) Refresh();
  }

 protected:
  void OnEnable() override;

 private:
  IDataMainManager* dataMainManager = nullptr;
  ConfigMM* configMM = nullptr;
  // Absent headless (nothing is drawn): the pictures keep their sprites.
  engine::Optional<engine::ISpriteService> sprites;
};

}  // namespace zonehold
