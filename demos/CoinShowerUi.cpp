/*
 * Builds the canvas side of a coin shower and registers the coin it throws. The two functions meet
 * in the template name: RegisterCoinTemplate stores the recipe under it, and AddCoinShowerUi hands
 * a name to the coin factory, so both calls must be given the same one.
 */
#include "demos/CoinShowerUi.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "kits/pooled/WinCoin.h"
#include "kits/pooled/WinCoinFactory.h"
#include "kits/pooled/WinCoinManager.h"

namespace zonehold {

using namespace engine;

void RegisterCoinTemplate(Runtime& r, const std::string& name) {
  // Templates belong to the runtime, which outlives a scene, so a second build of the scene finds
  // the name taken and leaves it.
  if (r.HasTemplate(name)) return;
  r.RegisterTemplate(name, [](Object& o, const nlohmann::json&) {
    auto& rect = o.AddComponent<UiRect>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta({24, 24});
    o.AddComponent<Image>().SetColor(Color::Rgba8(255, 200, 40));
    o.AddComponent<WinCoin>();
  });
}

WinCoinManager& AddCoinShowerUi(Scene& s, const std::string& coinTemplate) {
  Object& canvasObject = s.CreateObject("Canvas");
  canvasObject.AddComponent<UiRect>();
  auto& canvas = canvasObject.AddComponent<Canvas>();
  canvas.SetReferenceResolution({720, 1280});
  Object& counter = s.CreateObject("Counter", &canvasObject);
  auto& counterRect = counter.AddComponent<UiRect>();
  counterRect.SetAnchors({0, 1}, {0, 1});
  // From the top-left corner: 80 units right and 60 down, in the 720x1280 reference.
  counterRect.SetAnchoredPosition({80, -60});
  counterRect.SetSizeDelta({110, 44});
  counter.AddComponent<Image>().SetColor(Color::Rgba8(70, 50, 20));
  Object& coinPool = s.CreateObject("Coins", &canvasObject);
  coinPool.AddComponent<UiRect>().Stretch();
  coinPool.AddComponent<WinCoinFactory>().PrefabWinCoin = coinTemplate;
  auto& coins = s.CreateObject("WinCoinManager").AddComponent<WinCoinManager>();
  coins.canvas = &canvas;
  coins.target_4 = &counter.transform();
  return coins;
}

}  // namespace zonehold
