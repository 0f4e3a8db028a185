#pragma once
#include "framework/core/AbstractBehaviour.h"
#include "kits/cubes/ICubeManager.h"
#include "kits/cubes/IFigur.h"
#include "kits/cubes/IFigurManager.h"

namespace engine {
class MeshRenderer;
}

namespace zonehold {

/// A target block of a level, registered while it lives. At start it shows its level's material
/// in slot `nomerMaterial` of its renderer.
class Figur : public AbstractBehaviour, public IFigur {
 public:
  IFigurManager* figurManager = nullptr;
  ICubeManager* cubeManager = nullptr;
  int levelFigur = 0;
  engine::MeshRenderer* _renderer = nullptr;
  int nomerMaterial = 0;

  int LevelFigur() const override { return levelFigur; }
  void RegistationFigur() override;
  engine::Vec3 GetPos() const override;
  void Dispose() override;

  void Inject(engine::Container& c) override;

 protected:
  void OnCreate() override { RegistationFigur(); }
  void OnStart() override;
  void OnDestroy() override;
};

}  // namespace zonehold
