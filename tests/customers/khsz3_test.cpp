/*
 * Drives the customer-search window over four customers whose names, contacts and numbers hold
 * quotes, % and _. Combo1 picks the field, Text19 holds the search text, Command1 searches that
 * field and Command3 searches the letter codes. Command2 lists every customer again and clears the
 * search text. The grid shows the names found and the boxes show the current row's customer.
 */
#include "customers/khsz3.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include "common/recordgrid.h"
#include "tests/customers/customerfixture.h"

namespace hd {
namespace {

struct Khsz3Test : ::testing::Test, test::CustomerFixture {
  void SetUp() override {
    setCustomers({
        {"北京墨汀软件", "010", "556612", "张三", "13800005566"},
        {"O'Neil 100%_A", "0086-10", "8765-5566", "李四", "13900001234"},
        {"深圳市百分公司", "0755", "12345678", "Ann O'Hara", "13912345678"},
        {"杭州100X公司", "0571", "", "王五", ""},
    });
    w = open<Khsz3>();
  }
  // Clears earlier messages before the click, so dialogs->shown() holds only what this search
  // raised.
  void search(const QString& field, const QString& typed, const char* button = "Command1") {
    w->setText("Combo1", field);
    w->setText("Text19", typed);
    dialogs->clear();
    w->button(button)->click();
  }
  // The names in the grid's first column, top to bottom.
  QStringList listed() const {
    QStringList out;
    QAbstractItemModel* m = w->grid()->model();
    for (int r = 0; r < m->rowCount(); ++r) out << m->data(m->index(r, 0)).toString();
    return out;
  }
  std::unique_ptr<Khsz3> w;
};

const QStringList kAll{"北京墨汀软件", "O'Neil 100%_A", "深圳市百分公司", "杭州100X公司"};

TEST_F(Khsz3Test, OpensListingEveryCustomer) {
  EXPECT_EQ(w->windowTitle(), "客户查询");
  EXPECT_EQ(listed(), kAll);
  EXPECT_EQ(w->text("Text1"), "北京墨汀软件");
  EXPECT_EQ(w->text("Text16"), "010");
  EXPECT_EQ(w->text("Combo1"), "公司名称");
  QComboBox* combo = w->get<QComboBox>("Combo1");
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  EXPECT_EQ(items, (QStringList{"公司名称", "联系人", "区号", "电话号码", "手机号码"}));
  EXPECT_EQ(w->focusedName(), "Text19");
  EXPECT_TRUE(w->box("Text1")->isReadOnly());
  EXPECT_FALSE(w->box("Text14")->isReadOnly());
}

TEST_F(Khsz3Test, Searches) {
  struct Case {
    QString field;
    QString typed;
    const char* button;
    QStringList found;
  };
  const char* byCode = "Command3";
  const char* byField = "Command1";
  // The typed text is trimmed first, and a text of blanks trims to nothing and matches every row.
  // Names match anywhere, with % and _ as wildcards, while contacts, phones and mobiles match only
  // at the end: 5566 skips 556612. The letter-code search ignores case, so mtrj finds MTRJ.
  const Case cases[] = {
      {"公司名称", "墨汀", byField, {"北京墨汀软件"}},
      {"公司名称", "  100  ", byField, {"O'Neil 100%_A", "杭州100X公司"}},  // trimmed
      {"公司名称", "O'Neil", byField, {"O'Neil 100%_A"}},
      {"公司名称", "100%", byField, {"O'Neil 100%_A", "杭州100X公司"}},  // % stays a wildcard
      {"公司名称", "100_公", byField, {"杭州100X公司"}},                 // so does _
      {"公司名称", "   ", byField, kAll},
      {" 联系人 ", "三", byField, {"北京墨汀软件"}},
      {"联系人", "O'Hara", byField, {"深圳市百分公司"}},
      {"联系人", "张", byField, {}},  // ends-with, not contains
      {"区号", "10", byField, {"北京墨汀软件", "O'Neil 100%_A"}},
      {"电话号码", "5566", byField, {"O'Neil 100%_A"}},
      {"电话号码", " ", byField, kAll},  // blanks: every phone, the empty one too
      {"手机号码", "5678", byField, {"深圳市百分公司"}},
      {"手机号码", "_234", byField, {"O'Neil 100%_A"}},
      {"公司名称", "mtrj", byCode, {"北京墨汀软件"}},
      {"公司名称", "gs", byCode, {"深圳市百分公司", "杭州100X公司"}},
      {"公司名称", "O'", byCode, {"O'Neil 100%_A"}},
      {"公司名称", "%_A", byCode, {"O'Neil 100%_A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.field + " / " + c.typed + " / " + c.button).toStdString());
    // Command2 restores the full list before each case, so every search starts from all four
    // customers.
    w->button("Command2")->click();
    search(c.field, c.typed, c.button);
    // An empty expected list stands for no match, which raises one message instead of changing the
    // grid.
    if (c.found.isEmpty()) {
      EXPECT_EQ(dialogs->shown().size(), 1u);
      continue;
    }
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_EQ(listed(), c.found);
    EXPECT_EQ(w->text("Text1"), c.found.front());
  }
}

TEST_F(Khsz3Test, NothingFound) {
  struct Case {
    QString field;
    const char* button;
    Answer answer;
    QString message;
    Icon icon;
    Buttons buttons;
    QString focusAfter;
    QString typedAfter;
    QString shownAfter;  // the customer in the boxes
  };
  const QString again = "没有查询到客户，是否重新查询？";
  const QString tryAgain = "没有查询到你所需要的客户，请重新查询";
  // Only 联系人 offers Ok alone. Yes empties the search text and focuses it, and No keeps zz and
  // moves to Command5. No after a code search leaves the focus unchecked and shows the first
  // customer.
  const Case cases[] = {
      {"公司名称", "Command1", Answer::Yes, again, Icon::Question, Buttons::YesNo, "Text19", "",
       "深圳市百分公司"},
      {"公司名称", "Command1", Answer::No, again, Icon::Question, Buttons::YesNo, "Command5", "zz",
       "深圳市百分公司"},
      {"联系人", "Command1", Answer::Ok, tryAgain, Icon::None, Buttons::Ok, "Text19", "",
       "深圳市百分公司"},
      {"区号", "Command1", Answer::Yes, tryAgain, Icon::Question, Buttons::YesNo, "Text19", "",
       "深圳市百分公司"},
      {"电话号码", "Command1", Answer::No, tryAgain, Icon::Question, Buttons::YesNo, "Command5",
       "zz", "深圳市百分公司"},
      {"手机号码", "Command1", Answer::Yes, tryAgain, Icon::Question, Buttons::YesNo, "Text19", "",
       "深圳市百分公司"},
      {"公司名称", "Command3", Answer::Yes, again, Icon::Question, Buttons::YesNo, "Text19", "",
       "深圳市百分公司"},
      {"公司名称", "Command3", Answer::No, again, Icon::Question, Buttons::YesNo, "", "zz",
       "北京墨汀软件"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.field + " / " + c.button).toStdString());
    // Searching 深圳 first puts 深圳市百分公司 in the boxes, so each case can tell whether the failed
    // search changes them.
    search("公司名称", "深圳");  // the boxes show a customer other than the first
    // Messages with only an Ok button take no queued answer.
    if (c.buttons != Buttons::Ok) dialogs->answer(c.answer);
    search(c.field, "zz", c.button);
    ASSERT_EQ(dialogs->shown().size(), 1u);
    const MessageSpec& m = dialogs->shown()[0].spec;
    EXPECT_EQ(m.text, c.message);
    EXPECT_EQ(m.title, "客户查询");
    EXPECT_EQ(m.icon, c.icon);
    EXPECT_EQ(m.buttons, c.buttons);
    // Every failed search relists all four customers.
    EXPECT_EQ(listed(), kAll);
    if (!c.focusAfter.isEmpty()) {
      EXPECT_EQ(w->focusedName(), c.focusAfter);
    }
    EXPECT_EQ(w->text("Text19"), c.typedAfter);
    EXPECT_EQ(w->text("Text1"), c.shownAfter);
  }
}

TEST_F(Khsz3Test, EmptySearchTextAndWrongField) {
  struct Case {
    QString field;
    const char* button;
    QString typed;
    QString message;  // empty: nothing happens at all
    QString focus;
  };
  // Empty text is refused before any trimming, unlike the text of blanks in Searches. The code
  // search refuses any field but 公司名称, and an unknown field searches nothing and shows nothing.
  const Case cases[] = {
      {"公司名称", "Command1", "", "请输入公司名称", "Text19"},
      {"联系人", "Command1", "", "请输入联系人", "Text19"},
      {"区号", "Command1", "", "请输入区号", "Text19"},
      {"电话号码", "Command1", "", "请输入电话号码", "Text19"},
      {"手机号码", "Command1", "", "请输入手机号码", "Text19"},
      {"公司名称", "Command3", "", "请输入公司名称的字母简称，如墨汀软件输入mtrj", "Text19"},
      {"联系人", "Command3", "mtrj", "请选择公司名称", "Combo1"},
      {"地址", "Command1", "", "", "Command5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.field + " / " + c.button).toStdString());
    // The focus starts on Command5, so the last case can show that it stays there.
    w->focus("Command5");
    search(c.field, c.typed, c.button);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(dialogs->shown().empty());
    } else {
      ASSERT_EQ(dialogs->shown().size(), 1u);
      EXPECT_EQ(dialogs->shown()[0].spec.text, c.message);
      EXPECT_EQ(dialogs->shown()[0].spec.title, "信息提示");
      EXPECT_EQ(dialogs->shown()[0].spec.icon, Icon::Information);
    }
    EXPECT_EQ(w->focusedName(), c.focus);
    EXPECT_EQ(listed(), kAll);
  }
}

TEST_F(Khsz3Test, EnterInTheSearchBoxLeadsToTheLetterCodeSearch) {
  w->setText("Text19", "mtrj");
  w->focus("Text19");
  // Enter in the search box moves to the code-search button whatever the field, and Enter there
  // runs that search.
  QTest::keyClick(w->box("Text19"), Qt::Key_Return);
  EXPECT_EQ(w->focusedName(), "Command3");
  QTest::keyClick(w->button("Command3"), Qt::Key_Return);
  EXPECT_EQ(listed(), QStringList{"北京墨汀软件"});

  w->setText("Combo1", "电话号码");
  w->focus("Text19");
  QTest::keyClick(w->box("Text19"), Qt::Key_Return);
  QTest::keyClick(w->button("Command3"), Qt::Key_Return);
  EXPECT_EQ(dialogs->lastText(), "请选择公司名称");
}

TEST_F(Khsz3Test, GridRowShowsItsCustomerAndSearchAgainListsAll) {
  search("公司名称", "公司");
  RecordGrid* g = w->grid();
  g->setFocus();
  QTest::keyClick(g, Qt::Key_Down);
  EXPECT_EQ(w->text("Text1"), "杭州100X公司");
  EXPECT_EQ(w->text("Text16"), "0571");
  // Command2 relists everyone, clears the search text and focuses it, but leaves the boxes on
  // 杭州100X公司.
  w->button("Command2")->click();
  EXPECT_EQ(listed(), kAll);
  EXPECT_EQ(w->text("Text19"), "");
  EXPECT_EQ(w->focusedName(), "Text19");
  EXPECT_EQ(w->text("Text1"), "杭州100X公司");  // the boxes keep what they showed
}

TEST_F(Khsz3Test, ExitClosesTheWindow) {
  w->button("Command5")->click();
  EXPECT_FALSE(w->isVisible());
}

}  // namespace
}  // namespace hd
