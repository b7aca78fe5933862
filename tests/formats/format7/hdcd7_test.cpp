/*
 * Tests the reprint window Hdcd7 for four-line contract notes. The fixture writes note rows into
 * the test database with insertStoredLine, opens the window, and looks a note up by writing into
 * Text29 and calling findNoteByNumber. The checks read boxes by name, read the messages and
 * answers kept by the context's dialog stub, and read the jobs kept by its printing stub. Settings
 * go into vrek7.ini, section MyApp, before open(), and the boxes checked right after opening show
 * them. The last test prints a page from the entry window Svrek7, changes settings and data, and
 * compares the reprint with that page one operation at a time.
 */
#include "formats/format7/hdcd7.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "common/productpicker.h"
#include "common/recordgrid.h"
#include "common/tables.h"
#include "formats/format7/svrek7.h"
#include "platform/ini/inifile.h"
#include "tests/support/notelines.h"
#include "tests/support/printers.h"
#include "tests/support/storedlines.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// The contract note's reprint: the lookup with its one-row and four-line
// rules, the line editing, and the page against the one the entry window
// printed.
struct Hdcd7Test : ::testing::Test {
  // One stored line of a note: number, product, quantity, price, amount.
  void store(const QString& number, const QString& name, const QString& qty, const QString& price,
             const QString& amount, const QString& state = kStatePrinted) {
    // Every row shares one shdxtbh and one date. Customer name and phone come from the number, so
    // "0012" gives 客户0012 and 021-0012. Code and remark come from the product name, so each shown
    // line can be traced to its row. The state defaults to printed; the voided case passes
    // kStateVoided.
    test::insertStoredLine(*t.db(), {{"shdxtbh", "20270301080000"},
                                     {"shdhm", number},
                                     {"khmc", "客户" + number},
                                     {"rq", "2027-3-1"},
                                     {"lxdh", "021-" + number},
                                     {"hh", "H" + name},
                                     {"pm", name},
                                     {"gg", "M6"},
                                     {"dw", "个"},
                                     {"sl", qty},
                                     {"dj", price},
                                     {"je", amount},
                                     {"bz", "备" + name},
                                     {"shr", "李四"},
                                     {"shdzt", state}});
  }
  void open() {
    // Each call builds a new window. Making it the active window lets the focus checks and key
    // clicks below act on it.
    w = std::make_unique<Hdcd7>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
  }
  void find(const QString& number) {
    // The text is written as given. Trimming and the digits-only check are left to the window,
    // which the cases with spaces and letters rely on.
    w->setText("Text29", number);
    w->findNoteByNumber();
  }
  // The four lines' name and spec boxes, as shown.
  QStringList names() const {
    QStringList n;
    // Reads one name box per line, in lines() order. The stored pm and gg appear joined, for
    // example "螺丝M6".
    for (const NoteLine& l : w->lines()) n << w->text(l.name);
    return n;
  }
  QString ini() const { return t.folder().file("vrek7.ini"); }
  // Keys are written under section MyApp of vrek7.ini in the context's folder.
  void setKey(const char* key, const QString& value) { IniFile::write(ini(), "MyApp", key, value); }
  test::TestContext t;
  std::unique_ptr<Hdcd7> w;
};

TEST_F(Hdcd7Test, LooksUpNotesOfOneToFourRowsAndNoMore) {
  // The amount is 7.50 where 3 x 2 would give 6. The case below expects 7.50, so a one-row note
  // keeps its stored amount.
  store("0012", "螺丝", "3", "2", "7.50");  // stored amount differs from 3 x 2
  // Four rows of 2.5 make a total of 10 and fill every line.
  for (const char* n : {"甲", "乙", "丙", "丁"}) store("4", n, "1", "2.5", "2.5");
  // Three rows of 2 make a total of 6. This note is looked up right after the four-row note.
  for (const char* n : {"子", "丑", "寅"}) store("3", n, "2", "1", "2");
  // A voided note is still found and shown.
  store("6", "作废", "1", "1", "1", kStateVoided);
  // Five rows: only four are shown, the total is 4 from those four, but Text59 counts all 5.
  for (const char* n : {"一", "二", "三", "四", "五"}) store("5", n, "1", "1", "1");
  open();
  struct Case {
    const char* typed;
    QStringList lines;
    const char* total;  // and the figure and capitals that follow it
    const char* figure;
    const char* capitals;
    const char* count;
    const char* message;  // the last message shown, if any
  };
  // " 12 " finds note 0012, so surrounding spaces and leading zeros do not stop the lookup.
  const Case cases[] = {
      {" 12 ", {"螺丝M6", "", "", ""}, "7.50", "￥7.50", "柒元伍角整", "1", nullptr},
      {"4", {"甲M6", "乙M6", "丙M6", "丁M6"}, "10", "￥10.00", "壹拾元整", "4", nullptr},
      // Three rows after four leave no stale fourth line.
      {"3", {"子M6", "丑M6", "寅M6", ""}, "6", "￥6.00", "陆元整", "3", nullptr},
      {"6", {"作废M6", "", "", ""}, "1", "￥1.00", "壹元整", "1", nullptr},
      {"5",
       {"一M6", "二M6", "三M6", "四M6"},
       "4",
       "￥4.00",
       "肆元整",
       "5",
       "该单号共有5行货物，本窗口只能显示前4行。"},
  };
  for (const Case& c : cases) {
    // Clearing first leaves only this lookup's messages in texts().
    t.dialogs().clear();
    find(c.typed);
    EXPECT_EQ(names(), c.lines) << c.typed;
    EXPECT_EQ(w->text("Text99"), c.total) << c.typed;
    EXPECT_EQ(w->text("Text60"), c.figure) << c.typed;
    EXPECT_EQ(w->text("Text98"), c.capitals) << c.typed;
    EXPECT_EQ(w->text("Text59"), c.count) << c.typed;
    // Only the five-row note raises a message, and it names both counts: 5 rows, 4 shown.
    EXPECT_EQ(t.dialogs().texts(), c.message ? QStringList{c.message} : QStringList{}) << c.typed;
  }
  // The one-row note shows its line as stored, amount included.
  find("12");
  // The order follows shown(): code, name with spec, unit, quantity, price, amount, remark.
  const QStringList line1{"H螺丝", "螺丝M6", "个", "3", "2", "7.50", "备螺丝"};
  QStringList shown;
  for (const QString& box : w->lines()[0].shown()) shown << w->text(box);
  EXPECT_EQ(shown, line1);
  EXPECT_EQ(w->text("Text42"), "0012");
  EXPECT_EQ(w->text("Text32"), "2027-3-1");
  EXPECT_EQ(w->text("Text3"), "客户0012");
  EXPECT_EQ(w->text("Text37"), "021-0012");
  EXPECT_EQ(w->text("Text103"), "李四");
  // The company name does not come from the note's rows. The last test changes it through bssz.
  EXPECT_EQ(w->text("Text25"), "示例贸易有限公司");

  // Not a number as a whole: no query runs, the grid keeps the note found.
  for (const char* typed : {"12a", "", "   "}) {
    t.dialogs().clear();
    find(typed);
    // An empty or all-space number gets the "enter a number" message. Anything else that is not
    // all digits gets the digits-only message.
    EXPECT_EQ(t.dialogs().texts(), QStringList{QString(typed).trimmed().isEmpty()
                                                   ? "请输入送货单单号"
                                                   : "送货单单号只能是数字，请重新输入。"})
        << typed;
    EXPECT_EQ(w->focusedName(), "Text29") << typed;
    // No query ran, so the grid still holds the single row of note 12.
    EXPECT_EQ(w->noteGrid()->model()->rowCount(), 1) << typed;
  }
}

TEST_F(Hdcd7Test, AGridRowOrGivingUpShowsThatRowsNoteWhole) {
  store("7", "螺丝", "1", "2", "2");
  store("8", "垫片", "1", "3", "3");
  open();
  // Before any lookup the header shows the first stored line.
  EXPECT_EQ(w->text("Text42"), "0");
  EXPECT_EQ(w->text("Text8"), "");
  find("8");
  RecordGrid* grid = w->noteGrid();
  // Queued before the failing lookup. Answering No gives up instead of asking again, and focus
  // goes to Command7.
  t.dialogs().answer(Answer::No);
  find("99");
  EXPECT_EQ(t.dialogs().lastText(), "没有查询此送货单，是否重新查询？");
  EXPECT_EQ(t.dialogs().shown().back().spec.title, "送货单重打");
  EXPECT_EQ(w->focusedName(), "Command7");
  // Giving up shows the starting row again and clears note 8's lines and totals.
  EXPECT_EQ(w->text("Text42"), "0");
  EXPECT_EQ(w->text("Text8"), "");  // note 8's lines went with its header
  EXPECT_EQ(w->text("Text99"), "");
  EXPECT_EQ(w->text("Text98"), "");
  // Three rows: the starting row plus notes 7 and 8.
  EXPECT_EQ(grid->model()->rowCount(), 3);

  // A row of the grid shows its note whole, over what was typed.
  w->setText("Text8", "手写");
  grid->setFocus();
  // Moving the current row down selects note 7, which fills the header, its line and the total of
  // 2.
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(w->text("Text42"), "7");
  EXPECT_EQ(w->text("Text37"), "021-7");
  EXPECT_EQ(w->text("Text8"), "螺丝M6");
  EXPECT_EQ(w->text("Text99"), "2");
}

TEST_F(Hdcd7Test, ClausesAndLegendComeFromTheSettingsAndThePaymentRowIsTyped) {
  setKey("text36", "条款一");
  // A value equal to its own key's name counts as missing, so Text70 stays empty.
  setKey("text89", "text89");  // the key's own name: missing
  // "Text41" differs from "text41" in case, so it is shown as written.
  setKey("text41", "Text41");  // not exactly the key's name: shown
  setKey("text105", "第八联");
  // With text50 at "0", Text4 stays empty, yet the lookup still shows the stored preparer 李四 in
  // Text103.
  setKey("text50", "0");  // the preparer shown is the stored one
  store("2", "螺丝", "1", "2", "2");
  open();
  for (auto [box, shown] : {std::pair{"Text65", "条款一"},
                            {"Text70", ""},
                            {"Text1", "Text41"},
                            {"Text71", "第八联"},
                            {"Text4", ""}})
    EXPECT_EQ(w->text(box), shown) << box;
  // Payment boxes typed before the lookup must survive it, as the loop after find checks.
  for (auto [box, typed] : {std::pair{"Text93", "现金"}, {"Text91", "月结"}, {"Text92", "当日"}})
    w->setText(box, typed);
  find("2");
  EXPECT_EQ(w->text("Text103"), "李四");
  for (auto [box, typed] : {std::pair{"Text93", "现金"}, {"Text91", "月结"}, {"Text92", "当日"}})
    EXPECT_EQ(w->text(box), typed) << box;
}

TEST_F(Hdcd7Test, EditedLinesRecomputeOnKeyAndLeaveAndEnterFollowsTheTable) {
  store("9", "螺丝", "1", "2", "2");
  store("9", "垫片", "4", "3", "12");
  open();
  find("9");
  const NoteLine& l = w->lines()[0];
  // Clearing first makes the box hold only the typed "5".
  w->setText(l.sl, "");
  test::typeInto(*w, l.sl, "5");
  // The key handler runs before the character lands, so it computes 0 x 2 from the empty box.
  EXPECT_EQ(w->text(l.je), "0");  // the key saw the box before the "5"
  // Return recomputes the amount as 5 x 2 = 10 and moves to the price box.
  QTest::keyClick(w->control(l.sl), Qt::Key_Return);
  EXPECT_EQ(w->text(l.je), "10");
  EXPECT_EQ(w->focusedName(), l.dj);
  // 10 plus the second line's stored 12 gives 22, with capitals and figure following.
  EXPECT_EQ(w->text("Text99"), "22");
  EXPECT_EQ(w->text("Text98"), "贰拾贰元整");
  EXPECT_EQ(w->text("Text60"), "￥22.00");
  // Text60 is typed over and the second amount set to 0.5. Leaving the price box rewrites the
  // figure from the new total.
  w->setText("Text60", "typed");
  w->setText(w->lines()[1].je, "0.5");
  w->setText(l.dj, "");
  test::typeInto(*w, l.dj, "2");
  w->focus("Text29");  // leaving the price typed again puts the typed amount into the total
  // 5 x 2 = 10 plus the typed 0.5 gives 10.5, so a typed amount counts as it stands.
  EXPECT_EQ(w->text("Text99"), "10.5");
  EXPECT_EQ(w->text("Text60"), "￥10.50");

  // Each pair is a start box and where Return leaves the focus. Pairs that name one box twice are
  // boxes Return does not move from.
  const std::pair<const char*, const char*> moves[] = {
      {"Text29", "Command5"}, {"Text1", "Text6"},   {"Text13", "Text14"},  {"Text20", "Text21"},
      {"Text28", "Text31"},   {"Text71", "Text72"}, {"Text15", "Text100"}, {"Text100", "Text16"},
      {"Text16", "Text17"},   {"Text10", "Text14"}, {"Text17", "Text21"},  {"Text24", "Text72"},
      {"Text77", "Text93"},   {"Text73", "Text75"}, {"Text75", "Text76"},  {"Text72", "Text72"},
      {"Text93", "Text93"},   {"Text31", "Text31"}, {"Text78", "Text78"},  {"Text4", "Text4"},
  };
  for (auto [from, to] : moves) {
    w->focus(from);
    QTest::keyClick(w->control(from), Qt::Key_Return);
    EXPECT_EQ(w->focusedName(), to) << from;
  }
  // Typing into the name box leaves the name from the lookup unchanged.
  test::typeInto(*w, "Text15", "x");  // only the lookup fills the name and spec
  EXPECT_EQ(w->text("Text15"), "垫片M6");
}

TEST_F(Hdcd7Test, ReprintsTheEntryPageWithTheStoredNoteAndTheCurrentSettings) {
  // The offsets move every printed item by +57 across and −57 down. The table coordinates below
  // add these before matching.
  setKey("text35", "57");
  setKey("text39", "-57");
  setKey("text36", "旧条款");
  setKey("text41", "旧图例");
  setKey("text105", "第八联");
  {
    // The entry window stores note 1 with two lines and prints it. It is destroyed at the closing
    // brace, before the reprint window opens.
    Svrek7 entry(t.context());
    entry.show();
    QApplication::setActiveWindow(&entry);
    // The stub answers the picker at once with this product, so Command1 fills the first line
    // without a dialog.
    t.context().openProductPicker = [&entry](QWidget*, const QString& tag) {
      entry.receiveProduct(tag, {"0007", "螺丝", "M6", "个", "0.5", "镀锌"});
    };
    entry.button("Command1")->click();
    t.context().openProductPicker = nullptr;
    test::typeInto(entry, "Text9", "4");
    test::fillLine(entry, 1, "2", "1.25", "手写");
    entry.setText("Text93", "现金");
    entry.setText("Text91", "月结");
    t.dialogs().answer(Answer::Yes);
    entry.printAndStoreNote();
  }
  const std::vector<print::Op> first = t.printing().lastJob();
  // 23 rules, 75 text items and one end item. These match the counts laid out by expectedPage in
  // the entry test.
  ASSERT_EQ(first.size(), 23u + 75u + 1u);

  // Since then: other clauses, legend, company name and contact, another day.
  setKey("text36", "新条款");
  setKey("text41", "新图例");
  t.db()->exec("update bssz set gsmc = '新名称有限公司', lxr = '王五' where rowid = 1");
  // The clock moves to another day, yet the kept items below show the page still printing the
  // stored date 2027-3-2.
  t.clock().set(QDateTime(QDate(2027, 3, 9), QTime(10, 0)));
  open();
  find("1");
  w->setText("Text93", "支票");
  w->setText("Text92", "改过的备注");
  w->focus("Command14");
  // Answering No prints nothing more and leaves the focus on Command14.
  t.dialogs().answer(Answer::No);
  w->reprintNote();
  EXPECT_EQ(t.printing().jobs().size(), 1u);
  EXPECT_EQ(w->focusedName(), "Command14");
  EXPECT_EQ(t.dialogs().shown().back().spec.title, "送货单打印");
  t.dialogs().answer(Answer::Yes);
  w->reprintNote();

  // Item for item the first page, but for what changed since, at table
  // coordinates.
  std::vector<print::Op> expected = first;
  // Changed since the first print: the company name, payment Text93, payment term (typed at entry,
  // empty now), remark Text92, the first clause and the first legend line.
  const std::tuple<double, double, QString> changed[] = {
      {9120, 2280, "新名称有限公司"}, {1596, 4617, "支票"},   {3990, 4617, ""},
      {8265, 4617, "改过的备注"},     {2109, 4845, "新条款"}, {10887, 2850, "新图例"},
  };
  for (const auto& [x, y, text] : changed) {
    int found = 0;
    for (print::Op& op : expected)
      if (op.kind == print::Op::Text && op.x == x + 57 && op.y == y - 57) {
        op.text = text;
        ++found;
      }
    EXPECT_EQ(found, 1) << x << "," << y;
  }
  EXPECT_EQ(print::describe(t.printing().lastJob()), print::describe(expected));
  const QStringList page = print::describe(t.printing().lastJob());
  // Kept from the note: number 1, the stored date, the stored phone, preparer 张三 despite the new
  // contact, and the figure 4 x 0.5 + 2 x 1.25 = 4.50.
  for (const char* kept : {"text 1596,1653 宋体 12 1", "text 1596,1938 宋体 12 2027-3-2",
                           "text 5586,2223 宋体 12 010-87654321", "text 9690,6897 宋体 12 张三",
                           "text 8892,4275 宋体 12 ￥4.50"})
    EXPECT_TRUE(page.contains(kept)) << kept;
  // The starting row plus note 1's two lines. Reprinting adds no rows.
  EXPECT_EQ(t.db()->scalar("select count(*) from shdmx").toInt(), 3);
}

}  // namespace
}  // namespace hd
