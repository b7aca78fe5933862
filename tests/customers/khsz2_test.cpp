/*
 * Drives the customer-management window over three seeded customers. It opens in viewing: the grid
 * lists the names, the disabled boxes show the current row, and Text19 shows the letter code.
 * Command1 starts editing and remembers the current row, and Command4 validates and saves.
 * Command3 cancels back to the remembered row, Command2 deletes after a confirmation, and Command5
 * closes. Refusals and questions go through the scripted dialogs, whose answers are queued before
 * the click.
 */
#include "customers/khsz2.h"

#include <gtest/gtest.h>

#include <QTest>

#include "common/recordgrid.h"
#include "tests/customers/customerfixture.h"

namespace hd {
namespace {

// The 18 boxes that editing enables; Text19, which shows the letter code, is not among them.
const QStringList kEntryBoxes{"Text1",  "Text2",  "Text3",  "Text4",  "Text5",  "Text6",
                              "Text7",  "Text8",  "Text9",  "Text10", "Text11", "Text12",
                              "Text13", "Text14", "Text15", "Text16", "Text17", "Text18"};

struct Khsz2Test : ::testing::Test, test::CustomerFixture {
  void SetUp() override {
    setCustomers({{"甲公司"}, {"乙公司"}, {"丙公司"}});
    w = open<Khsz2>();
  }
  QString name() const { return w->text("Text1"); }
  void click(const char* button) { w->button(button)->click(); }
  bool enabled(const QString& control) const { return w->control(control)->isEnabled(); }
  QModelIndex gridRow(int row) const { return w->grid()->model()->index(row, 0); }
  // Clicks the centre of the row's first cell, as a user picks a row.
  void pickRowWithMouse(int row) {
    RecordGrid* g = w->grid();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(gridRow(row)).center());
  }
  std::unique_ptr<Khsz2> w;
};

TEST_F(Khsz2Test, OpensViewingTheFirstCustomer) {
  EXPECT_EQ(w->windowTitle(), "客户管理");
  EXPECT_EQ(name(), "甲公司");
  EXPECT_EQ(w->text("Text16"), "0571");
  EXPECT_EQ(w->text("Text19"), "JGS");
  for (const QString& b : kEntryBoxes) EXPECT_FALSE(enabled(b)) << b.toStdString();
  for (const char* b : {"Command1", "Command2", "Command3", "Command4", "Command5"})
    EXPECT_TRUE(enabled(b)) << b;
  EXPECT_EQ(w->grid()->model()->rowCount(), 3);
  EXPECT_EQ(w->grid()->model()->headerData(0, Qt::Horizontal).toString(), "客户名称");
  EXPECT_EQ(w->grid()->currentIndex().row(), 0);
  // The grid cannot be edited, so every change goes through the boxes.
  EXPECT_FALSE(w->grid()->model()->flags(gridRow(0)) & Qt::ItemIsEditable);
}

TEST_F(Khsz2Test, MovingTheGridRowShowsThatRow) {
  w->grid()->setFocus();
  QTest::keyClick(w->grid(), Qt::Key_Down);
  EXPECT_EQ(name(), "乙公司");
  pickRowWithMouse(2);
  EXPECT_EQ(name(), "丙公司");
  EXPECT_EQ(w->text("Text19"), "BGS");
}

TEST_F(Khsz2Test, SaveWritesTheTrimmedBoxesAndANewLetterCode) {
  pickRowWithMouse(1);
  click("Command1");
  // Editing starts in Text8, not the name box, and disables edit, delete and exit until the edit
  // ends.
  EXPECT_EQ(w->focusedName(), "Text8");
  EXPECT_FALSE(enabled("Command1"));
  EXPECT_FALSE(enabled("Command2"));
  EXPECT_FALSE(enabled("Command5"));
  EXPECT_TRUE(enabled("Text1"));
  w->setText("Text1", " abc ");
  w->setText("Text2", " 12345 ");
  click("Command4");
  EXPECT_TRUE(dialogs->shown().empty());
  EXPECT_EQ(column("gsmc"), (QStringList{"甲公司", "abc", "丙公司"}));
  EXPECT_EQ(row("abc").value(2), "12345");
  // The code is built from the trimmed name, so " abc " gives ABC.
  EXPECT_EQ(row("abc").value(18), "ABC");
  EXPECT_EQ(name(), "abc");  // shows the stored, trimmed text
  EXPECT_FALSE(enabled("Text1"));
  EXPECT_TRUE(enabled("Command1"));
  EXPECT_EQ(w->grid()->model()->data(gridRow(1)).toString(), "abc");

  // A name of blanks passes and is stored empty, with an empty code.
  click("Command1");
  // Unlike an empty box, which the ladder below refuses, blanks pass the checks and are trimmed to
  // nothing on the way to the table.
  w->setText("Text1", "   ");
  click("Command4");
  EXPECT_EQ(row("").value(18), "");

  // Another customer's name is no obstacle here.
  click("Command1");
  w->setText("Text1", "丙公司");
  click("Command4");
  EXPECT_EQ(column("gsmc"), (QStringList{"甲公司", "丙公司", "丙公司"}));
}

TEST_F(Khsz2Test, Ladder) {
  struct Case {
    QString box;
    QString text;
    QString message;  // empty: saved
  };
  // Each limit is checked on the text as typed, so 50 x plus a blank is refused, while Text14
  // takes 300 characters without complaint.
  const Case cases[] = {
      {"Text1", QString(50, u'名'), ""},
      {"Text1", QString(51, u'名'), "公司名称不能大于50个字"},
      {"Text1", QString(50, u'x') + " ", "公司名称不能大于50个字"},
      {"Text1", "", "请输入公司名称"},
      {"Text8", "12", "邮编1不能大于1个字"},
      {"Text12", "12", "邮编5不能大于1个字"},
      {"Text13", "12", "邮编不能大于1个字"},
      {"Text13", "", "请输入邮编"},
      {"Text3", QString(51, u'路'), "公司地址不能大于50个字"},
      {"Text6", QString(50, u'人'), ""},
      {"Text6", QString(51, u'人'), "联系人不能大于50个字"},
      {"Text15", QString(15, u'1'), ""},
      {"Text15", QString(16, u'1'), "手机不能大于15个字"},
      {"Text14", QString(300, u'备'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box.toStdString() + " " + c.text.toStdString());
    dialogs->clear();
    // Cancelling first makes every case start its edit from the stored row, with nothing left over
    // from the case before.
    click("Command3");  // back to the stored row
    click("Command1");
    const QStringList before = table();
    w->setText(c.box, c.text);
    click("Command4");
    if (c.message.isEmpty()) {
      EXPECT_TRUE(dialogs->shown().empty());
      EXPECT_FALSE(enabled("Text1"));
      continue;
    }
    ASSERT_EQ(dialogs->texts(), QStringList{c.message});
    EXPECT_EQ(dialogs->shown()[0].spec.title, "客户管理,信息提示");
    EXPECT_EQ(w->focusedName(), c.box);
    EXPECT_EQ(w->text(c.box), c.text);
    EXPECT_TRUE(enabled("Text1"));  // still editing
    // A refusal writes nothing, keeps the typed text and puts the focus on the offending box.
    EXPECT_EQ(table(), before);
  }
}

TEST_F(Khsz2Test, EmptyOptionalBoxesAreAskedForOneByOne) {
  click("Command1");
  // These five boxes are asked about when empty rather than refused.
  for (const char* b : {"Text7", "Text15", "Text17", "Text14", "Text18"}) w->setText(b, "");
  // No to the first question leaves Text7 empty with the focus on it, and nothing is written.
  dialogs->answer(Answer::No);
  click("Command4");
  EXPECT_EQ(w->focusedName(), "Text7");
  EXPECT_EQ(w->text("Text7"), "");
  for (int i = 0; i < 6; ++i) click("Command4");  // Yes, the default, five times; then it writes
  EXPECT_EQ(dialogs->texts(),
            (QStringList{"传真暂不输入？", "传真暂不输入？", "手机暂不输入？", "电子邮件暂不输入？",
                         "备注暂不输入？", "国家暂不输入？"}));
  for (const auto& s : dialogs->shown()) {
    EXPECT_EQ(s.spec.title, "客户管理,信息提示");
    EXPECT_EQ(s.spec.icon, Icon::Question);
    EXPECT_EQ(s.spec.defaultAnswer, Answer::Yes);
  }
  const QStringList stored = row("甲公司");
  // The five emptied boxes end up in columns 7, 8, 15, 16 and 17, each as 暂无.
  for (int position : {7, 8, 15, 16, 17}) EXPECT_EQ(stored.value(position), "暂无");
  EXPECT_FALSE(enabled("Text1"));
}

TEST_F(Khsz2Test, PickingARowWhileEditingDropsTheTypingAndSavesThatRow) {
  click("Command1");  // remembers 甲公司
  w->setText("Text2", "111");
  // A pick while editing loads 丙公司 and drops the typed 111.
  pickRowWithMouse(2);
  EXPECT_EQ(name(), "丙公司");
  EXPECT_EQ(w->text("Text2"), "88886666");
  w->setText("Text2", "222");
  click("Command4");
  // The save writes to the picked row and the window then returns to the remembered row 0, so only
  // the third phone changed.
  EXPECT_EQ(column("dh"), (QStringList{"88886666", "88886666", "222"}));
  EXPECT_EQ(name(), "甲公司");
  EXPECT_EQ(w->grid()->currentIndex().row(), 0);
}

TEST_F(Khsz2Test, CancelReturnsToTheRememberedRow) {
  pickRowWithMouse(1);
  click("Command1");
  w->setText("Text1", "改了");
  click("Command3");
  EXPECT_EQ(name(), "乙公司");
  EXPECT_FALSE(enabled("Text1"));
  EXPECT_EQ(column("gsmc"), (QStringList{"甲公司", "乙公司", "丙公司"}));

  pickRowWithMouse(2);  // a pick in viewing is not remembered
  click("Command3");
  EXPECT_EQ(name(), "乙公司");
  // Cancel still returns to row 1, the row remembered by the earlier edit.
  EXPECT_EQ(w->grid()->currentIndex().row(), 1);
}

TEST_F(Khsz2Test, Delete) {
  struct Case {
    int row;
    Answer answer;
    QStringList left;
    QString shown;
  };
  const Case cases[] = {
      {0, Answer::Ok, {"乙公司", "丙公司"}, "乙公司"},
      {2, Answer::Ok, {"甲公司", "乙公司"}, "甲公司"},
      {1, Answer::Cancel, {"甲公司", "乙公司", "丙公司"}, "乙公司"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // Each case reseeds the three customers and calls activate, after which row 0 is current
    // unless another row is picked.
    setCustomers({{"甲公司"}, {"乙公司"}, {"丙公司"}});
    w->activate();
    dialogs->clear();
    if (c.row > 0) pickRowWithMouse(c.row);
    dialogs->answer(c.answer);
    click("Command2");
    ASSERT_EQ(dialogs->shown().size(), 1u);
    const MessageSpec& m = dialogs->shown()[0].spec;
    EXPECT_EQ(m.text, "是否确定删除当前客户?");
    EXPECT_EQ(m.title, "客户管理,信息提示");
    EXPECT_EQ(m.icon, Icon::Question);
    EXPECT_EQ(m.buttons, Buttons::OkCancel);
    EXPECT_EQ(m.defaultAnswer, Answer::Cancel);
    // After a delete the next row is shown, or the first row when the last one went; Cancel
    // changes nothing.
    EXPECT_EQ(column("gsmc"), c.left);
    EXPECT_EQ(name(), c.shown);
    EXPECT_EQ(w->grid()->model()->rowCount(), c.left.size());
    EXPECT_EQ(w->grid()->model()->data(w->grid()->currentIndex()).toString(), c.shown);
  }
}

TEST_F(Khsz2Test, TheLastCustomerIsNeverDeleted) {
  // Two Ok answers are queued, one for each of the two deletes of the current first row.
  dialogs->answer(Answer::Ok);
  dialogs->answer(Answer::Ok);
  click("Command2");
  click("Command2");
  EXPECT_EQ(column("gsmc"), QStringList{"丙公司"});
  dialogs->clear();
  // With one customer left, a delete shows a warning instead of the question and removes nothing.
  click("Command2");
  ASSERT_EQ(dialogs->shown().size(), 1u);
  const MessageSpec& m = dialogs->shown()[0].spec;
  EXPECT_EQ(m.text, "客户数据库不可为空");
  EXPECT_EQ(m.title, "警告");
  EXPECT_EQ(m.icon, Icon::None);
  EXPECT_EQ(m.buttons, Buttons::Ok);
  EXPECT_EQ(column("gsmc"), QStringList{"丙公司"});
  EXPECT_EQ(name(), "丙公司");
}

TEST_F(Khsz2Test, EnterChainEndsOnSaveWithoutSaving) {
  click("Command1");
  QStringList visited{w->focusedName()};
  for (int i = 0; i < 18; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    visited << w->focusedName();
  }
  // The chain follows its own order rather than the box numbers, and it ends on Command4 without
  // pressing it.
  EXPECT_EQ(visited, (QStringList{"Text8", "Text9", "Text10", "Text11", "Text12", "Text13", "Text3",
                                  "Text4", "Text1", "Text5", "Text6", "Text16", "Text2", "Text7",
                                  "Text15", "Text14", "Text17", "Text18", "Command4"}));
  EXPECT_TRUE(enabled("Text1"));  // still editing: nothing was saved
}

TEST_F(Khsz2Test, ExitClosesTheWindow) {
  click("Command5");
  EXPECT_FALSE(w->isVisible());
}

}  // namespace
}  // namespace hd
