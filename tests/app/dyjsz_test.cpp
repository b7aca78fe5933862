/*
 * Tests the printer adjustment window Dyjsz through the maintenance fixture. Each test writes
 * shifts into the dytj table with store, opens the window, clicks its buttons, then checks the
 * text boxes, the stored values from stored, or the jobs and dialogs left by the recording print
 * service. Values are stored in twips and the window shows and takes millimetres at 57 twips each.
 */
#include "app/dyjsz.h"

#include "tests/app/maintenance_fixture.h"

namespace hd {
namespace {

struct DyjszTest : test::MaintenanceTest {
  void store(const QString& leftRight, const QString& upDown) {
    // The first argument goes into djpzup and the second into djpzleft, in the order the
    // placeholders bind.
    db::Database::open(dbPath())->exec("update dytj set djpzup = ?, djpzleft = ?",
                                       {leftRight, upDown});
  }
  QStringList stored() {
    auto rows = db::Database::open(dbPath())->query("select djpzup, djpzleft from dytj");
    // An empty table gives an empty list, so a comparison fails cleanly instead of reading a
    // missing row.
    return rows.empty() ? QStringList() : rows.front().values;
  }
  print::RecordingPrintService& printing() {
    // The cast holds only while the test context's print service is the recording one that lastJob
    // and jobs read from.
    return static_cast<print::RecordingPrintService&>(context->printing());
  }
};

TEST_F(DyjszTest, ShowsTheStoredShiftsInWholeMillimetresBelowThem) {
  const struct {
    const char* twips;
    const char* millimetres;
  } cases[] = {{"570", "10"}, {"-142.5", "-3"}, {"56", "0"}, {"-1", "-1"}, {"abc", "0"}, {"", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.twips);
    store(c.twips, c.twips);
    Dyjsz& w = show<Dyjsz>();
    EXPECT_EQ(w.text("Text4"), c.millimetres);
    EXPECT_EQ(w.text("Text5"), c.millimetres);
  }
}

TEST_F(DyjszTest, SavingWritesMillimetresTimesFiftySeven) {
  const struct {
    const char* typed;
    const char* twips;
  } cases[] = {{"10", "570"}, {"-2.5", "-142.5"}, {"", "0"}, {"左", "0"}, {" 3mm", "171"}};
  Dyjsz& w = show<Dyjsz>();
  EXPECT_EQ(w.windowTitle(), "打印机调节");
  EXPECT_EQ(w.size(), QSize(px(7230), px(5295)));
  EXPECT_EQ(w.text("Label2"), "打印內容上下移动");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_FALSE(w.control("Text4")->isEnabled());
    click("Command1");
    EXPECT_TRUE(w.control("Text4")->isEnabled());
    EXPECT_FALSE(w.control("Command1")->isEnabled());
    EXPECT_FALSE(w.control("Command5")->isEnabled());
    w.setText("Text4", c.typed);
    w.setText("Text5", "1");
    click("Command4");
    // Text5 set to 1 always stores 57; " 3mm" stores 171 (3×57), so a leading space and trailing
    // letters are ignored.
    EXPECT_EQ(stored(), (QStringList{c.twips, "57"}));
    EXPECT_EQ(w.text("Text1"), c.twips);
    EXPECT_FALSE(w.control("Text4")->isEnabled());
    for (const char* b : {"Command1", "Command3", "Command4", "Command5"})
      EXPECT_TRUE(w.control(b)->isEnabled()) << b;
  }
  // The next opening shows the whole number at or below the stored value.
  store("-142.5", "570");
  Dyjsz& again = show<Dyjsz>();
  EXPECT_EQ(again.text("Text4"), "-3");
  EXPECT_EQ(again.text("Text5"), "10");
}

TEST_F(DyjszTest, CancelStoresNothingAndShowsTheStoredShiftsAgain) {
  store("570", "0");
  Dyjsz& w = show<Dyjsz>();
  click("Command1");
  w.setText("Text4", "99");
  click("Command3");
  EXPECT_EQ(stored(), (QStringList{"570", "0"}));
  EXPECT_EQ(w.text("Text4"), "10");
  EXPECT_FALSE(w.control("Text4")->isEnabled());
}

TEST_F(DyjszTest, TheTestPrintPutsATAtTheStoredShifts) {
  store("570", "-142.5");
  Dyjsz& w = show<Dyjsz>();
  click("Command1");
  w.setText("Text4", "50");  // not saved: the print uses the stored values
  click("Command2");
  EXPECT_EQ(print::describe(printing().lastJob()),
            (QStringList{"text 2271,1558 宋体 20 T", "end"}));
  EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(DyjszTest, TheTestMarkIsMeasuredAgainstTheSheetFirst) {
  printing().setPaper(print::a4Paper());
  store("20000", "0");
  show<Dyjsz>();
  click("Command2");
  EXPECT_EQ(dialogs->texts(),
            QStringList{"整页都在纸张以外（超出纸张右边 176 毫米），测试页未打印。"
                        "请把打印内容左右移动调小。"});
  EXPECT_TRUE(printing().jobs().empty());

  // A shift that is too far down only asks whether to print, and No being the default leaves no
  // job.
  store("0", "15000");
  show<Dyjsz>();
  dialogs->clear();
  click("Command2");  // No, the default
  ASSERT_EQ(dialogs->texts().size(), 1u);
  EXPECT_TRUE(dialogs->lastText().startsWith("“T”超出纸张下边 "));
  EXPECT_TRUE(dialogs->lastText().endsWith("毫米，请把打印內容上下移动调小。是否仍然打印？"));
  EXPECT_TRUE(printing().jobs().empty());
}

}  // namespace
}  // namespace hd
