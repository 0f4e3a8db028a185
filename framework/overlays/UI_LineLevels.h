#pragma once
// The level-progress line: levels run in groups of five, and the line shows the player's group,
// the levels passed, the current one and the group's target picture. Drawn once, at start.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderApi.h"
#include "framework/core/AbstractBehaviour.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace zonehold {

class IDataMainManager;

class UI_LineLevels : public AbstractBehaviour {
 public:
  // Editor data; unset entries are left alone.
  std::array<engine::Label*, 4> levelText{};
  std::array<engine::Image*, 5> cirkl{};
  /// The connectors between the circles.
  std::array<engine::Image*, 4> mesh{};
  engine::Color colorBack = engine::Color::White();
  engine::Color colorNow = engine::Color::White();
  engine::Color colorGrey = engine::Color::White();
  /// One picture per group of five levels; the last one serves every later group.
  std::vector<engine::Sprite> targetSprite;
  engine::Image* ImageTarget = nullptr;

  void Inject(engine::Container& c) override;

 protected:
  void OnStart() override;

 private:
  IDataMainManager* dataMainManager = nullptr;
};

}  // namespace zonehold
