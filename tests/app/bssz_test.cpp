/*
 * Tests the Bssz window, which shows and edits the two rows of the bssz table: the first (Chinese)
 * row and the second (English) one. Each test opens the window over a fresh program folder,
 * presses its buttons by name and checks the boxes' texts, which controls are enabled, where the
 * focus lies and which scripted boxes were shown. A second connection reads or changes the table
 * behind the window's back. In these tests Command1 unlocks the boxes, Command3 drops the typing,
 * Command4 checks and writes, Command2 and Command6 switch rows, and Command5 hides the window.
 */
#include "app/bssz.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

#include "platform/db/database.h"
#include "tests/app/appfixture.h"
#include "tests/support/printers.h"

namespace hd {
namespace {

// Title of every information box the save checks raise.
const QString kInfoTitle = QStringLiteral("本公司设置,信息提示");

// All eighteen edit boxes, locked while viewing and unlocked while editing.
const QStringList kAllBoxes{"Text1",  "Text2",  "Text3",  "Text4",  "Text5",  "Text6",
                            "Text7",  "Text8",  "Text9",  "Text10", "Text11", "Text12",
                            "Text13", "Text14", "Text15", "Text16", "Text17", "Text18"};

// Each test builds a new window through open(); the earlier one is destroyed when window is
// replaced.
struct BsszTest : ::testing::Test, test::AppFixture {
  Bssz& open() {
    window = std::make_unique<Bssz>(*context);
    window->show();
    // Made the active window so that QApplication::focusWidget, which the Enter walk sends keys
    // to, reports a widget of this window.
    QApplication::setActiveWindow(window.get());
    return *window;
  }
  // A connection of the test's own, to look at or change the table.
  db::Database& table() {
    // Opened on first use, so a test that only changes the table before open() still acts on the
    // same file the window reads.
    if (!other) other = db::Database::open(context->databasePath());
    return *other;
  }
  // row 0 is the first (Chinese) row, 1 the second (English) one.
  QString stored(int row, const QString& column) {
    // The row is picked by its place in rowid order, not by its rowid, so deleted rows don't shift
    // the numbering.
    return table().scalar("select " + column + " from bssz order by rowid limit 1 offset ?", {row});
  }
  QStringList storedRow(int row) {
    auto rows = table().query("select * from bssz order by rowid limit 1 offset ?", {row});
    return rows.empty() ? QStringList() : rows[0].values;
  }
  void press(const QString& button) { window->button(button)->click(); }
  bool enabled(const QString& name) { return window->control(name)->isEnabled(); }
  // Only valid once at least one box has been shown; the tests assert the count first.
  const ScriptedDialogs::Shown& lastBox() { return dialogs->shown().back(); }

  std::unique_ptr<db::Database> other;
  std::unique_ptr<Bssz> window;
};

// Opening shows the Chinese row with every box locked and all six buttons enabled, with no box
// raised.
TEST_F(BsszTest, OpensOnTheChineseRowWithLockedBoxes) {
  Bssz& w = open();
  EXPECT_EQ(w.windowTitle(), "本公司设置");
  EXPECT_EQ(w.size(), QSize(px(8940), px(6570)));
  EXPECT_EQ(w.text("Text1"), "示例贸易有限公司");
  EXPECT_EQ(w.text("Text18"), "中国");
  EXPECT_EQ(w.text("Text9"), "1");
  for (const QString& b : kAllBoxes) EXPECT_FALSE(enabled(b)) << b.toStdString();
  for (const char* b : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6"})
    EXPECT_TRUE(enabled(b)) << b;
  EXPECT_EQ(w.focusedName(), "Command1");
  EXPECT_EQ(w.text("Label13"), "如为个人则为姓名(个人):例张三(个人)");
  EXPECT_EQ(w.text("Label14"), "如北京为010或0086-10");
  EXPECT_EQ(w.text("Command2"), "ENGLISH(&E)");
  EXPECT_EQ(w.box("Text1")->font().pointSizeF(), 10.5);
  // Only the equality for Text1 is fixed; Text15 merely has to differ from it.
  EXPECT_NE(w.control("Text15")->font().pointSizeF(), 10.5);
  EXPECT_TRUE(dialogs->shown().empty());
}

// While editing, Command1 and Command5 are disabled; Command3 reloads the stored text and locks
// the boxes again.
TEST_F(BsszTest, ModifyUnlocksAndCancelDropsTheTyping) {
  Bssz& w = open();
  press("Command1");
  for (const QString& b : kAllBoxes) EXPECT_TRUE(enabled(b)) << b.toStdString();
  EXPECT_FALSE(enabled("Command1"));
  EXPECT_FALSE(enabled("Command5"));
  for (const char* b : {"Command2", "Command3", "Command4", "Command6"})
    EXPECT_TRUE(enabled(b)) << b;

  w.setText("Text1", "别的公司");
  press("Command3");
  EXPECT_EQ(w.text("Text1"), "示例贸易有限公司");
  EXPECT_FALSE(enabled("Text1"));
  for (const char* b : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6"})
    EXPECT_TRUE(enabled(b)) << b;
  EXPECT_FALSE(w.editing());
}

TEST_F(BsszTest, EnterWalksTheBoxesAndEndsOnSave) {
  Bssz& w = open();
  press("Command1");
  w.focus("Text9");
  QStringList visited;
  // Seventeen presses of Return from Text9 visit every box on the Enter chain once and end on
  // Command4.
  for (int i = 0; i < 17; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    visited << w.focusedName();
  }
  EXPECT_EQ(visited, (QStringList{"Text10", "Text11", "Text12", "Text13", "Text14", "Text2",
                                  "Text4", "Text5", "Text1", "Text7", "Text16", "Text3", "Text6",
                                  "Text8", "Text17", "Text18", "Command4"}));
  // The remark is off the Enter chain but follows the e-mail box for Tab.
  w.focus("Text17");
  QTest::keyClick(w.control("Text17"), Qt::Key_Tab);
  EXPECT_EQ(w.focusedName(), "Text15");
  // Enter on 保存 presses it: the unchanged row passes and is written.
  w.focus("Command4");
  QTest::keyClick(w.control("Command4"), Qt::Key_Return);
  EXPECT_FALSE(w.editing());
}

// Every box emptied: each save stops at the next box in the ladder's order
// until the five optional questions, answered Yes one per save; the next
// save writes the row.
TEST_F(BsszTest, LadderOrderThenFiveQuestionsThenTheSixthSaveWrites) {
  Bssz& w = open();
  press("Command1");
  for (const QString& b : kAllBoxes) w.setText(b, "");
  struct Step {
    QString text, title, focus;
  };
  // The first thirteen steps are required boxes: an information box with OK, and the focus moved
  // to the box. The last five are Yes/No questions about optional boxes, whose default and
  // scripted answer is Yes.
  const std::vector<Step> expected{
      {"请输入邮编", kInfoTitle, "Text9"},   {"请输入邮编", kInfoTitle, "Text10"},
      {"请输入邮编", kInfoTitle, "Text11"},  {"请输入邮编", kInfoTitle, "Text12"},
      {"请输入邮编", kInfoTitle, "Text13"},  {"请输入邮编", kInfoTitle, "Text14"},
      {"请输入地址", kInfoTitle, "Text2"},   {"请输入公司名称", kInfoTitle, "Text1"},
      {"请输入联系人", kInfoTitle, "Text7"}, {"请输入电话区号", kInfoTitle, "Text16"},
      {"请输入电话", kInfoTitle, "Text3"},   {"请输入省/市", kInfoTitle, "Text4"},
      {"请输入市/县", kInfoTitle, "Text5"},  {"传真暂不输入？", "警告", ""},
      {"手机暂不输入？", "警告", ""},        {"电子邮件暂不输入？", "警告", ""},
      {"备注暂不输入？", "警告", ""},        {"国家暂不输入？", "警告", ""},
  };
  const QStringList before = storedRow(0);
  for (const Step& step : expected) {
    SCOPED_TRACE(step.text.toStdString());
    dialogs->clear();
    press("Command4");
    ASSERT_EQ(dialogs->shown().size(), 1u);
    const MessageSpec& m = lastBox().spec;
    EXPECT_EQ(m.text, step.text);
    EXPECT_EQ(m.title, step.title);
    if (step.focus.isEmpty()) {
      EXPECT_EQ(m.icon, Icon::Question);
      EXPECT_EQ(m.buttons, Buttons::YesNo);
      EXPECT_EQ(m.defaultAnswer, Answer::Yes);
      EXPECT_EQ(lastBox().answer, Answer::Yes);
    } else {
      EXPECT_EQ(m.icon, Icon::Information);
      EXPECT_EQ(m.buttons, Buttons::Ok);
      EXPECT_EQ(w.focusedName(), step.focus);
      // Filling the box makes the next save pass this check and stop at the next one.
      w.setText(step.focus, "甲");
    }
    EXPECT_TRUE(w.editing());
    // Nothing is written while any check still stops the save.
    EXPECT_EQ(storedRow(0), before);
  }
  dialogs->clear();
  press("Command4");
  EXPECT_TRUE(dialogs->shown().empty());
  EXPECT_FALSE(w.editing());
  // A Yes answer stores 暂无 for the optional columns; the country box Text18 maps to dhhqh.
  for (const char* c : {"chzh", "sj", "dzyj", "bzh", "dhhqh"}) EXPECT_EQ(stored(0, c), "暂无") << c;
  // The required boxes keep the 甲 typed into them.
  for (const char* c : {"gsmc", "yb1", "yb6", "hc"}) EXPECT_EQ(stored(0, c), "甲") << c;
}

TEST_F(BsszTest, EveryLimitAcceptsItsLengthAndRefusesOneMore) {
  struct Case {
    QString box, column;
    int limit;
    QString message;
  };
  const Case cases[] = {
      {"Text9", "yb1", 1, "邮编1不能大于1个字"},
      {"Text10", "yb2", 1, "邮编2不能大于1个字"},
      {"Text11", "yb3", 1, "邮编3不能大于1个字"},
      {"Text12", "yb4", 1, "邮编4不能大于1个字"},
      {"Text13", "yb5", 1, "邮编5不能大于1个字"},
      {"Text14", "yb6", 1, "邮编6不能大于1个字"},
      {"Text2", "dzh", 50, "地址不能大于50个字"},
      {"Text1", "gsmc", 50, "公司名称不能大于50个字"},
      {"Text7", "lxr", 50, "联系人不能大于50个字"},
      {"Text16", "dhqh", 10, "电话区号不能大于10个字"},
      {"Text3", "dh", 20, "电话不能大于20个字"},
      {"Text4", "hp", 25, "省/市不能大于25个字"},
      {"Text5", "hc", 25, "市/县不能大于25个字"},
      {"Text6", "chzh", 20, "传真不能大于20个字"},
      {"Text8", "sj", 20, "手机不能大于20个字"},
      {"Text17", "dzyj", 50, "电子邮件不能大于50个字"},
      {"Text18", "dhhqh", 30, "国家不能大于30个字"},
  };
  Bssz& w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box.toStdString());
    // Each case unlocks again, because the previous case's save locked the boxes.
    press("Command1");
    const QString before = stored(0, c.column);
    dialogs->clear();
    // One character over the limit, for example two for a postcode box with limit 1, is refused
    // and keeps the typing.
    w.setText(c.box, QString(c.limit + 1, u'字'));
    press("Command4");
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(lastBox().spec.text, c.message);
    EXPECT_EQ(lastBox().spec.title, kInfoTitle);
    EXPECT_EQ(lastBox().spec.icon, Icon::Information);
    EXPECT_EQ(w.focusedName(), c.box);
    EXPECT_TRUE(w.editing());
    EXPECT_EQ(w.text(c.box), QString(c.limit + 1, u'字'));
    EXPECT_EQ(stored(0, c.column), before);

    // A letter is as good as a digit in a postcode box.
    const QString fits = QString(c.limit - 1, u'字') + u'a';
    // For a postcode box, fits is the single letter a; for the company name, 49 characters and a.
    w.setText(c.box, fits);
    dialogs->clear();
    press("Command4");
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_FALSE(w.editing());
    EXPECT_EQ(stored(0, c.column), fits);
  }
}

TEST_F(BsszTest, BlanksCountTowardsTheLimitButAreNotStored) {
  Bssz& w = open();
  press("Command1");
  // Fifty characters plus a trailing blank make 51, which counts as over the limit of 50.
  w.setText("Text1", QString(50, u'名') + u' ');
  press("Command4");
  EXPECT_EQ(dialogs->lastText(), "公司名称不能大于50个字");
  EXPECT_EQ(w.focusedName(), "Text1");

  dialogs->clear();
  w.setText("Text1", "  新公司 ");
  // The remark box has no limit here: 300 characters, a line break and trailing blanks pass, and
  // only the trailing blanks are dropped.
  w.setText("Text15", QString(300, u'备') + "\n第二行  ");
  // A box holding only a blank is stored empty.
  w.setText("Text9", " ");
  w.setText("Text10", "b");
  press("Command4");
  EXPECT_TRUE(dialogs->shown().empty());
  EXPECT_EQ(stored(0, "gsmc"), "新公司");
  EXPECT_EQ(stored(0, "bzh"), QString(300, u'备') + "\n第二行");
  EXPECT_EQ(stored(0, "yb1"), "");
  EXPECT_EQ(stored(0, "yb2"), "b");
  // The boxes show the row as stored, locked, and the same row is current.
  EXPECT_EQ(w.text("Text1"), "新公司");
  EXPECT_EQ(w.text("Text9"), "");
  EXPECT_FALSE(enabled("Text1"));
  // After the save, Command3 shows the saved row, not the one loaded at opening.
  press("Command3");
  EXPECT_EQ(w.text("Text1"), "新公司");
}

TEST_F(BsszTest, ABoxOfBlanksIsStoredEmptyAndTheNextSaveReportsIt) {
  Bssz& w = open();
  press("Command1");
  // Blanks pass the emptiness check on this save but are stored as an empty string.
  w.setText("Text7", "   ");
  w.setText("Text6", "  ");
  press("Command4");
  EXPECT_TRUE(dialogs->shown().empty());
  EXPECT_EQ(stored(0, "lxr"), "");
  EXPECT_EQ(stored(0, "chzh"), "");

  // The next save checks the now empty contact and reports it as missing.
  press("Command1");
  press("Command4");
  EXPECT_EQ(dialogs->lastText(), "请输入联系人");
  EXPECT_EQ(w.focusedName(), "Text7");
  w.setText("Text7", "李四");
  // Answering No to the fax question stops the save with the focus on the fax box.
  dialogs->answer(Answer::No);
  press("Command4");
  EXPECT_EQ(dialogs->lastText(), "传真暂不输入？");
  // No: the box stays empty with the focus, nothing is written.
  EXPECT_EQ(w.text("Text6"), "");
  EXPECT_EQ(w.focusedName(), "Text6");
  EXPECT_EQ(stored(0, "lxr"), "");
  EXPECT_TRUE(w.editing());
}

TEST_F(BsszTest, EnglishThenSaveWritesTheEnglishRowOnly) {
  Bssz& w = open();
  const QStringList chinese = storedRow(0);
  press("Command1");
  // Command2 during editing shows the English row and keeps the boxes unlocked.
  press("Command2");
  EXPECT_EQ(w.text("Text1"), "Example Trading Co., Ltd.");
  EXPECT_TRUE(enabled("Text1"));
  EXPECT_FALSE(enabled("Command1"));
  w.setText("Text1", "New Trading Ltd. ");
  press("Command4");
  // The English row is written with its trailing blank trimmed; the Chinese row is untouched.
  EXPECT_EQ(stored(1, "gsmc"), "New Trading Ltd.");
  EXPECT_EQ(storedRow(0), chinese);
  EXPECT_EQ(w.text("Text1"), "New Trading Ltd.");
  // 取消 stays on the row now shown.
  press("Command3");
  EXPECT_EQ(w.text("Text1"), "New Trading Ltd.");
  // Command6 outside editing goes back to the Chinese row, locked.
  press("Command6");
  EXPECT_EQ(w.text("Text1"), "示例贸易有限公司");
  EXPECT_FALSE(enabled("Text1"));
}

TEST_F(BsszTest, ChineseDuringEditingDropsTheTypingAndKeepsEditing) {
  Bssz& w = open();
  press("Command1");
  press("Command2");
  QTest::keyClicks(w.box("Text2"), "xyz");
  // Command6 during editing reloads the Chinese row, dropping the typed text, and editing goes on.
  press("Command6");
  EXPECT_EQ(w.text("Text2"), "示例路1号");
  EXPECT_EQ(w.text("Text18"), "中国");
  EXPECT_TRUE(enabled("Text2"));
  EXPECT_FALSE(enabled("Command1"));
  EXPECT_FALSE(enabled("Command5"));
  EXPECT_TRUE(w.editing());
}

TEST_F(BsszTest, WithOneRowBothButtonsShowItAndSaveWritesIt) {
  // With only the first row left, the English button shows that same row and a save updates it
  // without adding another.
  table().exec("delete from bssz where rowid = (select max(rowid) from bssz)");
  Bssz& w = open();
  press("Command2");
  EXPECT_EQ(w.text("Text1"), "示例贸易有限公司");
  press("Command1");
  w.setText("Text5", "朝阳区");
  press("Command4");
  EXPECT_EQ(stored(0, "hc"), "朝阳区");
  EXPECT_EQ(table().scalar("select count(*) from bssz"), "1");
}

TEST_F(BsszTest, SavingWhileViewingTrimsTheStoredRowAndFillsOptionalBoxes) {
  // The window is opened only after the change, so it loads the padded name and the empty mobile.
  table().exec(
      "update bssz set gsmc = ' 甲公司  ', sj = '' where rowid = (select min(rowid) from bssz)");
  Bssz& w = open();
  press("Command4");  // the mobile is empty: asked, Yes fills the locked box
  EXPECT_EQ(dialogs->lastText(), "手机暂不输入？");
  EXPECT_EQ(w.text("Text8"), "暂无");
  // The Yes answer fills the box but does not write in the same save.
  EXPECT_EQ(stored(0, "sj"), "");
  dialogs->clear();
  press("Command4");
  EXPECT_TRUE(dialogs->shown().empty());
  EXPECT_EQ(stored(0, "gsmc"), "甲公司");
  EXPECT_EQ(stored(0, "sj"), "暂无");
  EXPECT_FALSE(enabled("Text1"));

  // A stored value that fails is reported; the locked box cannot take the focus.
  table().exec("update bssz set dhqh = '' where rowid = (select min(rowid) from bssz)");
  // Command6 reloads the row from the table, so the emptied area code is what the next save
  // checks.
  press("Command6");
  press("Command4");
  EXPECT_EQ(dialogs->lastText(), "请输入电话区号");
  EXPECT_FALSE(enabled("Text16"));
}

TEST_F(BsszTest, ARefusedWriteIsReportedAndKeepsTheScreen) {
  Bssz& w = open();
  // The trigger makes every update of bssz fail, so the save's write is refused by the database.
  table().exec("create trigger refuse before update on bssz begin select raise(abort, 'x'); end");
  const QStringList before = storedRow(0);
  press("Command1");
  w.setText("Text1", "新名称");
  press("Command4");
  ASSERT_EQ(dialogs->shown().size(), 1u);
  EXPECT_EQ(lastBox().spec.title, kInfoTitle);
  EXPECT_FALSE(lastBox().spec.text.isEmpty());
  EXPECT_EQ(w.text("Text1"), "新名称");
  EXPECT_TRUE(w.editing());
  EXPECT_TRUE(enabled("Text1"));
  EXPECT_FALSE(enabled("Command5"));
  EXPECT_EQ(storedRow(0), before);
}

TEST_F(BsszTest, AMissingTableIsReportedAndTheWindowStillWorks) {
  // With the table gone, opening raises one box and leaves the boxes empty.
  table().exec("drop table bssz");
  Bssz& w = open();
  ASSERT_EQ(dialogs->shown().size(), 1u);
  EXPECT_EQ(lastBox().spec.title, kInfoTitle);
  EXPECT_EQ(w.text("Text1"), "");
  press("Command2");
  press("Command1");
  for (const QString& b : kAllBoxes) w.setText(b, "x");
  dialogs->clear();
  // Even with every box filled, the save raises one box and the window stays in editing.
  press("Command4");
  ASSERT_EQ(dialogs->shown().size(), 1u);
  EXPECT_TRUE(w.editing());
  EXPECT_EQ(w.text("Text1"), "x");
}

TEST_F(BsszTest, ClosingWritesNothing) {
  const QStringList chinese = storedRow(0), english = storedRow(1);
  Bssz& w = open();
  press("Command1");
  w.setText("Text1", "不保存");
  // Closing while editing discards the typing.
  w.close();  // the close box during editing
  EXPECT_EQ(storedRow(0), chinese);

  Bssz& again = open();
  press("Command2");
  // Command5 hides the window without writing either row.
  press("Command5");
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(storedRow(0), chinese);
  EXPECT_EQ(storedRow(1), english);
}

}  // namespace
}  // namespace hd
