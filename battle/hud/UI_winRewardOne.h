#pragma once
// One reward line of a result window: its container, a container for a note, its picture and its
// text.
#include "engine/core/Handle.h"
#include "framework/core/AbstractBehaviour.h"

namespace engine {
class Image;
class Label;
class Object;
}  // namespace engine

namespace zonehold {

class UI_winRewardOne : public AbstractBehaviour {
 public:
  /// Editor data.
  engine::Handle<engine::Object> myCont, myContText;
  engine::Image* myImage = nullptr;
  engine::Label* myText = nullptr;

  void SetText(const std::string& text);
  void ShowCont(bool on);
  bool IsContShown() const;
};

}  // namespace zonehold
