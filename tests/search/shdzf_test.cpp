#include "search/shdzf.h"

#include <gtest/gtest.h>

#include "tests/search/hdxgfixture.h"

namespace hd {
namespace {

const QString kP = kStatePrinted;
const QString kV = kStateVoided;

struct ShdzfTest : ::testing::Test, test::hdxg::StoredLinesFixture {
  void SetUp() override {
    // Note 12 under three spellings and from different formats, between
    // lines of other notes.
    setLines({{"11"}, {"0012", "A1"}, {"12", "A2"}, {"12.0", "A3"}, {"13"}});
    w = open<Shdzf>();
  }
  void find(const QString& number) {
    w->setText("Text1", number);
    w->button("Command2")->click();
  }
  int rows() const { return w->grid()->model()->rowCount(); }
  std::unique_ptr<Shdzf> w;
};

TEST_F(ShdzfTest, OpensOnEveryStoredLineWithTheFocusInTheNumberBox) {
  EXPECT_EQ(w->windowTitle(), "送货单作废与恢复");
  EXPECT_EQ(rows(), 5);
  EXPECT_EQ(w->grid()->model()->columnCount(), 12);
  EXPECT_EQ(w->grid()->model()->headerData(11, Qt::Horizontal).toString(), "送货单状态");
  EXPECT_EQ(w->focusedName(), "Text1");
  QTest::keyClick(w->box("Text1"), Qt::Key_Return);
  EXPECT_EQ(w->focusedName(), "Command2");
}

TEST_F(ShdzfTest, VoidingFromTheSecondFoundLineVoidsItAndTheLinesAfterIt) {
  find("12");
  ASSERT_EQ(rows(), 3);
  EXPECT_EQ(w->focusedName(), "Text1");
  clickRow(w->grid(), 1);

  t.dialogs().answer(Answer::Yes);
  w->button("Command5")->click();
  ASSERT_EQ(t.dialogs().shown().size(), 2u);
  const MessageSpec& ask = t.dialogs().shown()[0].spec;
  EXPECT_EQ(ask.title, "警告");
  EXPECT_EQ(ask.icon, Icon::None);
  EXPECT_EQ(ask.buttons, Buttons::YesNo);
  const MessageSpec& done = t.dialogs().shown()[1].spec;
  EXPECT_EQ(done.text, "成功，按确定后退出");
  EXPECT_EQ(done.icon, Icon::None);
  EXPECT_EQ(done.buttons, Buttons::Ok);
  EXPECT_EQ(column("shdzt"), (QStringList{kP, kP, kV, kV, kP}));
  // The grid shows the new states, its first line current again.
  EXPECT_EQ(test::hdxg::StoredLinesFixture::gridColumn(w->grid(), 11), (QStringList{kP, kV, kV}));
  EXPECT_EQ(w->grid()->currentIndex().row(), 0);

  // A second void starts at the first line; restoring brings all three back.
  t.dialogs().answer(Answer::Yes);
  w->button("Command5")->click();
  EXPECT_EQ(column("shdzt"), (QStringList{kP, kV, kV, kV, kP}));
  t.dialogs().clear();
  t.dialogs().answer(Answer::Yes);
  w->button("Command1")->click();
  EXPECT_EQ(t.dialogs().texts(),
            (QStringList{"您将表格中的本送货单恢复，是否确认？", "成功，按确定后退出"}));
  EXPECT_EQ(column("shdzt"), (QStringList{kP, kP, kP, kP, kP}));
  // Nothing but the state changed.
  EXPECT_EQ(column("hh"), (QStringList{"A1", "A1", "A2", "A3", "A1"}));
}

TEST_F(ShdzfTest, RestoringAPrintedNoteStillSucceeds) {
  find(" 12 ");
  t.dialogs().answer(Answer::Yes);
  w->button("Command1")->click();
  EXPECT_EQ(t.dialogs().lastText(), "成功，按确定后退出");
  EXPECT_EQ(column("shdzt"), (QStringList{kP, kP, kP, kP, kP}));
}

TEST_F(ShdzfTest, NoToTheQuestionChangesNothing) {
  find("12");
  t.dialogs().answer(Answer::No);
  w->button("Command5")->click();
  EXPECT_EQ(t.dialogs().texts(), (QStringList{"您将表格中的本送货单作废，是否确认？"}));
  EXPECT_EQ(column("shdzt"), (QStringList{kP, kP, kP, kP, kP}));
}

// Only the lines of a number that was found are ever switched: not the
// whole table before a search or after one that found nothing.
TEST_F(ShdzfTest, WithoutFoundLinesVoidAndRestoreAreRefused) {
  db->exec("update shdmx set shdzt = ?", {kV});
  auto tryBoth = [&] {
    for (const char* button : {"Command5", "Command1"}) {
      t.dialogs().clear();
      w->button(button)->click();
      EXPECT_EQ(t.dialogs().texts(), (QStringList{"请输入送货单单号！"})) << button;
      EXPECT_EQ(t.dialogs().shown().back().spec.title, "信息提示");
      EXPECT_EQ(w->focusedName(), "Text1");
    }
    EXPECT_EQ(column("shdzt"), (QStringList{kV, kV, kV, kV, kV}));
  };
  tryBoth();

  t.dialogs().answer(Answer::No);
  find("99");
  EXPECT_EQ(t.dialogs().lastText(), "没有查询到您所要的送货单，是否重新查询？");
  EXPECT_EQ(rows(), 5);
  EXPECT_EQ(w->focusedName(), "Command2");
  EXPECT_EQ(w->text("Text1"), "99");
  tryBoth();

  t.dialogs().answer(Answer::Yes);
  find("99");
  EXPECT_EQ(rows(), 5);
  EXPECT_EQ(w->text("Text1"), "");
  EXPECT_EQ(w->focusedName(), "Text1");
  tryBoth();
}

TEST_F(ShdzfTest, OnlyANumberAsAWholeIsLookedUp) {
  struct Case {
    QString typed;
    int found;  // -1: refused with the message, the grid as it was
  };
  const Case cases[] = {{"12", 3},   {"  0012 ", 3}, {"12.0", 3}, {"11", 1},  {"", -1},
                        {"   ", -1}, {"12abc", -1},  {"abc", -1}, {"1 2", -1}};
  find("13");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    find("13");
    t.dialogs().clear();
    find(c.typed);
    if (c.found < 0) {
      // An empty box asks for a number; anything else is told it is none.
      EXPECT_EQ(t.dialogs().texts(),
                (QStringList{c.typed.trimmed().isEmpty() ? "请输入送货单单号！"
                                                         : "送货单单号只能是数字，请重新输入。"}));
      EXPECT_EQ(rows(), 1);  // still note 13
      EXPECT_EQ(w->focusedName(), "Text1");
    } else {
      EXPECT_TRUE(t.dialogs().shown().empty());
      EXPECT_EQ(rows(), c.found);
    }
  }
  // A refused lookup leaves the found note in place: voiding still acts on it.
  t.dialogs().answer(Answer::Yes);
  w->button("Command5")->click();
  EXPECT_EQ(column("shdzt"), (QStringList{kP, kP, kP, kP, kV}));
}

}  // namespace
}  // namespace hd
