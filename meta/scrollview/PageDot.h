#pragma once
// One page dot: coloured as selected or not, optionally labelled with its page's number, and
// raising OnClick with its page index when its button is clicked (while the dot is enabled).
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/RenderApi.h"
#include "engine/ui/UiEvent.h"

namespace zonehold {

class PageDot : public engine::Component {
 public:
  bool IsSelected() const { return isSelected_; }
  engine::Button* GetButton() const { return button_.Get(); }
  /// Moves the click binding from the old button to `b` (when given).
  void SetButton(engine::Button* b);
  engine::Label* PageNumberLabel() const { return pageNumber_.Get(); }
  void SetPageNumberLabel(engine::Label* l) { pageNumber_ = l; }
  int Index() const { return index_; }

  /// Stores the page index and names the dot (and its label) by `index + displayIndex`.
  void SetIndex(int index, int displayIndex);
  /// Selected when `index` is this dot's page.
  virtual void Toggle(int index);
  void Clicked() { OnClick.Invoke(index_); }

  engine::Color selectedColor{0, 0, 1, 1};
  engine::Color selectedTextColor = engine::Color::White();
  engine::Color defaultColor = engine::Color::White();
  engine::Color defaultTextColor{0, 0, 0, 1};

  engine::UiEvent<int> OnClick;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  virtual void Selected();
  virtual void Deselected();

 private:
  void Bind();
  void Unbind();
  void Paint(engine::Color button, engine::Color text);

  engine::Handle<engine::Button> button_;
  engine::Handle<engine::Label> pageNumber_;
  int clickId_ = 0;
  int index_ = 0;
  bool isSelected_ = false;
};

}  // namespace zonehold
