#pragma once
// A label that shows a paged scroll view's page: "2/5", "2" or "5" by its options.
#include "meta/scrollview/PagedScrollView.h"
#include "engine/ui/Graphic.h"
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace zonehold {


enum class PageNumberOptions { PAGE_NUMBER_AND_NUMBER_OF_PAGES = 0, PAGE_NUMBER_ONLY = 1, NUMBER_OF_PAGES_ONLY = 2 };

class PageNumber : public engine::Component {
 public:
  int indexOffset = 1;
  PageNumberOptions displayOptions = PageNumberOptions::PAGE_NUMBER_AND_NUMBER_OF_PAGES;
  std::string inBetweenText = "/";

  void SetText(engine::Label* l) { text_ = l; }
  PagedScrollView* GetPagedScrollView() const { return view_.Get(); }
  /// Moves the label's subscription from the old view to `view`.
  void SetPagedScrollView(PagedScrollView* view);
  /// Writes the label for page `index`, when it has a view and a text whose object is active.
  void UpdateText(int index);

  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void Unsubscribe();

  engine::Handle<engine::Label> text_;
  engine::Handle<PagedScrollView> view_;
  int listenerId_ = 0;
};

}  // namespace zonehold
