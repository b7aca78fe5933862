/*
 * Tests the format-5 reprint window against notes that the fixture stores in shdmx before the
 * window exists. open() builds, shows and activates the window, and must run before find() or
 * names(), which both read through w. find() types a number into Text29 and clicks Command5, the
 * lookup path every test uses. The tests cover the opening state, how lookups fill the lines and
 * totals, rejected and unknown numbers, moving in the grid, and printing, which must match the
 * entry window's page and store nothing.
 */
#include "formats/format5/hdcd5.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "common/recordgrid.h"
#include "common/rules/amount.h"
#include "common/tables.h"
#include "formats/format5/svrek5.h"
#include "platform/ini/inifile.h"
#include "platform/print/printer.h"
#include "tests/support/printers.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// The format-5 reprint over a small set of stored notes: 5 of five rows, 7
// of three (amounts 100, 50 and none), 12 of one row "12.50", 9 voided and
// 6 of six rows.
struct Hdcd5Test : ::testing::Test {
  // Seeding happens in the constructor, so the rows exist by the time open() loads the grid.
  Hdcd5Test() {
    auto db = t.db();
    // Each call inserts one row; the customer is "客户" followed by the number, and only note 9
    // overrides the default printed state.
    auto store = [&](const char* number, const QString& name, const char* qty, const char* price,
                     const char* amount, const char* state = "已打印") {
      db->exec(
          "insert into shdmx (shdhm, rq, khmc, hh, pm, gg, dw, sl, dj, je, bz, shr, shdzt) "
          "values (?, '2027-3-1', ?, 'H1', ?, 'M6', '个', ?, ?, ?, '备', '李四', ?)",
          {number, QStringLiteral("客户") + number, name, qty, price, amount, state});
    };
    for (int k = 1; k <= 5; ++k) store("5", QStringLiteral("五行%1").arg(k), "1", "10", "10");
    store("7", "螺丝", "2", "50", "100");
    store("7", "螺母", "5", "10", "50");
    // An empty amount adds nothing, so note 7 totals 100 + 50 = 150.
    store("7", "垫片", "", "", "");
    store("12", "钢管", "5", "2.5", "12.50");
    store("9", "作废", "1", "3", "3", "已作废");
    // Six rows are one more than the five lines the window shows; the lookup test expects a count
    // of 6 and a dialog that mentions it.
    for (int k = 1; k <= 6; ++k) store("6", QStringLiteral("六行%1").arg(k), "1", "1", "1");
  }
  void open() {
    w = std::make_unique<Hdcd5>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
    w->activate();
  }
  void find(const QString& number) {
    w->setText("Text29", number);
    w->button("Command5")->click();
  }
  // This reads each line's name box in line order; a freshly opened window shows five empty ones.
  QStringList names() const {
    QStringList n;
    for (const NoteLine& l : w->lines()) n << w->text(l.name);
    return n;
  }
  // The grid's row count is compared with this, 5 + 3 + 1 + 1 + 6 = 16 here, and the print test
  // uses it to prove nothing was stored.
  int storedCount() { return t.db()->scalar("select count(*) from shdmx").toInt(); }
  test::TestContext t;
  std::unique_ptr<Hdcd5> w;
};

TEST_F(Hdcd5Test, OpensOnTheFirstStoredLineWithEmptyLinesAndTheSavedRemark) {
  // The key is written before open() so that the remark is read when the window opens.
  IniFile::write(t.folder().file("vrektd.ini"), "MyApp", "text106", "当面点清");
  open();
  ASSERT_TRUE(w->loaded());
  EXPECT_EQ(w->windowTitle(), "货单五(1/3)重打");
  EXPECT_EQ(w->text("Text42"), "0");  // the delivered row
  EXPECT_EQ(w->text("Text25"), "示例贸易有限公司");
  EXPECT_EQ(w->text("Text36"), "当面点清");
  EXPECT_EQ(w->text("Text57"), "0");
  EXPECT_EQ(names(), (QStringList{"", "", "", "", ""}));
  EXPECT_EQ(w->noteGrid()->model()->rowCount(), storedCount());
  // "退出(&X)" first in the Tab order; the two idle buttons do nothing.
  QWidget* first = w->nextInFocusChain();
  // This walks the focus chain to the first widget that takes Tab focus, stopping if the chain
  // wraps back to the window.
  while (first != w.get() && !(first->focusPolicy() & Qt::TabFocus))
    first = first->nextInFocusChain();
  EXPECT_EQ(first->objectName(), "Command7");
  // Neither click may move Text42 or raise any dialog.
  w->button("Command8")->click();
  w->button("Command4")->click();
  EXPECT_EQ(w->text("Text42"), "0");
  EXPECT_TRUE(t.dialogs().texts().isEmpty());
}

TEST_F(Hdcd5Test, LookupFillsTheLinesAndTheTotalFromTheStoredRows) {
  open();
  struct Case {
    const char* typed;
    QStringList names;
    const char *total, *count, *customer;
  };
  // "007" and " 7 " must find the same note as "7", and voided note 9 is still found.
  const Case cases[] = {
      {"5", {"五行1M6", "五行2M6", "五行3M6", "五行4M6", "五行5M6"}, "50", "5", "客户5"},
      {"007", {"螺丝M6", "螺母M6", "垫片M6", "", ""}, "150", "3", "客户7"},
      {" 7 ", {"螺丝M6", "螺母M6", "垫片M6", "", ""}, "150", "3", "客户7"},
      {"12", {"钢管M6", "", "", "", ""}, "12.50", "1", "客户12"},
      {"9", {"作废M6", "", "", "", ""}, "3", "1", "客户9"},
  };
  find("5");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    find(c.typed);
    EXPECT_EQ(names(), c.names);
    EXPECT_EQ(w->text("Text99"), c.total);
    // A total of 150, for example, must give "￥150.00" and "壹佰伍拾元整", as the checks below confirm.
    EXPECT_EQ(w->text("Text1"), amountFigure(c.total));
    EXPECT_EQ(w->text("Text98"), amountInCapitals(c.total));
    EXPECT_EQ(w->text("Text33"), c.count);
    EXPECT_EQ(w->text("Text3"), c.customer);
    EXPECT_EQ(w->text("Text103"), "李四");
  }
  // After five lines, a shorter note leaves nothing of them behind.
  find("5");
  find("7");
  // These boxes, filled by note 5, must be empty once note 7 with its three lines is shown.
  for (const char* b : {"Text31", "Text70", "Text71", "Text75", "Text78", "Text80", "Text83"})
    EXPECT_EQ(w->text(b), "") << b;
  EXPECT_EQ(w->text("Text11"), "100");
  EXPECT_EQ(w->text("Text1"), "￥150.00");
  EXPECT_EQ(w->text("Text98"), "壹佰伍拾元整");

  // Six rows: the first five, and the count said.
  find("6");
  EXPECT_EQ(names(), (QStringList{"六行1M6", "六行2M6", "六行3M6", "六行4M6", "六行5M6"}));
  EXPECT_EQ(w->text("Text33"), "6");
  EXPECT_TRUE(t.dialogs().lastText().contains("6"));
}

TEST_F(Hdcd5Test, OnlyANumberIsLookedUpAndNotFoundAsksAgain) {
  open();
  find("7");
  // An empty entry gets the prompt to enter a number; any non-digit text gets the digits-only
  // message. Either way note 7 stays shown.
  for (const char* typed : {"", "1 or 1=1", "abc"}) {
    find(typed);
    EXPECT_EQ(t.dialogs().lastText(),
              *typed ? "送货单单号只能是数字，请重新输入。" : "请输入送货单单号");
    EXPECT_EQ(w->focusedName(), "Text29");
    EXPECT_EQ(w->text("Text42"), "7");
  }

  // The queued Yes clears Text29 and keeps the focus there; the later No goes back to the first
  // stored line and moves the focus to Command7.
  t.dialogs().answer(Answer::Yes);
  find("404");
  EXPECT_EQ(t.dialogs().lastText(), "没有查询此送货单，是否重新查询？");
  EXPECT_EQ(w->text("Text29"), "");
  EXPECT_EQ(w->focusedName(), "Text29");
  EXPECT_EQ(w->text("Text42"), "7");
  EXPECT_EQ(w->noteGrid()->model()->rowCount(), storedCount());

  t.dialogs().answer(Answer::No);
  find("404");
  EXPECT_EQ(w->text("Text42"), "0");  // the first stored line
  EXPECT_EQ(w->focusedName(), "Command7");
  EXPECT_EQ(names()[0], "");  // note 7's lines went with its header
}

TEST_F(Hdcd5Test, AGridRowOfTheNoteShownKeepsItsLinesAndAnEditedQuantityRecomputesNothing) {
  open();
  find("7");
  w->setText("Text12", "改过的备注");
  RecordGrid* grid = w->noteGrid();
  grid->setFocus();
  // Key_Up moves to the row above, which puts 螺母 into the staging box but leaves the shown lines
  // and the edited remark alone.
  QTest::keyClick(grid, Qt::Key_Up);
  EXPECT_EQ(w->text("Text3"), "客户7");
  EXPECT_EQ(w->text("Text48"), "螺母");  // the staging box of the row chosen
  EXPECT_EQ(names(), (QStringList{"螺丝M6", "螺母M6", "垫片M6", "", ""}));
  EXPECT_EQ(w->text("Text12"), "改过的备注");

  // The window has no line arithmetic: what prints is what the boxes show.
  w->setText("Text9", "");
  w->focus("Text9");
  QTest::keyClicks(w->control("Text9"), "3");
  w->focus("Text29");
  EXPECT_EQ(w->text("Text9"), "3");
  EXPECT_EQ(w->text("Text11"), "100");
  EXPECT_EQ(w->text("Text99"), "150");
  EXPECT_EQ(w->text("Text1"), "￥150.00");
}

// Where each printed text landed, in print order.
QStringList placed(const std::vector<print::Op>& ops) {
  // Each entry is "text x,y size", and other ops are skipped, so equal lists mean the same texts
  // at the same places in the same sizes.
  QStringList out;
  for (const print::Op& op : ops)
    if (op.kind == print::Op::Text)
      out << QStringLiteral("%1 %2,%3 %4").arg(op.text).arg(op.x).arg(op.y).arg(op.font.size);
  return out;
}

TEST_F(Hdcd5Test, PrintsTheEntryWindowsPageWithAndWithoutTheNumberAndStoresNothing) {
  const QString ini = t.folder().file("vrektd.ini");
  // The shifts are saved before either window opens, so both read the same offsets.
  for (auto [key, value] : {std::pair{"text57", "57"}, {"text94", "28.5"}, {"text68", "-114"}})
    IniFile::write(ini, "MyApp", key, value);
  Svrek5 entry(t.context());
  open();
  // The same texts in both windows, the figure in each one's own box.
  auto fill = [](Form& f, const std::vector<NoteLine>& lines, const char* figure) {
    for (const char* b : {"Text42", "Text3", "Text32", "Text98", "Text36", "Text103"})
      f.setText(b, b);
    f.setText(figure, "FIG");
    for (const NoteLine& l : lines)
      for (const QString& b : l.shown()) f.setText(b, b);
  };
  fill(entry, entry.lines(), "Text120");
  fill(*w, w->lines(), "Text1");
  const int before = storedCount();
  // For each button the entry window prints first and is refilled afterwards, then this window
  // prints twice and both pages must equal the entry page; Command2's page has 41 texts against
  // 42.
  for (const char* button : {"Command14", "Command2"}) {
    SCOPED_TRACE(button);
    t.dialogs().answer(Answer::Yes);
    entry.button(button)->click();
    const QStringList entryPage = placed(t.printing().lastJob());
    fill(entry, entry.lines(), "Text120");
    for (int i = 0; i < 2; ++i) {
      t.dialogs().answer(Answer::Yes);
      w->button(button)->click();
      EXPECT_EQ(placed(t.printing().lastJob()), entryPage);
    }
    EXPECT_EQ(entryPage.size(), button == QStringLiteral("Command14") ? 42 : 41);
  }
  EXPECT_EQ(storedCount(), before + 2);  // the entry window's two notes alone
  EXPECT_EQ(w->text("Text42"), "Text42");

  // An empty first quantity stops both; No prints nothing and moves nothing.
  const size_t jobs = t.printing().jobs().size();
  // An empty first quantity stops both buttons with the quantity prompt; a single space gets past
  // that check to the confirmation, where No leaves the focus and the job count as they were.
  w->setText("Text9", "");
  for (const char* button : {"Command14", "Command2"}) {
    w->focus("Text36");
    w->button(button)->click();
    EXPECT_EQ(t.dialogs().lastText(), "请输入数量");
    EXPECT_EQ(w->focusedName(), "Text9");
  }
  w->setText("Text9", " ");
  w->focus("Text36");
  t.dialogs().answer(Answer::No);
  w->button("Command2")->click();
  EXPECT_EQ(t.dialogs().lastText(), "是否确认打印？");
  EXPECT_EQ(w->focusedName(), "Text36");
  EXPECT_EQ(t.printing().jobs().size(), jobs);
}

}  // namespace
}  // namespace hd
