/*
 * Parses one-based text into a zero-based page, falling back to the first page when the text is
 * not wholly a positive number.
 */
#include "meta/scrollview/GotoPage.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/ui/Controls.h"
#include "meta/scrollview/PagedScrollView.h"

namespace zonehold {

void GotoPage::SetPage() {
  engine::InputField* field = input_.Get();
  PagedScrollView* view = view_.Get();
  if (!field || !view || field->Text().empty()) return;
  const std::string& text = field->Text();
  int n = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), n);
  int page = err == std::errc() && end == text.data() + text.size() && n > 0 ? n - 1 : -1;
  // With five pages, "9" parses to 8, clamps to 4 and is written back as "5"; max is applied last,
  // so an empty view gives 0, not -1.
  page = std::max(0, std::min(page, view->PaginatedElementsCount() - 1));
  field->SetText(std::to_string(page + 1));
  view->GotoPage(page);
}

}  // namespace zonehold
