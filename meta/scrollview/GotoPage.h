#pragma once
// A page-jump field: SetPage reads a page number from the field, clamps it into the view's pages,
// writes the number it settled on back and moves the view there.
#include "meta/scrollview/PagedScrollView.h"
#include "engine/ui/Controls.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace zonehold {


class GotoPage : public engine::Component {
 public:
  void SetInput(engine::InputField* f) { input_ = f; }
  void SetPagedScrollView(PagedScrollView* v) { view_ = v; }
  /// Bound to the field's submit or a button.
  void SetPage();

 private:
  engine::Handle<engine::InputField> input_;
  engine::Handle<PagedScrollView> view_;
};

}  // namespace zonehold
