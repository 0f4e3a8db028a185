/*
 * Holds the settings shared by the rising texts and the set of those handed out. A text enters the
 * set when spawned, reads height, time and fade from here as it starts, and leaves through `Del`
 * when its rise ends or a caller removes it earlier.
 */
#pragma once
#include <functional>

#include "framework/core/AbstractService.h"
#include "kits/pooled/AbstractText.h"
#include "kits/pooled/ITextManager.h"
#include "kits/pooled/PooledSet.h"

namespace zonehold {

class TextManager : public AbstractService<ITextManager>, public ITextManager {
 public:
  // With these defaults a text rises 2 units in 4 s, 0.5 units per second on average.
  float _hightAnim = 2;
  float _timeAmin = 4;
  bool _isFade = false;
  AbstractText::Factory* textFactory = nullptr;
  PooledSet<AbstractText> ListText;

  void Inject(engine::Container& c) override;
  float hightAnim() const override { return _hightAnim; }
  float timeAmin() const override { return _timeAmin; }
  bool isFade() const override { return _isFade; }
  AbstractText* Creat(engine::Transform* parent, engine::Vec3 posMir, const std::string& textToUp) override;
  AbstractText* Creat(engine::Transform* parent, engine::Vec3 posMir, const std::string& textToUp,
                      engine::Color color) override;
  AbstractText* Creat(engine::Transform* parent, engine::Vec3 posMir, const std::string& textToUp, float sizeText,
                      float HightAnim) override;
  void Del(AbstractText* text) override { ListText.Del(text, "TextManager"); }

 private:
  // Returns null without calling `go` when the point is refused.
  AbstractText* Spawn(engine::Transform* parent, engine::Vec3 posMir, const std::function<void(AbstractText&)>& go);
};

}  // namespace zonehold
