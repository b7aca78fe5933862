/*
 * Drives the customer-add window against a table seeded with the one customer ABC. Box 0 takes the
 * name, Command1 saves, Command4 empties the boxes and Command5 closes. A save fills boxes 1 to 17
 * with fixed texts and box 18 with the name's letter code before it checks the name. It then
 * stores the name, those texts and the code as a new row and empties every box. Stored rows are
 * read through the fixture's database handle and messages through the scripted dialogs.
 */
#include "customers/khsz1.h"

#include <gtest/gtest.h>

#include <QTest>

#include "tests/customers/customerfixture.h"

namespace hd {
namespace {

struct Khsz1Test : ::testing::Test, test::CustomerFixture {
  void SetUp() override {
    setCustomers({{"ABC"}});
    w = open<Khsz1>();
  }
  // Boxes are addressed by index through Khsz1::boxName, 0 to 18, so boxes() returns all 19 texts
  // in index order.
  QString box(int i) const { return w->text(Khsz1::boxName(i)); }
  QStringList boxes() const {
    QStringList out;
    for (int i = 0; i < 19; ++i) out << box(i);
    return out;
  }
  void save(const QString& name) {
    w->setText(Khsz1::boxName(0), name);
    w->button("Command1")->click();
  }
  std::unique_ptr<Khsz1> w;
};

// The texts a save puts into boxes 1 to 17; they are also what lands in the stored row's columns 1
// to 17, whatever was typed there.
const QStringList kFixedTexts{"7", "8", "9", "10", "11", "12", "13", "14", "1",
                              "2", "3", "4", "5",  "6",  "15", "16", "17"};

TEST_F(Khsz1Test, OpensWithTheFocusInTheNameBox) {
  EXPECT_EQ(w->windowTitle(), "客户添加");
  EXPECT_EQ(w->focusedName(), Khsz1::boxName(0));
}

TEST_F(Khsz1Test, StoresTheNameItsLetterCodeAndTheFixedTexts) {
  w->setText(Khsz1::boxName(2), "12345678");  // typed into the phone box: not stored
  w->setText(Khsz1::boxName(3), "某某路");
  save("墨汀软件");
  EXPECT_TRUE(dialogs->shown().empty());
  EXPECT_EQ(row("墨汀软件"), QStringList{"墨汀软件"} + kFixedTexts + QStringList{"MTRJ"});
  // A successful save empties every box, the hidden code included, and leaves the focus on the
  // save button.
  EXPECT_EQ(boxes(), QStringList(19, QString()));
  EXPECT_EQ(w->focusedName(), "Command1");

  save("张三(个人)");
  EXPECT_EQ(row("张三(个人)").value(18), "ZS(GR)");
  EXPECT_EQ(column("gsmc"), (QStringList{"ABC", "墨汀软件", "张三(个人)"}));
}

TEST_F(Khsz1Test, NameLadder) {
  struct Case {
    QString name;
    QString message;  // empty: stored
    QString title;
  };
  // The limit counts the name as typed: 50 x plus a trailing blank is 51 units and is refused, so
  // no trimming happens before it.
  const Case cases[] = {
      {QString(50, u'名'), "", ""},
      {QString(51, u'名'), "公司名称不能大于50个字", "客户添加,信息提示"},
      {QString(50, u'x') + " ", "公司名称不能大于50个字", "客户添加,信息提示"},
      {"", "请输入公司名称", "客户添加"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    dialogs->clear();
    const int before = column("gsmc").size();
    // The focus is moved away first, so the check below proves that a refusal puts it back on the
    // name box.
    w->focus(Khsz1::boxName(5));
    save(c.name);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(dialogs->shown().empty());
      EXPECT_EQ(column("gsmc").size(), before + 1);
      continue;
    }
    ASSERT_EQ(dialogs->texts(), QStringList{c.message});
    EXPECT_EQ(dialogs->shown()[0].spec.title, c.title);
    EXPECT_EQ(dialogs->shown()[0].spec.icon, Icon::Information);
    EXPECT_EQ(w->focusedName(), Khsz1::boxName(0));
    EXPECT_EQ(column("gsmc").size(), before);
    // A refused save leaves the name as typed, the fixed texts and the code.
    EXPECT_EQ(boxes(), QStringList{c.name} + kFixedTexts + QStringList{pinyinInitials(c.name)});
  }
}

TEST_F(Khsz1Test, DuplicateNamesIgnoreLetterCaseButNotBlanks) {
  struct Case {
    QString name;
    bool refused;
  };
  // Names are compared with ABC ignoring letter case only, so a leading blank makes a new name and
  // % or _ match only themselves.
  const Case cases[] = {
      {"abc", true},     {"ABC", true}, {" ABC", false}, {"O'Brien", false},
      {"o'brien", true}, {"A%", false}, {"A_C", false},  // no wildcard: "A_C" is not "ABC"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    dialogs->clear();
    save(c.name);
    if (!c.refused) {
      EXPECT_TRUE(dialogs->shown().empty());
      EXPECT_EQ(row(c.name).value(0), c.name);
      continue;
    }
    ASSERT_EQ(dialogs->shown().size(), 1u);
    const MessageSpec& m = dialogs->shown()[0].spec;
    EXPECT_EQ(m.text, "此客户已存在！");
    EXPECT_EQ(m.title, "提示窗口");
    EXPECT_EQ(m.icon, Icon::None);
    EXPECT_EQ(m.buttons, Buttons::Ok);
    EXPECT_EQ(w->focusedName(), Khsz1::boxName(0));
    EXPECT_EQ(box(0), c.name);
  }
  // Only the names that were not refused were added after ABC, in the order they were saved.
  EXPECT_EQ(column("gsmc"), (QStringList{"ABC", " ABC", "O'Brien", "A%", "A_C"}));
}

TEST_F(Khsz1Test, CancelEmptiesEveryBoxAndLeavesTheFocus) {
  save("");  // fills the fixed texts and the hidden code
  w->setText(Khsz1::boxName(0), "abc");
  w->setText(Khsz1::boxName(18), "ABC");
  w->focus(Khsz1::boxName(4));
  w->button("Command4")->click();
  EXPECT_EQ(boxes(), QStringList(19, QString()));
  EXPECT_EQ(w->focusedName(), Khsz1::boxName(4));
}

TEST_F(Khsz1Test, EnterGoesForwardAndDownGoesBack) {
  QStringList visited{w->focusedName()};
  // 18 presses walk from the name box through box 17 to the save button; box 18, the code, is
  // never visited.
  for (int i = 0; i < 18; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    visited << w->focusedName();
  }
  QStringList expected;
  for (int i = 0; i <= 17; ++i) expected << Khsz1::boxName(i);
  EXPECT_EQ(visited, expected + QStringList{"Command1"});

  w->focus(Khsz1::boxName(9));
  QTest::keyClick(w->box(Khsz1::boxName(9)), Qt::Key_Down);
  EXPECT_EQ(w->focusedName(), Khsz1::boxName(8));
  for (int i : {0, 17}) {  // no box before the name; the country box ignores Down
    w->focus(Khsz1::boxName(i));
    QTest::keyClick(w->box(Khsz1::boxName(i)), Qt::Key_Down);
    EXPECT_EQ(w->focusedName(), Khsz1::boxName(i));
  }
}

TEST_F(Khsz1Test, EnterInCountryThenOnSaveStores) {
  w->setText(Khsz1::boxName(0), "北京");
  w->focus(Khsz1::boxName(17));
  // Enter in the country box only moves on, and the row count stays at the one seeded customer
  // until Enter on Command1 saves.
  QTest::keyClick(w->box(Khsz1::boxName(17)), Qt::Key_Return);
  EXPECT_EQ(column("gsmc").size(), 1);
  QTest::keyClick(w->button("Command1"), Qt::Key_Return);
  EXPECT_EQ(row("北京").value(18), "BJ");
}

TEST_F(Khsz1Test, ExitClosesTheWindow) {
  w->button("Command5")->click();
  EXPECT_FALSE(w->isVisible());
}

}  // namespace
}  // namespace hd
