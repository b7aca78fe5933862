/*
 * Tests for the Svrek9 twelve-line note, built on the same TestContext of database, settings
 * folder, queued dialog answers and print recorder as the other note tests. open() shows the
 * window and also calls activate; line(k) hands back a NoteLine from lines(), whose fields name
 * the boxes of one line. press focuses a box before sending a key, and setSizing fills the
 * allowance and price-per-square-metre boxes. Those two boxes drive the pricing that an Enter or a
 * departure from a line's height box performs. The print tests read the recorded operations both
 * raw and through print::describe, and compare the rows added to shdmx column by column.
 */
#include "formats/format9/svrek9.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTabBar>
#include <QTest>

#include "formats/format9/format9.h"
#include "platform/ini/inifile.h"
#include "platform/print/printer.h"
#include "tests/support/notelines.h"
#include "tests/support/printers.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// What format 9 does beside the other twelve-line notes: size pricing from
// the height box, its Enter chain, a pick that moves no focus and the
// allowance and price of its settings file.
struct Svrek9Test : ::testing::Test {
  void open() {
    w = std::make_unique<Svrek9>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
    w->activate();
  }
  const NoteLine& line(int k) const { return w->lines()[k]; }
  void press(const QString& box, int key) {
    w->focus(box);
    QTest::keyClick(w->control(box), Qt::Key(key));
  }
  // The allowance and the price per square metre as "保存" leaves them.
  void setSizing(const QString& allowance, const QString& price) {
    w->setText(kSizeAllowanceBox, allowance);
    w->setText(kSizePriceBox, price);
  }
  QString cells() const {
    // Joins the texts of the total's cells in the order the description lists them, for example
    // '⊙⊙叁贰零零零零' for 3200.
    QString s;
    for (const QString& c : w->description().entry.total.cells) s += w->text(c);
    return s;
  }
  QString ini(const char* key) {
    // Reads the section 'Myapp' and gives 'missing' when the key is absent.
    return IniFile::read(t.folder().file("vrek9.ini"), "Myapp", key, "missing");
  }
  void sizeLine(int k, const QString& name, const QString& quantity);
  test::TestContext t;
  std::unique_ptr<Svrek9> w;
};

TEST_F(Svrek9Test, OpensWithSizesShownLockedAndNothingHiddenFilled) {
  open();
  ASSERT_TRUE(w->loaded());
  EXPECT_EQ(w->windowTitle(), "货单打印（九）");
  EXPECT_EQ(w->text("Text3"), "示例客户");
  EXPECT_EQ(w->text("Text112"), "010-87654321");
  EXPECT_EQ(w->text("Text42"), "1");
  EXPECT_EQ(w->text("Text98"), "");
  EXPECT_EQ(w->text("Text152"), "0");
  EXPECT_EQ(w->text("Text153"), "0");
  EXPECT_TRUE(w->box("Text152")->isReadOnly());
  for (const NoteLine& l : w->lines()) {
    EXPECT_EQ(w->text(l.hh), "");
    EXPECT_TRUE(w->control(l.hh)->isHidden());
    EXPECT_TRUE(w->control(l.spec)->isHidden());
    EXPECT_FALSE(w->control(l.height)->isHidden());
  }
  for (const char* locked : {"Text33", "Text34", "Text150", "Text151"})
    EXPECT_FALSE(w->control(locked)->isEnabled()) << locked;
  EXPECT_TRUE(w->control("Combo1")->isEnabled());
  EXPECT_TRUE(w->control("Option1")->isEnabled());
}

TEST_F(Svrek9Test, EnterInTheHeightPricesTheLineFromItsSizes) {
  struct Case {
    const char *allowance, *price, *width, *height, *unitPrice, *spec;
  };
  // The unit price is (width + allowance) × (height + allowance) × price / 1000000, rounded to a
  // whole number. For example, 1220 × 820 × 50 / 1000000 = 50.02 gives 50. An allowance of -20
  // gives 980 × 480 × 5 / 1000000 = 2.352, so 2. With no sizes, 1000 × 1000 × 3 / 1000000 = 3. The
  // number is read from the leading digits, while the spec keeps both texts as typed.
  const Case cases[] = {
      {"0", "50", "1200", "800", "48", "1200×800"},
      {"20", "50", "1200", "800", "50", "1200×800"},  // 50.02
      {"0", "5", "1000", "500", "2", "1000×500"},     // 2.5: halves go to the even
      {"0", "7", "1000", "500", "4", "1000×500"},     // 3.5
      {"-20", "5", "1000", "500", "2", "1000×500"},   // 2.352
      {"1000", "3", "", "", "3", "×"},                // the allowance alone
      {"0", "50", " 1200", "800mm", "48", " 1200×800mm"},
      {"0", "", "1200", "800", "0", "1200×800"},
  };
  open();
  const NoteLine& l = line(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    setSizing(c.allowance, c.price);
    w->setText(l.width, c.width);
    w->setText(l.height, c.height);
    press(l.height, Qt::Key_Return);
    EXPECT_EQ(w->text(l.dj), c.unitPrice);
    EXPECT_EQ(w->text(l.spec), c.spec);
    EXPECT_EQ(w->focusedName(), l.sl);
  }
}

TEST_F(Svrek9Test, TheLastHeightDigitCountsByEnterOrByLeavingAndTheAmountFollows) {
  open();
  setSizing("0", "1000");  // the price is the height
  for (bool byEnter : {true, false}) {
    SCOPED_TRACE(byEnter ? "Enter" : "mouse");
    const NoteLine& l = line(byEnter ? 0 : 6);
    w->setText(l.sl, "2");
    w->setText(l.width, "1000");
    w->focus(l.height);
    // Each key prices from the box as it stood before that key: empty gives 0, then '8' gives 8,
    // then '80' gives 80.
    QTest::keyClick(w->control(l.height), '8');
    EXPECT_EQ(w->text(l.dj), "0");  // priced before the key
    QTest::keyClicks(w->control(l.height), "00");
    EXPECT_EQ(w->text(l.dj), "80");
    EXPECT_EQ(w->text(l.je), "160");  // no new price beside an old amount
    if (byEnter)
      QTest::keyClick(w->control(l.height), Qt::Key_Return);
    else
      w->focus("Text42");
    // 1000 × 800 × 1000 / 1000000 = 800, and 2 × 800 = 1600.
    EXPECT_EQ(w->text(l.dj), "800");
    EXPECT_EQ(w->text(l.spec), "1000×800");
    EXPECT_EQ(w->text(l.je), "1600");
  }
  // Two lines at 1600 make 3200. The cells hold it in fen, 320000, right-aligned, with ⊙ filling
  // the two unused cells.
  EXPECT_EQ(w->text("Text99"), "3200");
  EXPECT_EQ(cells(), "⊙⊙叁贰零零零零");
  EXPECT_EQ(w->text("Text98"), "3200元");

  // A pick, then a Tab through the untouched height box: the picked price
  // stays. A width typed prices nothing; an arrow key in the height does.
  const NoteLine& l = line(0);
  // receiveProduct answers the pick directly, and the spec shows the picked M6.
  w->receiveProduct(l.tag, {"H-7", "螺丝", "M6", "个", "0.5", "镀锌"});
  EXPECT_EQ(w->text(l.spec), "M6");
  // Tab leaves the height box without pricing, so the picked 0.5 stays.
  press(l.height, Qt::Key_Tab);
  EXPECT_NE(w->focusedName(), l.height);
  EXPECT_EQ(w->text(l.dj), "0.5");
  w->setText(l.width, "");
  test::typeInto(*w, l.width, "2000");
  w->focus("Text42");
  EXPECT_EQ(w->text(l.dj), "0.5");
  EXPECT_EQ(w->text(l.spec), "M6");
  // An arrow key in the height box prices from the box as it stands: 2000 × 800 × 1000 / 1000000 =
  // 1600.
  press(l.height, Qt::Key_Left);
  EXPECT_EQ(w->text(l.dj), "1600");
  EXPECT_EQ(w->text(l.spec), "2000×800");
  // The name typed over forgets the pick, not the 规格 the sizes made.
  test::typeInto(*w, l.name, "X");
  EXPECT_EQ(w->text(l.spec), "2000×800");
  EXPECT_EQ(w->text(l.hh), "");
}

TEST_F(Svrek9Test, EnterFollowsTheSizesAndTheQuantities) {
  open();
  const std::pair<const char*, const char*> moves[] = {
      {"Text126", "Text127"},  {"Text127", "Text9"},  {"Text9", "Text128"},
      {"Text67", "Text9"},     {"Text6", "Command1"}, {"Text12", "Text14"},
      {"Text37", "Command2"},  {"Text39", "Text40"},  {"Text44", "Text45"},
      {"Text1", "Command19"},  {"Text5", "Text13"},   {"Text13", "Text148"},
      {"Text35", "Command20"}, {"Text51", "Text54"},  {"Text54", "Command14"},
      {"Text10", "Text10"},    {"Text11", "Text11"},  {"Text59", "Text59"},
      {"Text29", "Command8"},
  };
  for (const auto& [from, to] : moves) {
    // press focuses the box first, so each move starts from the listed box; Text10, Text11 and
    // Text59 keep focus.
    press(from, Qt::Key_Return);
    EXPECT_EQ(w->focusedName(), to) << from;
  }
  // Reaching Command14 by Enter does not print.
  EXPECT_TRUE(t.printing().jobs().empty());
}

TEST_F(Svrek9Test, TheTotalFillsTheCellsAndTheFigure) {
  open();
  // Totals go in fen into the cells: 12.5 becomes 1250 behind four ⊙, and -5 puts the minus in a
  // cell before 500.
  const std::pair<const char*, const char*> cases[] = {
      {"12.5", "⊙⊙⊙⊙壹贰伍零"},
      {"-5", "⊙⊙⊙⊙负伍零零"},
  };
  for (const auto& [total, expected] : cases) {
    w->setText("Text99", total);
    EXPECT_EQ(cells(), expected) << total;
    // The figure box shows the total as it stands, followed by 元.
    EXPECT_EQ(w->text("Text98"), QString(total) + "元");
  }
}

TEST_F(Svrek9Test, SettingsSaveOffsetsInTwipsAndTheSizingAsTyped) {
  // The file holds offsets in twips, and the box shows them divided by 57 to two places: 100 / 57
  // is about 1.754, shown as 1.75.
  IniFile::write(t.folder().file("vrek9.ini"), "MyApp", "gs4text35", "100");
  open();
  EXPECT_EQ(w->text("Text33"), "1.75");
  w->button("Command10")->click();
  for (const char* box : {"Text33", "Text34", "Text150", "Text151"})
    EXPECT_TRUE(w->control(box)->isEnabled()) << box;
  w->setText("Text33", "1.5");
  w->setText("Text34", "-2");
  w->setText("Text150", "10");
  w->setText("Text151", "45元");
  w->button("Command11")->click();
  // 1.5 × 57 = 85.5 and -2 × 57 = -114; the allowance and the price are kept as typed, '元'
  // included.
  EXPECT_EQ(ini("gs4text35"), "85.5");
  EXPECT_EQ(ini("gs4text39"), "-114");
  EXPECT_EQ(ini("text152"), "10");
  EXPECT_EQ(ini("text153"), "45元");
  // Text152 now shows the saved allowance.
  EXPECT_EQ(w->text("Text152"), "10");
  EXPECT_FALSE(w->control("Text150")->isEnabled());
  // The next pricing uses them: (10 + 990) x (10 + 1990) x 45 / 1000000.
  const NoteLine& l = line(11);
  w->setText(l.width, "1990");
  w->setText(l.height, "990");
  press(l.height, Qt::Key_Return);
  // The price '45元' prices as 45, so 1000 × 2000 × 45 / 1000000 = 90.
  EXPECT_EQ(w->text(l.dj), "90");
}

TEST_F(Svrek9Test, WithoutASettingsFileSizingIsZeroAndShowsNothing) {
  QFile::remove(t.folder().file("vrek9.ini"));
  open();
  EXPECT_EQ(w->text("Text33"), "0");
  // With no file the allowance display and editor are empty, yet pricing treats both as 0.
  EXPECT_EQ(w->text("Text152"), "");
  EXPECT_EQ(w->text("Text150"), "");
  const NoteLine& l = line(0);
  w->setText(l.width, "1200");
  w->setText(l.height, "800");
  press(l.height, Qt::Key_Return);
  EXPECT_EQ(w->text(l.dj), "0");
  // The first "保存" creates the file with every key, in the file's own
  // order.
  w->button("Command11")->click();
  QFile f(t.folder().file("vrek9.ini"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString file = QString::fromUtf8(f.readAll());
  // Each key must be found after the one before it, and the first one at 0 or later.
  qsizetype at = -1;
  for (const char* key : {"gs4text35", "gs4text39", "text66", "text125", "text152", "text153"}) {
    const qsizetype next = file.indexOf(QString(key) + "=");
    EXPECT_GT(next, at) << key;
    at = next;
  }
}

TEST_F(Svrek9Test, TheDeliveredSettingsFileHoldsZerosAndSongti) {
  const std::pair<const char*, const char*> keys[] = {
      {"gs4text35", "0"},  {"gs4text39", "0"}, {"text66", "0"},
      {"text125", "宋体"}, {"text152", "0"},   {"text153", "0"},
  };
  // Checks the file as delivered, without opening a window.
  for (const auto& [key, value] : keys) EXPECT_EQ(ini(key), value) << key;
}

// Rounds through float to match a coordinate held in single precision; 7997.1 has no exact float
// value.
double single(double v) { return double(float(v)); }

// A line priced by its sizes: width and height, Enter in the height, then
// the quantity.
void Svrek9Test::sizeLine(int k, const QString& name, const QString& quantity) {
  const NoteLine& l = line(k);
  w->setText(l.name, name);
  w->setText(l.width, "1200");
  w->setText(l.height, "800");
  // Enter prices the line and moves to its quantity, and leaving for Text42 then computes the
  // amount.
  press(l.height, Qt::Key_Return);
  test::typeInto(*w, l.sl, quantity);
  w->focus("Text42");
}

TEST_F(Svrek9Test, PrintPutsTheValuesOntoTheStationeryWithTheSizedSpecAndNoSizes) {
  open();
  setSizing("0", "50");
  auto fill = [&] {
    // 1200 × 800 × 50 / 1000000 = 48 a piece.
    sizeLine(0, "玻璃", "2");  // 48 a piece, 96 in all
    test::fillLine(*w, 11, "3", "4", "货12");
    w->setText(line(11).bz, "备注12");
  };
  fill();
  t.dialogs().answer(Answer::Yes);  // line 12 will not be stored: print anyway
  t.dialogs().answer(Answer::Yes);
  w->button("Command14")->click();
  EXPECT_EQ(t.dialogs().texts(),
            (QStringList{"第2行及以后的货物不会保存，是否继续打印？", "是否确认打印？"}));
  EXPECT_EQ(t.dialogs().shown()[1].spec.title, "货单打印");
  const auto plain = t.printing().lastJob();
  ASSERT_EQ(plain.size(), 98u);
  const QStringList page = print::describe(plain);
  EXPECT_EQ(page[0], "text 1482,1482 宋体 12 示例客户");
  EXPECT_EQ(page[3], "text 3534,1824 宋体 12 示例街2号");
  EXPECT_EQ(page.mid(4, 7), (QStringList{"text 1140,2793 宋体 12 玻璃",
                                         "text 2052,2793 宋体 12 1200×800",
                                         "text 3534,2793 宋体 12 ", "text 4047,2793 宋体 12 2",
                                         "text 4617,2793 宋体 12 48", "text 5301,2793 宋体 12 96",
                                         "text 6099,2793 宋体 12 "}));
  const print::Op& remark12 = plain[4 + 7 * 11 + 6];
  EXPECT_EQ(remark12.text, "备注12");
  EXPECT_EQ(remark12.x, 6099);
  EXPECT_EQ(remark12.y, single(7997.1));
  // 108元 is 96 plus 3 × 4.
  EXPECT_EQ(page[96], "text 6213,8379 宋体 12 108元");
  // The sizes themselves, the note number and the item numbers stay off the
  // page.
  for (const print::Op& op : plain)
    for (const char* hidden : {"1200", "800", "1"}) EXPECT_NE(op.text, hidden);

  // The offsets move every item alike.
  fill();
  // The offset boxes are set directly in twips here, so every coordinate moves by exactly -57 and
  // +114.
  w->setText("gs4Text35", "-57");
  w->setText("gs4Text39", "114");
  t.dialogs().answer(Answer::Yes);
  t.dialogs().answer(Answer::Yes);
  w->button("Command14")->click();
  const auto moved = t.printing().lastJob();
  ASSERT_EQ(moved.size(), plain.size());
  // Compares the first 97 operations in order.
  for (int i = 0; i < 97; ++i) {
    EXPECT_NEAR(moved[i].x, plain[i].x - 57, 0.001) << i;
    EXPECT_NEAR(moved[i].y, plain[i].y + 114, 0.001) << i;
    EXPECT_EQ(moved[i].text, plain[i].text) << i;
  }
  EXPECT_EQ(moved[0].x, 1482 - 57);
  EXPECT_EQ(moved[4].y, 2793 + 114);
}

// A line as typed: name "货<line>", quantity and unit price, or priced by
// its sizes (1200 × 800) at the case's price per square metre.
struct Line {
  const char *quantity, *price, *amount;
  bool sized = false;
};

struct ChainCase {
  const char* name;
  std::vector<Line> lines;
  // The number of rows the print must add to shdmx.
  int stored;
  bool asked;  // goods behind the first unstored line: asked first
  const char* sizePrice = "50";
};

TEST_F(Svrek9Test, PrintStoresTheChainUnderTheNoteNumberWithAllColumns) {
  using L = std::vector<Line>;
  L all(12, {"2", "3", "6"});
  all[6] = {"1", "48", "48", true};
  // A non-numeric quantity, a missing price, a zero sizing price or a zero price each end the
  // stored chain before that line, even though later lines hold goods.
  const L line2Letters{{"1", "2", "2"}, {"abc", "3", "0"}, {"1", "2", "2"}};
  L line6NoPrice(5, {"1", "2", "2"});
  line6NoPrice.push_back({"5", "", "0"});
  L line6SizedAtZero(5, {"1", "2", "2"});
  line6SizedAtZero.push_back({"5", "0", "0", true});
  L line11Zero(10, {"1", "2", "2"});
  line11Zero.push_back({"1", "0", "0"});
  line11Zero.push_back({"1", "2", "2"});
  const ChainCase cases[] = {
      {"twelve lines", all, 12, false},
      {"line 2's quantity abc", line2Letters, 1, true},
      {"line 6 without a price", line6NoPrice, 5, true},
      {"line 6 sized at price 0", line6SizedAtZero, 5, true, "0"},
      {"line 11 priced 0", line11Zero, 10, true},
  };
  // The typed note number 0105 fills the first two columns as it stands.
  const QStringList head{"0105", "0105", "示例客户", "2027-3-2", "示例街2号", "shch",
                         "fkfs", "lxr",  "hthm",     "shfs",     "010-87654321"};
  const QStringList tail{"cbj", "ys",  "zk",  "张三", "已打印", "by1", "by2", "by3",
                         "by4", "by5", "by6", "by7",  "by8",    "by9", "by10"};
  open();
  int before = int(t.db()->query("select * from shdmx").size());
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    setSizing("0", c.sizePrice);
    // Each earlier print cleared the lines, so each case fills only its own lines.
    for (int k = 0; k < int(c.lines.size()); ++k) {
      const QString name = QStringLiteral("货%1").arg(k + 1);
      if (c.lines[k].sized)
        sizeLine(k, name, c.lines[k].quantity);
      else
        test::fillLine(*w, k, c.lines[k].quantity, c.lines[k].price, name);
    }
    w->setText("Text42", "0105");
    t.dialogs().clear();
    // The warning comes only when goods follow the first unstored line.
    if (c.asked) t.dialogs().answer(Answer::Yes);
    t.dialogs().answer(Answer::Yes);
    w->button("Command14")->click();
    EXPECT_EQ(t.dialogs().texts().size(), c.asked ? 2u : 1u);
    const auto rows = t.db()->query("select * from shdmx order by rowid");
    ASSERT_EQ(int(rows.size()) - before, c.stored);
    for (int k = 0; k < c.stored; ++k) {
      const Line& l = c.lines[k];
      // Sized lines store the spec 1200×800, and the other columns between name and remark stay
      // empty.
      const QStringList values{"",     QStringLiteral("货%1").arg(k + 1),
                               l.sized ? "1200×800" : "",
                               "",     l.quantity,
                               l.price, l.amount,
                               ""};
      // Line 11's name is stored as typed: the note reads no clock into it.
      EXPECT_EQ(rows[before + k].values, head + values + tail) << "line " << k + 1;
    }
    before = int(rows.size());
    // 0105 advances to 106 without its leading zero.
    EXPECT_EQ(w->text("Text42"), "106");
  }
}

TEST_F(Svrek9Test, AfterPrintingTheLinesSizesAndItemNumbersAreEmptyAndTheNumberAdvances) {
  open();
  setSizing("0", "50");
  const struct {
    const char *typed, *next;
  } numbers[] = {{"0012", "13"}, {"12a", "13"}, {"", "1"}};
  for (const auto& n : numbers) {
    SCOPED_TRACE(n.typed);
    w->receiveProduct(line(0).tag, {"H-7", "螺丝", "M6", "个", "0.5", "镀锌"});
    test::typeInto(*w, line(0).sl, "2");
    sizeLine(1, "玻璃", "1");
    w->setText(line(5).width, "300");  // sizes alone are no goods
    w->setText("Text42", n.typed);
    t.dialogs().answer(Answer::Yes);
    w->button("Command14")->click();
    EXPECT_EQ(t.dialogs().lastText(), "是否确认打印？");
    const auto stored = t.db()->query("select shdxtbh, shdhm, hh, gg from shdmx order by rowid");
    ASSERT_GE(stored.size(), 3u);
    // Both stored rows carry the number as typed in their first two columns; the picked line keeps
    // its item number and spec, and the sized line stores an empty item number and the built spec.
    EXPECT_EQ(stored[stored.size() - 2].values, (QStringList{n.typed, n.typed, "H-7", "M6"}));
    EXPECT_EQ(stored.back().values, (QStringList{n.typed, n.typed, "", "1200×800"}));
    for (const NoteLine& l : w->lines())
      for (const QString& box : l.shown() + QStringList{l.spec, l.width, l.height})
        EXPECT_EQ(w->text(box), "") << box.toStdString();
    // A zero total shows 零 in the last cell and ⊙ in the rest, and the figure box shows only 元.
    EXPECT_EQ(cells(), "⊙⊙⊙⊙⊙⊙⊙零");
    EXPECT_EQ(w->text("Text98"), "元");
    EXPECT_EQ(w->text("Text42"), n.next);
    EXPECT_EQ(w->text("Text3"), "示例客户");
    EXPECT_EQ(w->text("Text52"), "张三");
  }
}

// "全打印" is there but hidden; clicked, it prints the complete page and
// stores the note as "打印(&P)" does, and keeps the sizes.
TEST_F(Svrek9Test, TheHiddenFullPrintStoresAsPrintAndKeepsTheSizes) {
  open();
  EXPECT_TRUE(w->control("Command12")->isHidden());
  // Switching tabs away and back still leaves Command12 hidden.
  w->findChild<QTabBar*>()->setCurrentIndex(1);
  w->findChild<QTabBar*>()->setCurrentIndex(0);
  EXPECT_TRUE(w->control("Command12")->isHidden());
  EXPECT_TRUE(w->control("Command14")->isVisible());

  setSizing("0", "50");
  auto fill = [&] {
    w->receiveProduct(line(0).tag, {"H-7", "螺丝", "M6", "个", "0.5", "镀锌"});
    test::typeInto(*w, line(0).sl, "2");
    sizeLine(1, "玻璃", "3");
    test::fillLine(*w, 2, "1", "5", "货3");
    w->setText("Text42", "7");
  };
  // No changes nothing.
  fill();
  t.dialogs().answer(Answer::No);
  w->button("Command12")->click();
  EXPECT_EQ(t.dialogs().texts(), QStringList{"是否确认打印？"});
  // The declined print sends focus to Command8 and keeps every box as filled.
  EXPECT_EQ(w->focusedName(), "Command8");
  EXPECT_TRUE(t.printing().jobs().empty());
  EXPECT_EQ(t.db()->query("select * from shdmx").size(), 1u);
  EXPECT_EQ(w->text(line(1).width), "1200");
  EXPECT_EQ(w->text(line(2).sl), "1");
  EXPECT_EQ(w->text("Text42"), "7");

  std::vector<db::Row> stored[2];
  const char* buttons[] = {"Command14", "Command12"};
  for (int b = 0; b < 2; ++b) {
    // The first pass prints, with Command14, the note the No left intact; the second refills the
    // note and prints with Command12.
    if (b > 0) fill();  // the first prints the note the No left whole
    t.dialogs().answer(Answer::Yes);
    w->button(buttons[b])->click();
    stored[b] = t.db()->query("select * from shdmx where rowid > 1 order by rowid");
    // Removing the added rows after each pass lets both passes compare from the same start.
    t.db()->exec("delete from shdmx where rowid > 1");
    // Both passes start from 7 and advance to 8.
    EXPECT_EQ(w->text("Text42"), "8");
    EXPECT_EQ(w->text(line(1).spec), "");
    EXPECT_EQ(w->text(line(0).hh), "");
  }
  ASSERT_EQ(stored[0].size(), 3u);
  ASSERT_EQ(stored[1].size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(stored[1][k].values, stored[0][k].values) << k;
  // Column 13 of the second row is the sized line's spec.
  EXPECT_EQ(stored[1][1].values[13], "1200×800");
  // The full print records 160 operations.
  EXPECT_EQ(t.printing().lastJob().size(), 24u + 135u + 1u);
  // The sizes of the note just stored stay.
  EXPECT_EQ(w->text(line(1).width), "1200");
  EXPECT_EQ(w->text(line(1).height), "800");
}

}  // namespace
}  // namespace hd
