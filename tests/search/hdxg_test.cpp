/*
 * Tests the Hdxg correction window, a grid of stored lines with eight boxes that show the current
 * line. Command1 makes the boxes editable. Command4 checks them in order, stores them trimmed and
 * returns to the row remembered when editing began. Command3 cancels, Command2 deletes after a
 * confirmation, and Command5 closes the window. A number typed in Text21 with Command9 narrows the
 * grid to one note, and Command6 brings every line back. Edits typed into the grid itself are
 * written as typed when the line changes, before a delete and at exit, and the amount is never
 * recomputed.
 */
#include "search/hdxg.h"

#include <gtest/gtest.h>

#include "tests/search/hdxgfixture.h"

namespace hd {
namespace {

// The boxes in the order they appear on screen: number, customer, item, name, spec, unit,
// quantity, price.
const QStringList kBoxes{"Text7", "Text3", "Text1", "Text4", "Text6", "Text5", "Text16", "Text2"};
// These five buttons are enabled while viewing. While editing, Command1, Command2 and Command5 are
// disabled.
const QStringList kButtons{"Command1", "Command4", "Command3", "Command2", "Command5"};

struct HdxgTest : ::testing::Test, test::hdxg::StoredLinesFixture {
  void SetUp() override {
    // "0012" and the voided "12" are the same note number, so a search for 12 finds both.
    setLines({{"11", "A1"}, {"0012", "B1"}, {"12", "B2", "2", kStateVoided}, {"13", "C1"}});
  }
  void openWindow() { w = open<Hdxg>(); }
  void click(const char* button) { w->button(button)->click(); }
  bool enabled(const QString& control) const { return w->control(control)->isEnabled(); }
  void find(const QString& number) {
    w->setText("Text21", number);
    click("Command9");
  }
  int rows() const { return w->grid()->model()->rowCount(); }
  std::unique_ptr<Hdxg> w;
};

TEST_F(HdxgTest, OpensViewingTheFirstLineWithEveryButtonEnabled) {
  openWindow();
  EXPECT_EQ(w->windowTitle(), "货单修改");
  EXPECT_EQ(rows(), 4);
  QStringList shown;
  for (const QString& b : kBoxes) {
    shown << w->text(b);
    EXPECT_FALSE(enabled(b)) << b.toStdString();
  }
  EXPECT_EQ(shown, (QStringList{"11", "甲公司", "A1", "螺丝", "M3", "个", "2", "1.5"}));
  for (const QString& b : kButtons) EXPECT_TRUE(enabled(b)) << b.toStdString();
  EXPECT_TRUE(w->grid()->model()->flags(w->grid()->model()->index(0, 0)) & Qt::ItemIsEditable);

  click("Command1");
  for (const QString& b : kBoxes) EXPECT_TRUE(enabled(b)) << b.toStdString();
  for (const char* b : {"Command1", "Command2", "Command5"}) EXPECT_FALSE(enabled(b)) << b;
  for (const char* b : {"Command4", "Command3", "Command9", "Command6"})
    EXPECT_TRUE(enabled(b)) << b;
  click("Command3");
  for (const QString& b : kButtons) EXPECT_TRUE(enabled(b)) << b.toStdString();
}

TEST_F(HdxgTest, ACorrectionOfOneOfTwoIdenticalRowsChangesThatOneOnly) {
  // Two identical lines. The correction must change only the one that was clicked, so telling them
  // apart cannot rely on their values.
  setLines({{"12"}, {"12"}, {"13"}});
  openWindow();
  const QStringList before = table();
  clickRow(w->grid(), 1);
  click("Command1");
  w->setText("Text16", " 3 ");
  w->setText("Text2", "");
  click("Command4");
  EXPECT_TRUE(t.dialogs().shown().empty());
  EXPECT_EQ(column("sl"), (QStringList{"2", "3", "2"}));
  EXPECT_EQ(column("dj"), (QStringList{"1.5", "", "1.5"}));
  EXPECT_EQ(column("je"), (QStringList{"3", "3", "3"}));  // never recomputed
  EXPECT_EQ(table()[0], before[0]);
  EXPECT_EQ(table()[2], before[2]);
  EXPECT_EQ(w->text("Text16"), "3");  // the remembered row, as stored
  EXPECT_FALSE(enabled("Text16"));
}

TEST_F(HdxgTest, SaveChecksTheBoxesInOrderAndStoresThemTrimmed) {
  openWindow();
  const QString fifty(50, u'货');
  struct Case {
    QString box;
    QString typed;
    QString message;  // empty: stored
    QString stored;
  };
  // Cases run in box order, with an empty message meaning the value is stored. Blanks pass the
  // emptiness check and are stored as "". 49 characters plus two blanks is refused, so the length
  // is counted before trimming. Fifty characters pass and 51 are refused.
  const Case cases[] = {
      {"Text7", "", "请输入送货单编号", {}},
      {"Text3", "", "请输入客户名称", {}},
      {"Text3", QString(49, u'客') + "  ", "公司名称不能大于50个字", {}},
      {"Text3", "   ", {}, ""},
      {"Text1", "", "请输入货号", {}},
      {"Text1", fifty + "x", "货号不能大于50个字", {}},
      {"Text1", fifty, {}, fifty},
      {"Text4", "", "请输入产品名称", {}},
      {"Text6", "", "请输入规格", {}},
      {"Text5", "", "请输入单位", {}},
      {"Text16", "", "请输入数量", {}},
      {"Text16", " abc ", {}, "abc"},
      {"Text2", "", {}, ""},
      {"Text7", " 0012 ", {}, "0012"},
  };
  const QHash<QString, QString> columnOf{{"Text7", "shdhm"}, {"Text3", "khmc"}, {"Text1", "hh"},
                                         {"Text4", "pm"},    {"Text6", "gg"},   {"Text5", "dw"},
                                         {"Text16", "sl"},   {"Text2", "dj"}};
  for (const Case& c : cases) {
    SCOPED_TRACE((c.box + " '" + c.typed + "'").toStdString());
    // Each case starts again from a single line, refreshed and opened for editing, so every case
    // is compared with the same table.
    setLines({{"11"}});
    const QStringList before = table();
    click("Command6");
    click("Command1");
    t.dialogs().clear();
    w->setText(c.box, c.typed);
    click("Command4");
    if (c.message.isEmpty()) {
      EXPECT_TRUE(t.dialogs().shown().empty());
      EXPECT_EQ(column(columnOf[c.box]), QStringList{c.stored});
      EXPECT_FALSE(enabled(c.box));
    } else {
      EXPECT_EQ(t.dialogs().texts(), QStringList{c.message});
      EXPECT_EQ(t.dialogs().shown().back().spec.title, "货单修改,信息提示");
      EXPECT_EQ(w->focusedName(), c.box);
      EXPECT_EQ(w->text(c.box), c.typed);  // kept for correcting
      EXPECT_TRUE(enabled(c.box));
      EXPECT_EQ(table(), before);
      // Cancelling returns to viewing, so the next case starts from the same state.
      click("Command3");
    }
  }
}

TEST_F(HdxgTest, FindsTheLinesOfANumberInEitherStateAndComesBackOnRefresh) {
  openWindow();
  struct Case {
    QString typed;
    QStringList found;  // item numbers; empty: refused with the message
  };
  const Case cases[] = {
      {"12", {"B1", "B2"}}, {"  12 ", {"B1", "B2"}}, {"0012.0", {"B1", "B2"}}, {"", {}}, {"  ", {}},
      {"12a", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    click("Command6");
    t.dialogs().clear();
    find(c.typed);
    if (c.found.isEmpty()) {
      EXPECT_EQ(t.dialogs().texts(),
                QStringList{c.typed.trimmed().isEmpty() ? "请输入送货单号码"
                                                        : "送货单单号只能是数字，请重新输入。"});
      EXPECT_EQ(w->focusedName(), "Text21");
      EXPECT_EQ(rows(), 4);
    } else {
      EXPECT_TRUE(t.dialogs().shown().empty());
      EXPECT_EQ(gridColumn(w->grid(), 2), c.found);
      EXPECT_EQ(w->text("Text1"), c.found[0]);
      EXPECT_EQ(w->focusedName(), "Command1");
    }
  }
  click("Command6");
  EXPECT_EQ(rows(), 4);
  EXPECT_EQ(w->text("Text21"), "12a");  // refresh keeps the search text
  EXPECT_EQ(w->text("Text1"), "A1");

  // A number that is not found keeps every line. Yes clears Text21 and puts focus there, while No
  // keeps the typed text and focuses Command9.
  for (Answer a : {Answer::Yes, Answer::No}) {
    t.dialogs().answer(a);
    find("99");
    EXPECT_EQ(t.dialogs().lastText(), "没有查询到送货单，是否重新查询？");
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(w->text("Text1"), "A1");
    EXPECT_EQ(w->text("Text21"), a == Answer::Yes ? "" : "99");
    EXPECT_EQ(w->focusedName(), a == Answer::Yes ? "Text21" : "Command9");
  }
  // Return in the search box moves focus to the search button.
  QTest::keyClick(w->box("Text21"), Qt::Key_Return);
  EXPECT_EQ(w->focusedName(), "Command9");
}

TEST_F(HdxgTest, DeletingDownToOneRowOfTheWindowIsRefused) {
  setLines({{"11", "A1"}, {"12", "B1"}, {"13", "C1"}, {"14", "D1"}});
  openWindow();
  // Only B1 has number 12, so the grid shows a single row and the delete is refused before any
  // question is asked.
  find("12");
  t.dialogs().clear();
  click("Command2");
  ASSERT_EQ(t.dialogs().texts(), QStringList{"客户数据库不可为空"});
  EXPECT_EQ(t.dialogs().shown()[0].spec.title, "警告");
  EXPECT_EQ(t.dialogs().shown()[0].spec.icon, Icon::None);
  EXPECT_EQ(column("hh"), (QStringList{"A1", "B1", "C1", "D1"}));

  // With every line shown: Cancel keeps the line; deleting a middle line
  // shows the next one; deleting the last line shows the first.
  click("Command6");
  clickRow(w->grid(), 1);
  t.dialogs().clear();
  t.dialogs().answer(Answer::Cancel);
  click("Command2");
  // The question offers Ok and Cancel, with Cancel as the default, and the Cancel answer leaves
  // the line in place.
  const MessageSpec& ask = t.dialogs().shown().back().spec;
  EXPECT_EQ(ask.text, "是否确定删除当前客户?");
  EXPECT_EQ(ask.title, "客户管理,信息提示");
  EXPECT_EQ(ask.buttons, Buttons::OkCancel);
  EXPECT_EQ(ask.defaultAnswer, Answer::Cancel);
  EXPECT_EQ(column("hh"), (QStringList{"A1", "B1", "C1", "D1"}));
  EXPECT_EQ(w->text("Text1"), "B1");

  t.dialogs().answer(Answer::Ok);
  click("Command2");
  EXPECT_EQ(column("hh"), (QStringList{"A1", "C1", "D1"}));
  EXPECT_EQ(w->text("Text1"), "C1");
  // The next line, C1, takes the deleted line's place at row 1.
  EXPECT_EQ(w->grid()->currentIndex().row(), 1);

  clickRow(w->grid(), 2);
  t.dialogs().answer(Answer::Ok);
  click("Command2");
  EXPECT_EQ(column("hh"), (QStringList{"A1", "C1"}));
  EXPECT_EQ(w->text("Text1"), "A1");
  EXPECT_EQ(rows(), 2);

  t.dialogs().answer(Answer::Ok);
  click("Command2");
  EXPECT_EQ(column("hh"), QStringList{"C1"});
  t.dialogs().clear();
  // One row left, so the delete is refused with the same message and no question.
  click("Command2");
  EXPECT_EQ(t.dialogs().texts(), QStringList{"客户数据库不可为空"});
  EXPECT_EQ(column("hh"), QStringList{"C1"});
}

TEST_F(HdxgTest, CancelAndSaveReturnToTheRememberedRow) {
  openWindow();
  // Moving during editing shows the new line; saving writes it back
  // unchanged and shows the line 修改 remembered.
  clickRow(w->grid(), 1);
  click("Command1");
  w->setText("Text1", "typed");
  // Moving to another row while editing shows that row in the boxes, and they stay enabled.
  clickRow(w->grid(), 3);
  EXPECT_EQ(w->text("Text1"), "C1");
  EXPECT_TRUE(enabled("Text1"));
  w->setText("Text4", " 螺母 ");
  // The save writes the boxes to the line now current, C1 at index 3, and then shows B1, the row
  // remembered when editing began.
  click("Command4");
  EXPECT_EQ(column("pm"), (QStringList{"螺丝", "螺丝", "螺丝", "螺母"}));
  EXPECT_EQ(w->text("Text1"), "B1");

  click("Command1");
  w->setText("Text1", "typed");
  click("Command3");
  EXPECT_EQ(w->text("Text1"), "B1");
  EXPECT_EQ(column("hh"), (QStringList{"A1", "B1", "B2", "C1"}));

  // Enter leads through the boxes, 客户名称 left out.
  click("Command1");
  // Return leads through the boxes in this order, leaves out Text3, and ends on Command4.
  QStringList chain{"Text4"};
  w->focus("Text4");
  for (int i = 0; i < 7; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    chain << w->focusedName();
  }
  EXPECT_EQ(chain, (QStringList{"Text4", "Text1", "Text5", "Text6", "Text16", "Text2", "Text7",
                                "Command4"}));
}

TEST_F(HdxgTest, SaveWhileViewingWritesTheShownLineBackTrimmed) {
  setLines({{"11", "A1"}, {"12", "B1"}, {" 13 ", " C1"}});
  openWindow();
  clickRow(w->grid(), 2);
  EXPECT_FALSE(enabled("Text7"));
  // A save while viewing writes the current row back trimmed, so " 13 " and " C1" lose their
  // blanks. It then returns to row 0, the row remembered on opening.
  click("Command4");
  EXPECT_TRUE(t.dialogs().shown().empty());
  EXPECT_EQ(column("shdhm"), (QStringList{"11", "12", "13"}));
  EXPECT_EQ(column("hh"), (QStringList{"A1", "B1", "C1"}));
  EXPECT_EQ(w->text("Text1"), "A1");  // the line remembered on opening
  EXPECT_EQ(w->grid()->currentIndex().row(), 0);
}

TEST_F(HdxgTest, ANewNumberMovesOneLineAndItStaysInTheWindowUntilTheNextSearch) {
  openWindow();
  find("12");
  click("Command1");
  w->setText("Text7", "13");
  click("Command4");
  EXPECT_EQ(column("shdhm"), (QStringList{"11", "13", "12", "13"}));
  // The line renumbered to 13 stays among the two found rows, until a new search for 13 gathers it
  // with C1.
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(w->text("Text7"), "13");
  find("13");
  EXPECT_EQ(gridColumn(w->grid(), 2), (QStringList{"B1", "C1"}));
}

TEST_F(HdxgTest, GridChangesAreWrittenWhenTheLineChangesAndBeforeDeleteAndExit) {
  openWindow();
  RecordGrid* g = w->grid();
  typeIntoCell(g, 1, 6, "5");
  EXPECT_EQ(column("sl"), (QStringList{"2", "2", "2", "2"}));
  // The typed 5 is written only when keyDown makes another line current. The boxes then follow the
  // grid to B2.
  keyDown(g);
  EXPECT_EQ(column("sl"), (QStringList{"2", "5", "2", "2"}));
  EXPECT_EQ(w->text("Text1"), "B2");  // the boxes follow the grid's line

  // A new number typed into the grid of a found note keeps the line in the
  // window's rows.
  find("12");
  typeIntoCell(g, 0, 0, " 14 ");
  keyDown(g);
  // Typed into the grid, the number is stored with its blanks and the line stays in the found
  // rows.
  EXPECT_EQ(column("shdhm"), (QStringList{"11", " 14 ", "12", "13"}));  // as typed
  EXPECT_EQ(gridColumn(g, 2), (QStringList{"B1", "B2"}));
  EXPECT_EQ(gridColumn(g, 0), (QStringList{" 14 ", "12"}));

  // 保存 on that line puts the box values over the grid's change.
  typeIntoCell(g, 1, 3, "grid");
  // Saving writes the box values, which overwrite the cell typed into the grid.
  click("Command4");
  EXPECT_EQ(column("pm"), (QStringList{"螺丝", "螺丝", "螺丝", "螺丝"}));

  typeIntoCell(g, 1, 3, "删除前");
  t.dialogs().answer(Answer::Cancel);
  // Even a delete answered with Cancel first writes the pending grid change.
  click("Command2");
  EXPECT_EQ(column("pm"), (QStringList{"螺丝", "螺丝", "删除前", "螺丝"}));

  typeIntoCell(g, 1, 3, "退出前");
  click("Command5");
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(column("pm"), (QStringList{"螺丝", "螺丝", "退出前", "螺丝"}));
  // Every grid write leaves the amount as stored.
  EXPECT_EQ(column("je"), (QStringList{"3", "3", "3", "3"}));
}

}  // namespace
}  // namespace hd
