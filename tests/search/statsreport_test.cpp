/*
 * Tests the printed statistics report. Each test answers Yes to the print question, calls
 * printStatisticsReport and reads the test printer's last job as text ops, split into pages at
 * each "newpage". Expected ops are exact strings of position, font and text. The head band and
 * column rules repeat on every page, a page holds 30 rows, the title comes only on the first page
 * and the totals line only on the last. Further cases cover A4 width for the longest totals, the
 * overflow question, answering No and a failing printer.
 */
#include "search/statsreport.h"

#include "platform/print/printer.h"
#include "platform/text/dates.h"
#include "tests/search/shdcx3fixture.h"

namespace hd {
namespace {

const QDate kToday(2027, 3, 2);

struct StatsReportTest : test::Shdcx3Fixture {
  // Pages start with one empty list, and every op after a "newpage" goes into a new one.
  std::vector<QStringList> printPages() {
    t.dialogs().answer(Answer::Yes);
    w->printStatisticsReport();
    std::vector<QStringList> pages(1);
    for (const QString& op : print::describe(t.printing().lastJob())) {
      if (op == "newpage")
        pages.emplace_back();
      else
        pages.back() << op;
    }
    return pages;
  }
};

// The header rules and captions expected on every page.
const QStringList kHeadBand{"line 399,1710-10830,1710",      "line 399,2110-10830,2110",
                            "text 456,1767 宋体 10 单号",    "text 1596,1767 宋体 10 送货日期",
                            "text 2736,1767 宋体 10 货号",   "text 4161,1767 宋体 10 品 名 ",
                            "text 5586,1767 宋体 10  规 格", "text 7011,1767 宋体 10 单 位",
                            "text 7581,1767 宋体 10 数 量",  "text 8265,1767 宋体 10 单 价",
                            "text 9519,1767 宋体 10 金 额",  "line 399,14570-10830,14570"};

// Vertical rules from the header top down to the given bottom, one at each column edge.
QStringList columnRules(int bottom) {
  QStringList out;
  for (int x : {399, 1539, 2679, 4104, 5529, 6954, 7524, 8208, 9462, 10830})
    out << QStringLiteral("line %1,1710-%1,%2").arg(x).arg(bottom);
  return out;
}

TEST_F(StatsReportTest, OneRowPrintsTitleRowRulesAndTotals) {
  test::StoredLine line{"12", "杭州甲公司", "2027-3-2", "钢管", "20.5"};
  line.hh = "0012";
  line.gg = "Φ20";
  line.dw = "根";
  line.sl = "2";
  line.dj = "10.25";
  test::storeLine(*db, line);
  open();
  query("杭州", "", kToday, kToday);
  // Layout traced for one row: its texts sit at y 2167, the rule below it at 2510 and the totals
  // line at 2567, 57 below that rule.
  const QStringList expected =
      QStringList{"text 4104,855 宋体 14 统 计 报 表", "text 456,1368 宋体 10 公司名称：",
                  "text 1368,1368 宋体 10 杭州",       "text 7011,1368 宋体 10 开始日期：",
                  "text 7923,1368 宋体 10 2027-3-2",   "text 9006,1368 宋体 10 结束日期：",
                  "text 9918,1368 宋体 10 2027-3-2"} +
      kHeadBand + QStringList{"text 456,2167 宋体 9 12",    "text 1596,2167 宋体 9 2027-3-2",
                              "text 2736,2167 宋体 9 0012", "text 4161,2167 宋体 9 钢管",
                              "text 5586,2167 宋体 9 Φ20",  "text 7011,2167 宋体 9 根",
                              "text 7581,2167 宋体 9 2",    "text 8265,2167 宋体 9 10.25",
                              "text 9519,2167 宋体 9 20.5", "line 399,2510-10830,2510"} +
      columnRules(2510) +
      QStringList{"text 456,2567 宋体 9 金额合计(大写)", "text 1881,2567 宋体 9 贰拾元零伍角整",
                  "text 8949,2567 宋体 9 (小写)", "text 9519,2567 宋体 9 ￥20.50", "end"};
  const std::vector<QStringList> pages = printPages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], expected);
  EXPECT_EQ(t.dialogs().lastText(), "打印结束，按确定后退出");
  EXPECT_EQ(t.dialogs().shown().back().spec.icon, Icon::Question);
  EXPECT_EQ(t.dialogs().shown().back().spec.buttons, Buttons::Ok);
}

TEST_F(StatsReportTest, SixtyOneRowsFillThreePagesWithTheTotalOnTheLast) {
  test::storeNumberedLines(*db, 61, "2027-3-2");
  open();
  query("", "", kToday, kToday);
  const std::vector<QStringList> pages = printPages();
  ASSERT_EQ(pages.size(), 3u);
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page + 1);
    const QStringList& ops = pages[page];
    EXPECT_EQ(ops.contains("text 4104,855 宋体 14 统 计 报 表"), page == 0);
    for (const QString& op : kHeadBand) EXPECT_TRUE(ops.contains(op)) << op.toStdString();
    // The number column holds this page's rows, in order.
    QStringList numbers;
    // Keeps the number-column row texts, those at x 456 in size 9 apart from the totals caption.
    // Each is reduced to "text 456,y" plus its value.
    for (const QString& op : ops)
      if (op.startsWith("text 456,") && op.contains(" 宋体 9 ") && !op.contains("金额合计"))
        numbers << op.section(' ', 0, 1) + ' ' + op.section(' ', 4);
    QStringList expected;
    const int rows = page < 2 ? 30 : 1;
    for (int p = 1; p <= rows; ++p)
      expected << QStringLiteral("text 456,%1 %2").arg(1767 + 400 * p).arg(page * 30 + p);
    EXPECT_EQ(numbers, expected);
    // Row p sits at 1767 + 400 * p and the last rule at 2110 + 400 * rows. One row gives 2510,
    // thirty give 14110.
    const int bottom = 2110 + 400 * rows;
    for (const QString& op : columnRules(bottom)) EXPECT_TRUE(ops.contains(op)) << op.toStdString();
    EXPECT_EQ(ops.contains("text 456,2567 宋体 9 金额合计(大写)"), page == 2);
  }
  EXPECT_EQ(pages[2].last(), "end");
  // 1 + 2 + ... + 61 = 1891.
  EXPECT_EQ(pages[2][pages[2].size() - 2], "text 9519,2567 宋体 9 ￥1891.00");
  // The row boxes keep the last printed row; the result is back on its first.
  EXPECT_EQ(w->text("Text4"), "61");
  EXPECT_EQ(w->results()->field("shdhm"), "1");
}

TEST_F(StatsReportTest, ThirtyRowsEndOnOnePage) {
  test::storeNumberedLines(*db, 30, "2027-3-2");
  open();
  query("", "", kToday, kToday);
  const std::vector<QStringList> pages = printPages();
  ASSERT_EQ(pages.size(), 1u);
  // Thirty rows end at the page's last rule, and the totals still fit below it without a new page.
  EXPECT_TRUE(pages[0].contains("line 399,14110-10830,14110"));
  EXPECT_TRUE(pages[0].contains("text 456,14167 宋体 9 金额合计(大写)"));
}

// A total adds up many lines and runs far past one note's. The longest
// capitals (99,999,999.99; from 100,000,000 on they stay empty) and the
// longest figure a total reaches (sixteen digits with the cents, which show
// to the fifteen digits a total keeps) stand whole on an A4 sheet, each
// clear of the other texts of its line and of every rule.
TEST_F(StatsReportTest, TheLongestTotalsStandWholeOnTheSheet) {
  struct Case {
    QDate date;
    QStringList amounts;
    QString capitals, figure;
  };
  const Case cases[] = {
      {kToday, {"99999999.99"}, "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分", "￥99999999.99"},
      {kToday.addDays(1), QStringList(10, "9999999999999.99") << "0.09",  // 99,999,999,999,999.99
       "", "￥100000000000000.00"},
  };
  // Numbers run on across both cases. Each case has its own day, so each query finds only its own
  // lines.
  int number = 0;
  for (const Case& c : cases)
    for (const QString& amount : c.amounts)
      test::storeLine(*db, {QString::number(++number), "客户", shortDate(c.date), "品", amount});
  open();
  // A4 paper is set before printing, so measurement is against the real sheet width.
  t.printing().setPaper(print::a4Paper());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.figure.toStdString());
    query("", "", c.date, c.date);
    t.dialogs().clear();
    printPages();
    // No question about the paper came between.
    EXPECT_EQ(t.dialogs().texts(), (QStringList{"是否确认打印？", "打印结束，按确定后退出"}));
    const std::vector<print::Op> ops = t.printing().lastJob();
    ASSERT_GE(ops.size(), 5u);
    // The total's line, before the end: its two captions, the capitals and
    // the figure.
    const size_t first = ops.size() - 5;
    QStringList texts;
    for (size_t i = first; i < first + 4; ++i) texts << ops[i].text;
    EXPECT_EQ(texts, (QStringList{"金额合计(大写)", c.capitals, "(小写)", c.figure}));
    // A rule's box is its end points padded by 1 on each side; a text's box is its measured width
    // and height from its position.
    auto area = [](const print::Op& op) {
      if (op.kind == print::Op::Line)
        return QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2))
            .normalized()
            .adjusted(-1, -1, 1, 1);
      return QRectF(op.x, op.y, print::textWidthTwips(op.text, op.font),
                    print::textHeightTwips(op.text, op.font));
    };
    for (size_t i = first; i < first + 4; ++i) {
      const QRectF shown = area(ops[i]);
      EXPECT_LE(shown.right(), print::a4Paper().width) << ops[i].text.toStdString();
      for (size_t j = 0; j < ops.size(); ++j) {
        // A totals text may meet only rules or the other non-empty texts of its line. The empty
        // capitals of the second case are never checked.
        const bool mayMeet = ops[j].kind == print::Op::Line ||
                             (j != i && j >= first && j < first + 4 && !ops[j].text.isEmpty());
        EXPECT_FALSE(mayMeet && !ops[i].text.isEmpty() && area(ops[j]).intersects(shown))
            << ops[i].text.toStdString() << " meets " << ops[j].text.toStdString() << " (" << j
            << ")";
      }
    }
  }
}

// Command16 asks the print question; No leaves no job and puts the focus on Command4.
TEST_F(StatsReportTest, NoPrintsNothingAndFocusesExit) {
  open();
  QApplication::setActiveWindow(w);
  t.dialogs().answer(Answer::No);
  w->button("Command16")->click();
  EXPECT_TRUE(t.printing().jobs().empty());
  EXPECT_EQ(t.dialogs().lastText(), "是否确认打印？");
  EXPECT_EQ(t.dialogs().shown().back().spec.title, "货单打印");
  EXPECT_EQ(w->focusedName(), "Command4");
}

TEST_F(StatsReportTest, ARowReachingPastTheSheetIsAskedAboutBeforeTheJob) {
  test::storeNumberedLines(*db, 61, "2027-3-2");
  // Note 35 is row 5 of page 2. Its long amount runs past the right edge, and the question quotes
  // it cut short.
  db->exec("update shdmx set je = ? where shdhm = '35'", {"20.5元（含税、运费及包装费用）"});
  open();
  query("", "", kToday, kToday);
  t.printing().setPaper(print::a4Paper());
  const QString question =
      "第2页的“20.5元（含税、运费及…”超出纸张右边 6 毫米，请把过长的文字改短。是否仍然打印？";
  t.dialogs().clear();
  t.dialogs().answer(Answer::Yes);
  w->printStatisticsReport();  // the question takes its default, No
  EXPECT_EQ(t.dialogs().texts(), (QStringList{"是否确认打印？", question}));
  EXPECT_EQ(t.dialogs().shown().back().spec.defaultAnswer, Answer::No);
  EXPECT_TRUE(t.printing().jobs().empty());

  // Another default printer chosen while the question waits gets no page:
  // the report goes on the paper it was measured on.
  t.dialogs().clear();
  // Two Yes answers, one for the print question and one for the overflow question.
  t.dialogs().answer(Answer::Yes);
  t.dialogs().answer(Answer::Yes);
  // The paper is changed while the question waits, yet the job keeps the A4 width it was measured
  // on.
  t.dialogs().whileAsked(question, [&] { t.printing().setPaper({}); });
  w->printStatisticsReport();
  EXPECT_EQ(t.dialogs().texts().mid(0, 2), (QStringList{"是否确认打印？", question}));
  ASSERT_EQ(t.printing().jobs().size(), 1u);
  EXPECT_EQ(t.printing().jobPapers()[0].width, print::a4Paper().width);
}

// With the printer failing, the closing message begins with 打印失败 instead of the finished notice.
TEST_F(StatsReportTest, AFailingPrinterSaysSo) {
  open();
  t.printing().setFailing(true);
  t.dialogs().answer(Answer::Yes);
  w->printStatisticsReport();
  EXPECT_TRUE(t.dialogs().lastText().startsWith("打印失败"))
      << t.dialogs().lastText().toStdString();
}

}  // namespace
}  // namespace hd
