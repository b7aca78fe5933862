/*
 * Tests drive the spare note window directly through a test context that fakes dialogs, printing,
 * the database and an ini file, covering picks, Enter moves, totals, the settings it shares with
 * format 2, and printing. SvrektenTest owns one context and rebuilds the window with open(), so
 * settings written beforehand are read when the window is built. pickThroughThePicker replaces the
 * context's picker hook, so each line button runs the real picker with fixed product texts and
 * confirms it through a modal handler. SvrektenPrintTest adds a confirmed print and a query over
 * the stored note rows.
 */
#include "formats/spare/svrekten.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "formats/format2/svrek2.h"
#include "formats/format4/svrek4.h"
#include "platform/ini/inifile.h"
#include "products/picker.h"
#include "products/pmggxz.h"
#include "tests/support/printers.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// The spare note window, opened directly as no control of the program
// opens it: its picks, Enter moves, totals and the settings it shares with
// format 2.
struct SvrektenTest : ::testing::Test {
  void open() {
    // Replacing the pointer destroys any earlier window first, so a reopened window reads the ini
    // file afresh.
    w = std::make_unique<Svrekten>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
  }
  QString ini() const { return t.folder().file("vrek2.ini"); }
  void setKey(const char* key, const QString& value) { IniFile::write(ini(), "MyApp", key, value); }
  QString key(const char* key) const { return IniFile::read(ini(), "Myapp", key, "missing"); }
  void enter(const QString& box) { QTest::keyClick(w->control(box), Qt::Key_Return); }
  // Every line button goes through the real picker, confirmed at once with
  // this product.
  void pickThroughThePicker() {
    // The product boxes are filled before pickProduct runs, and the modal handler presses Command1
    // when the picker opens, so each pick completes without user input.
    t.context().openProductPicker = [this](QWidget* caller, const QString& tag) {
      Pmggxz& picker = productPicker(t.context());
      const std::pair<const char*, const char*> product[] = {{"Text1", "H-7"}, {"Text2", "螺丝"},
                                                             {"Text7", "M6"},  {"Text3", "个"},
                                                             {"Text4", "0.5"}, {"Text6", "镀锌"}};
      for (const auto& [box, value] : product) picker.setText(box, value);
      t.dialogs().onModal([](QWidget* p) { static_cast<Pmggxz*>(p)->button("Command1")->click(); });
      pickProduct(t.context(), caller, tag);
    };
  }
  test::TestContext t;
  std::unique_ptr<Svrekten> w;
};

TEST_F(SvrektenTest, APickFillsItsOwnLineAndNeverFormatFoursWindow) {
  Svrek4 four(t.context());
  four.show();
  auto boxesOfFour = [&four] {
    QHash<QString, QString> texts;
    for (QLineEdit* e : four.findChildren<QLineEdit*>()) texts.insert(e->objectName(), e->text());
    return texts;
  };
  const QHash<QString, QString> before = boxesOfFour();
  open();
  pickThroughThePicker();
  for (int k : {0, 6, 9}) {
    const NoteLine& l = w->lines()[k];
    SCOPED_TRACE(l.tag.toStdString());
    w->focus("Text42");
    w->button(l.button)->click();
    // The name box is expected to join the picked name and spec, so 螺丝 and M6 give 螺丝M6. The
    // quantity box is expected to be left empty.
    const std::pair<QString, const char*> filled[] = {
        {l.hh, "H-7"}, {l.name, "螺丝M6"}, {l.nameHolder, "螺丝"}, {l.specHolder, "M6"},
        {l.dw, "个"},  {l.dj, "0.5"},      {l.bz, "镀锌"},         {l.sl, ""}};
    for (const auto& [box, text] : filled) EXPECT_EQ(w->text(box), text) << box.toStdString();
    EXPECT_EQ(w->focusedName(), l.sl);
  }
  EXPECT_EQ(w->lines()[9].tag, "货单格式十十");
  // Comparing the snapshot taken before the picks shows that no box in the format 4 window
  // changed.
  EXPECT_EQ(boxesOfFour(), before);
  EXPECT_EQ(four.text("Text8"), "");
}

TEST_F(SvrektenTest, EnterGoesFromTheFirstItemNumberThroughAPickToPrinting) {
  open();
  pickThroughThePicker();
  w->focus("Text6");
  enter("Text6");
  ASSERT_EQ(w->focusedName(), "Command1");
  // After the pick, quantity 4 at price 0.5 gives the amount 2 in Text11, and the grand total in
  // Text99 is also 2.
  QTest::keyClick(w->control("Command1"), Qt::Key_Return);  // presses it: the pick
  EXPECT_EQ(w->text("Text8"), "螺丝M6");
  ASSERT_EQ(w->focusedName(), "Text9");
  QTest::keyClicks(w->control("Text9"), "4");
  enter("Text9");
  EXPECT_EQ(w->focusedName(), "Text10");
  enter("Text10");
  EXPECT_EQ(w->focusedName(), "Command3");
  EXPECT_EQ(w->text("Text11"), "2");
  EXPECT_EQ(w->text("Text99"), "2");

  const std::pair<const char*, const char*> moves[] = {
      // The lines go on as format 1's: price to the next line's button,
      // the last price and the last remark to printing.
      {"Text41", "Command13"},
      {"Text96", "Command14"},
      {"Text105", "Command14"},
      {"Text84", "Text85"},
      {"Text91", "Text92"},
      {"Text86", "Text87"},
      {"Text94", "Text95"},
      // Legend lines 1, 4, 5 and 6 lead into the lines; the others stay.
      {"Text1", "Text6"},
      {"Text13", "Text14"},
      {"Text20", "Text21"},
      {"Text28", "Text31"},
      {"Text4", "Text4"},
      {"Text35", "Text35"},
      {"Text29", "Command8"},
      {"Text97", "Text97"},
  };
  // Each move starts from a freshly focused box, so one failed move does not shift the moves that
  // follow.
  for (auto [from, to] : moves) {
    w->focus(from);
    enter(from);
    EXPECT_EQ(w->focusedName(), to) << "from " << from;
  }
}

TEST_F(SvrektenTest, LeavingAQuantityOrPriceOrAKeyInTheLastPriceUpdatesTheTotals) {
  open();
  w->setText("Text95", "3");
  w->focus("Text96");
  QTest::keyClick(w->control("Text96"), '4');
  // The key handler runs before the typed 4 lands, so it computes 3 × empty = 0. Leaving the box
  // with Tab then gives 3 × 4 = 12.
  EXPECT_EQ(w->text("Text97"), "0");  // the key sees the box before the "4"
  QTest::keyClick(w->control("Text96"), Qt::Key_Tab);
  EXPECT_EQ(w->text("Text97"), "12");
  EXPECT_EQ(w->text("Text99"), "12");
  EXPECT_EQ(w->text("Text98"), "壹拾贰元整");

  w->setText("Text41", "0.5");
  w->focus("Text40");
  w->setText("Text40", "3");
  w->focus("Text42");  // leaving the quantity
  // Leaving the quantity computes 3 × 0.5 = 1.5. The grand total becomes 12 + 1.5 = 13.5.
  EXPECT_EQ(w->text("Text43"), "1.5");
  EXPECT_EQ(w->text("Text99"), "13.5");  // the plain total, no figure
  EXPECT_EQ(w->text("Text98"), "壹拾叁元伍角整");
  // Clearing the total leaves only the closing character of the amount in words.
  w->setText("Text99", "");
  EXPECT_EQ(w->text("Text98"), "整");
}

TEST_F(SvrektenTest, SavingHereChangesFormatTwosSharedKeysAndLeavesItsOwnAlone) {
  setKey("text69", "甲");
  setKey("text65", "乙");
  setKey("text66", "1");
  open();
  EXPECT_EQ(w->windowTitle(), "Form1");
  EXPECT_EQ(w->text("Text69"), "甲");
  // Text51 is disabled until Command10 is clicked and is expected to be disabled again after
  // Command11 saves.
  EXPECT_FALSE(w->control("Text51")->isEnabled());
  w->button("Command10")->click();
  const std::pair<const char*, const char*> typed[] = {
      {"Combo1", "20"},       {"Text52", "1"},      {"Text33", "2"},     {"Text34", "-1"},
      {"Text48", "当面点清"}, {"Text51", "第一联"}, {"Text64", "第八联"}};
  for (auto [box, text] : typed) w->setText(box, text);
  w->button("Command11")->click();
  EXPECT_FALSE(w->control("Text51")->isEnabled());
  EXPECT_EQ(w->text("Text1"), "第一联");  // the note shows them at once
  EXPECT_EQ(w->text("Text35"), "第八联");
  EXPECT_EQ(w->text("Text36"), "当面点清");
  // The offsets are stored as 57 times the typed value, so 1, 2 and -1 give 57, 114 and -57. Keys
  // that were never set are written as their own names. The format 2 keys set earlier stay
  // unchanged.
  const std::pair<const char*, const char*> written[] = {
      {"gs4text110", "20"},    {"gs4text68", "57"},       {"gs4text35", "114"},
      {"gs4text39", "-57"},    {"gs4text36", "当面点清"}, {"gs4text37", "1"},
      {"gs4text41", "第一联"}, {"gs4text105", "第八联"},  {"gs4text43", "gs4text43"},
      {"text69", "甲"},        {"text65", "乙"},          {"text66", "1"}};
  for (auto [k, value] : written) EXPECT_EQ(key(k), value) << k;

  // A new format 2 window reads the same file, so it shows the values saved here.
  Svrek2 two(t.context());
  const std::pair<const char*, const char*> shown[] = {
      {"Combo1", "20"}, {"Text52", "1"}, {"Text33", "2"}, {"Text34", "-1"}, {"Text48", "当面点清"}};
  for (auto [box, text] : shown) EXPECT_EQ(two.text(box), text) << box;
}

TEST_F(SvrektenTest, MissingKeysShowNothingInTheSettingsOrOnTheNote) {
  QFile::remove(ini());
  open();
  const std::pair<const char*, const char*> editors[] = {{"Combo1", ""},  {"Text51", ""},
                                                         {"Text64", ""},  {"Text48", ""},
                                                         {"Text33", "0"}, {"Text52", "0"}};
  for (auto [editor, shown] : editors) EXPECT_EQ(w->text(editor), shown) << editor;
  for (const char* box : {"Text1", "Text5", "Text35", "Text36"}) EXPECT_EQ(w->text(box), "") << box;
  // The combo is expected to hold 16 items even when no file exists.
  EXPECT_EQ(w->get<QComboBox>("Combo1")->count(), 16);

  // Only the exact key name reads as missing.
  setKey("gs4text41", "gs4text41");
  // A value that equals the key name reads as missing, but this one differs in case, so it is
  // shown as typed.
  setKey("gs4text43", "GS4TEXT43");
  w = nullptr;
  open();
  EXPECT_EQ(w->text("Text1"), "");
  EXPECT_EQ(w->text("Text4"), "GS4TEXT43");
}

TEST_F(SvrektenTest, AnActivationAfterAPickRestoresTheLegendAndTheRemark) {
  setKey("gs4text41", "第一联");
  setKey("gs4text105", "第八联");
  setKey("gs4text36", "当面点清");
  open();
  const std::pair<const char*, const char*> typed[] = {
      {"Text1", "改过"}, {"Text35", "改过"}, {"Text36", "改过"}, {"Text32", "2020-1-1"}};
  for (auto [box, text] : typed) w->setText(box, text);
  pickThroughThePicker();
  w->button("Command13")->click();
  const std::pair<const char*, const char*> back[] = {
      {"Text1", "第一联"}, {"Text35", "第八联"}, {"Text36", "当面点清"}, {"Text32", "2027-3-2"}};
  for (auto [box, text] : back) EXPECT_EQ(w->text(box), text) << box;
  EXPECT_EQ(w->focusedName(), "Text49");  // line 7's quantity, after the pick
}

}  // namespace
}  // namespace hd

namespace hd {
namespace {

// Printing: the one-copy page with the legend, the rows it stores and the
// next number.
struct SvrektenPrintTest : SvrektenTest {
  void print() {
    // The Yes answer is set before the click, so the print confirmation passes.
    t.dialogs().answer(Answer::Yes);
    w->button("Command14")->click();
  }
  std::vector<db::Row> stored() {
    // Rows after the first are returned in insertion order, one for each stored line of the note.
    return t.db()->query("select * from shdmx where rowid > 1 order by rowid");
  }
};

TEST_F(SvrektenPrintTest, PrintsThePageAtTheOffsetsWithTheLegendInTheMargin) {
  setKey("gs4text41", "第一联");
  setKey("gs4text105", "第八联");
  setKey("gs4text110", "20");
  struct Case {
    double x, y, shift;
  };
  // The second case moves everything by (-57, 114), and the title gets a further 171 to the right
  // through the shift setting.
  for (const Case& c : {Case{0, 0, 0}, Case{-57, 114, 171}}) {
    SCOPED_TRACE(c.x);
    setKey("gs4text35", QString::number(c.x));
    setKey("gs4text39", QString::number(c.y));
    setKey("gs4text68", QString::number(c.shift));
    t.printing().clear();
    open();
    w->setText("Text92", "H-10");
    w->setText("Text95", "2");
    w->setText("Text96", "1.25");
    // Focusing Text95 and then leaving it computes the line amount 2 × 1.25 = 2.5 before printing.
    w->focus("Text95");
    w->focus("Text42");
    print();
    const QStringList page = print::describe(t.printing().lastJob());
    auto at = [&](double x, double y) { return QStringLiteral("%1,%2").arg(x + c.x).arg(y + c.y); };
    auto text = [&](double x, double y, int size, const QString& s) {
      return QStringLiteral("text %1 宋体 %2 %3").arg(at(x, y)).arg(size).arg(s);
    };
    QStringList rules;
    for (const QString& op : page)
      if (op.startsWith("line ")) rules << op;
    // The page is expected to start with exactly 22 line operations, so page[22] is the first
    // text.
    ASSERT_EQ(rules.size(), 22);
    EXPECT_EQ(rules[0], "line " + at(399, 2109) + "-" + at(10830, 2109));
    EXPECT_EQ(rules[13], "line " + at(399, 7296) + "-" + at(10830, 7296));
    EXPECT_EQ(rules[19], "line " + at(7923, 2109) + "-" + at(7923, 6897));
    EXPECT_EQ(rules[21], "line " + at(10830, 2109) + "-" + at(10830, 7296));
    // The title is the first text, the heading the next; the legend ends
    // the page.
    EXPECT_EQ(page[22], text(3990 + c.shift, 855, 20, "示例贸易有限公司"));
    // The heading is not moved by the shift; only the title is.
    EXPECT_EQ(page[23], text(3705, 1368, 14, "送       货       单"));
    for (const QString& op :
         {text(456, 6156, 12, "H-10"), text(5985, 6156, 12, "2"), text(7980, 6156, 12, "2.5"),
          text(456, 6555, 12, "金额大写："), text(1539, 6555, 12, "贰元伍角整"),
          text(7980, 6555, 12, "合计："), text(8550, 6555, 12, "2.5"),
          text(456, 7410, 12, "客户签名.盖章："), text(9633, 7410, 12, "张三"),
          text(7467, 7410, 12, "制单人签名.盖章：")})
      EXPECT_TRUE(page.contains(op)) << op.toStdString();
    // The last eight operations before "end" are the legend, placed 285 apart: 2850 + 7 × 285 =
    // 4845.
    EXPECT_EQ(page[page.size() - 9], text(10887, 2850, 9, "第一联"));
    EXPECT_EQ(page[page.size() - 8], text(10887, 3135, 9, ""));  // an empty line keeps its place
    EXPECT_EQ(page[page.size() - 2], text(10887, 4845, 9, "第八联"));
    EXPECT_EQ(page.back(), "end");
  }
}

TEST_F(SvrektenPrintTest, AsksAtOnceEvenForAnEmptyNoteAndStoresItsFirstLine) {
  // An existing row numbered 007 makes the next note number 8.
  t.db()->exec("insert into shdmx (shdhm) values ('007')");
  open();
  ASSERT_EQ(w->text("Text42"), "8");
  w->setText("Text42", "007");
  // Answering No must leave focus on Command8, produce no print job and store nothing.
  t.dialogs().answer(Answer::No);
  w->button("Command14")->click();
  EXPECT_EQ(t.dialogs().lastText(), "是否确认打印？");
  EXPECT_EQ(t.dialogs().shown().back().spec.title, "货单打印");
  EXPECT_EQ(w->focusedName(), "Command8");
  EXPECT_TRUE(t.printing().jobs().empty());

  print();
  const std::vector<db::Row> rows = stored();
  ASSERT_EQ(rows.size(), 2u);  // the "007" before it, then the note
  QStringList expected{"20270302090503", "007", "示例客户", "2027-3-2", "无",  "shch",
                       "fkfs",           "lxr", "hthm",     "shfs",     "lxdh"};
  // Columns 11 to 18 hold the line's eight fields, and all of them are empty here.
  for (int i = 11; i <= 18; ++i) expected << QString();  // line 1 is empty
  expected += QStringList{"cbj", "ys", "zk", "张三", "已打印"};
  for (int i = 1; i <= 10; ++i) expected << QStringLiteral("by%1").arg(i);
  EXPECT_EQ(rows[1].values, expected);
  // The number after the stored 007 is 8 again, both in the open window and after reopening.
  EXPECT_EQ(w->text("Text42"), "8");  // "007" gives 8
  w = nullptr;
  open();
  EXPECT_EQ(w->text("Text42"), "8");
}

TEST_F(SvrektenPrintTest, StoresLinesUpToTheFirstFailingTestAfterAskingAboutTheRest) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, const char*>> quantities, prices;  // line (1-based), text
    const char* question;                                         // empty: none asked
    size_t rows;
  };
  const Case cases[] = {
      {"line 2 without quantity",
       {{1, "1"}, {3, "3"}},
       {{1, "1"}, {3, "1"}},
       "第2行及以后的货物不会保存，是否继续打印？",
       1},
      {"line 6 without price",
       {{1, "1"}, {2, "1"}, {3, "1"}, {4, "1"}, {5, "1"}, {6, "4"}},
       {{1, "1"}},
       "第6行及以后的货物不会保存，是否继续打印？",
       5},
      {"all ten",
       {{1, "1"},
        {2, "1"},
        {3, "1"},
        {4, "1"},
        {5, "1"},
        {6, "1"},
        {7, "1"},
        {8, "1"},
        {9, "1"},
        {10, "1"}},
       {{6, "2"}, {7, "2"}, {8, "2"}, {9, "2"}, {10, "2"}},
       "",
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.db()->exec("delete from shdmx where rowid > 1");
    open();
    for (auto [line, q] : c.quantities) w->setText(w->lines()[line - 1].sl, q);
    for (auto [line, p] : c.prices) w->setText(w->lines()[line - 1].dj, p);
    t.dialogs().clear();
    // When a warning is expected, a Yes is set up for it in addition to the one print() gives.
    if (*c.question) t.dialogs().answer(Answer::Yes);
    print();
    EXPECT_EQ(t.dialogs().texts().front(), *c.question ? c.question : "是否确认打印？");
    const std::vector<db::Row> rows = stored();
    ASSERT_EQ(rows.size(), c.rows);
    for (const db::Row& r : rows) {
      // Every row of one note carries the same first column.
      EXPECT_EQ(r.values[0], "20270302090503");  // one moment for the whole note
      // Column 15 is the quantity, at index 11 + 4 within the line fields.
      EXPECT_EQ(r.values[15], "1");              // every stored line's own quantity
    }
  }
}

TEST_F(SvrektenPrintTest, APickedLineStoresTheProductATypedOneItsTextAndAllIsCleared) {
  open();
  pickThroughThePicker();
  w->button("Command1")->click();  // line 1 picked: 螺丝M6 from 螺丝 and M6
  w->setText("Text9", "2");
  w->button("Command3")->click();  // line 2 picked, then its name edited
  // Editing the name after a pick stores the typed name with an empty spec but keeps the other
  // picked fields.
  w->setText("Text15", "螺丝加长");
  w->setText("Text16", "1");
  w->setText("Text22", "手写");  // line 3 typed
  w->setText("Text23", "3");
  w->setText("Text24", "4");
  w->focus("Text23");
  w->focus("Text42");
  print();
  const std::vector<db::Row> rows = stored();
  ASSERT_EQ(rows.size(), 3u);
  // Each row's eight line fields start at column 11: item number, name, spec, unit, quantity,
  // price, amount and remark.
  auto line = [&](size_t k) { return rows[k].values.mid(11, 8); };
  EXPECT_EQ(line(0), QStringList({"H-7", "螺丝", "M6", "个", "2", "0.5", "1", "镀锌"}));
  EXPECT_EQ(line(1), QStringList({"H-7", "螺丝加长", "", "个", "1", "0.5", "0.5", "镀锌"}));
  EXPECT_EQ(line(2), QStringList({"", "手写", "", "", "3", "4", "12", ""}));

  // After printing, every shown box and both holder boxes of every line are cleared.
  for (const NoteLine& l : w->lines())
    for (const QString& box : l.shown() + QStringList{l.nameHolder, l.specHolder})
      EXPECT_EQ(w->text(box), "") << box.toStdString();
  EXPECT_EQ(w->text("Text99"), "");
  EXPECT_EQ(w->text("Text98"), "整");
  EXPECT_EQ(w->text("Text3"), "示例客户");  // the header stays
}

}  // namespace
}  // namespace hd
