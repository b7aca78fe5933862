// How the check before every print job words what falls off the paper, and
// what it lets through, refuses or asks about.
#include "common/papercheck.h"

#include <gtest/gtest.h>

#include <QHash>
#include <functional>
#include <limits>

#include "tests/support/printers.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// What a note's messages use: the name of what is printed, the dialog title, the settings window
// and its horizontal and vertical offsets, which the advice says to raise or lower.
const PaperCheckTexts kNote{QStringLiteral("货单"), QStringLiteral("货单打印"),
                            QStringLiteral("打印设置"), QStringLiteral("左右偏移"),
                            QStringLiteral("上下偏移")};
// A report names no settings window or offsets, so its messages only say what falls off and never
// advise moving anything.
const PaperCheckTexts kReport{QStringLiteral("统计报表"), QStringLiteral("货单打印"), {}, {}, {}};
// Settings kept on the window itself: with no settings window named, the advice names the setting
// alone, with no window to go to.
const PaperCheckTexts kOwnWindow{QStringLiteral("测试页"),
                                 QStringLiteral("打印机调节"),
                                 {},
                                 QStringLiteral("打印内容左右移动"),
                                 QStringLiteral("打印内容上下移动")};

// A note whose items have settings of their own.
const PaperCheckTexts kPlacedNote{QStringLiteral("货单"),
                                  QStringLiteral("货单打印"),
                                  QStringLiteral("打印设置"),
                                  QStringLiteral("左右偏移"),
                                  QStringLiteral("上下偏移"),
                                  [](const QString& setting) {
                                    // Turns the setting key that a placement carries into the name
                                    // the advice shows; "column", "line" and "title" are the keys
                                    // the placed texts below use.
                                    const QHash<QString, QString> names{
                                        {"column", "数量一栏的左右位置"},
                                        {"line", "第五行的上下位置"},
                                        {"title", "标题的字体大小"}};
                                    return names.value(setting);
                                  }};

// Paper 200 mm by 100 mm in twips (57 a millimetre, as the settings count).
constexpr print::Paper kPaper{200 * 57, 100 * 57};

// Puts the print position at x, y and prints t from there.
void text(print::Printer& p, double x, double y, const char* t) {
  p.currentX = x;
  p.currentY = y;
  p.print(QString::fromUtf8(t));
}

// A text its page placed at x, y after moving it as `placed` says.
void placedText(print::Printer& p, double x, double y, const char* t, print::Placement placed,
                double size = 9) {
  // Placement and size are put back afterwards, so later drawing is unplaced and at size 9.
  p.placedBy = placed;
  p.setFontSize(size);
  text(p, x, y, t);
  p.placedBy = {};
  p.setFontSize(9);
}

using Draw = std::function<void(print::Printer&, print::PageMeasure&)>;

// Measures one drawing against kPaper; endDoc ends the job inside the measurement.
PaperCheck check(const PaperCheckTexts& texts, const Draw& draw) {
  return measureAgainstPaper(kPaper, texts, [&](print::PageMeasure& m) {
    print::Printer p(m, QStringLiteral("t"));
    draw(p, m);
    p.endDoc();
  });
}

TEST(PaperCheck, SaysWhatFallsOffWhereByHowMuchAndWhatMovesIt) {
  const double inf = std::numeric_limits<double>::infinity();
  // Height of one character at the default font; a text printed at y + 100 - h ends 100 twips
  // below y.
  const double h = print::textHeightTwips(QStringLiteral("甲"), print::Font{});
  const struct {
    const char* what;
    const PaperCheckTexts& texts;
    Draw draw;
    PaperVerdict verdict;
    const char* message;
  } cases[] = {
      {"on the paper", kNote, [](print::Printer& p, auto&) { p.line(0, 0, 11400, 5700); },
       PaperVerdict::Fits, ""},
      {"three copies, the last one's row below the foot", kNote,
       [h](print::Printer& p, print::PageMeasure& m) {
         // Each copy sits 1900 twips below the one before; copy 3's signature row ends at 5800,
         // 100 twips past the 5700 foot, about 1.75 mm, shown as 2. The message counts both texts
         // of that row under the first one's name.
         for (int copy = 1; copy <= 3; ++copy) {
           m.setCopy(copy);
           p.line(100, 1900 * copy - 1800, 5000, 1900 * copy - 1800);
           text(p, 100, 1900 * copy + 100 - h, "客户签名");
           text(p, 3000, 1900 * copy + 100 - h, "张三");
         }
       },
       PaperVerdict::Overhangs,
       "第3联的“客户签名”等2处超出纸张下边 2 毫米，请在打印设置中把上下偏移调小。是否仍然打印？"},
      {"left and up, by a rule", kNote,
       [](print::Printer& p, auto&) {
         // 571 twips to the left is 10.02 mm and is shown as 11, so overhangs round up to whole
         // millimetres; 10 twips up is shown as 1. Left and top overhangs ask for larger offsets.
         p.line(-571, 10, 1000, 10);
         p.line(100, -10, 100, 1000);
       },
       PaperVerdict::Overhangs,
       "表格线超出纸张左边 11 毫米，请在打印设置中把左右偏移调大；表格线超出纸张上边 1 毫米，"
       "请在打印设置中把上下偏移调大。是否仍然打印？"},
      {"a text longer than the room beside the table", kNote,
       [](print::Printer& p, auto&) {
         // The table and the text together are wider than the paper, so no offset can fit them,
         // and the note's message says so; the long text is quoted cut short with an ellipsis.
         p.line(100, 100, 11000, 100);
         text(p, 10900, 200, "第一联 存根联 白联 第四联");
       },
       PaperVerdict::Overhangs,
       "“第一联 存根联 白联 第…”超出纸张右边 31 毫米，页面比纸张宽，移动位置也放不下，"
       "请把过长的文字改短。是否仍然打印？"},
      {"a table wider than the paper", kReport,
       [](print::Printer& p, auto&) { p.line(-57, 100, 11457, 100); }, PaperVerdict::Overhangs,
       "表格线超出纸张左边 1 毫米；表格线超出纸张右边 1 毫米。是否仍然打印？"},
      {"a text longer than the room, nothing moves the page", kReport,
       [](print::Printer& p, auto&) {
         // The same drawing for a report: with no offsets to move the page, the message leaves out
         // the remark about moving.
         p.line(100, 100, 11000, 100);
         text(p, 10900, 200, "第一联 存根联 白联 第四联");
       },
       PaperVerdict::Overhangs,
       "“第一联 存根联 白联 第…”超出纸张右边 31 毫米，请把过长的文字改短。是否仍然打印？"},
      {"a note wider than the paper", kNote,
       [](print::Printer& p, auto&) { p.line(-57, 100, 11457, 100); }, PaperVerdict::Overhangs,
       "表格线超出纸张左边 1 毫米，页面比纸张宽，移动位置也放不下；表格线超出纸张右边 1 毫米，"
       "页面比纸张宽，移动位置也放不下。是否仍然打印？"},
      {"pages of a report, nothing moves them", kReport,
       [](print::Printer& p, auto&) {
         // Page 3's rule is a single point on the paper; the other three run 100 twips past the
         // right edge, so pages 1, 2 and 4 are listed, three places in all.
         for (int page = 1; page <= 4; ++page) {
           if (page > 1) p.newPage();
           p.line(100, 100, page == 3 ? 100 : 11500, 100);
         }
       },
       PaperVerdict::Overhangs, "第1、2、4页的表格线等3处超出纸张右边 2 毫米。是否仍然打印？"},
      {"a window's own settings", kOwnWindow,
       [](print::Printer& p, auto&) { text(p, 11390, 100, "T"); }, PaperVerdict::Overhangs,
       "“T”超出纸张右边 2 毫米，请把打印内容左右移动调小。是否仍然打印？"},
      {"the whole page to the right", kNote,
       [](print::Printer& p, auto&) {
         // Nothing lands on the paper, so the job is refused without a question; the amount is how
         // far the farthest mark reaches, 30830 - 11400 = 19430 twips, or 341 mm.
         p.line(20399, 100, 30830, 100);
         text(p, 20456, 200, "甲");
       },
       PaperVerdict::Refused,
       "整页都在纸张以外（超出纸张右边 341 毫米），货单未打印。请在打印设置中把左右偏移调小。"},
      {"the whole page up and left", kNote,
       [](print::Printer& p, auto&) { p.line(-5700, -570, -57, -570); }, PaperVerdict::Refused,
       "整页都在纸张以外（超出纸张左边 100 毫米、上边 10 毫米），货单未打印。"
       "请在打印设置中把左右偏移调大、把上下偏移调大。"},
      {"a position no paper holds", kNote,
       [inf](print::Printer& p, auto&) { p.line(100, 100, inf, 100); }, PaperVerdict::Refused,
       "打印位置超出范围，货单未打印。请在打印设置中改正偏移量。"},
      {"a position no paper holds, no settings", kReport,
       [inf](print::Printer& p, auto&) { text(p, 100, -inf, "甲"); }, PaperVerdict::Refused,
       "打印位置超出范围，统计报表未打印。"},
  };
  // Each case must give exactly its verdict and its whole message.
  for (const auto& c : cases) {
    const PaperCheck got = check(c.texts, c.draw);
    EXPECT_EQ(got.verdict, c.verdict) << c.what;
    EXPECT_EQ(got.message, QString::fromUtf8(c.message)) << c.what;
  }
}

// A text moved by a setting of its own is blamed on that setting, not on the page offsets, and a
// font size that its setting enlarged is blamed on that size. The advice falls back to the page
// offset only when the text's own shift points away from the edge.
TEST(PaperCheck, NamesTheSettingThatMovedATextBeforeTheWholePage) {
  using P = print::Placement;
  // A rule from 300 to 11000 twips, which fits on the paper.
  const auto table = [](print::Printer& p) { p.line(300, 100, 11000, 100); };
  const struct {
    const char* what;
    Draw draw;
    const char* message;
  } cases[] = {
      {"its column's shift took it over the edge",
       [&](print::Printer& p, auto&) {
         table(p);
         placedText(p, 11390, 200, "4", P{6000, 0, "column", {}, 6000, 0, {}});
       },
       "“4”超出纸张右边 2 毫米，"
       "请在打印设置中把数量一栏的左右位置调小。是否仍然打印？"},
      {"so far that the page is wider than the paper",
       [&](print::Printer& p, auto&) {
         table(p);
         // Although this also makes the page wider than the paper, the advice still names the
         // column setting and not the page width.
         placedText(p, 17390, 200, "4", P{12000, 0, "column", {}, 12000, 0, {}});
       },
       "“4”超出纸张右边 107 毫米，"
       "请在打印设置中把数量一栏的左右位置调小。是否仍然打印？"},
      {"its line's shift, down",
       [&](print::Printer& p, auto&) {
         table(p);
         placedText(p, 3000, 5650, "4", P{0, 3000, {}, "line", 0, 3000, {}});
       },
       "“4”超出纸张下边 3 毫米，"
       "请在打印设置中把第五行的上下位置调小。是否仍然打印？"},
      {"its own shift points the other way: the page offset took it",
       [&](print::Printer& p, auto&) {
         table(p);
         placedText(p, 11390, 200, "4", P{400, 0, "column", {}, -200, 0, {}});
       },
       "“4”超出纸张右边 2 毫米，请在打印设置中把左右偏移调小。是否仍然打印？"},
      {"a size its setting raised",
       [&](print::Printer& p, auto&) {
         table(p);
         // At size 72 the title alone overruns the paper by 73 mm, so only its size setting is
         // named.
         placedText(p, 4000, 200, "示例贸易有限公司", P{0, 0, {}, {}, 0, 0, "title"}, 72);
       },
       "“示例贸易有限公司”超出纸张右边 73 毫米，"
       "请在打印设置中把标题的字体大小调小。是否仍然打印？"},
      {"a size its setting raised, the page could move",
       [&](print::Printer& p, auto&) {
         // With the table ending at 9000 twips the page has room to move left, so the advice
         // offers the size setting or the horizontal offset.
         p.line(300, 100, 9000, 100);
         placedText(p, 10000, 200, "示例贸易", P{0, 0, {}, {}, 0, 0, "title"}, 20);
       },
       "“示例贸易”超出纸张右边 4 毫米，"
       "请在打印设置中把标题的字体大小调小，或把左右偏移调小。是否仍然打印？"},
      {"a short text where the page is wider than the paper",
       [&](print::Printer& p, auto&) {
         table(p);
         // These placements name no setting, so there is nothing to blame; with marks off both
         // sides the page is wider than the paper, and each text gets the no-room remark.
         placedText(p, -200, 200, "甲", P{300, 0, {}, {}, 0, 0, {}});
         placedText(p, 11390, 200, "4", P{300, 0, {}, {}, 0, 0, {}});
       },
       "“甲”超出纸张左边 4 毫米，页面比纸张宽，移动位置也放不下；"
       "“4”超出纸张右边 2 毫米，页面比纸张宽，移动位置也放不下。是否仍然打印？"},
  };
  for (const auto& c : cases) {
    const PaperCheck got = check(kPlacedNote, c.draw);
    EXPECT_EQ(got.verdict, PaperVerdict::Overhangs) << c.what;
    EXPECT_EQ(got.message, QString::fromUtf8(c.message)) << c.what;
  }
}

// printerForJob returns whether the job may go ahead, asking only when something overhangs.
TEST(PaperCheck, AsksWithNoTheDefaultAndRefusesWithoutAsking) {
  test::TestContext t;
  // Each job draws one rule at y 100 from the left edge to x twips.
  const auto job = [](double x) {
    return [x](print::PageMeasure& m) {
      print::Printer p(m, QStringLiteral("t"));
      p.line(0, 100, x, 100);
    };
  };
  // No paper known: nothing to measure against.
  EXPECT_TRUE(printerForJob(t.context(), nullptr, kNote, job(20000)));
  EXPECT_TRUE(t.dialogs().shown().empty());

  t.printing().setPaper(print::a4Paper());
  EXPECT_TRUE(printerForJob(t.context(), nullptr, kNote, job(11000)));
  EXPECT_TRUE(t.dialogs().shown().empty());
  // An overhang asks once, Yes/No with No as the default, and here the call returns false.
  EXPECT_FALSE(printerForJob(t.context(), nullptr, kNote, job(12000)));
  ASSERT_EQ(t.dialogs().shown().size(), 1u);
  const MessageSpec& asked = t.dialogs().shown().back().spec;
  EXPECT_EQ(asked.title, "货单打印");
  EXPECT_EQ(asked.buttons, Buttons::YesNo);
  EXPECT_EQ(asked.defaultAnswer, Answer::No);
  t.dialogs().answer(Answer::Yes);
  // With Yes queued, the same overhang is printed.
  EXPECT_TRUE(printerForJob(t.context(), nullptr, kNote, job(12000)));
  t.dialogs().clear();
  t.dialogs().answer(Answer::Yes);  // not taken: a refusal asks nothing
  // A rule lying wholly past the right edge of the paper is refused, with one Ok message.
  EXPECT_FALSE(printerForJob(t.context(), nullptr, kNote, [](print::PageMeasure& m) {
    print::Printer p(m, QStringLiteral("t"));
    p.line(20000, 100, 30000, 100);
  }));
  ASSERT_EQ(t.dialogs().shown().size(), 1u);
  EXPECT_EQ(t.dialogs().shown().back().spec.buttons, Buttons::Ok);
  EXPECT_EQ(t.dialogs().pendingAnswers(), 1);
}

}  // namespace
}  // namespace hd
