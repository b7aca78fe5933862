/*
 * Exercises the product-edit window: a grid lists the catalogue, seven boxes and a date picker
 * show the current product, and buttons modify, delete, cancel, save, refresh and search by letter
 * code. Each test starts from three fixed products with the window shown. The boxes stay locked
 * until modify unlocks them, a save writes the boxes and the picker's date into the row being
 * shown, and a search narrows the grid to the matching rows. Dialog texts, titles and icons are
 * checked through the scripted dialogs, and stored values through direct reads of the pmgg table.
 */
#include "products/pmgg2.h"

#include <QDateEdit>
#include <QTest>

#include "common/recordgrid.h"
#include "common/rules/pinyin.h"
#include "platform/db/database.h"
#include "tests/products/fixture.h"

namespace hd {
namespace {

// Order of the shown fields: item number, name, spec (Text10), unit, unit price, remark and entry
// person.
const QStringList kBoxes{"Text1", "Text2", "Text10", "Text3", "Text4", "Text5", "Text6"};

struct Pmgg2Test : test::ProductsFixture {
  void SetUp() override {
    // Rows keep this stored order, so grid row 1 is H2. The last field is the letter code the
    // search matches, and H3's remark is empty.
    setProducts({
        {"H1", "螺丝", "M6", "个", "0.5", "镀锌", "张三", "2026-1-5", "LS"},
        {"H2", "螺母", "M8", "只", "0.3", "暂无", "李四", "2026-2-6", "LM"},
        {"H3", "垫片", "D10", "片", "0.1", "", "王五", "2026-3-7", "DP"},
    });
    w = std::make_unique<Pmgg2>(*context);
    test::showWindow(*w, *dialogs);
  }
  QStringList shown() const {
    QStringList out;
    for (const QString& b : kBoxes) out << w->text(b);
    return out;
  }
  QDate pickerDate() const { return w->datePicker()->date(); }
  // Moving the current row makes the window show that product, which is what the tests rely on.
  void pickRow(int row) { w->grid()->setCurrentIndex(w->grid()->model()->index(row, 0)); }
  void click(const char* button) { w->button(button)->click(); }
  QStringList listed() const {
    QStringList out;
    auto* m = w->grid()->model();
    // Column 0 holds the item numbers.
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, 0).data().toString();
    return out;
  }

  std::unique_ptr<Pmgg2> w;
};

TEST_F(Pmgg2Test, ShowsTheFirstProductInLockedBoxes) {
  EXPECT_EQ(shown(), (QStringList{"H1", "螺丝", "M6", "个", "0.5", "镀锌", "张三"}));
  EXPECT_EQ(pickerDate(), QDate(2026, 1, 5));
  EXPECT_EQ(listed(), (QStringList{"H1", "H2", "H3"}));
  for (const QString& b : kBoxes) EXPECT_FALSE(w->control(b)->isEnabled()) << b.toStdString();
  // Only the boxes lock. The picker stays enabled outside editing, which is why it must always
  // follow the product shown.
  EXPECT_TRUE(w->datePicker()->isEnabled());
}

TEST_F(Pmgg2Test, ModifyUnlocksAndCancelDropsTheTyping) {
  click("Command1");
  for (const QString& b : kBoxes) EXPECT_TRUE(w->control(b)->isEnabled());
  // While editing, modify, delete and Command5 are disabled. Cancel restores the stored text and
  // re-enables all five buttons.
  for (const char* b : {"Command1", "Command2", "Command5"})
    EXPECT_FALSE(w->control(b)->isEnabled()) << b;
  w->setText("Text2", "改过");
  click("Command3");
  EXPECT_EQ(w->text("Text2"), "螺丝");
  for (const char* b : {"Command1", "Command2", "Command3", "Command4", "Command5"})
    EXPECT_TRUE(w->control(b)->isEnabled()) << b;
  EXPECT_FALSE(w->control("Text2")->isEnabled());
}

TEST_F(Pmgg2Test, SaveTrimsRecodesAndWritesThePickersDate) {
  click("Command1");
  w->setText("Text1", " H1a ");
  w->setText("Text2", " 螺丝钉 ");
  w->setText("Text5", "");  // the remark may be stored empty
  w->datePicker()->setDate(QDate(2026, 12, 31));
  click("Command4");
  EXPECT_TRUE(dialogs->shown().empty());
  EXPECT_EQ(column(1, "hh"), "H1a");
  EXPECT_EQ(column(1, "pm"), "螺丝钉");
  EXPECT_EQ(column(1, "pmzjm"), pinyinInitials(u"螺丝钉"));
  EXPECT_EQ(column(1, "bz"), "");
  // Dates are stored without zero padding, as the 2026-1-5 rows show.
  EXPECT_EQ(column(1, "lrsj"), "2026-12-31");
  EXPECT_EQ(column(1, "pmggbh"), "1");  // never touched
  EXPECT_FALSE(w->control("Text1")->isEnabled());
  EXPECT_EQ(w->text("Text1"), "H1a");
}

// Each product shown sets the date picker, so that a save never stamps the
// date of one product onto another.
TEST_F(Pmgg2Test, TheDatePickerAlwaysShowsTheShownProductsDate) {
  pickRow(1);
  EXPECT_EQ(pickerDate(), QDate(2026, 2, 6));
  click("Command6");  // refresh shows the first product
  EXPECT_EQ(pickerDate(), QDate(2026, 1, 5));
  click("Command4");
  // Saving right after refresh stamps row 1 with its own date, not the date of H2 shown just
  // before.
  EXPECT_EQ(column(1, "lrsj"), "2026-1-5");

  pickRow(2);
  // A search that lands on H2 moves the picker to H2's date as well.
  w->setText("Text9", "lm");
  click("Command7");
  EXPECT_EQ(w->text("Text2"), "螺母");
  EXPECT_EQ(pickerDate(), QDate(2026, 2, 6));
}

TEST_F(Pmgg2Test, AnUnreadableDateIsWrittenBackAsItWas) {
  // A stored value that is not a date cannot go into the picker, so saving row 2 must keep the
  // text.
  db->exec("update pmgg set lrsj = '不详' where rowid = 2");
  pickRow(1);
  click("Command4");
  EXPECT_EQ(column(2, "lrsj"), "不详");
}

TEST_F(Pmgg2Test, RowPickedWhileEditingIsTheOneSavedThenTheRememberedRowIsShown) {
  click("Command1");
  // The row picked during the edit (H2) takes the save. Afterwards the window goes back to row 0,
  // the row it showed when modify was clicked.
  pickRow(1);
  EXPECT_EQ(w->text("Text2"), "螺母");
  w->setText("Text4", "0.35");
  click("Command4");
  EXPECT_EQ(column(2, "dj"), "0.35");
  EXPECT_EQ(column(1, "dj"), "0.5");
  EXPECT_EQ(w->text("Text2"), "螺丝");
  EXPECT_EQ(w->grid()->currentIndex().row(), 0);
}

TEST_F(Pmgg2Test, EmptyOptionalBoxesBecomeNotGivenAndRequiredOnesStopTheSave) {
  click("Command1");
  // Spec and price are optional; the unit is required. The save fails on the unit, and the table
  // is untouched.
  w->setText("Text10", "");
  w->setText("Text4", "");
  w->setText("Text3", "");
  click("Command4");
  ASSERT_EQ(dialogs->texts(), QStringList{"请输入单位"});
  EXPECT_EQ(dialogs->shown()[0].spec.title, "名称修改");
  EXPECT_EQ(dialogs->shown()[0].spec.icon, Icon::None);
  EXPECT_EQ(w->text("Text10"), "暂无");  // filled before the failure, and kept
  EXPECT_EQ(w->focusedName(), "Text3");
  EXPECT_EQ(column(1, "gg"), "M6");
  EXPECT_TRUE(w->control("Text3")->isEnabled());  // still editing

  w->setText("Text3", "盒");
  click("Command4");
  // Once the unit is given, the emptied spec and price are stored as the placeholder.
  EXPECT_EQ(column(1, "gg"), "暂无");
  EXPECT_EQ(column(1, "dj"), "暂无");

  struct Case {
    const char* box;
    const char* message;
  };
  // Each required box on its own: its message names it and focus returns to it. Cancel ends the
  // edit so the next case starts from locked boxes.
  for (Case c :
       {Case{"Text1", "请输入货号"}, Case{"Text2", "请输入品名"}, Case{"Text6", "请输入录入人"}}) {
    dialogs->clear();
    click("Command1");
    w->setText(c.box, "");
    click("Command4");
    EXPECT_EQ(dialogs->texts(), QStringList{c.message});
    EXPECT_EQ(w->focusedName(), c.box);
    click("Command3");
  }
}

TEST_F(Pmgg2Test, DeleteShowsTheNextProductOrTheFirstAfterTheLast) {
  struct Case {
    int row;
    Answer answer;
    QStringList left;
    QString shownAfter;
  };
  // The cases run on one shrinking set. No keeps all three rows. Yes on H2 shows the next row, H3.
  // Yes on H3, now the last row, wraps round to H1.
  const Case cases[] = {
      {1, Answer::No, {"H1", "H2", "H3"}, "H2"},
      {1, Answer::Yes, {"H1", "H3"}, "H3"},
      {1, Answer::Yes, {"H1"}, "H1"},  // the last of the set: the first is shown
  };
  for (const Case& c : cases) {
    dialogs->clear();
    pickRow(c.row);
    dialogs->answer(c.answer);
    click("Command2");
    EXPECT_EQ(dialogs->texts(), QStringList{"是否确定删除?"});
    EXPECT_EQ(dialogs->shown()[0].spec.title, "删除当前");
    EXPECT_EQ(columnOfAll("hh"), c.left);
    EXPECT_EQ(w->text("Text1"), c.shownAfter);
    EXPECT_EQ(listed(), c.left);
  }
  // Down to one product: the delete is refused.
  dialogs->clear();
  // With one row listed, the delete is refused with a warning and no question is asked.
  click("Command2");
  EXPECT_EQ(dialogs->texts(), QStringList{"客户数据库不可为空"});
  EXPECT_EQ(dialogs->shown()[0].spec.title, "警告");
  EXPECT_EQ(dialogs->shown()[0].spec.icon, Icon::None);
  EXPECT_EQ(productCount(), 1);
}

TEST_F(Pmgg2Test, DeleteCountsTheRowsShownNotTheTable) {
  // The search leaves only H3 listed, so the delete is refused even though the table holds three
  // rows.
  w->setText("Text9", "dp");
  click("Command7");
  click("Command2");
  EXPECT_EQ(dialogs->texts(), QStringList{"客户数据库不可为空"});
  EXPECT_EQ(productCount(), 3);
}

TEST_F(Pmgg2Test, LetterCodeSearchIsSafeAndKeepsWildcards) {
  // Row 3 is H3. Its code now holds an apostrophe, which the query must treat as data.
  db->exec("update pmgg set pmzjm = 'O''K' where rowid = 3");
  struct Case {
    QString typed;
    QStringList found;
  };
  const Case cases[] = {
      {"lm", {"H2"}},               // lower case finds the stored upper case
      {"  l  ", {"H1", "H2"}},      // trimmed
      {"   ", {"H1", "H2", "H3"}},  // blanks: every product with a code
      {"'", {"H3"}},                // an apostrophe is just a character
      {"%", {"H1", "H2", "H3"}},    // the user's wildcards stay wildcards
      {"L_", {"H1", "H2"}},
  };
  for (const Case& c : cases) {
    w->setText("Text9", c.typed);
    click("Command7");
    EXPECT_EQ(listed(), c.found) << c.typed.toStdString();
    // Each search also shows its first match in the boxes.
    EXPECT_EQ(w->text("Text1"), c.found.front());
  }
  EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(Pmgg2Test, EmptySearchBoxAsksForACode) {
  // H2 stays shown when the search box is empty.
  pickRow(1);
  click("Command7");
  EXPECT_EQ(dialogs->texts(), QStringList{"请输入品名规格的简码，如墨汀软件输入mtrj"});
  EXPECT_EQ(dialogs->shown()[0].spec.title, "信息提示");
  EXPECT_EQ(w->focusedName(), "Text9");
  EXPECT_EQ(w->text("Text1"), "H2");
}

TEST_F(Pmgg2Test, NoMatchAnsweredYesKeepsTheShownProductCurrent) {
  pickRow(1);
  // The apostrophe must not break the query, and no row matches.
  w->setText("Text9", "zz'");
  dialogs->answer(Answer::Yes);
  click("Command7");
  EXPECT_EQ(dialogs->texts(), QStringList{"没有查询到客户，是否重新查询？"});
  EXPECT_EQ(dialogs->shown()[0].spec.title, "客户查询");
  EXPECT_EQ(w->text("Text9"), "");
  EXPECT_EQ(w->focusedName(), "Text9");
  EXPECT_EQ(listed(), (QStringList{"H1", "H2", "H3"}));
  EXPECT_EQ(w->text("Text1"), "H2");
  // A save now writes the product into its own row, not into the first.
  click("Command1");
  w->setText("Text5", "新备注");
  click("Command4");
  EXPECT_EQ(column(2, "bz"), "新备注");
  EXPECT_EQ(column(1, "hh"), "H1");
  EXPECT_EQ(column(1, "bz"), "镀锌");
}

// No returns to the first row, date included, and leaves focus on the search button.
TEST_F(Pmgg2Test, NoMatchAnsweredNoShowsTheFirstProduct) {
  pickRow(2);
  w->setText("Text9", "zz");
  dialogs->answer(Answer::No);
  click("Command7");
  EXPECT_EQ(w->text("Text1"), "H1");
  EXPECT_EQ(pickerDate(), QDate(2026, 1, 5));
  EXPECT_EQ(w->focusedName(), "Command7");
  EXPECT_EQ(listed(), (QStringList{"H1", "H2", "H3"}));
}

}  // namespace
}  // namespace hd

namespace hd {
namespace {

// Saving a name whose code no longer matches ls does not leave an empty grid. All three rows are
// listed and the saved row stays shown.
TEST_F(Pmgg2Test, ASaveThatTakesTheRowOutOfTheSearchStillShowsIt) {
  w->setText("Text9", "ls");
  click("Command7");
  click("Command1");
  w->setText("Text2", "垫圈");  // its new letter code no longer matches "ls"
  click("Command4");
  EXPECT_EQ(w->text("Text2"), "垫圈");
  EXPECT_EQ(w->text("Text1"), "H1");
  EXPECT_EQ(listed().size(), 3);
}

// A real mouse click on the row that is already current re-shows its stored values over the
// typing. Setting the same current index in code would emit no change, so the test needs the
// click.
TEST_F(Pmgg2Test, ClickingTheCurrentRowShowsItAgainOverTheTyping) {
  click("Command1");
  w->setText("Text2", "typed");
  const QModelIndex first = w->grid()->model()->index(0, 1);
  QTest::mouseClick(w->grid()->viewport(), Qt::LeftButton, {},
                    w->grid()->visualRect(first).center());
  EXPECT_EQ(w->text("Text2"), "螺丝");
}

}  // namespace
}  // namespace hd
