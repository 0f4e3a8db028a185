/*
 * Checks three indicators that hang on a paged view: a row of dots, a page number label and a
 * field for jumping to a page. The fixture lays out the pages but does not hand them to the view;
 * Start does that and runs the frame in which the first page gets selected. Dots and numbers are
 * attached before Start so that they hear the page count and the selection as events, while the
 * jump field is made afterwards, when there are pages to clamp to. Indexes count from 0 in the
 * code and from 1 in what the indicators show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "meta/scrollview/GotoPage.h"
#include "meta/scrollview/PageDot.h"
#include "meta/scrollview/PageDotManager.h"
#include "meta/scrollview/PageNumber.h"
#include "meta/scrollview/PagedScrollView.h"

using namespace engine;
using zonehold::PageDot;
using zonehold::PageDotManager;
using zonehold::PagedScrollView;
using zonehold::PageNumberOptions;

namespace {

// A paged view with `count` pages (started on page 0) and a dot template: a button with a label.
struct IndicatorWorld : ui_test::UiWorld {
  Canvas* canvas;
  PagedScrollView* view;
  std::vector<UiRect*> pages;
  // Counts each raise of the view's selection event, those from Start included, so a test sets it
  // to 0 before the step it measures.
  int gotos = 0;

  explicit IndicatorWorld(int count = 5) {
    canvas = &MakeCanvas("Canvas");
    UiRect& v = Element(canvas->object(), "View", {}, {540, 300});
    view = &v.object().AddComponent<PagedScrollView>();
    UiRect& content = Element(v.object(), "Content", {}, {count * 100.0f, 100});
    view->SetContent(&content);
    for (int i = 0; i < count; ++i) pages.push_back(&Element(content.object(), "P" + std::to_string(i), {}, {100, 100}));
    view->OnSelectedPageChanged.AddListener([this](int) { ++gotos; });
    t.runtime.RegisterTemplate("Dot", [](Object& root, const nlohmann::json&) {
      root.AddComponent<UiRect>().SetSizeDelta({20, 20});
      auto& image = root.AddComponent<Image>();
      auto& button = root.AddComponent<Button>();
      button.SetTargetGraphic(&image);
      Object& text = root.scene().CreateObject("Label", &root);
      text.AddComponent<UiRect>();
      auto& label = text.AddComponent<Label>();
      auto& dot = root.AddComponent<PageDot>();
      dot.SetButton(&button);
      dot.SetPageNumberLabel(&label);
    });
    // Has a rect but no PageDot, the case in which AddPageDots must throw.
    t.runtime.RegisterTemplate("NoDot", [](Object& root, const nlohmann::json&) { root.AddComponent<UiRect>(); });
  }
  PageDotManager& Dots(const std::string& prefab = "Dot") {
    Object& o = scene->CreateObject("Dots", &canvas->object());
    o.AddComponent<UiRect>();
    auto& m = o.AddComponent<PageDotManager>();
    m.pageDotPrefab = prefab;
    m.SetPagedScrollView(view);
    return m;
  }
  void Start(int page = 0) {
    view->Init(page, pages);
    Frame();
  }
  /// A page-jump field on the view.
  std::pair<InputField&, zonehold::GotoPage&> Field() {
    Object& o = scene->CreateObject("Field", &canvas->object());
    o.AddComponent<UiRect>();
    auto& field = o.AddComponent<InputField>();
    auto& go = o.AddComponent<zonehold::GotoPage>();
    go.SetInput(&field);
    go.SetPagedScrollView(view);
    return {field, go};
  }
};

// Joins object name and label text, so "PageDot 1=1" checks both in one string; the number is the
// dot's index plus one.
std::vector<std::string> Names(const PageDotManager& m) {
  std::vector<std::string> out;
  for (auto& d : m.PageDots()) out.push_back(d.Get()->object().Name() + "=" + d.Get()->PageNumberLabel()->Text());
  return out;
}

std::vector<bool> Selected(const PageDotManager& m) {
  std::vector<bool> out;
  for (auto& d : m.PageDots()) out.push_back(d.Get()->IsSelected());
  return out;
}

TEST(PageDots, FollowThePageCountAndTheSelection) {
  IndicatorWorld w;
  PageDotManager& dots = w.Dots();
  EXPECT_TRUE(dots.PageDots().empty()) << "the view has no pages yet";
  w.Start(0);
  EXPECT_EQ(Names(dots), (std::vector<std::string>{"PageDot 1=1", "PageDot 2=2", "PageDot 3=3", "PageDot 4=4", "PageDot 5=5"}));
  EXPECT_EQ(Selected(dots), (std::vector<bool>{true, false, false, false, false}));

  w.view->GotoPage(2);
  EXPECT_EQ(Selected(dots), (std::vector<bool>{false, false, true, false, false}));
  // No page has index -1, so no dot stays selected.
  dots.Toggle(-1);
  EXPECT_EQ(Selected(dots), (std::vector<bool>(5, false)));
  Color blue{0, 0, 1, 1};
  w.view->GotoPage(1);
  EXPECT_EQ(dots.PageDots()[1].Get()->GetButton()->TargetGraphic()->GetColor(), blue);
  EXPECT_EQ(dots.PageDots()[1].Get()->PageNumberLabel()->GetColor(), Color::White());
  EXPECT_EQ(dots.PageDots()[0].Get()->PageNumberLabel()->GetColor(), (Color{0, 0, 0, 1}));

  PageDot* first = dots.PageDots()[0].Get();
  // Raised by hand: the view itself still holds five pages, and the dots are told of three. The
  // last two must go, and the pointer kept above shows that the first dot is kept and not rebuilt.
  w.view->OnPageAmountChanged.Invoke(3);
  ASSERT_EQ(dots.PageDots().size(), 3u);
  EXPECT_EQ(dots.PageDots()[0].Get(), first) << "the first dots stay";
  EXPECT_EQ(Names(dots), (std::vector<std::string>{"PageDot 1=1", "PageDot 2=2", "PageDot 3=3"}));

  // One click, one move of the view; none while the manager is off.
  w.gotos = 0;
  // The view answers the click with its selection event, which comes back to the dots; were that
  // to send the view on again, the count would be 2.
  dots.PageDots()[2].Get()->GetButton()->Click();
  EXPECT_EQ(w.gotos, 1);
  EXPECT_EQ(w.view->IndexToSnapTowards(), 2);
  dots.SetEnabled(false);
  dots.PageDots()[0].Get()->GetButton()->Click();
  EXPECT_EQ(w.gotos, 1);
  w.view->OnPageAmountChanged.Invoke(1);
  EXPECT_EQ(dots.PageDots().size(), 3u) << "a disabled manager does not follow the view";
}

TEST(PageDots, ATemplateWithoutADotStopsAddingWithAnError) {
  IndicatorWorld w;
  PageDotManager& dots = w.Dots("NoDot");
  try {
    dots.AddPageDots(2);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("template"), std::string::npos);
  }
  EXPECT_TRUE(dots.PageDots().empty());
  dots.pageDotPrefab = "Dot";
  dots.AddPageDots(1);
  dots.pageDotPrefab = "Unknown";
  EXPECT_THROW(dots.AddPageDots(1), std::runtime_error);
  EXPECT_EQ(dots.PageDots().size(), 1u) << "the dot added before stays";
}

TEST(PageNumber, WritesThePageByItsOptions) {
  struct Case {
    PageNumberOptions options;
    int page;
    std::string text;
  };
  // The page is a 0-based index: 1 of five pages reads "2/5". The last row casts 7, which is none
  // of the options named above it, and expects a blank label.
  const Case cases[] = {
      {PageNumberOptions::PAGE_NUMBER_AND_NUMBER_OF_PAGES, 1, "2/5"},
      {PageNumberOptions::PAGE_NUMBER_ONLY, 0, "1"},
      {PageNumberOptions::NUMBER_OF_PAGES_ONLY, 3, "5"},
      {static_cast<PageNumberOptions>(7), 3, ""},
  };
  for (const Case& c : cases) {
    IndicatorWorld w;
    Object& o = w.scene->CreateObject("Number", &w.canvas->object());
    o.AddComponent<UiRect>();
    auto& label = o.AddComponent<Label>();
    // A starting text, so that the blank expected for 7 proves a write took place.
    label.SetText("old");
    auto& number = o.AddComponent<zonehold::PageNumber>();
    number.displayOptions = c.options;
    number.SetText(&label);
    number.SetPagedScrollView(w.view);
    w.Start(0);
    w.view->GotoPage(c.page);
    EXPECT_EQ(label.Text(), c.text);
  }

  IndicatorWorld w;  // a label whose object is inactive keeps its text
  Object& o = w.scene->CreateObject("Number", &w.canvas->object());
  Object& text = w.scene->CreateObject("Text", &o);
  auto& label = text.AddComponent<Label>();
  label.SetText("old");
  auto& number = o.AddComponent<zonehold::PageNumber>();
  number.SetText(&label);
  number.SetPagedScrollView(w.view);
  // Switched off before Start, so neither the first selection nor the later jump may write.
  text.SetActive(false);
  w.Start(0);
  w.view->GotoPage(3);
  EXPECT_EQ(label.Text(), "old");
}

TEST(GotoPage, ClampsTheTypedPageAndShowsWhereItWent) {
  struct Case {
    std::string typed, shown;
    int page;
  };
  // With five pages "7" is cut to 5, index 4, while "0" and "-4" are raised to 1, index 0. Text
  // that is not wholly a number, "2x" included, also lands on page 1 and not on the digit it
  // starts with.
  const Case cases[] = {{"7", "5", 4}, {"3", "3", 2}, {"0", "1", 0}, {"-4", "1", 0}, {"abc", "1", 0}, {"2x", "1", 0}};
  for (const Case& c : cases) {
    IndicatorWorld w;
    w.Start(1);
    auto [field, go] = w.Field();
    field.SetText(c.typed);
    go.SetPage();
    EXPECT_EQ(field.Text(), c.shown) << c.typed;
    EXPECT_EQ(w.view->IndexToSnapTowards(), c.page) << c.typed;
  }
  IndicatorWorld w;  // an empty field does nothing
  w.Start(1);
  auto [field, go] = w.Field();
  w.gotos = 0;
  // Unlike "abc", which goes to page 1, an empty text must leave both the view and the field
  // alone.
  go.SetPage();
  EXPECT_EQ(w.gotos, 0);
  EXPECT_EQ(field.Text(), "");
}

}  // namespace
