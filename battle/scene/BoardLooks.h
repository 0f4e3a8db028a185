#pragma once
// How the board looks: every house and unit filed in the match's registry gets a picture (a
// glyph of its kind over a disc of its side's colour), and the scene's spots and forest areas get
// theirs when the scene is built. The board's own templates carry no looks of their own.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderApi.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/subjects/ISubjectManager.h"

namespace engine {
class Object;
}

namespace zonehold {

class BoardLooks : public AbstractBehaviour, public IOnInitGameSubject {
 public:
  static constexpr engine::Color kMy{0.25f, 0.55f, 1, 1}, kEnemy{0.95f, 0.3f, 0.25f, 1};

  void Inject(engine::Container& container) override;
  void Do(GameSubject& gameSubject) override;

  /// Puts `glyph` on `o`, `size` world units high (over a disc of `disc` when its alpha is above 0).
  static void Dress(engine::Object& o, const std::string& glyph, float size, engine::Color disc = {0, 0, 0, 0},
                    int order = 10);

 protected:
  void OnEnable() override;

 private:
  ISubjectManager* subjects = nullptr;
};

}  // namespace zonehold
