/*
 * Tests for the Svrek8 note window, run through a TestContext that supplies the database, the
 * settings folder, queued dialog answers and a print recorder. Each test seeds data or settings
 * first, then calls open() and works the window by typing, clicking and pressing keys. It then
 * checks box texts, focus, saved settings keys, rows in shdmx and the recorded print operations. A
 * pick is simulated by replacing the context's openProductPicker with a callback that hands a
 * fixed product straight to receiveProduct, so the click finishes at once. Dialog answers are
 * queued before the click that asks for them.
 */
#include "formats/format8/svrek8.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QTest>

#include "common/productpicker.h"
#include "common/recordgrid.h"
#include "platform/ini/inifile.h"
#include "tests/support/notelines.h"
#include "tests/support/printers.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// The seven-line note: its header and phones, what an activation puts back,
// its Enter tables, its settings keys and its total display.
struct Svrek8Test : ::testing::Test {
  // The window is built here rather than in the fixture, so a test can seed the database and the
  // settings file first; making it the active window lets focus moves and key clicks land as they
  // would for a user.
  void open() {
    w = std::make_unique<Svrek8>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
  }
  // All settings reads and writes use this one path in the test folder, so removing it leaves the
  // window with no settings file at all.
  QString ini() const { return t.folder().file("vrek8.ini"); }
  void setKey(const char* key, const QString& value) { IniFile::write(ini(), "MyApp", key, value); }
  QString key(const char* key) const { return IniFile::read(ini(), "Myapp", key, "missing"); }
  void type(const QString& box, const QString& text) { test::typeInto(*w, box, text); }
  void enter(const QString& box) { QTest::keyClick(w->control(box), Qt::Key_Return); }
  // Picks go through the line's button, as the picker answers them.
  void answerPicks(const PickedProduct& p) {
    // The product is captured by value, so every pick in a test answers with the same product; the
    // QWidget argument is ignored and the tag routes the answer to the line whose button asked.
    t.context().openProductPicker = [this, p](QWidget*, const QString& tag) {
      w->receiveProduct(tag, p);
    };
  }
  test::TestContext t;
  std::unique_ptr<Svrek8> w;
};

// Seeds note numbers 200 and then 123; the expected 124 is one above 123, not above 200.
TEST_F(Svrek8Test, OpensWithTheNextNumberTheHeaderAndBothPhones) {
  {
    auto db = t.db();
    for (const char* n : {"200", "123"}) db->exec("insert into shdmx (shdhm) values (?)", {n});
    db->exec("update khb set dzh = '客户路3号', sj = '13900000000'");
    db->exec("update bssz set sj = '13800000000'");
  }
  open();
  ASSERT_TRUE(w->loaded());
  // Each pair is a box name and the text it must show after opening; the last five boxes start
  // empty.
  const std::pair<const char*, const char*> shown[] = {
      {"Text42", "124"},
      {"Text32", "2027-3-2"},
      {"Text25", "示例贸易有限公司"},
      {"Text38", "示例路1号"},
      {"Text62", "13800000000"},
      {"Text70", "010-12345678"},
      {"Text3", "示例客户"},
      {"Text31", "客户路3号"},
      {"Text37", "010-87654321"},
      {"Text58", "13900000000"},
      {"Text103", "张三"},
      {"Text65", ""},
      {"Text98", ""},
      {"Text69", ""},
      {"Text111", ""},
      {"Text126", ""},
  };
  for (auto [box, text] : shown) EXPECT_EQ(w->text(box), text) << box;
  EXPECT_EQ(w->windowTitle(), "货单打印八");

  // A customer without area code and phone still shows the hyphen, and the
  // grid's row rebuilds the phone at once.
  t.db()->exec("insert into khb (gsmc, dhqh, dh) values ('无电话客户', '', '')");
  // Command4 reloads the customer grid so that it holds the row just inserted, and Down then moves
  // the grid onto that row.
  w->button("Command4")->click();
  w->customerGrid()->setFocus();
  QTest::keyClick(w->customerGrid(), Qt::Key_Down);
  EXPECT_EQ(w->text("Text3"), "无电话客户");
  EXPECT_EQ(w->text("Text37"), "-");
  // Text70 holds the sender's phone and must not change with the customer row.
  EXPECT_EQ(w->text("Text70"), "010-12345678");
}

TEST_F(Svrek8Test, APickPutsBackWhatTheActivationSetsAndLeavesTheAmountAlone) {
  // Stored before open so that the first activation reads them; the pick must restore Text65 and
  // Text1 to these values after they are typed over.
  setKey("text36", "货物当面点清");
  setKey("text41", "第一联");
  open();
  type("Text9", "3");
  // Leaving the quantity box while no price is set leaves Text11 at 0, and the pick does not
  // recompute it.
  w->focus("Text42");
  const std::pair<const char*, const char*> typed[] = {{"Text32", "2020-1-1"}, {"Text65", "改过"},
                                                       {"Text1", "改过"},      {"Text37", "改过"},
                                                       {"Text70", "改过"},     {"Text103", "改过"}};
  for (auto [box, text] : typed) w->setText(box, text);
  answerPicks({"0007", "螺丝", "M6", "个", "0.5", "镀锌"});
  w->button("Command1")->click();
  const std::pair<const char*, const char*> back[] = {
      {"Text32", "2027-3-2"},     {"Text65", "货物当面点清"}, {"Text1", "第一联"},
      {"Text37", "010-87654321"}, {"Text70", "010-12345678"}, {"Text103", "张三"}};
  for (auto [box, text] : back) EXPECT_EQ(w->text(box), text) << box;
  EXPECT_EQ(w->focusedName(), "Text9");
  EXPECT_EQ(w->text("Text9"), "3");
  EXPECT_EQ(w->text("Text11"), "0");  // as the quantity box last left it
  // Typing 0 turns 3 into 30, but the amount computed for that key uses the text before it: 3 ×
  // 0.5 = 1.5.
  QTest::keyClick(w->control("Text9"), '0');
  EXPECT_EQ(w->text("Text11"), "1.5");  // the key sees the box before the "0"
  // Leaving the box recomputes from the full 30: 30 × 0.5 = 15, and the capitals and the ￥ figure
  // follow that total.
  w->focus("Text42");
  EXPECT_EQ(w->text("Text11"), "15");
  EXPECT_EQ(w->text("Text98"), "壹拾伍元整");
  EXPECT_EQ(w->text("Text69"), "￥15.00");
}

TEST_F(Svrek8Test, EnterFollowsThePickerPathFromTheFirstButtonToPrinting) {
  open();
  answerPicks({"0007", "螺丝", "M6", "个", "2", ""});
  // Each Command button on the path picks through answerPicks and hands focus to its line's
  // quantity box; the last stop, Command14, is only reached and never pressed.
  const char* path[] = {"Command1",  "Text9",  "Text10",  "Command3",  "Text16", "Text17",
                        "Command6",  "Text23", "Text24",  "Command2",  "Text76", "Text77",
                        "Command9",  "Text83", "Text84",  "Command15", "Text90", "Text91",
                        "Command17", "Text97", "Text102", "Command14"};
  w->focus(path[0]);
  for (size_t i = 1; i < std::size(path); ++i) {
    // Every text box gets 3 before Enter leaves it, so the quantity and the price of every line
    // become 3 and the picked price 2 is overwritten.
    if (QString(path[i - 1]).startsWith("Text")) w->setText(path[i - 1], "3");
    QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    ASSERT_EQ(w->focusedName(), path[i]) << "after " << path[i - 1];
  }
  // Every line was picked, then given a quantity of 3 at a price of 3.
  EXPECT_EQ(w->text("Text104"), "9");
  // Seven lines at 3 × 3 = 9 give 63.
  EXPECT_EQ(w->text("Text99"), "63");
  EXPECT_EQ(w->text("Text98"), "陆拾叁元整");
}

TEST_F(Svrek8Test, EnterMovesAcrossLinesAsTheTablesSayAndElsewhereStays) {
  open();
  // Each pair is the box that Enter is pressed in and the box that must hold focus afterwards; an
  // equal pair means Enter leaves focus where it was.
  const std::pair<const char*, const char*> moves[] = {
      // Lines 1 to 3 move on through their boxes.
      {"Text6", "Command1"},
      {"Text8", "Text67"},
      {"Text67", "Text9"},
      {"Text22", "Text101"},
      {"Text101", "Text23"},
      // Across lines.
      {"Text78", "Command15"},
      {"Text79", "Text104"},
      {"Text80", "Text81"},
      {"Text86", "Text106"},
      {"Text87", "Text88"},
      {"Text92", "Command17"},
      {"Text94", "Text95"},
      {"Text104", "Text80"},
      {"Text106", "Text87"},
      // Legend lines, the address and the sender's phone.
      {"Text1", "Text6"},
      {"Text13", "Text14"},
      {"Text20", "Text21"},
      {"Text28", "Text31"},
      {"Text71", "Text72"},
      {"Text31", "Command9"},
      {"Text70", "Text102"},
      {"Text29", "Command8"},
      // No move: amounts and remarks the tables leave out, line 4's item
      // number, the name and unit boxes from line 4 on, three legend lines.
      {"Text11", "Text11"},
      {"Text12", "Text12"},
      {"Text26", "Text26"},
      {"Text85", "Text85"},
      {"Text93", "Text93"},
      {"Text72", "Text72"},
      {"Text73", "Text73"},
      {"Text75", "Text75"},
      {"Text81", "Text81"},
      {"Text96", "Text96"},
      {"Text4", "Text4"},
      {"Text30", "Text30"},
      {"Text65", "Text65"},
      {"Text37", "Text37"},
  };
  for (auto [from, to] : moves) {
    w->focus(from);
    // Return is sent with Shift held, so every expected move must also hold with that modifier.
    QTest::keyClick(w->control(from), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w->focusedName(), to) << "from " << from;
  }
  EXPECT_EQ(w->text("Text1"), "");  // Enter types nothing
}

TEST_F(Svrek8Test, WithoutASettingsFileTheEditorsShowAndPrintNothing) {
  // Removing the file before open makes each editor start from what the window shows when a key is
  // missing.
  QFile::remove(ini());
  open();
  // The size box shows no key name, whole or cut.
  const std::pair<const char*, const char*> editors[] = {
      {"Text51", ""},  {"Text64", ""},  {"Text48", ""},  {"Combo1", ""},
      {"Text52", "0"}, {"Text33", "0"}, {"Text34", "0"}, {"Text74", "text50"}};
  // Text74 shows the key name text50 and is left out of the disabled check.
  for (auto [editor, shown] : editors) {
    EXPECT_EQ(w->text(editor), shown) << editor;
    if (QString(editor) != "Text74") {
      EXPECT_FALSE(w->control(editor)->isEnabled()) << editor;
    }
  }
  for (const char* box : {"Text1", "Text4", "Text71", "Text65", "Text103"})
    EXPECT_EQ(w->text(box), "") << box;
  // Combo1 offers 16 sizes, with 48 last.
  EXPECT_EQ(w->get<QComboBox>("Combo1")->count(), 16);
  EXPECT_EQ(w->get<QComboBox>("Combo1")->itemText(15), "48");

  // Command10 unlocks the editors and Command11 saves and locks them again; the values typed in
  // between show how each one is stored.
  w->button("Command10")->click();
  EXPECT_TRUE(w->control("Text33")->isEnabled());
  w->setText("Text33", "5.5");
  w->setText("Text34", "-2");
  w->setText("Text52", "abc");
  w->setText("Text51", "Text41");
  w->setText("Text37", "");
  w->button("Command11")->click();
  EXPECT_FALSE(w->control("Text33")->isEnabled());
  // Offsets are stored as 57 times the typed value: 5.5 × 57 = 313.5 and -2 × 57 = -114.
  EXPECT_EQ(key("text35"), "313.5");
  EXPECT_EQ(key("text39"), "-114");
  // The non-numeric 'abc' typed into Text52 is stored as 0.
  EXPECT_EQ(key("text68"), "0");
  EXPECT_EQ(key("text110"), "text110");
  EXPECT_EQ(key("text50"), "text50");  // the flag as read, which prints no preparer
  EXPECT_EQ(key("text37"), "");
  // Right after "保存" a key's own name prints nothing, as after the next
  // activation; a name differing in letter case is a text.
  EXPECT_EQ(w->text("Text65"), "");
  EXPECT_EQ(w->text("Text4"), "");
  EXPECT_EQ(w->text("Text1"), "Text41");
  // activate rereads the settings and gives the same texts as right after the save.
  w->activate();
  EXPECT_EQ(w->text("Text65"), "");
  EXPECT_EQ(w->text("Text4"), "");
  EXPECT_EQ(w->text("Text1"), "Text41");

  // Fifteen keys, in their order.
  QFile f(ini());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The file is read as Latin-1 only to find the ASCII key names; each search starts one past the
  // previous hit, so the keys must appear in this order.
  const QString file = QString::fromLatin1(f.readAll());
  const char* order[] = {"text50", "text110", "text41", "text43", "text44",
                         "text45", "text46",  "text63", "text47", "text105",
                         "text68", "text35",  "text39", "text36", "text37"};
  int at = 0;
  for (const char* k : order) {
    const int found = file.indexOf(QStringLiteral("\n%1=").arg(k), at);
    EXPECT_GT(found, -1) << k;
    at = found + 1;
  }
  // Exactly fifteen '=' signs means the file holds these keys and no others.
  EXPECT_EQ(file.count(u'='), 15);

  // The old window is destroyed first so the new one reads the saved file; 313.5 / 57 gives 5.5
  // back.
  w = nullptr;
  open();
  EXPECT_EQ(w->text("Text33"), "5.5");
  EXPECT_EQ(w->text("Text34"), "-2");
}

TEST_F(Svrek8Test, ThePreparerFollowsTheOptionAtOnceAndTheSavedFlagAtActivation) {
  open();  // the delivered file prints the preparer
  EXPECT_EQ(key("text110"), "16");
  EXPECT_EQ(w->text("Text103"), "张三");
  // Option2 clears the preparer at once without saving; the following activate restores it from
  // the flag still in the file.
  w->get<QRadioButton>("Option2")->click();
  EXPECT_EQ(w->text("Text103"), "");
  w->activate();  // as on return from the picker: the saved flag holds
  EXPECT_EQ(w->text("Text103"), "张三");
  // The save now writes the flag 0, so the next activation clears the preparer.
  w->button("Command11")->click();
  EXPECT_EQ(key("text50"), "0");
  w->activate();
  EXPECT_EQ(w->text("Text103"), "");
  w->get<QRadioButton>("Option1")->click();
  EXPECT_EQ(w->text("Text103"), "张三");
  setKey("text50", "01");  // only "1" exactly
  // Reopening reads the changed flag from the file.
  w = nullptr;
  open();
  EXPECT_EQ(w->text("Text103"), "");
}

TEST_F(Svrek8Test, EveryLineCountsInTheTotalAndTheFigureFollowsTheCapitals) {
  open();
  struct Case {
    const char *qty, *price, *amount, *total, *capitals, *figure;
  };
  // Line 7 recomputes the total over all seven lines, with the amount typed
  // into line 1 as it stands.
  w->setText("Text11", "1");
  const Case cases[] = {
      {"0.333", "3", "0.999", "1.999", "贰元整", "￥2.00"},  // both from the fen
      {"12箱", "2.5", "30", "31", "叁拾壹元整", "￥31.00"},
      {"-4", "1", "-4", "-3", "负叁元整", "-￥3.00"},
      {"", "5", "0", "1", "壹元整", "￥1.00"},
  };
  for (const Case& c : cases) {
    w->setText("Text97", c.qty);
    w->setText("Text102", c.price);
    // Entering and then leaving Text97 is what recomputes the line's amount and the total.
    w->focus("Text97");
    w->focus("Text42");
    EXPECT_EQ(w->text("Text104"), c.amount) << c.qty;
    EXPECT_EQ(w->text("Text99"), c.total) << c.qty;
    EXPECT_EQ(w->text("Text98"), c.capitals) << c.qty;
    EXPECT_EQ(w->text("Text69"), c.figure) << c.qty;
  }
  // Clearing the total leaves only 整 in the capitals and nothing in the figure.
  w->setText("Text99", "");
  EXPECT_EQ(w->text("Text98"), "整");
  EXPECT_EQ(w->text("Text69"), "");
}

TEST_F(Svrek8Test, ASearchRebuildsThePhonesAndGivingUpFocusesByTheButtonUsed) {
  // The letter code is stored in capitals and searched in lower case, so a match must ignore case.
  t.db()->exec(
      "insert into khb (gsmc, dhqh, dh, gsmczmjc) values ('第二客户', '021', '555', 'DEKH')");
  open();
  w->setText("Text29", "dekh");
  w->button("Command8")->click();
  EXPECT_EQ(w->text("Text3"), "第二客户");
  EXPECT_EQ(w->text("Text37"), "021-555");
  // For each button a missing customer is searched and the retry question answered No: Command8
  // keeps focus, while Command5 hands it to Command7.
  for (auto [button, focus] : {std::pair{"Command8", "Command8"}, {"Command5", "Command7"}}) {
    w->setText("Text29", "没有这个客户");
    t.dialogs().answer(Answer::No);
    w->button(button)->click();
    EXPECT_EQ(t.dialogs().lastText(), "没有查询到客户，是否重新查询？");
    EXPECT_EQ(w->focusedName(), focus) << button;
    // After the failed search the customer phone box reads 010-87654321 again, not the 021-555
    // found before.
    EXPECT_EQ(w->text("Text37"), "010-87654321");
  }
}

// Matches a whole operation string, not a part of one.
bool has(const QStringList& page, const QString& op) { return page.contains(op); }

TEST_F(Svrek8Test, PrintsThePageAtTheOffsetsWithTheTitleShifted) {
  t.db()->exec("update khb set dzh = '客户路3号', sj = '13900000000'");
  setKey("text41", "第一联");
  struct Case {
    double x, y, shift;
    const char* size;
  };
  // The second case moves the page by 570 and -114 with a title shift of 285, that is 10, -2 and 5
  // times 57, and uses size 20.
  for (const Case& c : {Case{0, 0, 0, "16"}, Case{570, -114, 285, "20"}}) {
    setKey("text35", QString::number(c.x));
    setKey("text39", QString::number(c.y));
    setKey("text68", QString::number(c.shift));
    setKey("text110", c.size);
    t.printing().clear();
    open();
    type("Text9", "1");
    t.dialogs().answer(Answer::Yes);
    w->button("Command14")->click();
    const QStringList page = print::describe(t.printing().lastJob());
    // Adds the case offsets to a point, so at(399, 2508) in the second case gives '969,2394'.
    auto at = [&](double x, double y) { return QStringLiteral("%1,%2").arg(x + c.x).arg(y + c.y); };
    auto text = [&](double x, double y, const QString& size, const QString& s) {
      return QStringLiteral("text %1 宋体 %2 %3").arg(at(x, y), size, s);
    };
    QStringList rules;
    // Only the operations that start with 'line' are ruled lines; the page has twenty of them.
    for (const QString& op : page)
      if (op.startsWith("line ")) rules << op;
    ASSERT_EQ(rules.size(), 20);
    // Rules 0 and 11 run across the page at y 2508 and 6897, rules 12 and 19 are the left and
    // right edges between those two, and rule 17 stops at 6099.
    EXPECT_EQ(rules[0], "line " + at(399, 2508) + "-" + at(10830, 2508));
    EXPECT_EQ(rules[11], "line " + at(399, 6897) + "-" + at(10830, 6897));
    EXPECT_EQ(rules[12], "line " + at(399, 2508) + "-" + at(399, 6897));
    EXPECT_EQ(rules[17], "line " + at(7923, 2508) + "-" + at(7923, 6099));
    EXPECT_EQ(rules[19], "line " + at(10830, 2508) + "-" + at(10830, 6897));
    // The title is the first text; the shift moves it alone.
    EXPECT_EQ(page[20], text(3990 + c.shift, 855, c.size, "示例贸易有限公司"));
    // The second heading has size 14 and gets only the page offsets, not the title shift.
    EXPECT_EQ(page[21], text(4560, 1368, "14", "送     货     单"));
    for (const QString& op :
         {text(9405, 2166, "12", "13900000000"), text(1767, 2166, "12", "客户路3号"),
          text(5985, 2964, "12", "1"), text(456, 6954, "12", "客户签名.盖章："),
          text(9633, 6954, "12", "张三"), text(10887, 2850, "9", "第一联")})
      EXPECT_TRUE(has(page, op)) << op.toStdString();
    EXPECT_EQ(page.back(), "end");
  }
}

TEST_F(Svrek8Test, AnEmptyFirstQuantityStopsTheNoteButABlankPrints) {
  open();
  // With the first quantity empty, printing stops at a message with no confirmation, so there is
  // no job and shdmx keeps its one seeded row.
  w->button("Command14")->click();
  EXPECT_EQ(t.dialogs().lastText(), "请输入数量");
  EXPECT_EQ(t.dialogs().shown().back().spec.title, "信息提示");
  EXPECT_EQ(w->focusedName(), "Text9");
  EXPECT_TRUE(t.printing().jobs().empty());
  EXPECT_EQ(t.db()->query("select * from shdmx").size(), 1u);

  // A single space does not count as empty: the note prints and stores one row.
  w->setText("Text9", " ");
  t.dialogs().answer(Answer::Yes);
  w->button("Command14")->click();
  EXPECT_EQ(t.printing().jobs().size(), 1u);
  EXPECT_EQ(t.db()->query("select * from shdmx").size(), 2u);
}

TEST_F(Svrek8Test, DecliningThePrintQuestionFocusesTheLetterCodeSearch) {
  open();
  type("Text9", "1");
  t.dialogs().answer(Answer::No);
  // Answering No to the confirmation prints nothing and moves focus to the letter code search
  // button.
  w->button("Command14")->click();
  EXPECT_EQ(t.dialogs().lastText(), "是否确认打印？");
  EXPECT_EQ(t.dialogs().shown().back().spec.title, "送货单打印");
  EXPECT_EQ(w->focusedName(), "Command8");
  EXPECT_TRUE(t.printing().jobs().empty());
}

TEST_F(Svrek8Test, StoresLinesUpToTheFirstEmptyQuantityAndPrintsAllSeven) {
  t.db()->exec("insert into shdmx (shdhm) values ('124')");
  t.db()->exec("update khb set sj = ''");  // no mobile
  setKey("text50", "0");                   // the preparer is off
  open();
  // With 124 stored, the note opens at 125.
  ASSERT_EQ(w->text("Text42"), "125");
  EXPECT_EQ(w->text("Text103"), "");
  // Line 1 picked, then its name edited; line 2 typed by hand.
  answerPicks({"0001", "螺丝", "M6", "个", "0.5", "镀锌"});
  w->button("Command1")->click();
  w->setText("Text8", "螺丝加长");
  type("Text9", "2");
  const char* qty[] = {"2", "3", "", "4", "5", "6", "7"};
  for (int k = 1; k < 7; ++k)
    if (*qty[k]) test::fillLine(*w, k, qty[k], "1", QStringLiteral("手写%1").arg(k + 1));
  t.dialogs().answer(Answer::Yes);
  t.dialogs().answer(Answer::Yes);
  w->button("Command14")->click();
  const QStringList asked{"第3行及以后的货物不会保存，是否继续打印？", "是否确认打印？"};
  EXPECT_EQ(t.dialogs().texts(), asked);
  EXPECT_EQ(t.dialogs().shown()[0].spec.title, "送货单打印");

  const QStringList page = print::describe(t.printing().lastJob());
  // Quantities print one line per 399 units down from 2964, and the empty one prints as an empty
  // text.
  for (int k = 0; k < 7; ++k)
    EXPECT_TRUE(
        has(page, QStringLiteral("text 5985,%1 宋体 12 %2").arg(2964 + 399 * k).arg(qty[k])))
        << k;

  auto rows = t.db()->query("select * from shdmx where rowid > 2 order by rowid");
  ASSERT_EQ(rows.size(), 2u);
  // The phone column ends in '/' because the mobile is empty.
  const QStringList header{"20270302090503", "125", "示例客户", "2027-3-2", "示例街2号",    "shch",
                           "fkfs",           "lxr", "hthm",     "shfs",     "010-87654321/"};
  QStringList tail{"cbj", "ys", "zk", "", "已打印"};
  for (int i = 1; i <= 10; ++i) tail << QStringLiteral("by%1").arg(i);
  const QStringList line1{"0001", "螺丝加长", "", "个", "2", "0.5", "1", "镀锌"};
  const QStringList line2{"", "手写2", "", "", "3", "1", "3", ""};
  EXPECT_EQ(rows[0].values, header + line1 + tail);
  EXPECT_EQ(rows[1].values, header + line2 + tail);

  // After printing, every line's boxes and holders are empty, the total is cleared, and the number
  // moves on to 126.
  for (const NoteLine& l : w->lines())
    for (const QString& b : l.shown() + QStringList{l.nameHolder, l.specHolder})
      EXPECT_EQ(w->text(b), "") << b.toStdString();
  EXPECT_EQ(w->text("Text99"), "");
  EXPECT_EQ(w->text("Text69"), "");
  EXPECT_EQ(w->text("Text98"), "整");
  EXPECT_EQ(w->text("Text42"), "126");
}

TEST_F(Svrek8Test, TheAddressAndMobileAreStoredWithThePhone) {
  t.db()->exec("update khb set dzh = '客户路3号', sj = '13900000000'");
  open();
  type("Text9", "1");
  t.dialogs().answer(Answer::Yes);
  w->button("Command14")->click();
  // rowid > 1 skips the seeded row.
  auto rows = t.db()->query("select dz, lxdh, shr, shdxtbh from shdmx where rowid > 1");
  ASSERT_EQ(rows.size(), 1u);
  // The mobile is stored after the phone, joined by '/'.
  EXPECT_EQ(rows[0].values,
            (QStringList{"客户路3号", "010-87654321/13900000000", "张三", "20270302090503"}));
}

}  // namespace
}  // namespace hd
