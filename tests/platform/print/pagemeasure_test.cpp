// What a job draws beyond its paper: rules end to end, texts from their
// first glyph to their last at their face and size, by edge, with the copy
// and page they stand on; positions no paper holds; nothing on the paper.
#include "platform/print/pagemeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace hd::print {
namespace {

// Paper 1000 wide and 2000 tall, in twips as the A4 test measures them (1440 to the inch).
constexpr Paper kPaper{1000, 2000};

// The Printer lives only in this call; endDoc finishes the job before the measure is handed back
// to the caller.
std::unique_ptr<PageMeasure> measured(const std::function<void(Printer&)>& draw) {
  auto m = std::make_unique<PageMeasure>(kPaper);
  Printer p(*m, QStringLiteral("t"));
  draw(p);
  p.endDoc();
  return m;
}

// The position is set before the font size, so the text is measured at the size it prints in; 9
// unless told otherwise.
void text(Printer& p, double x, double y, const QString& t, double size = 9) {
  p.currentX = x;
  p.currentY = y;
  p.setFontSize(size);
  p.print(t);
}

// A text ending exactly at the edge is not counted, and neither are its trailing blanks. On the
// right, "丙" at 950 and "甲乙" at 900 both overhang; the one reaching furthest is kept. At the
// bottom the rule ends 50 past and "丁" 1 past, so 50 is kept with a count of 2. Overhangs come
// Left, Right, Bottom.
TEST(PageMeasure, EachEdgeKeepsTheItemThatReachesFurthestAndHowMany) {
  Font f9;
  const double w = textWidthTwips(QStringLiteral("甲乙"), f9);
  const double h = textHeightTwips(QStringLiteral("甲乙"), f9);
  ASSERT_GT(w, 100);
  PageMeasure m(kPaper);
  {
    Printer p(m, QStringLiteral("t"));
    p.line(100, 100, 900, 100);      // within
    text(p, 1000 - w, 200, "甲乙");  // touches the right edge, not beyond
    // The blanks print nothing: the glyphs end 10 twips before the edge.
    text(p, 990 - w - textWidthTwips(QStringLiteral("  "), f9), 300, "  甲乙  ");
    text(p, 950, 400, "丙");
    text(p, 900, 500, "甲乙");
    p.line(-30, 600, 500, 600);
    p.line(100, 1990, 100, 2050);
    text(p, 100, 2000 - h + 1, "丁");
  }
  EXPECT_FALSE(m.unplaceable());
  EXPECT_FALSE(m.nothingOnPaper());
  const std::vector<Overhang> o = m.overhangs();
  ASSERT_EQ(o.size(), 3u);
  EXPECT_EQ(o[0].edge, Edge::Left);
  EXPECT_DOUBLE_EQ(o[0].by, 30);
  EXPECT_EQ(o[0].text, "");  // a rule
  EXPECT_EQ(o[0].count, 1);
  EXPECT_EQ(o[1].edge, Edge::Right);
  EXPECT_NEAR(o[1].by, 900 + w - 1000, 0.01);
  EXPECT_EQ(o[1].text, "甲乙");
  EXPECT_EQ(o[1].count, 2);
  EXPECT_EQ(o[2].edge, Edge::Bottom);
  EXPECT_DOUBLE_EQ(o[2].by, 50);
  EXPECT_EQ(o[2].count, 2);
  EXPECT_TRUE(o[2].copies.empty());
  EXPECT_EQ(o[2].pages, std::vector<int>{1});
}

// On wide paper no overhang is reported; on paper 10 narrower than the text's end, exactly 10 is.
TEST(PageMeasure, ShortTextsAddUpToTheShapedWidth) {
  // Far from the edges a text is measured by its characters' advances.
  for (const char* t : {"客户签名.盖章：", "Amount 1,234.50", "规格M6×20", "第一联 存根联"}) {
    const QString s = QString::fromUtf8(t);
    const double w = textWidthTwips(s, Font{});
    PageMeasure m({w + 2000, 1000});
    {
      Printer p(m, QStringLiteral("t"));
      text(p, 1000, 0, s);
    }
    EXPECT_TRUE(m.overhangs().empty()) << t;
    PageMeasure tight({1000 + w - 10, 1000});
    {
      Printer p(tight, QStringLiteral("t"));
      text(p, 1000, 0, s);
    }
    ASSERT_EQ(tight.overhangs().size(), 1u) << t;
    EXPECT_NEAR(tight.overhangs()[0].by, 10, 0.01) << t;
  }
}

// Rules fall at 900, 1800 and 2700; only copy 3's, 700 past, overhangs on page 1. The page 2 rule
// is 100 past. Both were drawn while copy 3 was set, and the list names it once.
TEST(PageMeasure, CopiesAndPagesNameWhereTheItemsStand) {
  PageMeasure m(kPaper);
  {
    Printer p(m, QStringLiteral("t"));
    for (int copy = 1; copy <= 3; ++copy) {
      m.setCopy(copy);
      p.line(0, 900 * copy, 1000, 900 * copy);
    }
    p.newPage();
    p.line(0, 2100, 10, 2100);
  }
  EXPECT_EQ(m.pages(), 2);
  ASSERT_EQ(m.overhangs().size(), 1u);
  const Overhang o = m.overhangs()[0];
  EXPECT_EQ(o.edge, Edge::Bottom);
  EXPECT_EQ(o.count, 2);
  EXPECT_DOUBLE_EQ(o.by, 700);
  EXPECT_EQ(o.copies, std::vector<int>{3});
  EXPECT_EQ(o.pages, (std::vector<int>{1, 2}));
}

// fitsAcross asks whether some shift brings everything on. 1200 across 1000 cannot; 300 to 1100
// can, shifted back 300. The long text cannot, though its rule alone could.
TEST(PageMeasure, WhetherMovingCouldBringEverythingOn) {
  // 1200 wide on paper 1000 wide: no offset helps; 800 wide moved 300 right
  // fits when moved back.
  const auto wide = measured([](Printer& p) { p.line(-100, 10, 1100, 10); });
  EXPECT_FALSE(wide->fitsAcross(Edge::Right));
  EXPECT_FALSE(wide->rulesFitAcross(Edge::Left));
  EXPECT_TRUE(wide->fitsAcross(Edge::Bottom));
  const auto moved = measured([](Printer& p) {
    p.line(300, 10, 1100, 10);
    text(p, 300, 20, "甲");
  });
  EXPECT_TRUE(moved->fitsAcross(Edge::Right));
  const auto longText = measured([](Printer& p) {
    p.line(100, 10, 900, 10);
    text(p, 850, 20, "甲乙丙丁戊己庚辛");
  });
  EXPECT_FALSE(longText->fitsAcross(Edge::Right));
  EXPECT_TRUE(longText->rulesFitAcross(Edge::Right));
}

// Infinite or NaN positions make the job unplaceable. Items lying only off the paper mean nothing
// is on it. Blanks draw nothing but do not count as off the paper, and one text partly on it is
// enough.
TEST(PageMeasure, PositionsNoPaperHoldsAndPagesOffThePaper) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    std::function<void(Printer&)> draw;
    bool unplaceable, nothingOnPaper;
  } cases[] = {
      {"on the paper", [](Printer& p) { p.line(0, 0, 10, 10); }, false, false},
      {"infinite text", [=](Printer& p) { text(p, inf, 0, "甲"); }, true, false},
      {"infinite rule", [=](Printer& p) { p.line(0, -inf, 10, 0); }, true, false},
      {"not a number", [](Printer& p) { p.line(std::nan(""), 0, 10, 0); }, true, false},
      {"all far right",
       [](Printer& p) {
         p.line(20000, 0, 30000, 0);
         text(p, 20000, 10, "甲");
       },
       false, true},
      {"all above", [](Printer& p) { text(p, 0, -50000, "甲"); }, false, true},
      {"blanks alone print nothing", [](Printer& p) { text(p, 5000, 0, "   "); }, false, false},
      {"one item on it",
       [](Printer& p) {
         p.line(20000, 0, 30000, 0);
         text(p, 990, 0, "甲");
       },
       false, false},
  };
  for (const auto& c : cases) {
    const auto m = measured(c.draw);
    EXPECT_EQ(m->unplaceable(), c.unplaceable) << c.what;
    EXPECT_EQ(m->nothingOnPaper(), c.nothingOnPaper) << c.what;
  }
  // With no paper known only the positions count.
  PageMeasure unknown({});
  {
    // With unknown paper the far rule yields no overhangs and does not count as off the paper.
    Printer p(unknown, QStringLiteral("t"));
    p.line(20000, 0, 30000, 0);
  }
  EXPECT_FALSE(unknown.nothingOnPaper());
  EXPECT_TRUE(unknown.overhangs().empty());
}

// A4 is 210 by 297 millimetres in twips; a recording service starts with no paper known until one
// is set.
TEST(PageMeasure, A4IsTheWholeSheet) {
  const Paper a4 = a4Paper();
  EXPECT_NEAR(a4.width, 210 / 25.4 * 1440, 0.01);
  EXPECT_NEAR(a4.height, 297 / 25.4 * 1440, 0.01);
  RecordingPrintService recording;
  EXPECT_FALSE(recording.paper().known());
  recording.setPaper(a4);
  EXPECT_EQ(recording.paper().width, a4.width);
}

}  // namespace
}  // namespace hd::print
