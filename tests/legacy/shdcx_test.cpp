/*
 * Tests the find-by-company window and the delivery note page it prints. Command2 filters the grid
 * by customer name text and an inclusive date range, listing printed notes only, and shows the
 * first found note in the display. When nothing is found, the grid lists every note again and the
 * display keeps its note. ShdcxPageTest writes layout settings before opening the window itself,
 * clicks note 12 and prints with Command1. It then checks the rule and text operations by position
 * and font size, the offsets text35 and text39, the measurement against the sheet, and an empty
 * table.
 */
#include "legacy/shdcx.h"

#include <gtest/gtest.h>

#include "legacy/recordnavigator.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "tests/legacy/shbfixture.h"
#include "tests/support/notelines.h"
#include "tests/support/usermouse.h"

namespace hd {
namespace {

using test::legacy::ShbFixture;

const QDate kMar1(2024, 3, 1), kMar31(2024, 3, 31);

struct ShdcxTest : ::testing::Test, ShbFixture {
  void SetUp() override { w = open<Shdcx>(); }
  void search(const QString& text, QDate from = kMar1, QDate to = kMar31) {
    w->setText("Text7", text);
    w->setDates(from, to);
    w->button("Command2")->click();
  }
  // Column 1 of the grid holds each note's shdhm.
  QStringList listed() { return gridColumn(w->grid(), 1); }
  std::unique_ptr<Shdcx> w;
};

TEST_F(ShdcxTest, OpensOnEveryNoteWithTheDatesToday) {
  EXPECT_EQ(w->windowTitle(), "按公司名称查询");
  // All five rows are listed in table order, voided 120 included, before any search.
  EXPECT_EQ(listed(), (QStringList{"112", "12", "120", "7", "8"}));
  EXPECT_EQ(w->grid()->model()->headerData(1, Qt::Horizontal).toString(), "货号");
  EXPECT_EQ(w->startDate(), QDate(2027, 3, 2));
  EXPECT_EQ(w->endDate(), QDate(2027, 3, 2));
  // Without pelmor.ini the boxes show their keys' names.
  EXPECT_EQ(w->text("Text41"), "text41");
  EXPECT_EQ(w->text("Text105"), "text105");
  EXPECT_EQ(w->text("Text35"), "text35");
}

TEST_F(ShdcxTest, FindsPrintedNotesOfTheCustomerInTheRange) {
  struct Case {
    QString text;
    QDate from, to;
    QStringList found;
  };
  // The rows are 112 (2024/3/31), 12 (2024-03-01), voided 120, 7 (2024-04-01) and 8 (2024-03-10).
  // % and _ act as pattern characters, 112's slash date still counts as 31 March, and 3/2 to 4/1
  // keeps 7 but drops 12.
  const std::vector<Case> cases{
      // Both end days are in the range; the voided 120 never shows.
      {"", kMar1, kMar31, {"112", "12", "8"}},
      {"华", kMar1, kMar31, {"12"}},
      {"  华  ", kMar1, kMar31, {"12"}},
      {"O'Brien", kMar1, kMar31, {"112"}},
      {"华%司", kMar1, kMar31, {"12"}},
      {"华_公司", kMar1, kMar31, {"12"}},
      {"华", QDate(2024, 3, 2), QDate(2024, 4, 1), {"7"}},
      {"", QDate(2024, 3, 31), QDate(2024, 3, 31), {"112"}},
  };
  for (const Case& c : cases) {
    search(c.text, c.from, c.to);
    EXPECT_EQ(listed(), c.found) << c.text.toStdString();
    // The display follows the first listed note.
    EXPECT_EQ(w->text("Text42"), c.found.front()) << c.text.toStdString();
    EXPECT_EQ(w->text("Label4"), kStatePrinted);
  }
  EXPECT_TRUE(t.dialogs().shown().empty());
}

TEST_F(ShdcxTest, NothingFoundListsEveryNoteAgainAndKeepsTheDisplay) {
  // Row 2 is note 120.
  clickRow(w->grid(), 2);  // the voided note can still be shown
  ASSERT_EQ(w->text("Label4"), kStateVoided);
  for (Answer a : {Answer::Yes, Answer::No}) {
    t.dialogs().clear();
    t.dialogs().answer(a);
    // A start after the end finds nothing.
    search("华北", kMar31, kMar1);
    // Exactly one question is asked per failed search, whichever answer is queued.
    ASSERT_EQ(t.dialogs().shown().size(), 1u);
    EXPECT_EQ(t.dialogs().shown()[0].spec.text, "没有查询到客户，是否重新查询？");
    EXPECT_EQ(t.dialogs().shown()[0].spec.title, "客户查询");
    EXPECT_EQ(listed(), (QStringList{"112", "12", "120", "7", "8"}));
    // The display keeps 120, which row 2 showed before the search.
    EXPECT_EQ(w->text("Text42"), "120");
    // Yes clears the name for a new try; No leaves it.
    EXPECT_EQ(w->text("Text7"), a == Answer::Yes ? "" : "华北");
  }
  // The voided note is never found.
  t.dialogs().answer(Answer::No);
  // Even a range covering all of 2024 misses the one 华北 note, because it is voided.
  search("华北", QDate(2024, 1, 1), QDate(2024, 12, 31));
  EXPECT_EQ(t.dialogs().lastText(), "没有查询到客户，是否重新查询？");
}

TEST_F(ShdcxTest, TheNavigatorMovesTheGridRowWithinTheResult) {
  search("");
  RecordNavigator* bar = w->navigator();
  // The empty search leaves three rows, 112, 12 and 8, so the last one is row 2.
  bar->moveLast();
  EXPECT_EQ(w->grid()->currentIndex().row(), 2);
  // Moving past the end stays on note 8.
  bar->moveNext();
  EXPECT_EQ(w->notes()->field("shdhm"), "8");
  bar->moveFirst();
  // Moving before the start stays on row 0.
  bar->movePrevious();
  EXPECT_EQ(w->grid()->currentIndex().row(), 0);
  EXPECT_EQ(w->notes()->field("shdhm"), "112");
}

// The page: rules, letterhead, header, captions, seven lines, foot and legend.
struct ShdcxPageTest : ShdcxTest {
  // Left empty so each test can write its settings before the window opens.
  void SetUp() override {}
  std::vector<print::Op> print() {
    w = open<Shdcx>();
    clickRow(w->grid(), 1);  // note 12
    // Cleared after opening, so the only job counted is the one Command1 makes.
    t.printing().clear();
    w->button("Command1")->click();
    EXPECT_EQ(t.printing().jobs().size(), 1u);
    return t.printing().lastJob();
  }
  static const print::Op* textOp(const std::vector<print::Op>& ops, const QString& text) {
    for (const print::Op& op : ops)
      if (op.kind == print::Op::Text && op.text == text) return &op;
    return nullptr;
  }
  static std::vector<print::Op> lines(const std::vector<print::Op>& ops) {
    std::vector<print::Op> out;
    for (const print::Op& op : ops)
      if (op.kind == print::Op::Line) out.push_back(op);
    return out;
  }
};

TEST_F(ShdcxPageTest, ThePageMovesWithTheOffsets) {
  const QStringList legend{"一", "二", "三", "四", "五", "六", "七", "八"};
  const QStringList legendKeys{"text41", "text43", "text44", "text45",
                               "text46", "text63", "text47", "text105"};
  // The legend keys get one to eight, and text110 and text111 give the letterhead sizes 18 and 11
  // expected below for Text25 and Text2.
  for (int i = 0; i < 8; ++i) writeSettings(legendKeys[i], legend[i]);
  writeSettings("text110", "18");
  writeSettings("text111", "11");
  // Each pass rewrites text35 and text39 and reopens through print(), so every expected position
  // moves by exactly dx and dy. In the second pass, for example, the first rule goes from x 399 to
  // 456 and from y 3135 to 3249.
  for (auto [dx, dy] : {std::pair{0, 0}, std::pair{57, 114}}) {
    writeSettings("text35", QString::number(dx));
    writeSettings("text39", QString::number(dy));
    const auto ops = print();
    const auto rules = lines(ops);
    // Nineteen rule ops are drawn whatever the offset.
    ASSERT_EQ(rules.size(), 19u);
    auto at = [&](const print::Op& op) { return std::tuple{op.x, op.y, op.x2, op.y2}; };
    EXPECT_EQ(at(rules[0]), std::tuple(399.0 + dx, 3135.0 + dy, 10830.0 + dx, 3135.0 + dy));
    EXPECT_EQ(at(rules[18]), std::tuple(10830.0 + dx, 3135.0 + dy, 10830.0 + dx, 7581.0 + dy));
    struct Expect {
      QString text;
      double x, y, size;
    };
    // The letterhead expectations are read from the window's own boxes; the legend stands at x
    // 10887 in size 9.
    const std::vector<Expect> texts{{w->text("Text25"), 3990, 855, 18},
                                    {w->text("Text2"), 3990, 1368, 11},
                                    {w->text("Text4"), 2565, 1710, 12},
                                    {w->text("Text5"), 6840, 1710, 13},
                                    {"送       货       单", 3705, 2052, 14},
                                    {"华南公司", 1767, 2394, 12},
                                    {"2024-3-1", 9291, 2793, 12},
                                    {"货 号", 912, 3249, 12},
                                    {"H1", 456, 3591, 12},
                                    {"备注7", 8835, 5985, 12},
                                    {"1234.5", 8550, 6384, 12},
                                    {"制单人签名.盖章：", 456, 7695, 12},
                                    {"一", 10887, 3990, 9},
                                    {"八", 10887, 5985, 9}};
    for (const Expect& e : texts) {
      const print::Op* op = textOp(ops, e.text);
      ASSERT_TRUE(op) << e.text.toStdString();
      EXPECT_EQ(std::tuple(op->x, op->y, op->font.size), std::tuple(e.x + dx, e.y + dy, e.size))
          << e.text.toStdString();
    }
  }
}

// A note shows as stored, its total and capitals too (note 12's disagree
// with its amounts); an amount typed over makes them the sum of the seven
// amounts at once, and the page printed straight after adds up.
TEST_F(ShdcxPageTest, AnAmountTypedOverMakesTheTotalTheSumOfTheAmounts) {
  w = open<Shdcx>();
  clickRow(w->grid(), 1);  // note 12: amounts 91 to 97, total 1234.5
  ASSERT_EQ(w->text("Text99"), "1234.5");
  EXPECT_EQ(w->text("Text98"), "壹佰元整");
  test::typeOver(*w, oldNoteLineBox(0, 5), "10");
  EXPECT_EQ(w->text("Text99"), "577");
  EXPECT_EQ(w->text("Text98"), "伍佰柒拾柒元整");
  t.printing().clear();
  // Printing is started by an on-screen click straight after typing, with no other step between.
  test::clickOnScreen(w->button("Command1"));
  ASSERT_EQ(t.printing().jobs().size(), 1u);
  const auto ops = t.printing().lastJob();
  // 92 shows that the untouched amounts print as stored beside the typed one.
  for (const char* text : {"10", "92", "577", "伍佰柒拾柒元整"})
    EXPECT_TRUE(textOp(ops, QString::fromUtf8(text))) << text;
}

TEST_F(ShdcxPageTest, WithoutSettingsTheKeysNamesNeverReachThePaper) {
  const auto ops = print();
  // With text35 missing the offset is zero, so the first rule stays at 399.
  EXPECT_EQ(lines(ops)[0].x, 399);
  // 16 and 12 are the letterhead sizes used when text110 and text111 are missing.
  EXPECT_EQ(textOp(ops, w->text("Text25"))->font.size, 16);
  EXPECT_EQ(textOp(ops, w->text("Text2"))->font.size, 12);
  // Boxes that show their key's name, such as Text41, print nothing in its place.
  for (const print::Op& op : ops) EXPECT_FALSE(op.text.startsWith("text")) << op.text.toStdString();
  // The legend places print empty; the page asks nothing and changes nothing.
  EXPECT_TRUE(t.dialogs().shown().empty());
  EXPECT_EQ(w->text("Text41"), "text41");
}

TEST_F(ShdcxPageTest, ThePageIsMeasuredAgainstTheSheetFirst) {
  t.printing().setPaper(print::a4Paper());
  // An offset of 20000 puts the whole page off A4, so the window refuses outright without a
  // question.
  writeSettings("text35", "20000");
  w = open<Shdcx>();
  clickRow(w->grid(), 1);
  w->button("Command1")->click();
  EXPECT_EQ(t.dialogs().texts(),
            QStringList{"整页都在纸张以外（超出纸张右边 333 毫米），送货单未打印。"
                        "请在pelmor.ini中把text35调小。"});
  EXPECT_TRUE(t.printing().jobs().empty());

  writeSettings("text35", "0");
  // With no offset, a long legend text alone overflows, and this time the window asks.
  writeSettings("text41", "第一联存根联白联甲乙");
  w = open<Shdcx>();
  clickRow(w->grid(), 1);
  t.dialogs().clear();
  w->button("Command1")->click();  // No, the default
  EXPECT_EQ(t.dialogs().texts(),
            QStringList{"“第一联存根联白联甲乙”超出纸张右边 14 毫米，页面比纸张宽，"
                        "移动位置也放不下，请把过长的文字改短。是否仍然打印？"});
  // No leaves no job; Yes then prints exactly once.
  EXPECT_TRUE(t.printing().jobs().empty());
  t.dialogs().answer(Answer::Yes);
  w->button("Command1")->click();
  EXPECT_EQ(t.printing().jobs().size(), 1u);
}

TEST_F(ShdcxPageTest, AnEmptyTablePrintsRulesCaptionsAndLegendOnly) {
  db->exec("delete from shb");
  // Giving text41 a value shows that the legend still prints with no note.
  writeSettings("text41", "图例");
  w = open<Shdcx>();
  // No row is clicked, since the table is empty.
  w->button("Command1")->click();
  const auto ops = t.printing().lastJob();
  EXPECT_EQ(lines(ops).size(), 19u);
  QStringList printed;
  for (const print::Op& op : ops)
    if (op.kind == print::Op::Text && !op.text.isEmpty()) printed << op.text;
  EXPECT_EQ(printed,
            (QStringList{"送       货       单", "客   户：", "地   址：", "№：", "日期：", "货 号",
                         "品 名 规 格", "单 位", "数 量", "单 价", "金 额", "备 注", "金额大写：",
                         "合计：", "备注：", "制单人签名.盖章：", "客户签名.盖章：", "图例"}));
}

}  // namespace
}  // namespace hd
