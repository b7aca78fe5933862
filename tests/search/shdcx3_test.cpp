/*
 * Tests of the Shdcx3 search window. Each test fills a fresh program folder with stored note lines
 * and opens the window. It then drives the window through the fixture's query helper and its named
 * boxes and buttons. Finally it checks three things: the grid's note numbers, the total, count and
 * page boxes, and the message boxes recorded by the test context. Dialog answers are queued before
 * the action that asks. The dialogs' clear() empties what was recorded, so each case counts only
 * its own boxes.
 */
#include "search/shdcx3.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include "tests/search/shdcx3fixture.h"

namespace hd {
namespace {

using test::StoredLine;

// The date the window's date boxes start on, as the opening test checks; lines stored as 2027-3-2
// fall on it.
const QDate kToday(2027, 3, 2);

struct Shdcx3Test : test::Shdcx3Fixture {
  void SetUp() override {
    // Dates come in several spellings, and note 5's date is not a date at all, so no range ever
    // finds it. Note 4 is voided and never counted. Note 6's amount has no number. Today's printed
    // lines are note 1's 10 and 5.5, which make 15.5.
    for (const StoredLine& l : std::vector<StoredLine>{
             {"1", "杭州甲公司", "2027-3-2", "钢管", "10"},
             {"1", "杭州甲公司", "2027-3-2", "角钢", "5.5"},
             {"2", "杭州甲公司分部", "2027/03/01", "钢管", "100"},
             {"3", "宁波乙公司", "2027.3.3 10:20:00", "钢管50%", "7"},
             {"4", "杭州甲公司", "2027-3-2", "钢管", "1000", kStateVoided},
             {"5", "宁波乙公司", "三月二日", "钢管", "3"},
             {"6", "杭州_公司", "2027-2-28", "扁钢", "约"},
             {"7", "宁波乙公司", "2027-3-4", "钢管", "2"},
         })
      test::storeLine(*db, l);
    // open() asserts the window loaded, shows it and processes events, so every test starts on a
    // shown window.
    open();
  }
};

TEST_F(Shdcx3Test, OpensOnEveryStoredLineWithTodayAndTheProgramFolder) {
  EXPECT_EQ(w->windowTitle(), "送货单查询与统计");
  // The delivered line and the voided one included.
  EXPECT_EQ(shownNumbers(), QStringList({"0", "1", "1", "2", "3", "4", "5", "6", "7"}));
  // Both date boxes start on today, whatever lines are stored.
  EXPECT_EQ(w->startDate(), kToday);
  EXPECT_EQ(w->endDate(), kToday);
  // The save path starts as the program folder, and the customer box mirrors the current customer
  // record's gsmc field.
  EXPECT_EQ(w->text("Text15"), t.context().folder());
  EXPECT_EQ(w->text("Text14"), w->customers()->field("gsmc"));
  for (const char* box : {"Text13", "Text16", "Text17", "Text18", "Text19", "Text7", "Text2"})
    EXPECT_EQ(w->text(box), "") << box;
}

TEST_F(Shdcx3Test, QueryFindsPrintedLinesByContainedTextsAndDateRange) {
  struct Case {
    const char* what;
    QString company, product;
    QDate from, to;
    QStringList numbers;
    QString total, figure;
  };
  // Worked case: "a name inside a longer one" from 3-1 to today finds note 1 (10 + 5.5) and note 2
  // (100), for 115.5. Voided note 4 is left out. In the '_' case, '_' matches 甲 as well as the
  // literal '_' of note 6, whose amount adds 0. The product case finds 10 + 100 + 7 + 2 = 119.
  const std::vector<Case> cases{
      {"empty filters, today", "", "", kToday, kToday, {"1", "1"}, "15.5", "￥15.50"},
      {"a name inside a longer one",
       "杭州甲公司",
       "",
       QDate(2027, 3, 1),
       kToday,
       {"1", "1", "2"},
       "115.5",
       "￥115.50"},
      {"blanks around the filter",
       "  杭州甲公司 ",
       "",
       QDate(2027, 3, 1),
       kToday,
       {"1", "1", "2"},
       "115.5",
       "￥115.50"},
      {"product, both edges included",
       "",
       "钢管",
       QDate(2027, 3, 1),
       QDate(2027, 3, 4),
       {"1", "2", "3", "7"},
       "119",
       "￥119.00"},
      {"'_' stays a wildcard",
       "杭州_公司",
       "",
       QDate(2027, 2, 1),
       QDate(2027, 3, 31),
       {"1", "1", "2", "6"},
       "115.5",
       "￥115.50"},
      {"'%' stays a wildcard",
       "宁波%公司",
       "",
       QDate(2027, 2, 1),
       QDate(2027, 3, 31),
       {"3", "7"},
       "9",
       "￥9.00"},
      {"a stored date with dots and a time",
       "",
       "",
       QDate(2027, 3, 3),
       QDate(2027, 3, 3),
       {"3"},
       "7",
       "￥7.00"},
      {"an amount without a number adds 0",
       "",
       "",
       QDate(2027, 2, 28),
       QDate(2027, 2, 28),
       {"6"},
       "0",
       "￥0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing makes shown() hold only this query's boxes, so the size check below sees exactly
    // the closing notice.
    t.dialogs().clear();
    query(c.company, c.product, c.from, c.to);
    EXPECT_EQ(shownNumbers(), c.numbers);
    EXPECT_EQ(w->text("Text13"), c.total);
    EXPECT_EQ(w->text("Text17"), c.figure);
    // Text18 holds the line count; with fewer than 31 lines the page box Text19 stays 1.
    EXPECT_EQ(w->text("Text18"), QString::number(c.numbers.size()));
    EXPECT_EQ(w->text("Text19"), "1");
    ASSERT_EQ(t.dialogs().shown().size(), 1u);
    const MessageSpec& done = t.dialogs().shown()[0].spec;
    EXPECT_EQ(done.text, "查询结束，按确定后退出");
    EXPECT_EQ(done.title, "提示");
    EXPECT_EQ(done.icon, Icon::Question);
    EXPECT_EQ(done.buttons, Buttons::Ok);
  }
}

TEST_F(Shdcx3Test, QueryShowsTheTotalInCapitalsAndTheLastLineInTheRowBoxes) {
  // 115.5 in capitals comes out as 壹佰壹拾伍元伍角整.
  query("杭州甲公司", "", QDate(2027, 3, 1), kToday);
  EXPECT_EQ(w->text("Text16"), "壹佰壹拾伍元伍角整");
  // The walk leaves the last line in the row boxes, the result on its first.
  EXPECT_EQ(w->text("Text4"), "2");
  // Text4 and Text12 hold note 2's number and amount, the last line walked. The result record and
  // the grid are back on row 0.
  EXPECT_EQ(w->text("Text12"), "100");
  EXPECT_EQ(w->results()->field("shdhm"), "1");
  EXPECT_EQ(w->resultGrid()->currentIndex().row(), 0);
}

TEST_F(Shdcx3Test, RunningTotalIsTheLineByLineSumAsText) {
  // Sum traced: 0.1 + 0.2 = 0.3, plus the 12.5 that leads "12.5kg" = 12.8, minus 0.3 = 12.5, plus
  // 1E2 = 112.5. The text must read exactly 112.5.
  for (const char* je : {"0.1", "0.2", "12.5kg", "-0.3", "1E2"})
    test::storeLine(*db, {"9", "和", "2027-1-5", "件", je});
  query("和", "", QDate(2027, 1, 5), QDate(2027, 1, 5));
  EXPECT_EQ(w->text("Text13"), "112.5");
  EXPECT_EQ(w->text("Text18"), "5");
}

TEST_F(Shdcx3Test, NothingFoundAsksAndShowsEveryLineAgain) {
  // The failing query below leaves Text18 and Text19 as this query set them, which is why they are
  // expected as 3 and 1.
  query("杭州甲公司", "", QDate(2027, 3, 1), kToday);  // count 3, pages 1
  struct Case {
    Answer answer;
    QString text1;
    QString focused;
  };
  // Yes empties Text1 and focuses it. No keeps the typed code and moves the focus to Command1.
  for (const Case& c : {Case{Answer::Yes, "", "Text1"}, Case{Answer::No, "abc", "Command1"}}) {
    // The window must be active for the focus checks to see its focused box.
    QApplication::setActiveWindow(w);
    w->setText("Text1", "abc");
    w->setText("Text4", "stale");
    t.dialogs().clear();
    t.dialogs().answer(c.answer);
    // A start after the end goes in unchanged and finds nothing.
    query("", "", QDate(2027, 3, 4), QDate(2027, 3, 2));
    ASSERT_EQ(t.dialogs().shown().size(), 1u);
    const MessageSpec& ask = t.dialogs().shown()[0].spec;
    EXPECT_EQ(ask.text, "没有查询到您所要求的记录，是否重新查询？");
    EXPECT_EQ(ask.title, "客户查询");
    EXPECT_EQ(ask.buttons, Buttons::YesNo);
    // Nine rows: after nothing is found, every stored line is shown again.
    EXPECT_EQ(shownNumbers().size(), 9);
    EXPECT_EQ(w->text("Text1"), c.text1);
    EXPECT_EQ(w->focusedName(), c.focused);
    // Only "no" reloads the row boxes.
    EXPECT_EQ(w->text("Text4"), c.answer == Answer::No ? "0" : "stale");
    EXPECT_EQ(w->text("Text13"), "");
    // The money boxes are emptied, and the capitals box keeps only 整.
    EXPECT_EQ(w->text("Text16"), "整");
    EXPECT_EQ(w->text("Text17"), "");
    EXPECT_EQ(w->text("Text18"), "3");
    EXPECT_EQ(w->text("Text19"), "1");
  }
}

TEST_F(Shdcx3Test, RefreshClearsTheFiltersAndKeepsTheTotals) {
  // Worked: 杭州甲公司 with 钢管 from 3-1 finds note 1's 10 and note 2's 100, that is 110 over 2 lines.
  // Command8 then shows all lines but leaves those totals.
  query("杭州甲公司", "钢管", QDate(2027, 3, 1), kToday);
  w->setText("Text1", "hz");
  w->button("Command8")->click();
  EXPECT_EQ(w->text("Text7"), "");
  EXPECT_EQ(w->text("Text2"), "");
  EXPECT_EQ(w->text("Text1"), "hz");
  EXPECT_EQ(shownNumbers().size(), 9);
  EXPECT_EQ(w->text("Text13"), "110");
  EXPECT_EQ(w->text("Text18"), "2");
  EXPECT_EQ(w->text("Text4"), "0");
}

TEST(Shdcx3Pages, CountsLinesAndA4Sheets) {
  // Thirty lines fit a sheet: 30 gives 1 page, 31 gives 2, 61 gives 3. Each pass builds its own
  // Shdcx3Env, whose destructor deletes the window, so lines never carry over between passes.
  for (auto [lines, pages] :
       std::vector<std::pair<int, int>>{{1, 1}, {30, 1}, {31, 2}, {60, 2}, {61, 3}}) {
    test::Shdcx3Env f;
    test::storeNumberedLines(*f.db, lines, "2027-3-2");
    f.open();
    f.query("", "", kToday, kToday);
    EXPECT_EQ(f.w->text("Text18"), QString::number(lines));
    EXPECT_EQ(f.w->text("Text19"), QString::number(pages)) << lines << " lines";
  }
}

// The statistics, the report and the export show their progress, and 取消
// stops each leaving nothing behind: the window as it was, no print job, no
// file (one already there untouched).
TEST_F(Shdcx3Test, StoppedLongWorkLeavesNothingBehind) {
  // Snapshot of the result grid that each stopped job must leave unchanged.
  query("杭州甲公司", "", QDate(2027, 3, 1), kToday);
  const QStringList shown = shownNumbers();
  const QString path = t.folder().file("统计.xlsx");
  auto exportTo = [&] {
    w->setText("Text15", path);
    w->exportGridToSpreadsheet();
  };
  auto print = [&] {
    t.dialogs().answer(Answer::Yes);
    w->printStatisticsReport();
  };
  // Writing "before" to the target makes the export ask to replace it; the queued Yes answers that
  // question.
  auto exportOverAFile = [&] {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("before");
    f.close();
    t.dialogs().answer(Answer::Yes);
    exportTo();
  };
  struct Case {
    const char* what;
    // In "report while printed" the first box gets 1000 and the second 1. Both labels then appear,
    // so the run reaches the printing box before it is cancelled.
    std::vector<qint64> cancelAt;  // per progress box, in order
    std::function<void()> run;
    QStringList progress;  // the progress boxes shown
    QStringList said;      // the other boxes shown
    QStringList files{};   // in the folder afterwards
  };
  const std::vector<Case> cases{
      {"statistics",
       {0},
       [&] { query("", "钢管", QDate(2027, 1, 1), kToday); },
       {"正在统计……"},
       {}},
      {"report while measured", {1}, print, {"正在检查统计报表……"}, {"是否确认打印？"}},
      {"report while printed",
       {1000, 1},
       print,
       {"正在检查统计报表……", "正在打印统计报表……"},
       {"是否确认打印？"}},
      {"export to a new file", {1}, exportTo, {"正在导出数据……"}, {}},
      {"export over a file",
       {1},
       exportOverAFile,
       {"正在导出数据……"},
       {"文件" + QDir::toNativeSeparators(path) + "已存在，是否替换？"},
       {"统计.xlsx"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.dialogs().clear();
    // The count is taken after clear(), so mid() compares only the progress labels this case adds.
    const qsizetype boxes = t.dialogs().progressLabels().size();
    for (const qint64 at : c.cancelAt) t.dialogs().cancelProgressAt(at);
    c.run();
    EXPECT_EQ(t.dialogs().progressLabels().mid(boxes), c.progress);
    EXPECT_TRUE(t.dialogs().progressShown().back().cancelled);
    EXPECT_EQ(t.dialogs().texts(), c.said);
    EXPECT_EQ(shownNumbers(), shown);
    EXPECT_EQ(w->text("Text18"), "3");
    EXPECT_EQ(w->text("Text13"), "115.5");
    EXPECT_TRUE(t.printing().jobs().empty());
    // Only the file written beforehand may match *统计*; a stopped export leaves no file or hidden
    // partial.
    EXPECT_EQ(QDir(t.folder().path()).entryList({"*统计*"}, QDir::Files | QDir::Hidden), c.files);
  }
  // The file that was there, as it was.
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "before");
}

TEST_F(Shdcx3Test, LetterCodeSearchFillsTheCustomerAndItsNameGoesIntoTheFilter) {
  // A customer whose letter code is HZJGS; the padded lowercase " hzj " below still finds it.
  db->exec("insert into khb (gsmc, dzh, gsmczmjc) values ('杭州甲公司', '文一路', 'HZJGS')");
  w->showAllCustomers();
  w->setText("Text1", " hzj ");
  w->button("Command2")->click();
  EXPECT_EQ(w->customers()->recordCount(), 1);
  EXPECT_EQ(w->text("Text14"), "杭州甲公司");
  // Command9 copies the customer box as it stands, edits included, into the company filter Text7.
  w->setText("Text14", "杭州甲");  // the name may be edited before it is taken
  w->button("Command9")->click();
  EXPECT_EQ(w->text("Text7"), "杭州甲");

  w->setText("Text1", "");
  w->button("Command2")->click();
  EXPECT_EQ(t.dialogs().lastText(), "请输入公司名称的简码，如墨汀软件输入mtrj");

  w->setText("Text1", "hzj");
  // Two records: the customer already in the folder plus the one inserted above.
  w->button("Command5")->click();  // every customer again; the code stays
  EXPECT_EQ(w->customers()->recordCount(), 2);
  EXPECT_EQ(w->text("Text1"), "hzj");
}

TEST_F(Shdcx3Test, LetterCodeNotFoundAsks) {
  struct Case {
    Answer answer;
    QString text1, focused, customer;
  };
  // The No case's expected name is read once, before the loop, from the current customer record.
  for (const Case& c : {Case{Answer::Yes, "", "Text1", "kept"},
                        Case{Answer::No, "zzz", "Command1", w->customers()->field("gsmc")}}) {
    QApplication::setActiveWindow(w);
    w->setText("Text14", "kept");
    w->setText("Text1", "zzz");
    t.dialogs().answer(c.answer);
    w->findCustomersByLetterCode();
    EXPECT_EQ(t.dialogs().lastText(), "没有查询到客户，是否重新查询？");
    EXPECT_EQ(w->text("Text1"), c.text1);
    EXPECT_EQ(w->focusedName(), c.focused);
    EXPECT_EQ(w->text("Text14"), c.customer);
    // Neither answer changes the customer list; it keeps its single record.
    EXPECT_EQ(w->customers()->recordCount(), 1);
  }
}

struct Shdcx3ActivationTest : Shdcx3Test {
  // Dates and save path as the user set them.
  void setByUser() {
    w->setDates(QDate(2027, 1, 1), QDate(2027, 1, 31));
    w->setText("Text15", "/tmp/报表.xlsx");
  }
  // True only when both dates are back on today and the save path is back on the program folder.
  bool wasReset() {
    return w->startDate() == kToday && w->endDate() == kToday &&
           w->text("Text15") == t.context().folder();
  }
};

// Leaving for another window of the same program and coming back resets dates and path.
TEST_F(Shdcx3ActivationTest, ComingBackFromAnotherWindowOfTheProgramResets) {
  Form other;
  other.show();
  QApplication::processEvents();
  QApplication::setActiveWindow(w);
  setByUser();
  QApplication::setActiveWindow(&other);
  EXPECT_FALSE(wasReset());
  QApplication::setActiveWindow(w);
  EXPECT_TRUE(wasReset());
}

// A null active window stands for another program. A message box or file dialog in between also
// keeps what the user set.
TEST_F(Shdcx3ActivationTest, ComingBackFromAnotherProgramOrABoxKeepsEverything) {
  Form other;
  other.show();
  QMessageBox box;
  box.show();
  QApplication::processEvents();
  QApplication::setActiveWindow(w);
  setByUser();
  QApplication::setActiveWindow(nullptr);
  QApplication::setActiveWindow(w);
  EXPECT_FALSE(wasReset());
  // Via the main window, but it was left for another program in between.
  QApplication::setActiveWindow(&other);
  QApplication::setActiveWindow(nullptr);
  QApplication::setActiveWindow(w);
  EXPECT_FALSE(wasReset());
  QApplication::setActiveWindow(&box);
  QApplication::setActiveWindow(w);
  EXPECT_FALSE(wasReset());
  QFileDialog files;
  files.setOption(QFileDialog::DontUseNativeDialog);
  files.show();
  QApplication::processEvents();
  QApplication::setActiveWindow(w);
  QApplication::setActiveWindow(&files);
  QApplication::setActiveWindow(w);
  EXPECT_FALSE(wasReset());
}

// Command6 opens the save dialog. The chosen path goes into Text15, and only the xlsx filter is
// offered.
TEST_F(Shdcx3ActivationTest, SaveDialogKeepsTheChosenPath) {
  const QString file = t.folder().file("统计.xlsx");
  t.dialogs().choosePath(file);
  w->button("Command6")->click();
  EXPECT_EQ(w->text("Text15"), file);
  EXPECT_EQ(t.dialogs().fileDialogFilters(), QStringList{"电子表格文件 (*.xlsx)"});
}

// The stub checks that the receiver registered under the tag is this window, then delivers a
// product row. Only its second field, the name, reaches Text2.
TEST_F(Shdcx3ActivationTest, PickedProductFillsOnlyTheProductFilterAndResets) {
  QString tagAsked;
  t.context().openProductPicker = [&](QWidget*, const QString& tag) {
    tagAsked = tag;
    PickerReceiver* r = t.context().pickerReceiverFor(tag);
    ASSERT_EQ(r, static_cast<PickerReceiver*>(w.data()));
    r->receiveProduct(tag, {"0001", "钢管", "Φ20", "根", "12", "备"});
  };
  QApplication::setActiveWindow(w);
  w->setText("Text7", "甲");
  w->focus("Text7");
  setByUser();
  w->button("Command3")->click();
  EXPECT_EQ(tagAsked, "货单查询与统计选择名称");
  EXPECT_EQ(w->text("Text2"), "钢管");
  EXPECT_EQ(w->text("Text7"), "甲");
  EXPECT_EQ(w->focusedName(), "Text7");
  EXPECT_TRUE(wasReset());
}

// After Command4 hides the window and it is deleted, the picker tag has no receiver.
TEST_F(Shdcx3Test, ExitClosesAndStopsTakingPicks) {
  w->button("Command4")->click();
  EXPECT_FALSE(w->isVisible());
  delete w.data();
  EXPECT_EQ(t.context().pickerReceiverFor("货单查询与统计选择名称"), nullptr);
}

}  // namespace
}  // namespace hd
