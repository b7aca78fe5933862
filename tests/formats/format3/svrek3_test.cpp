/*
 * Tests format three's note window: the five-line page it prints, the rows it stores in shdmx, how
 * its boxes recompute and move focus, and a settings page that shows offsets in millimetres and
 * saves them as twips in vrek3.ini. The fixture opens the window as the active one, queues Yes
 * before each print and reads the rows after the table's first. Each stored row is 11 header
 * values, the line's 8 values and 15 tail values.
 */
#include "formats/format3/svrek3.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "formats/format3/format3.h"
#include "platform/ini/inifile.h"
#include "tests/support/gridpages.h"
#include "tests/support/notelines.h"
#include "tests/support/printers.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// Format 3's page, what it stores and its own controls; what every note
// window does alike is tested over all formats in tests/formats/shared.
struct Svrek3Test : ::testing::Test {
  void open() {
    w = std::make_unique<Svrek3>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
  }
  void type(const QString& box, const QString& text) { test::typeInto(*w, box, text); }
  void fillLine(int k, const QString& qty, const QString& price, const QString& name = "货物") {
    test::fillLine(*w, k, qty, price, name);
  }
  // Yes is queued for the confirmation just before printing, so a test that expects an earlier
  // warning queues that answer itself first.
  void print() {
    t.dialogs().answer(Answer::Yes);
    w->printAndStoreNote();
  }
  std::vector<db::Row> storedLines() {
    auto db = t.db();
    return db->query("select * from shdmx where rowid > 1 order by rowid");
  }
  QString ini() const { return t.folder().file("vrek3.ini"); }
  test::TestContext t;
  std::unique_ptr<Svrek3> w;
};

// Format 3's page: five lines, the quantity rule through the totals row.
const test::GridPageLayout kPage{5, 1026, 1425, 4617, 5016, 5586, 5928, "合计金额(大写)"};

// kHeader fills columns 0 to 10, the line's own values 11 to 18 and kTail the rest, so column 15
// is the quantity, 16 the price and 17 the amount.
const QStringList kHeader{"20270302090503", "500", "示例客户", "2027-3-2", "dz",  "shch",
                          "fkfs",           "lxr", "hthm",     "shfs",     "lxdh"};
const QStringList kTail{"cbj", "ys",  "zk",  "张三", "已打印", "by1", "by2", "by3",
                        "by4", "by5", "by6", "by7",  "by8",    "by9", "by10"};

TEST_F(Svrek3Test, PrintsThePageStoresUpToTheFirstEmptyQuantityAndGoesOnFromTheNumber) {
  open();
  EXPECT_EQ(w->text("Text42"), "1");
  EXPECT_EQ(w->text("Text49"), "1");
  w->setText("Text49", "500");
  w->receiveProduct("货单格式三1", {"0001", "螺丝", "M6", "个", "0.5", "镀锌"});
  type("Text9", "10");
  w->focus("Text49");
  fillLine(1, "3", "1.1", "手写货物");
  fillLine(3, "2", "4");  // line 3 has no quantity: line 4 is printed, not stored
  t.dialogs().answer(Answer::Yes);
  print();

  EXPECT_EQ(t.dialogs().texts(),
            (QStringList{"第3行及以后的货物不会保存，是否继续打印？", "是否确认打印？"}));
  ASSERT_EQ(t.printing().jobs().size(), 1u);
  QStringList goods{"0001", "螺丝M6", "个",  "10",  "0.5",  "5", "镀锌", "",  "手写货物",
                    "",     "3",      "1.1", "3.3", "",     "",  "",     "",  "",
                    "",     "",       "",    "",    "货物", "",  "2",    "4", "8"};
  EXPECT_EQ(print::describe(t.printing().lastJob()),
            test::expectedGridPage(kPage, goods, {"500", "壹拾陆元叁角整", "￥16.30", ""}, 16));

  auto rows = storedLines();
  ASSERT_EQ(rows.size(), 2u);
  const QStringList picked{"0001", "螺丝", "M6", "个", "10", "0.5", "5", "镀锌"};
  const QStringList typed{"", "手写货物", "", "", "3", "1.1", "3.3", ""};
  EXPECT_EQ(rows[0].values, kHeader + picked + kTail);
  EXPECT_EQ(rows[1].values, kHeader + typed + kTail);

  // Lines, total and remark are emptied; the number boxes go on.
  for (const NoteLine& l : w->lines())
    for (const QString& b : l.shown() + QStringList{l.nameHolder, l.specHolder})
      EXPECT_EQ(w->text(b), "") << b.toStdString();
  EXPECT_EQ(w->text("Text98"), "整");
  EXPECT_EQ(w->text("Text62"), "");
  EXPECT_EQ(w->text("Text36"), "");
  EXPECT_EQ(w->text("Text58"), "20270302090503");
  // The number goes on from the typed 500 and the counter from 1 to 2, while the customer and the
  // first header value stay.
  EXPECT_EQ(w->text("Text49"), "501");
  EXPECT_EQ(w->text("Text42"), "2");
  EXPECT_EQ(w->text("Text3"), "示例客户");
}

TEST_F(Svrek3Test, BlankedPricesPrintAndStoreEmptyWhileQuantitiesStillDecide) {
  open();
  fillLine(0, "2", "3");
  fillLine(1, "4", "5");
  // Command2 blanks every price, amount and total but leaves the quantities.
  w->button("Command2")->click();
  for (const char* b : {"Text10", "Text11", "Text17", "Text18", "Text99", "Text62", "Text98"})
    EXPECT_EQ(w->text(b), "") << b;
  EXPECT_EQ(w->text("Text16"), "4");
  print();
  auto rows = storedLines();
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& r : rows) {
    EXPECT_EQ(r.values[16], "");
    EXPECT_EQ(r.values[17], "");
  }
  EXPECT_EQ(rows[1].values[15], "4");

  // The next arithmetic brings the zero amounts back.
  fillLine(0, "1", "");
  EXPECT_EQ(w->text("Text11"), "0");
  EXPECT_EQ(w->text("Text62"), "￥0.00");
  EXPECT_EQ(w->text("Text98"), "整");
}

TEST_F(Svrek3Test, AnEmptyNotePrintsAndStoresItsFirstLine) {
  open();
  print();
  EXPECT_EQ(t.dialogs().texts(), QStringList{"是否确认打印？"});
  auto rows = storedLines();
  ASSERT_EQ(rows.size(), 1u);
  // Columns 11 to 18 are the line's eight values, all empty here.
  EXPECT_EQ(rows[0].values.mid(11, 8), QStringList(8, ""));
  // The number still advances from 1 to 2 for an empty note.
  EXPECT_EQ(w->text("Text49"), "2");
  EXPECT_EQ(w->text("Text98"), "");  // the total was empty: nothing changed it
}

TEST_F(Svrek3Test, LeavingLineThreesNameRecomputesAChangedLineTwoAndEnterStopsInRemarkAndAmount) {
  open();
  fillLine(1, "2", "3");
  w->setText("Text18", "99");  // typed over: passing through changes nothing
  w->focus("Text22");
  w->focus("Text101");
  EXPECT_EQ(w->text("Text18"), "99");
  w->setText("Text17", "4");  // a price changed without its box being left
  w->focus("Text22");
  w->focus("Text101");
  // Now 2 × 4 = 8 replaces the typed 99, and the sum in Text99 follows.
  EXPECT_EQ(w->text("Text18"), "8");
  EXPECT_EQ(w->text("Text99"), "8");

  // Enter keeps the focus in these three boxes instead of moving on.
  for (const char* box : {"Text12", "Text11", "Text83"}) {
    w->focus(box);
    QTest::keyClick(w->control(box), Qt::Key_Return);
    EXPECT_EQ(w->focusedName(), box);
  }
  w->focus("Text81");
  QTest::keyClick(w->control("Text81"), Qt::Key_Return);
  EXPECT_EQ(w->focusedName(), "Command14");
  w->focus("Text6");
  QTest::keyClick(w->control("Text6"), Qt::Key_Return);
  EXPECT_EQ(w->focusedName(), "Command1");
}

// Where the page's items land for the settings the file holds: the first
// rule, the title and line 5's quantity.
TEST(Svrek3Page, OffsetsMoveEverythingTheShiftOnlyTheTitleAndTheSizeOnlyTheTitle) {
  // Each case holds the four values written to the file, then the expected x and y move, title
  // shift and title size. The last case writes each key's own name, which gives 0, 0, 0 and the
  // size 16.
  struct Case {
    const char *x, *y, *shift, *size;
    double dx, dy, titleDx, titleSize;
  };
  const Case cases[] = {
      {"0", "0", "0", "16", 0, 0, 0, 16},
      {"570", "-114", "0", "16", 570, -114, 0, 16},
      {"0", "0", "285", "16", 0, 0, 285, 16},
      {"28.5", "0", "0", "48", 28.5, 0, 0, 48},
      {"gs4text35", "gs4text39", "gs4text68", "gs4text110", 0, 0, 0, 16},
  };
  for (const Case& c : cases) {
    // A fresh context per case gives each window its own settings file.
    test::TestContext t;
    const QString ini = t.folder().file("vrek3.ini");
    IniFile::write(ini, "MyApp", "gs4text35", c.x);
    IniFile::write(ini, "MyApp", "gs4text39", c.y);
    IniFile::write(ini, "MyApp", "gs4text68", c.shift);
    IniFile::write(ini, "MyApp", "gs4text110", c.size);
    Svrek3 w(t.context());
    w.show();
    w.setText("Text80", "7");
    t.dialogs().answer(Answer::Yes);
    w.printAndStoreNote();
    const auto ops = t.printing().lastJob();
    ASSERT_GT(ops.size(), 70u) << c.x;
    const std::string what = std::string(c.x) + " " + c.y + " " + c.shift + " " + c.size;
    // The first rule runs from 399 to 10830 at y 2109; settings of 570 and -114 put it at 969 to
    // 11400, y 1995.
    EXPECT_EQ(ops[0].x, 399 + c.dx) << what;
    EXPECT_EQ(ops[0].y, 2109 + c.dy) << what;
    EXPECT_EQ(ops[0].x2, 10830 + c.dx) << what;
    // 17 rules come first, so ops[17] is the title; only its x takes the shift and only its font
    // the size, while ops[18] stays at 14.
    const print::Op& title = ops[17];
    EXPECT_EQ(title.text, "示例贸易有限公司");
    EXPECT_EQ(title.x, 3990 + c.dx + c.titleDx) << what;
    EXPECT_EQ(title.y, 1026 + c.dy) << what;
    EXPECT_EQ(title.font.size, c.titleSize) << what;
    EXPECT_EQ(ops[18].font.size, 14) << what;
    const print::Op& quantity = ops[17 + 15 + 4 * 7 + 3];
    EXPECT_EQ(quantity.text, "7");
    EXPECT_EQ(quantity.x, 5985 + c.dx) << what;
    EXPECT_EQ(quantity.y, 4161 + c.dy) << what;
    EXPECT_EQ(quantity.font.size, 12) << what;
  }
}

TEST_F(Svrek3Test, SettingsPageShowsMillimetresSavesTwipsAndKeepsTheRestOfTheFile) {
  IniFile::write(ini(), "MyApp", "gs4text35", "100");
  for (const char* absent : {"gs4text36", "gs4text37", "gs4text110"})
    IniFile::write(ini(), "MyApp", absent, absent);
  IniFile::write(ini(), "MyApp", "other", "kept");
  IniFile::write(ini(), "Else", "gs4text35", "9");
  open();
  // 100 twips at 57 twips per millimetre shows as 1.75.
  EXPECT_EQ(w->text("Text33"), "1.75");
  EXPECT_EQ(w->text("Text34"), "0");
  EXPECT_EQ(w->text("Text48"), "");  // the key's own name is no remark
  // A key holding its own name counts as empty here as well.
  EXPECT_EQ(w->text("Combo1"), "");
  EXPECT_EQ(w->text("Text74"), "");
  EXPECT_FALSE(w->control("Combo1")->isEnabled());
  // Command10 enables the settings boxes for editing, and Command11 saves and disables them again.
  w->button("Command10")->click();
  for (const char* b : {"Text48", "Text52", "Combo1", "Text33", "Text34"})
    EXPECT_TRUE(w->control(b)->isEnabled()) << b;
  w->setText("Text52", "2.5");
  w->setText("Text34", "-3");
  w->setText("Combo1", "13");
  w->get<QAbstractButton>("Option2")->click();
  EXPECT_EQ(w->text("Text74"), "0");
  // 2.5 mm × 57 = 142.5 twips of shift, -3 × 57 = -171 for y, Option2 saves 0, and Text33, left at
  // 1.75, keeps 100.
  w->button("Command11")->click();
  for (auto [key, value] : {std::pair{"gs4text68", "142.5"},
                            {"gs4text35", "100"},
                            {"gs4text39", "-171"},
                            {"gs4text110", "13"},
                            {"gs4text36", ""},
                            {"gs4text37", "0"},
                            {"other", "kept"}})
    EXPECT_EQ(IniFile::read(ini(), "Myapp", key, "missing"), value) << key;
  // The other section's key and MyApp's other key stay; the reads name the section Myapp, so they
  // also expect section lookup to ignore case.
  EXPECT_EQ(IniFile::read(ini(), "Else", "gs4text35", ""), "9");
  EXPECT_FALSE(w->control("Text33")->isEnabled());

  w->button("Command10")->click();
  // Text that is not a number saves as 0, and Option1 saves 1.
  w->setText("Text33", "abc");
  w->get<QAbstractButton>("Option1")->click();
  w->button("Command11")->click();
  EXPECT_EQ(IniFile::read(ini(), "Myapp", "gs4text35", ""), "0");
  EXPECT_EQ(IniFile::read(ini(), "Myapp", "gs4text37", ""), "1");
  EXPECT_EQ(w->text("Text33"), "abc");  // shown as typed until the next opening
}

}  // namespace
}  // namespace hd
