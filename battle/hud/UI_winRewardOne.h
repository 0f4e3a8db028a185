#pragma once
// One reward line of a result window: its container, a container for a note, its picture and its
// text.
#include "engine/core/DataReferences.h"
#include "engine/core/Handle.h"
#include "framework/core/AbstractBehaviour.h"

namespace engine {
class Image;
class Label;
class Object;
}  // namespace engine

namespace zonehold {

class UI_winRewardOne : public AbstractBehaviour, public engine::IDataReferences {
 public:
  /// Editor data.
  engine::Handle<engine::Object> myCont, myContText;
  engine::Image* myImage = nullptr;
  engine::Label* myText = nullptr;

  /// A line has its container, picture and text; a note is for the lines that need one.
  void References(engine::DataReferences& refs) const override;
  void SetText(const std::string& text);
  void ShowCont(bool on);
  bool IsContShown() const;
};

}  // namespace zonehold
