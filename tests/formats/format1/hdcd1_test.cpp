/*
 * These tests cover format one's reprint window. Note lines are stored in shdmx through
 * test::insertStoredLine, then looked up by the number typed into Text29. findNoteByNumber fills
 * up to ten line boxes, totals the note and writes the amount in figures and in Chinese capitals;
 * on a miss it asks whether to search again. reprintNote prints the shown note only after a yes.
 * Lines are stored before open because Text42 already shows a stored line when the window opens.
 */
#include "formats/format1/hdcd1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "common/recordgrid.h"
#include "common/tables.h"
#include "tests/support/printers.h"
#include "tests/support/storedlines.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

struct Hdcd1Test : ::testing::Test {
  // Stores one line of a note: number, customer, name, spec, quantity, price,
  // amount, state.
  void store(const QString& number, const QString& name, const QString& qty, const QString& price,
             const QString& amount, const QString& state = kStatePrinted) {
    // Every line shares one note id, the date and the receiver 李四. Its customer is 客户 plus the
    // trimmed number, and its spec is Φ20, so each name box shows the name followed by Φ20.
    test::insertStoredLine(*db, {{"shdxtbh", "20270301080000"},
                                 {"shdhm", number},
                                 {"khmc", "客户" + number.trimmed()},
                                 {"rq", "2027-3-1"},
                                 {"hh", "H" + name},
                                 {"pm", name},
                                 {"gg", "Φ20"},
                                 {"dw", "根"},
                                 {"sl", qty},
                                 {"dj", price},
                                 {"je", amount},
                                 {"shr", "李四"},
                                 {"shdzt", state}});
  }
  void open() {
    w = std::make_unique<Hdcd1>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
  }
  void find(const QString& number) {
    w->setText("Text29", number);
    w->findNoteByNumber();
  }
  test::TestContext t;
  std::unique_ptr<db::Database> db = t.db();
  std::unique_ptr<Hdcd1> w;
};

TEST_F(Hdcd1Test, FindsEveryLineOfTheNumberAndTotalsThem) {
  // The numbers 12, 012 and 12.0 all match " 12 ", while 5 does not. The voided 012 line is found
  // too. The amounts 10 + 20.5 + 7 give 37.5, shown as ￥37.50 and 叁拾柒元伍角整.
  store("12", "钢管", "1", "10", "10");
  store("012", "角钢", "2", "10.25", "20.5", kStateVoided);
  store("5", "别的", "1", "1", "1");
  store("12.0", "扁钢", "1", "7", "7");
  open();
  EXPECT_EQ(w->text("Text42"), "0");  // the first stored line before any lookup
  // The spaces around the typed number do not stop the match.
  find(" 12 ");
  EXPECT_EQ(w->text("Text8"), "钢管Φ20");
  EXPECT_EQ(w->text("Text15"), "角钢Φ20");
  EXPECT_EQ(w->text("Text22"), "扁钢Φ20");
  EXPECT_EQ(w->text("Text70"), "");
  EXPECT_EQ(w->text("Text33"), "3");
  EXPECT_EQ(w->text("Text99"), "37.5");
  EXPECT_EQ(w->text("Text1"), "￥37.50");
  EXPECT_EQ(w->text("Text98"), "叁拾柒元伍角整");
  EXPECT_EQ(w->text("Text42"), "12.0");  // the header shows the last row read
  EXPECT_EQ(w->text("Text103"), "李四");

  find("5");  // a shorter note empties what the longer one left
  EXPECT_EQ(w->text("Text8"), "别的Φ20");
  EXPECT_EQ(w->text("Text15"), "");
  EXPECT_EQ(w->text("Text99"), "1");
}

TEST_F(Hdcd1Test, AOneLineNoteShowsTheRecomputedAmount) {
  // The stored amount 9 disagrees with 4 × 2.5 = 10, and the window shows 10, recomputed from
  // quantity and price.
  store("8", "钢管", "4", "2.5", "9");
  open();
  find("8");
  EXPECT_EQ(w->text("Text11"), "10");
  EXPECT_EQ(w->text("Text99"), "10");
}

TEST_F(Hdcd1Test, OnlyANumberAsAWholeIsLookedUp) {
  open();
  // Every case is refused with a message before any lookup, and focus goes back to Text29 for
  // retyping.
  const std::pair<const char*, const char*> cases[] = {
      {"", "请输入送货单单号"},
      {"   ", "请输入送货单单号"},
      {"12abc", "送货单单号只能是数字，请重新输入。"},
      {"1 2", "送货单单号只能是数字，请重新输入。"},
      {"'; drop table shdmx; --", "送货单单号只能是数字，请重新输入。"}};
  for (const auto& [typed, message] : cases) {
    t.dialogs().clear();
    find(typed);
    EXPECT_EQ(t.dialogs().texts(), QStringList{message}) << typed;
    EXPECT_EQ(w->focusedName(), "Text29");
  }
  // The table still exists, so the SQL-like text never ran as a statement.
  EXPECT_TRUE(db->hasTable("shdmx"));
}

TEST_F(Hdcd1Test, NotFoundYesTypesAgainNoShowsTheFirstLine) {
  store("3", "钢管", "1", "1", "1");
  open();
  find("3");
  // A yes to search again clears Text29 and keeps the previous note on show.
  t.dialogs().answer(Answer::Yes);
  find("99");
  EXPECT_EQ(t.dialogs().lastText(), "没有查询此送货单，是否重新查询？");
  EXPECT_EQ(t.dialogs().shown().back().spec.title, "送货单重打");
  EXPECT_EQ(w->text("Text29"), "");
  EXPECT_EQ(w->text("Text42"), "3");
  EXPECT_EQ(w->text("Text8"), "钢管Φ20");

  w->setText("Text29", "99");
  // A no returns the header to the line numbered 0, moves focus to Command7 and leaves the two
  // stored lines in the note grid.
  t.dialogs().answer(Answer::No);
  w->findNoteByNumber();
  EXPECT_EQ(w->text("Text42"), "0");
  EXPECT_EQ(w->focusedName(), "Command7");
  EXPECT_EQ(w->noteGrid()->model()->rowCount(), 2);
}

TEST_F(Hdcd1Test, MoreLinesThanTheWindowHoldsShowTheFirstTenAndSaySo) {
  // There are twelve lines under one number but only ten rows of boxes, so the tenth line fills
  // Text93 and the total counts ten amounts of 1.
  for (int i = 1; i <= 12; ++i) store("4", QString("货%1").arg(i), "1", "1", "1");
  open();
  find("4");
  EXPECT_EQ(w->text("Text8"), "货1Φ20");
  EXPECT_EQ(w->text("Text93"), "货10Φ20");
  EXPECT_EQ(w->text("Text99"), "10");
  EXPECT_EQ(t.dialogs().lastText(), "该单号共有12行货物，本窗口只能显示前10行。");
}

TEST_F(Hdcd1Test, EditedLinesRecomputeAndPrintOnTheFormatOnePage) {
  store("6", "钢管", "2", "3", "6");
  store("6", "角钢", "1", "1", "1");
  open();
  find("6");
  w->focus("Text9");
  QTest::keyClick(w->control("Text9"), Qt::Key_End);
  // Appending 0 turns the quantity 2 into 20. Leaving the box recomputes the line as 20 × 3 = 60
  // and the total as 60 + 1 = 61.
  QTest::keyClicks(w->control("Text9"), "0");  // 20 x 3
  w->focus("Text29");
  EXPECT_EQ(w->text("Text11"), "60");
  EXPECT_EQ(w->text("Text99"), "61");
  t.dialogs().answer(Answer::No);
  // Answering no to the confirmation starts no print job.
  w->reprintNote();
  EXPECT_TRUE(t.printing().jobs().empty());
  t.dialogs().answer(Answer::Yes);
  w->reprintNote();
  QStringList page = print::describe(t.printing().lastJob());
  EXPECT_TRUE(page.contains("text 8835,6555 宋体 12 ￥61.00"));
  EXPECT_TRUE(page.contains("text 2109,2565 宋体 12 钢管Φ20"));
  EXPECT_TRUE(page.contains("text 5985,2565 宋体 12 20"));
  EXPECT_TRUE(page.contains("text 3990,855 宋体 16 示例贸易有限公司"));
  EXPECT_EQ(page.size(), 22 + 94 + 1);  // rules, texts, end
  // There are three rows: the first stored line plus the two stored here, because reprinting
  // stores nothing new.
  EXPECT_EQ(db->scalar("select count(*) from shdmx").toInt(), 3);
}

}  // namespace
}  // namespace hd
