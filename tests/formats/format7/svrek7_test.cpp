/*
 * Tests the entry window Svrek7 for contract notes. The fixture opens it, fills lines through a
 * stubbed product picker and by typing, and calls printAndStoreNote with dialog answers queued in
 * the order they are asked. expectedPage rebuilds the whole printed page as described strings,
 * filling values in print order, so a job can be compared item for item. Other tests write and
 * read vrek7.ini to follow settings keys into boxes, through Command10 and Command11 (which enable
 * and save the editors), and back on activate(). Stored rows are read from shdmx, skipping the row
 * the test database starts with.
 */
#include "formats/format7/svrek7.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QRadioButton>
#include <QTest>

#include "common/productpicker.h"
#include "platform/ini/inifile.h"
#include "tests/support/notelines.h"
#include "tests/support/printers.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// The contract note: its page, its settings keys with their print boxes,
// the preparer, what it stores and what an activation puts back. What every
// note window does alike is tested over all formats in tests/formats/shared.
struct Svrek7Test : ::testing::Test {
  void open() {
    w = std::make_unique<Svrek7>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
  }
  QString ini() const { return t.folder().file("vrek7.ini"); }
  void setKey(const char* key, const QString& value) { IniFile::write(ini(), "MyApp", key, value); }
  void type(const QString& box, const QString& text) { test::typeInto(*w, box, text); }
  // A pick through the line's button, as the picker would answer it.
  void pick(const QString& button, const PickedProduct& p) {
    // The stub hands p straight to receiveProduct with the tag the window passed. It is removed
    // after the click so no later button reaches it.
    t.context().openProductPicker = [this, p](QWidget*, const QString& tag) {
      w->receiveProduct(tag, p);
    };
    w->button(button)->click();
    t.context().openProductPicker = nullptr;
  }
  std::vector<db::Row> storedLines() {
    // rowid 1 is the starting row, so only rows stored by the test come back, in insert order.
    return t.db()->query("select * from shdmx where rowid > 1 order by rowid");
  }
  test::TestContext t;
  std::unique_ptr<Svrek7> w;
};

// The page as the contract form lays it out, moved by (dx, dy).
QStringList expectedPage(double dx, double dy, const QStringList& values) {
  // Every coordinate gets dx and dy added. Values are taken in order through v, so the list must
  // hold exactly 53: 5 header, 28 goods, 2 totals, 3 payment, 6 clauses, 1 preparer, 8 legend.
  QStringList p;
  auto line = [&](double x1, double y1, double x2, double y2) {
    p << QStringLiteral("line %1,%2-%3,%4").arg(x1 + dx).arg(y1 + dy).arg(x2 + dx).arg(y2 + dy);
  };
  auto text = [&](double x, double y, double size, const QString& s) {
    p << QStringLiteral("text %1,%2 宋体 %3 %4").arg(x + dx).arg(y + dy).arg(size).arg(s);
  };
  // Eight full-width rules 285 apart, from 2850 down to 4845.
  for (int i = 0; i < 8; ++i) line(399, 2850 + 285 * i, 10830, 2850 + 285 * i);
  // Five shorter rules, right of x 2052, divide the clause rows.
  for (int y : {5130, 5415, 5700, 5985, 6270}) line(2052, y, 10830, y);
  line(399, 6555, 10830, 6555);
  line(399, 2850, 399, 6555);
  line(2052, 2850, 2052, 4275);
  line(2052, 4845, 2052, 6555);
  // Column rules run only through the heading, goods and total rows, ending at 4275.
  for (int x : {5187, 5928, 6783, 7923, 9063}) line(x, 2850, x, 4275);
  line(10830, 2850, 10830, 6555);

  int v = 0;
  text(3705, 1140, 16, "购销合同及送货凭证");
  text(399, 1710, 12, "单据编号：");
  text(1539, 1710, 12, values[v++]);
  text(399, 1995, 12, "发货日期：");
  text(1539, 1995, 12, values[v++]);
  text(399, 2280, 12, "购货单位(乙方)：");
  text(2166, 2280, 12, values[v++]);
  text(4845, 2280, 12, "电话：");
  text(5529, 2280, 12, values[v++]);
  text(7239, 2280, 12, "供货单位(甲方)：");
  text(9120, 2280, 12, values[v++]);
  text(399, 2565, 12, "购进如下产品，共同遵守如下责任条款：");
  for (auto [x, s] : {std::pair{912, "货 号"},
                      {3078, "品 名 规 格"},
                      {5244, "单 位"},
                      {6099, "数 量"},
                      {6954, "单 价"},
                      {8094, "金 额"},
                      {9405, "备 注"}})
    text(x, 2907, 12, s);
  const int xs[] = {456, 2109, 5244, 5985, 6840, 7980, 9120};
  // i % 7 picks the column and i / 7 the row, so value 7 (line two's code) prints at 456, 3477.
  for (int i = 0; i < 28; ++i) text(xs[i % 7], 3192 + 285 * (i / 7), 12, values[v++]);
  text(456, 4332, 12, "合计金额(大写)");
  text(2280, 4332, 12, values[v++]);
  text(7980, 4332, 12, "(小写)");
  text(8835, 4332, 12, values[v++]);
  text(456, 4617, 12, "付款方式：");
  text(1596, 4617, 12, values[v++]);
  text(2850, 4617, 12, "付款期限：");
  text(3990, 4617, 12, values[v++]);
  text(7410, 4617, 12, "备注：");
  text(8265, 4617, 12, values[v++]);
  text(1026, 5415, 12, "备注：");
  // Six clause lines at x 2109, one per 285 down from 4845.
  for (int i = 0; i < 6; ++i) text(2109, 4845 + 285 * i, 12, values[v++]);
  text(456, 6954, 12, "收货单位及经手人(盖章)：");
  text(9633, 6954, 12, values[v++]);
  text(6897, 6954, 12, "送货单位及经手人(盖章)：");
  // Eight legend lines in size 9 along the right margin at x 10887.
  for (int i = 0; i < 8; ++i) text(10887, 2850 + 285 * i, 9, values[v++]);
  p << "end";
  return p;
}

TEST_F(Svrek7Test, PrintsTheContractPageAtTheOffsets) {
  setKey("text36", "质量异议七日内提出");
  setKey("text85", "text85");  // a missing key prints nothing
  setKey("text41", "Text41");  // not the key's own name: printed
  setKey("text105", "第八联");
  // The first pass prints at table coordinates. The second moves by +57, −57 and stores the next
  // note, so its number is 2.
  for (auto [x, y] : {std::pair{0, 0}, {57, -57}}) {
    setKey("text35", QString::number(x));
    setKey("text39", QString::number(y));
    t.printing().clear();
    open();
    // Command3 picks into the second line, so the goods below fill slots 7 to 13. Quantity 4 x 0.5
    // gives amount 2.
    pick("Command3", {"0007", "螺丝", "M6", "个", "0.5", "镀锌"});
    type("Text16", "4");
    w->setText("Text93", "现金");
    w->setText("Text92", "当日");
    w->focus("Text42");
    t.dialogs().answer(Answer::Yes);
    w->printAndStoreNote();
    QStringList goods(28);
    const QStringList line2{"0007", "螺丝M6", "个", "4", "0.5", "2", "镀锌"};
    for (int i = 0; i < 7; ++i) goods[7 + i] = line2[i];
    // The first print stored note 1.
    QStringList values{x == 0 ? "1" : "2", "2027-3-2", "示例客户", "010-87654321",
                       "示例贸易有限公司"};
    values += goods;
    // The payment term is empty because only Text93 and Text92 were typed. Missing clause and
    // legend keys print empty strings, "Text41" prints as it is, and preparer 张三 prints.
    values += QStringList{"贰元整", "￥2.00", "现金", "", "当日", "质量异议七日内提出",
                          "",       "",       "",     "", "",     "张三",
                          "Text41", "",       "",     "", "",     "",
                          "",       "第八联"};
    EXPECT_EQ(print::describe(t.printing().lastJob()), expectedPage(x, y, values)) << x << "," << y;
    EXPECT_EQ(t.dialogs().shown().back().spec.title, "送货单打印");
  }
}

TEST_F(Svrek7Test, AFractionalMillimetreGivesAFractionalOffset) {
  open();
  // Command10 enables the settings editors. Command11 saves them.
  w->button("Command10")->click();
  w->setText("Text33", "0.5");
  w->button("Command11")->click();
  // 0.5 mm is stored as 28.5, which is 57 per millimetre.
  EXPECT_EQ(IniFile::read(ini(), "Myapp", "text35", ""), "28.5");
  t.dialogs().answer(Answer::Yes);
  w->printAndStoreNote();
  // The first rule starts at 399 + 28.5 = 427.5. y stays 2850 because text39 was never written.
  EXPECT_EQ(t.printing().lastJob()[0].x, 399 + 28.5);
  EXPECT_EQ(t.printing().lastJob()[0].y, 2850);
}

TEST_F(Svrek7Test, StoresLinesUpToTheFirstZeroQuantityAfterAskingAboutTheRest) {
  open();
  // Text42 sets the note number. The next number shown after storing is read from it.
  w->setText("Text42", "0012");
  pick("Command1", {"0001", "螺丝", "M6", "个", "0.5", "镀锌"});
  // Quantity 10 x price 0.5 gives the stored amount 5.
  type("Text9", "10");
  for (auto [line, qty] : {std::pair{1, "2"}, {2, "0"}, {3, "5"}})
    test::fillLine(*w, line, qty, "3", QStringLiteral("手写%1").arg(line + 1));
  w->setText("Text93", "现金");
  w->setText("Text91", "月结");
  // Two answers for two questions, in order: keep printing despite the lost lines, then confirm
  // the print.
  t.dialogs().answer(Answer::Yes);
  t.dialogs().answer(Answer::Yes);
  w->printAndStoreNote();
  const QStringList asked{"第3行及以后的货物不会保存，是否继续打印？", "是否确认打印？"};
  EXPECT_EQ(t.dialogs().texts(), asked);
  EXPECT_EQ(t.dialogs().shown()[0].spec.title, "送货单打印");

  auto rows = storedLines();
  ASSERT_EQ(rows.size(), 2u);
  // The header is repeated on every stored row. It holds the system number from the test clock,
  // the typed number, the customer, date and phone.
  const QStringList header{"20270302090503", "0012", "示例客户", "2027-3-2", "dz",          "shch",
                           "fkfs",           "lxr",  "hthm",     "shfs",     "010-87654321"};
  const QStringList tail{"cbj", "ys",  "zk",  "张三", "已打印", "bz1", "bz2", "bz3",
                         "bz4", "bz5", "bz6", "bz7",  "bz8",    "bz9", "bz10"};
  const QStringList picked{"0001", "螺丝", "M6", "个", "10", "0.5", "5", "镀锌"};
  EXPECT_EQ(rows[0].values, header + picked + tail);
  // A typed line is stored as it printed.
  const QStringList typed{"", "手写2", "", "", "2", "3", "6", ""};
  EXPECT_EQ(rows[1].values, header + typed + tail);

  // After storing, every line box and its holders are empty.
  for (const NoteLine& l : w->lines())
    for (const QString& b : l.shown() + QStringList{l.nameHolder, l.specHolder})
      EXPECT_EQ(w->text(b), "") << b.toStdString();
  for (const char* b : {"Text93", "Text91", "Text92", "Text99", "Text109"})
    EXPECT_EQ(w->text(b), "") << b;
  // Only "整" is left in Text98, the capitals of an empty total.
  EXPECT_EQ(w->text("Text98"), "整");
  // The next number is 0012 + 1 = 13, with the leading zeros dropped.
  EXPECT_EQ(w->text("Text42"), "13");
  EXPECT_EQ(w->text("Text37"), "010-87654321");
  EXPECT_EQ(w->text("Text103"), "张三");
}

TEST_F(Svrek7Test, TheDeliveredSettingsPrintThePreparerAndNothingElse) {
  open();
  // The delivered file already holds text110 as "16" before anything is saved.
  EXPECT_EQ(IniFile::read(ini(), "Myapp", "text110", ""), "16");
  for (auto [box, shown] : {std::pair{"Text103", "张三"},
                            {"Text33", "0"},
                            {"Text51", ""},
                            {"Text1", ""},
                            {"Text84", ""},
                            {"Text70", ""}})
    EXPECT_EQ(w->text(box), shown) << box;
}

TEST_F(Svrek7Test, WithoutASettingsFileTheEditorsShowAndPrintNothing) {
  QFile::remove(ini());
  open();
  // Without a file, every editor is disabled. The two offset editors show 0 and the rest show
  // nothing.
  const std::pair<const char*, const char*> editors[] = {{"Text51", ""},  {"Text64", ""},
                                                         {"Text48", ""},  {"Text84", ""},
                                                         {"Text33", "0"}, {"Text34", "0"}};
  for (auto [editor, shown] : editors) {
    EXPECT_EQ(w->text(editor), shown) << editor;
    EXPECT_FALSE(w->control(editor)->isEnabled()) << editor;
  }
  for (const char* box : {"Text1", "Text71", "Text65", "Text70", "Text103"})
    EXPECT_EQ(w->text(box), "") << box;

  setKey("text35", "100");
  setKey("text41", "Text41");
  // A value equal to another key's name is shown. Only a key's own name counts as missing.
  setKey("text43", "text41");  // another key's name is a value like any other
  setKey("text68", "abc");
  setKey("text110", "text110");
  setKey("text50", "01");
  w = nullptr;
  open();
  // 100 / 57 shows as 1.75, two decimals.
  EXPECT_EQ(w->text("Text33"), "1.75");
  EXPECT_EQ(w->text("Text1"), "Text41");
  EXPECT_EQ(w->text("Text4"), "text41");
  // "01" is not exactly "1", so no preparer.
  EXPECT_EQ(w->text("Text103"), "");  // only "1" exactly prints the preparer
  QFile::remove(ini());               // so the keys are written afresh, in order
  w->button("Command11")->click();
  // Saving writes text35 back as 100, not 1.75 x 57 = 99.75. The other keys show how values are
  // written: "abc" becomes "0", while "text110" and "01" stay as they are.
  EXPECT_EQ(IniFile::read(ini(), "Myapp", "text35", ""), "100");
  EXPECT_EQ(IniFile::read(ini(), "Myapp", "text68", ""), "0");
  EXPECT_EQ(IniFile::read(ini(), "Myapp", "text110", ""), "text110");
  EXPECT_EQ(IniFile::read(ini(), "Myapp", "text50", ""), "01");
  EXPECT_EQ(IniFile::read(ini(), "Myapp", "text37", ""), "010-87654321");
  // Keys never saved, written back as read, print nothing right after "保存".
  EXPECT_EQ(IniFile::read(ini(), "Myapp", "text36", ""), "text36");
  for (const char* box : {"Text65", "Text70", "Text71"}) EXPECT_EQ(w->text(box), "") << box;
  w->activate();
  EXPECT_EQ(w->text("Text65"), "");

  // Twenty keys, in their order.
  QFile f(ini());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Each key must be found as "\nkey=" after the previous one, so the loop checks their order as
  // well as their presence.
  const QString file = QString::fromLatin1(f.readAll());
  const char* order[] = {"text50", "text110", "text41",  "text43", "text44", "text45", "text46",
                         "text63", "text47",  "text105", "text68", "text35", "text39", "text36",
                         "text85", "text86",  "text87",  "text88", "text89", "text37"};
  int at = 0;
  for (const char* key : order) {
    const int found = file.indexOf(QStringLiteral("\n%1=").arg(key), at);
    EXPECT_GT(found, -1) << key;
    if (found > -1) at = found;
  }
}

TEST_F(Svrek7Test, EveryActivationPutsBackDateClausesLegendPhoneAndPreparer) {
  setKey("text36", "条款一");
  setKey("text41", "图例一");
  open();
  for (auto [box, typed] : {std::pair{"Text32", "2020-1-1"},
                            {"Text65", "改过的条款"},
                            {"Text1", "改过的图例"},
                            {"Text37", "110"},
                            {"Text12", "行备注"}})
    w->setText(box, typed);
  // Choosing Option2 empties Text103 at once, but text50 is unchanged until Command11.
  w->get<QRadioButton>("Option2")->click();  // chosen, not saved
  EXPECT_EQ(w->text("Text103"), "");
  // Command9 empties the clauses and the line remark but leaves the legend.
  w->button("Command9")->click();  // 清除备注(&Q)
  EXPECT_EQ(w->text("Text65"), "");
  EXPECT_EQ(w->text("Text12"), "");
  EXPECT_EQ(w->text("Text1"), "改过的图例");

  w->button("Command10")->click();
  w->setText("Text48", "未保存的条款");
  // The pick's round trip activates the window. The date, clauses, legend, phone and preparer come
  // back from the clock and the settings, and Text48's typed value stays.
  pick("Command6", {"0003", "垫片", "", "片", "0.1", ""});
  EXPECT_EQ(w->text("Text32"), "2027-3-2");
  EXPECT_EQ(w->text("Text65"), "条款一");
  EXPECT_EQ(w->text("Text1"), "图例一");
  EXPECT_EQ(w->text("Text37"), "010-87654321");
  EXPECT_EQ(w->text("Text103"), "张三");
  EXPECT_EQ(w->text("Text48"), "未保存的条款");  // kept, and locked again
  EXPECT_FALSE(w->control("Text48")->isEnabled());
  // An empty spec leaves the name bare. Focus moves to Text23, and the amount box stays empty
  // until recomputed.
  EXPECT_EQ(w->text("Text22"), "垫片");
  EXPECT_EQ(w->focusedName(), "Text23");
  EXPECT_EQ(w->text("Text26"), "");  // the pick recomputes nothing

  // The choice reaches the settings through "保存".
  w->get<QRadioButton>("Option2")->click();
  w->button("Command11")->click();
  EXPECT_EQ(IniFile::read(ini(), "Myapp", "text50", ""), "0");
  w->activate();
  EXPECT_EQ(w->text("Text103"), "");
  EXPECT_EQ(w->text("Text65"), "未保存的条款");
}

TEST_F(Svrek7Test, TheSearchRebuildsThePhoneAndGivingUpFocusesTheButtonUsed) {
  // The customer has an empty area code, so the phone is built as area, "-", number: "-123".
  t.db()->exec("insert into khb (gsmc, dhqh, dh, gsmczmjc) values ('乙方', '', '123', 'YF')");
  open();
  w->setText("Text29", "乙");
  w->button("Command5")->click();
  EXPECT_EQ(w->text("Text3"), "乙方");
  EXPECT_EQ(w->text("Text37"), "-123");
  // When the search fails and the answer is No, Command8 keeps the focus while Command5 hands it
  // to Command7. Either way the phone returns to 010-87654321.
  for (auto [button, focus] : {std::pair{"Command8", "Command8"}, {"Command5", "Command7"}}) {
    w->setText("Text29", "无此客户");
    t.dialogs().answer(Answer::No);
    w->button(button)->click();
    EXPECT_EQ(w->focusedName(), focus) << button;
    EXPECT_EQ(w->text("Text37"), "010-87654321") << button;
  }
}

TEST_F(Svrek7Test, EnterFollowsTheContractNotesChain) {
  open();
  // Each pair is a start box and where Return leaves the focus. Pairs that name one box twice do
  // not move.
  const std::pair<const char*, const char*> moves[] = {
      {"Text29", "Command8"}, {"Text1", "Text6"},     {"Text13", "Text14"},  {"Text20", "Text21"},
      {"Text28", "Text31"},   {"Text71", "Text72"},   {"Text6", "Command1"}, {"Text15", "Text100"},
      {"Text73", "Text75"},   {"Text75", "Text76"},   {"Text76", "Text77"},  {"Text10", "Command3"},
      {"Text77", "Text93"},   {"Text31", "Command9"}, {"Text93", "Text93"},  {"Text79", "Text79"},
  };
  for (auto [from, to] : moves) {
    w->focus(from);
    QTest::keyClick(w->control(from), Qt::Key_Return);
    EXPECT_EQ(w->focusedName(), to) << from;
  }
  w->setText("Text15", "螺丝");
  // Typing into the name box keeps "螺丝"; only a pick changes it.
  type("Text15", "x");  // only the picker fills the name and spec
  EXPECT_EQ(w->text("Text15"), "螺丝");
}

}  // namespace
}  // namespace hd
