/*
 * Spawns rising texts. The `Creat` overloads differ only in the `GoToUp` they pass to `Spawn`,
 * which does the shared checking, placing and registering.
 */
#include "kits/pooled/TextManager.h"

#include "engine/core/Transform.h"
#include "kits/pooled/PooledChecks.h"

namespace zonehold {

void TextManager::Inject(engine::Container& c) { textFactory = &c.Resolve<AbstractText::Factory>(); }

AbstractText* TextManager::Spawn(engine::Transform* parent, engine::Vec3 posMir,
                                 const std::function<void(AbstractText&)>& go) {
  if (!AcceptPoint(posMir, "TextManager.Creat", "point")) return nullptr;
  AbstractText& text = textFactory->Create();
  text.transform().SetParent(parent);
  // Set after the parent, so that `posMir` holds as a world point whatever the parent's own
  // position is.
  text.transform().SetPosition(posMir);
  // Registered before `go`, because the rise ends in `Del`, which ignores a text that is not in
  // the set.
  ListText.Add(text);
  go(text);
  return &text;
}

AbstractText* TextManager::Creat(engine::Transform* parent, engine::Vec3 posMir, const std::string& textToUp) {
  // Capturing by reference works because `Spawn` calls the lambda before it returns and does not
  // keep it.
  return Spawn(parent, posMir, [&](AbstractText& t) { t.GoToUp(textToUp); });
}

AbstractText* TextManager::Creat(engine::Transform* parent, engine::Vec3 posMir, const std::string& textToUp,
                                 engine::Color color) {
  return Spawn(parent, posMir, [&](AbstractText& t) { t.GoToUp(textToUp, color); });
}

AbstractText* TextManager::Creat(engine::Transform* parent, engine::Vec3 posMir, const std::string& textToUp,
                                 float sizeText, float HightAnim) {
  return Spawn(parent, posMir, [&](AbstractText& t) { t.GoToUp(textToUp, sizeText, HightAnim); });
}

}  // namespace zonehold
