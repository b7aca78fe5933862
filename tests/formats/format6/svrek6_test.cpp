/*
 * Checks the format-6 entry window Svrek6: its state on opening, Enter moves, line amounts and the
 * total with its amount cells, product picks, the printed phone and its saved choice, the
 * vrek6.ini settings, both print layouts, and which lines a print stores into shdmx. Each test
 * calls open() first, and the helpers type, enter and cells act on the window it creates. ini
 * reads back the settings file the window writes. Dialog answers are queued on the test context
 * before the click that asks for them, and print output is checked through the recorded jobs and
 * their described text.
 */
#include "formats/format6/svrek6.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QTest>

#include "formats/format6/format6.h"
#include "platform/ini/inifile.h"
#include "platform/print/printer.h"
#include "tests/support/notelines.h"
#include "tests/support/printers.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// What format 6 does beside the other notes: the twelve lines with the name
// and the 规格 apart, the amount cells, the printed phone and its
// settings file.
struct Svrek6Test : ::testing::Test {
  // Replaces any earlier window; activation runs after show and setActiveWindow, and it is what
  // fills the first customer and the note number.
  void open() {
    w = std::make_unique<Svrek6>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
    w->activate();
  }
  // Types as key presses rather than setting the text, for checks where the window reacts to
  // typing or to leaving the box.
  void type(const QString& box, const QString& text) { test::typeInto(*w, box, text); }
  void enter(const QString& box) {
    w->focus(box);
    QTest::keyClick(w->control(box), Qt::Key_Return);
  }
  // Reads the eight amount cells in order, writing _ for an empty cell.
  QString cells() const {
    QString s;
    for (const char* c :
         {"Text116", "Text117", "Text118", "Text119", "Text120", "Text121", "Text122", "Text123"}) {
      const QString cell = w->text(c);
      s += cell.isEmpty() ? QStringLiteral("_") : cell;
    }
    return s;
  }
  // Falls back to "missing", so an absent key can be told from one saved empty.
  QString ini(const char* key) {
    return IniFile::read(t.folder().file("vrek6.ini"), "Myapp", key, "missing");
  }
  void addCustomer(const QString& name, const QString& area, const QString& phone,
                   const QString& mobile) {
    // The address is the name plus 路; the phone tests pick a customer by this name.
    t.db()->exec("insert into khb (gsmc, dhqh, dh, sj, dzh, gsmczmjc) values (?, ?, ?, ?, ?, ?)",
                 {name, area, phone, mobile, name + "路", "KH"});
  }
  test::TestContext t;
  std::unique_ptr<Svrek6> w;
};

TEST_F(Svrek6Test, OpensWithTheFirstCustomerItsPhoneAndNothingInTheCells) {
  open();
  ASSERT_TRUE(w->loaded());
  EXPECT_EQ(w->windowTitle(), "货单打印六(套打1/3)");
  EXPECT_EQ(w->text("Text3"), "示例客户");
  EXPECT_EQ(w->text("Text113"), "示例街2号");
  EXPECT_EQ(w->text("Text112"), "010-87654321");
  EXPECT_EQ(w->text("Text52"), "张三");
  EXPECT_EQ(w->text("Text42"), "1");
  EXPECT_EQ(w->text("Text32"), "2027-3-2");
  EXPECT_EQ(cells(), "________");
  EXPECT_EQ(w->text("Text98"), "");
  EXPECT_EQ(w->text("Text124"), "");
  // No line carries an item number before a pick.
  for (const NoteLine& l : w->lines()) EXPECT_EQ(w->text(l.hh), "") << l.hh.toStdString();
  // The settings page: offsets locked, the options unselected, the face
  // list usable.
  EXPECT_EQ(w->text("Text33"), "0");
  EXPECT_FALSE(w->control("Text33")->isEnabled());
  EXPECT_FALSE(w->get<QRadioButton>("Option1")->isChecked());
  EXPECT_FALSE(w->get<QRadioButton>("Option2")->isChecked());
  EXPECT_EQ(w->text("Combo1"), "宋体");
  EXPECT_TRUE(w->control("Combo1")->isEnabled());
  EXPECT_GT(w->get<QComboBox>("Combo1")->count(), 0);
}

TEST_F(Svrek6Test, EnterFollowsTheLinesAndAmountsMoveNothing) {
  open();
  const std::pair<const char*, const char*> moves[] = {
      {"Text6", "Command1"},  {"Text8", "Text67"},     {"Text67", "Text9"},
      {"Text9", "Text10"},    {"Text10", "Command3"},  {"Text12", "Text14"},
      {"Text37", "Command2"}, {"Text38", "Text39"},    {"Text39", "Text40"},
      {"Text44", "Text45"},   {"Text84", "Text85"},    {"Text105", "Text1"},
      {"Text1", "Command19"}, {"Text4", "Text5"},      {"Text20", "Command20"},
      {"Text30", "Text35"},   {"Text35", "Command20"}, {"Text55", "Command14"},
      {"Text59", "Text59"},   {"Text11", "Text11"},    {"Text28", "Text28"},
      {"Text29", "Command8"},
  };
  for (const auto& [from, to] : moves) {
    enter(from);
    EXPECT_EQ(w->focusedName(), to) << from;
  }
  EXPECT_TRUE(t.printing().jobs().empty());  // Enter on line 12's price prints nothing
}

TEST_F(Svrek6Test, EveryLineKeepsItsAmountAndTheTotalFillsTheCells) {
  open();
  const std::vector<NoteLine>& lines = w->lines();
  w->setText(lines[0].dj, "5");
  w->focus(lines[0].sl);
  // The amount is computed before the key lands: 1 gives empty × 5 = 0, 2 gives 1 × 5 = 5, and
  // Enter gives 12 × 5 = 60.
  QTest::keyClick(w->control(lines[0].sl), '1');
  EXPECT_EQ(w->text(lines[0].je), "0");  // computed before the key
  QTest::keyClick(w->control(lines[0].sl), '2');
  EXPECT_EQ(w->text(lines[0].je), "5");
  QTest::keyClick(w->control(lines[0].sl), Qt::Key_Return);
  EXPECT_EQ(w->text(lines[0].je), "60");
  // Enter in a quantity moves on to that line's price.
  EXPECT_EQ(w->focusedName(), lines[0].dj);
  EXPECT_EQ(cells(), "⊙⊙⊙⊙陆零零零");
  EXPECT_EQ(w->text("Text98"), "60元");
  EXPECT_EQ(w->text("Text124"), "陆零零零");

  // Every quantity box recomputes when left, lines 2, 3 and 7 included, and
  // the total covers all twelve lines.
  for (int k : {1, 2, 6, 11}) {
    w->setText(lines[k].dj, "1.1");
    type(lines[k].sl, "3");
    w->focus("Text42");
    EXPECT_EQ(w->text(lines[k].je), "3.3") << k;
  }
  EXPECT_EQ(w->text("Text99"), "73.2");
  EXPECT_EQ(cells(), "⊙⊙⊙⊙柒叁贰零");
  EXPECT_EQ(w->text("Text98"), "73.2元");

  // A product beyond a double's range leaves its amount empty.
  w->setText(lines[3].dj, "1e300");
  type(lines[3].sl, "1e300");
  w->focus("Text42");
  EXPECT_EQ(w->text(lines[3].je), "");
  EXPECT_EQ(w->text("Text99"), "73.2");

  // The total box takes typing; the cells follow it.
  w->setText("Text99", "-5");
  EXPECT_EQ(cells(), "⊙⊙⊙⊙负伍零零");
  w->setText("Text99", "1000000");
  EXPECT_EQ(cells(), "________");
  EXPECT_EQ(w->text("Text98"), "1000000元");
  w->setText("Text99", "12.345");
  EXPECT_EQ(cells(), "⊙⊙⊙⊙壹贰叁伍");
  EXPECT_EQ(w->text("Text98"), "12.345元");
}

TEST_F(Svrek6Test, APickFillsNameAndSpecApart) {
  open();
  w->setText("gs4Text35", "57");
  w->setText("gs4Text39", "114");
  const NoteLine& l = w->lines()[11];
  w->receiveProduct(l.tag, {"H-7", "螺丝", "M6", "个", "0.5", "镀锌"});
  EXPECT_EQ(w->text("Text111"), "H-7");
  EXPECT_EQ(w->text("Text35"), "螺丝");
  EXPECT_EQ(w->text("Text36"), "M6");
  EXPECT_EQ(w->text("Text51"), "个");
  EXPECT_EQ(w->text("Text55"), "0.5");
  EXPECT_EQ(w->text("Text59"), "镀锌");
  EXPECT_EQ(w->focusedName(), "Text54");
  // A pick leaves the offsets as typed.
  EXPECT_EQ(w->text("gs4Text35"), "57");
  EXPECT_EQ(w->text("gs4Text39"), "114");
  EXPECT_EQ(w->text("Text99"), "");  // a pick recomputes nothing
}

TEST_F(Svrek6Test, ThePrintedPhoneFollowsTheSavedChoice) {
  addCustomer("无号码", "", "", "");
  addCustomer("有手机", "021", "5555", "13900000000");
  open();
  // A search that refills the header builds the phone by the saved choice 0;
  // with both parts empty the hyphen stands alone.
  w->setText("Text29", "无号码");
  w->button("Command5")->click();
  EXPECT_EQ(w->text("Text3"), "无号码");
  EXPECT_EQ(w->text("Text112"), "-");

  w->setText("Text29", "有手机");
  w->button("Command5")->click();
  EXPECT_EQ(w->text("Text112"), "021-5555");
  // "手机" shows the mobile at once but is not the choice until saved: the
  // next activation (the return from the picker) puts the phone back.
  w->get<QRadioButton>("Option2")->click();
  EXPECT_EQ(w->text("Text112"), "13900000000");
  // Command1 here triggers the activation described above, which restores the saved choice.
  w->button("Command1")->click();
  EXPECT_EQ(w->text("Text112"), "021-5555");
  EXPECT_EQ(ini("text66"), "0");

  w->get<QRadioButton>("Option2")->click();
  // Command11 saves the choice, so later activations keep the mobile.
  w->button("Command11")->click();
  EXPECT_EQ(ini("text66"), "1");
  w->activate();
  EXPECT_EQ(w->text("Text112"), "13900000000");
  // "刷新(&R)" shows the first customer and its own number, never the
  // previous customer's.
  w->button("Command4")->click();
  EXPECT_EQ(w->text("Text3"), "示例客户");
  EXPECT_EQ(w->text("Text112"), "暂无");
  w->get<QRadioButton>("Option1")->click();
  EXPECT_EQ(w->text("Text112"), "010-87654321");
}

TEST_F(Svrek6Test, SettingsAreSavedInTwipsWithTheChoiceAndTheFace) {
  IniFile::write(t.folder().file("vrek6.ini"), "MyApp", "gs4text35", "100");
  open();
  // 100 twips show as 1.75 millimetres (100 / 57), and the −3.5 typed saves as −3.5 × 57 = −199.5
  // twips.
  EXPECT_EQ(w->text("Text33"), "1.75");
  // Command10 unlocks the offsets, and the save locks them again.
  w->button("Command10")->click();
  EXPECT_TRUE(w->control("Text33")->isEnabled());
  w->setText("Text34", "-3.5");
  w->setText("Combo1", "黑体");
  w->button("Command11")->click();
  EXPECT_EQ(ini("gs4text35"), "100");  // shown as millimetres, saved back as it was
  EXPECT_EQ(ini("gs4text39"), "-199.5");
  EXPECT_EQ(ini("text66"), "0");
  EXPECT_EQ(ini("text125"), "黑体");
  EXPECT_EQ(w->text("gs4Text39"), "-199.5");
  EXPECT_EQ(w->text("Text125"), "黑体");
  EXPECT_FALSE(w->control("Text33")->isEnabled());
  EXPECT_TRUE(w->control("Combo1")->isEnabled());
}

TEST_F(Svrek6Test, WithoutASettingsFileTheOffsetsAreZeroAndTheFaceEmpty) {
  QFile::remove(t.folder().file("vrek6.ini"));
  open();
  EXPECT_EQ(w->text("Text33"), "0");
  EXPECT_EQ(w->text("Text34"), "0");
  EXPECT_EQ(w->text("Text125"), "");
  EXPECT_EQ(w->text("Combo1"), "");
  // The phone is still built by choice 0 when the file is missing.
  EXPECT_EQ(w->text("Text112"), "010-87654321");
  w->button("Command11")->click();
  EXPECT_EQ(ini("gs4text35"), "0");
  EXPECT_EQ(ini("gs4text39"), "0");
  EXPECT_EQ(ini("text66"), "text66");  // an untouched choice is written back as read
  EXPECT_EQ(ini("text125"), "");
}

double single(double v) { return double(float(v)); }

TEST_F(Svrek6Test, TheOverlayPrintsNinetySevenValuesAtTheirPlaces) {
  open();
  w->receiveProduct("货单格式六B", {"H-7", "螺丝", "M6", "个", "0.5", "镀锌"});
  type(w->lines()[11].sl, "4");
  w->focus("Text42");
  // The first Yes answers the warning about unstored goods; the second confirms the print.
  t.dialogs().answer(Answer::Yes);  // line 12 will not be stored: print anyway
  t.dialogs().answer(Answer::Yes);
  w->button("Command14")->click();
  EXPECT_EQ(t.dialogs().texts(),
            (QStringList{"第2行及以后的货物不会保存，是否继续打印？", "是否确认打印？"}));
  EXPECT_EQ(t.dialogs().shown()[1].spec.title, "货单打印");
  auto ops = t.printing().lastJob();
  // Four header values, 12 × 7 line values, eight cells, the figure and a closing operation.
  ASSERT_EQ(ops.size(), 98u);
  const QStringList described = print::describe(ops);
  EXPECT_EQ(described[0], "text 1482,1482 宋体 12 示例客户");
  EXPECT_EQ(described[1], "text 3534,1482 宋体 12 2027-3-2");
  EXPECT_EQ(described[2], "text 1482,1824 宋体 12 010-87654321");
  EXPECT_EQ(described[3], "text 3534,1824 宋体 12 示例街2号");
  // Line 12: name, 规格, unit, quantity, price, amount, remark.
  const double y12 = single(7997.1);
  const QStringList line12{"螺丝", "M6", "个", "4", "0.5", "2", "镀锌"};
  const double columns[] = {1140, 2052, 3534, 4047, 4617, 5301, 6099};
  for (int c = 0; c < 7; ++c) {
    const print::Op& op = ops[4 + 77 + c];
    EXPECT_EQ(op.x, columns[c]);
    EXPECT_EQ(op.y, y12);
    EXPECT_EQ(op.text, line12[c]);
  }
  const QStringList cells{"⊙", "⊙", "⊙", "⊙", "⊙", "贰", "零", "零"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(ops[88 + i].x, 1425 + 570 * i);
    EXPECT_EQ(ops[88 + i].y, 8379);
    EXPECT_EQ(ops[88 + i].text, cells[i]);
  }
  EXPECT_EQ(described[96], "text 6213,8379 宋体 12 2元");
  for (int i = 0; i < 97; ++i) EXPECT_EQ(ops[i].font.size, 12) << i;
  EXPECT_EQ(ops[4 + 7].y, single(3266.1));  // line 2 lies at 3266.1

  // The offsets move every item, summed in double and handed over single.
  w->setText("gs4Text35", "-285");
  w->setText("gs4Text39", "142.5");
  t.dialogs().answer(Answer::Yes);  // the note is empty now
  w->button("Command14")->click();
  ops = t.printing().lastJob();
  ASSERT_EQ(ops.size(), 98u);
  EXPECT_EQ(ops[0].x, 1482 - 285);
  EXPECT_EQ(ops[0].y, 1482 + 142.5);
  EXPECT_EQ(ops[11].x, 1140 - 285);
  EXPECT_EQ(ops[11].y, 3408.60009765625);
  EXPECT_EQ(ops[96].x, 6213 - 285);

  // An offset no printer position can hold stops before the question.
  w->setText("gs4Text35", "1e39");
  t.dialogs().clear();
  w->button("Command14")->click();
  EXPECT_EQ(t.dialogs().texts(),
            QStringList{"打印位置超出范围，货单未打印。请在打印设置中改正偏移量。"});
  EXPECT_EQ(t.printing().jobs().size(), 2u);
}

TEST_F(Svrek6Test, EveryItemPrintsInTheChosenFace) {
  open();
  const struct {
    const char *setting, *face;
  } cases[] = {
      {"", "宋体"}, {"text125", "宋体"}, {"黑体", "黑体"}, {"没有这种字体", "没有这种字体"}};
  for (const auto& c : cases) {
    w->setText("Text125", c.setting);
    t.dialogs().answer(Answer::Yes);
    w->button("Command14")->click();
    const auto ops = t.printing().lastJob();
    ASSERT_EQ(ops.size(), 98u);
    for (int i = 0; i < 97; ++i) EXPECT_EQ(ops[i].font.face, c.face) << c.setting << i;
  }
  // The face the page asks for goes to the printer through its fallback.
  EXPECT_EQ(print::installedFace("没有这种字体"), print::installedFace("宋体"));
}

// Lines filled by their quantity and unit price (empty: nothing typed).
struct ChainCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> lines;
  // Rows the print must add; an empty note still adds one.
  int stored;
  bool asked;  // goods behind the first unstored line: asked first
};

TEST_F(Svrek6Test, TheChainDecidesWhichLinesAreStored) {
  using L = std::vector<std::pair<const char*, const char*>>;
  // Zero quantity, no price or a negative quantity end the chain; a line priced without a quantity
  // does not.
  L all(12, {"1", "2"});
  L line3Zero{{"1", "1"}, {"2", "1"}, {"0", "1"}, {"4", "1"}, {"5", "1"}};
  L line6NoPrice(5, {"1", "1"});
  line6NoPrice.push_back({"3", ""});
  L line7NoQuantity(6, {"1", "1"});
  line7NoQuantity.push_back({"", "2"});
  L line2Negative{{"1", "1"}, {"-2", "1"}};
  L line12Zero(11, {"1", "1"});
  line12Zero.push_back({"1", "0"});
  const ChainCase cases[] = {
      {"empty note", {}, 1, false},
      {"all twelve", all, 12, false},
      {"line 3 zero", line3Zero, 2, true},
      {"line 6 without a price", line6NoPrice, 5, true},
      {"line 7 priced without a quantity", line7NoQuantity, 7, false},
      {"line 2 negative", line2Negative, 2, false},
      {"line 12 priced 0", line12Zero, 11, true},
  };
  open();
  // Both print commands store alike: the same rows, apart from the number
  // each note advanced to.
  std::vector<QStringList> storedBy[2];
  const char* buttons[] = {"Command14", "Command12"};
  // The database starts with one row, so new rows are counted from index 1.
  int before = 1;
  for (int b = 0; b < 2; ++b) {
    for (const ChainCase& c : cases) {
      for (int k = 0; k < int(c.lines.size()); ++k)
        test::fillLine(*w, k, c.lines[k].first, c.lines[k].second,
                       QStringLiteral("货%1").arg(k + 1));
      t.dialogs().clear();
      if (c.asked) t.dialogs().answer(Answer::Yes);
      t.dialogs().answer(Answer::Yes);
      w->button(buttons[b])->click();
      EXPECT_EQ(t.dialogs().texts().size(), c.asked ? 2u : 1u) << c.name;
      const auto rows = t.db()->query("select * from shdmx order by rowid");
      ASSERT_EQ(int(rows.size()) - before, c.stored) << c.name << buttons[b];
      for (int k = 0; k < c.stored; ++k) {
        QStringList v = rows[before + k].values;
        // Column 12 holds the name and column 15 the quantity; lines past the typed ones are
        // stored empty.
        EXPECT_EQ(v[12], k < int(c.lines.size()) ? QStringLiteral("货%1").arg(k + 1) : "")
            << c.name << k;
        EXPECT_EQ(v[15], k < int(c.lines.size()) ? c.lines[k].first : "") << c.name << k;
        // Column 1 is the note number, which differs between the two passes, so it is dropped
        // before comparing.
        v.removeAt(1);
        storedBy[b].push_back(v);
      }
      before = int(rows.size());
    }
  }
  EXPECT_EQ(storedBy[0], storedBy[1]);
}

TEST_F(Svrek6Test, StoredRowsCarryTheHeaderTheLineAndThePlaceholders) {
  open();
  w->receiveProduct("货单格式六1", {"0001", "螺丝", "M6", "个", "0.5", "镀锌"});
  type(w->lines()[0].sl, "10");
  w->focus("Text42");
  for (int k = 1; k < 11; ++k) test::fillLine(*w, k, "1", "3", QStringLiteral("货%1").arg(k + 1));
  w->receiveProduct("货单格式六B", {"H-7", "垫片", "Φ8", "片", "0.2", ""});
  type(w->lines()[11].sl, "5");
  w->focus("Text42");
  // The number is stored as typed, 0012, and the next note goes on from its value as 13.
  w->setText("Text42", "0012");
  t.dialogs().answer(Answer::Yes);
  w->button("Command14")->click();

  const auto rows = t.db()->query("select * from shdmx where rowid > 1 order by rowid");
  ASSERT_EQ(rows.size(), 12u);
  const QStringList header{"20270302090503", "0012", "示例客户", "2027-3-2", "示例街2号",   "shch",
                           "fkfs",           "lxr",  "hthm",     "shfs",     "010-87654321"};
  const QStringList tail{"cbj", "ys",  "zk",  "张三", "已打印", "by1", "by2", "by3",
                         "by4", "by5", "by6", "by7",  "by8",    "by9", "by10"};
  const QStringList picked{"0001", "螺丝", "M6", "个", "10", "0.5", "5", "镀锌"};
  const QStringList typed{"", "货11", "", "", "1", "3", "3", ""};
  const QStringList last{"H-7", "垫片", "Φ8", "片", "5", "0.2", "1", ""};
  // A stored row is 11 header values, then 8 line values, then 15 tail values.
  EXPECT_EQ(rows[0].values, header + picked + tail);
  EXPECT_EQ(rows[10].values, header + typed + tail);  // line 11
  EXPECT_EQ(rows[11].values, header + last + tail);   // line 12

  // The lines, their item numbers and the total are emptied; the header
  // stays and the number goes on from its value.
  for (const NoteLine& l : w->lines())
    for (const QString& b : l.shown() + QStringList{l.spec})
      EXPECT_EQ(w->text(b), "") << b.toStdString();
  EXPECT_EQ(w->text("Text99"), "");
  // The cleared total shows ⊙ in every place but the last, which reads 零.
  EXPECT_EQ(cells(), "⊙⊙⊙⊙⊙⊙⊙零");
  EXPECT_EQ(w->text("Text98"), "元");
  EXPECT_EQ(w->text("Text42"), "13");
  EXPECT_EQ(w->text("Text126"), "20270302090503");
  EXPECT_EQ(w->text("Text3"), "示例客户");
  EXPECT_EQ(w->text("Text112"), "010-87654321");
  EXPECT_EQ(w->text("Text52"), "张三");

  // A second note in the same second shares the system number.
  t.dialogs().answer(Answer::Yes);
  w->button("Command14")->click();
  const auto after = t.db()->query("select shdxtbh, shdhm from shdmx where rowid > 13");
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].values, (QStringList{"20270302090503", "13"}));
}

TEST_F(Svrek6Test, TheFullPageRulesTheTableAndPrintsEveryText) {
  open();
  test::fillLine(*w, 0, "3", "2.5", "螺丝");
  // No prints and stores nothing.
  t.dialogs().answer(Answer::No);
  w->button("Command12")->click();
  EXPECT_EQ(t.dialogs().texts(), QStringList{"是否确认打印？"});
  EXPECT_EQ(w->focusedName(), "Command8");
  EXPECT_TRUE(t.printing().jobs().empty());

  t.dialogs().answer(Answer::Yes);
  w->button("Command12")->click();
  const auto plain = t.printing().lastJob();
  // 24 rules, 135 texts and one closing operation.
  ASSERT_EQ(plain.size(), 24u + 135u + 1u);
  const QStringList page = print::describe(plain);
  EXPECT_EQ(page[0], "line 855,2109-6840,2109");
  EXPECT_EQ(page[14], "line 855,8835-6840,8835");
  EXPECT_EQ(page[15], "line 855,2109-855,8835");
  EXPECT_EQ(plain[16].y2, single(8413.2));  // column rules stop at the total band
  EXPECT_EQ(plain[13].y, single(8413.2));
  EXPECT_EQ(page[23], "line 6840,2109-6840,8835");
  const QStringList texts{"text 2850,855 宋体 16 示例贸易有限公司",
                          "text 3420,1140 宋体 14 送货单",
                          "text 5700,1140 宋体 12 编号:",
                          "text 6270,1140 宋体 12 1",
                          "text 855,1482 宋体 12 客户名称:",
                          "text 1995,1482 宋体 12 示例客户",
                          "text 5130,1482 宋体 12 日期",
                          "text 5700,1482 宋体 12 2027-3-2",
                          "text 855,1824 宋体 12 电话:",
                          "text 1425,1824 宋体 12 010-87654321",
                          "text 3135,1824 宋体 12 地址:",
                          "text 3705,1824 宋体 12 示例街2号",
                          "text 912,2166 宋体 12 序",
                          "text 912,2451 宋体 12 号 ",
                          "text 1197,2166 宋体 12 品 名 ",
                          "text 2052,2166 宋体 12 规 格",
                          "text 3534,2166 宋体 12 单位",
                          "text 4047,2166 宋体 12 数量",
                          "text 4617,2166 宋体 12 单 价",
                          "text 5301,2166 宋体 12 金 额",
                          "text 6099,2166 宋体 12 备 注",
                          "text 912,2793 宋体 12 1",
                          "text 1140,2793 宋体 12 螺丝",
                          "text 2052,2793 宋体 12 ",
                          "text 3534,2793 宋体 12 ",
                          "text 4047,2793 宋体 12 3",
                          "text 4617,2793 宋体 12 2.5",
                          "text 5301,2793 宋体 12 7.5",
                          "text 6099,2793 宋体 12 "};
  EXPECT_EQ(page.mid(24, texts.size()), texts);
  // Lines 10 to 12 put their numbers 28.5 twips further left.
  const print::Op& ten = plain[24 + 21 + 8 * 9];
  EXPECT_EQ(ten.text, "10");
  EXPECT_EQ(ten.x, 883.5);
  EXPECT_EQ(ten.y, single(7050.9));
  EXPECT_EQ(plain[24 + 21 + 8 * 11 + 7].y, single(7997.1));  // line 12's remark
  const QStringList amountRow{
      "text 855,8550 宋体 12 ⊙",   "text 1140,8550 宋体 12 拾",   "text 1425,8550 宋体 12 ⊙",
      "text 1710,8550 宋体 12 万", "text 1995,8550 宋体 12 ⊙",    "text 2280,8550 宋体 12 千",
      "text 2565,8550 宋体 12 ⊙",  "text 2850,8550 宋体 12 百",   "text 3135,8550 宋体 12 ⊙",
      "text 3420,8550 宋体 12 拾", "text 3705,8550 宋体 12 柒",   "text 3990,8550 宋体 12 元",
      "text 4275,8550 宋体 12 伍", "text 4560,8550 宋体 12 角",   "text 4845,8550 宋体 12 零",
      "text 5130,8550 宋体 12 分", "text 5415,8550 宋体 12 合计", "text 5871,8550 宋体 12 7.5元"};
  // The amount row follows the 21 heading texts and 12 × 8 line texts: 18 operations from 24 +
  // 117.
  EXPECT_EQ(page.mid(24 + 117, 18), amountRow);
  // The note was stored: one row, the lines emptied, the number advanced.
  EXPECT_EQ(t.db()->query("select * from shdmx where rowid > 1").size(), 1u);
  EXPECT_EQ(w->text("Text42"), "2");

  // The offsets move every rule end and every text alike, in the chosen face.
  test::fillLine(*w, 0, "3", "2.5", "螺丝");
  w->setText("Text42", "1");
  w->setText("gs4Text35", "570");
  w->setText("gs4Text39", "-285");
  w->setText("Text125", "黑体");
  t.dialogs().answer(Answer::Yes);
  w->button("Command12")->click();
  const auto moved = t.printing().lastJob();
  ASSERT_EQ(moved.size(), plain.size());
  // Rule ends move too: 855 + 570 = 1425 and 2109 − 285 = 1824.
  EXPECT_EQ(print::describe({moved[0]}).front(), "line 1425,1824-7410,1824");
  EXPECT_EQ(print::describe({moved[23]}).front(), "line 7410,1824-7410,8550");
  for (int i = 0; i < 24 + 135; ++i) {
    // Within the single precision both sums are handed over in.
    EXPECT_NEAR(moved[i].x, plain[i].x + 570, 0.001) << i;
    EXPECT_NEAR(moved[i].y, plain[i].y - 285, 0.001) << i;
    EXPECT_EQ(moved[i].text, plain[i].text) << i;
    // Rules carry no face, so the face check starts at the texts.
    if (i < 24) continue;
    EXPECT_EQ(moved[i].font.face, "黑体") << i;
    EXPECT_EQ(moved[i].font.size, plain[i].font.size) << i;
  }
}

// Reads the file as delivered, without opening a window that could rewrite it.
TEST_F(Svrek6Test, TheDeliveredSettingsFileHoldsZeroOffsetsAndSongti) {
  EXPECT_EQ(ini("gs4text35"), "0");
  EXPECT_EQ(ini("gs4text39"), "0");
  EXPECT_EQ(ini("text66"), "0");
  EXPECT_EQ(ini("text125"), "宋体");
}

}  // namespace
}  // namespace hd
