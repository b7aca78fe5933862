/*
 * Checks the format-6 reprint window against rows the fixture writes into shdmx before each test:
 * opening, lookup by note number, the note grid, Enter moves, line recomputation and printing.
 * Each test must call open() before find(), column() or cells(), since all three read through w.
 * find() types a number into Text29 and clicks Command5. The checks then read the twelve line
 * boxes, the total Text99, the amount cells, and the dialogs and print jobs recorded by the test
 * context. The last two tests compare reprinted pages with those Svrek6 printed when it stored the
 * note, and confirm that reprinting leaves the row count unchanged.
 */
#include "formats/format6/hdcd6.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>

#include "common/recordgrid.h"
#include "formats/format6/svrek6.h"
#include "platform/ini/inifile.h"
#include "platform/print/printer.h"
#include "tests/support/notelines.h"
#include "tests/support/printers.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// The format-6 reprint over a few stored notes: 007 of three rows (100, 50
// and none), 12 of twelve rows (1 to 12), 3 of three rows (10, 20, none), 5
// of one row whose stored amount is not its product, and 13 of thirteen.
struct Hdcd6Test : ::testing::Test {
  // Inserts every row before any window exists, so the load at open() sees them all; the rows
  // share H1, M6, 个 and 备 and differ only in note number, name and the three figures.
  Hdcd6Test() {
    auto db = t.db();
    auto store = [&](const QString& number, const QString& name, const QString& qty,
                     const QString& price, const QString& amount) {
      // Customer, address and phone are the note number prefixed with 客户, 地址 and 电话, which the
      // lookup tests read back from Text1 and Text4.
      db->exec(
          "insert into shdmx (shdhm, rq, khmc, dz, lxdh, hh, pm, gg, dw, sl, dj, je, bz, shr, "
          "shdzt) values (?, '2027-3-1', ?, ?, ?, 'H1', ?, 'M6', '个', ?, ?, ?, '备', 'shr', "
          "'已打印')",
          {number, "客户" + number, "地址" + number, "电话" + number, name, qty, price, amount});
    };
    store("007", "螺丝", "2", "50", "100");
    store("007", "螺母", "5", "10", "50");
    // A row with no figures still counts as a line: note 007 totals 100 + 50 = 150 and counts 3
    // lines.
    store("007", "垫片", "", "", "");
    for (int k = 1; k <= 12; ++k)
      store("12", QStringLiteral("十二%1").arg(k), "1", QString::number(k), QString::number(k));
    store("3", "甲", "1", "10", "10");
    store("3", "乙", "2", "10", "20");
    store("3", "丙", "", "", "");
    // 5 × 2.5 is 12.5, not the stored text 12.50, so the reprint's 12.5 shows that the amount is
    // recomputed.
    store("5", "钢管", "5", "2.5", "12.50");
    // Thirteen rows are one more than the window's twelve lines, which is what raises the "前12行"
    // message.
    for (int k = 1; k <= 13; ++k) store("13", QStringLiteral("十三%1").arg(k), "1", "1", "1");
  }
  // Replaces any earlier window with a fresh one; activate() runs only after the window is shown
  // and made active, and loaded() and the first stored line are read after it.
  void open() {
    w = std::make_unique<Hdcd6>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
    w->activate();
  }
  // The number goes into Text29 exactly as given, spaces included, so the ' 7 ' case depends on
  // the window trimming it before the search.
  void find(const QString& number) {
    w->setText("Text29", number);
    w->button("Command5")->click();
  }
  // Reads one box of every line through a pointer to member, so column(&NoteLine::name) yields the
  // twelve names in line order, empty lines included.
  QStringList column(QString NoteLine::*box) const {
    QStringList out;
    for (const NoteLine& l : w->lines()) out << w->text(l.*box);
    return out;
  }
  // Walks the reprint's total cells as the window itself describes them and writes _ for an empty
  // cell, so eight empty cells read as ________.
  QString cells() const {
    QString s;
    for (const QString& c : w->description().reprint.total.cells)
      s += w->text(c).isEmpty() ? QStringLiteral("_") : w->text(c);
    return s;
  }
  // Used to show that lookups and reprints add no rows and that the unfiltered grid lists every
  // stored row.
  int storedCount() { return t.db()->scalar("select count(*) from shdmx").toInt(); }
  test::TestContext t;
  std::unique_ptr<Hdcd6> w;
};

// Names of the twelve lines: the given ones, then empty lines.
QStringList names(QStringList shown) {
  while (shown.size() < 12) shown << QString();
  return shown;
}

// numbered("十二", 3) gives 十二1, 十二2, 十二3, which matches the names the fixture stores for notes 12
// and 13.
QStringList numbered(const QString& prefix, int count) {
  QStringList out;
  for (int k = 1; k <= count; ++k) out << prefix + QString::number(k);
  return out;
}

// Without vrek6.ini each settings box shows its own name in lower case instead of a value.
TEST_F(Hdcd6Test, OpensOnTheFirstStoredLineWithTheSettingsAsReadAndNothingElse) {
  QFile::remove(t.folder().file("vrek6.ini"));
  open();
  ASSERT_TRUE(w->loaded());
  EXPECT_EQ(w->windowTitle(), "货单六重打");
  // The delivered row: a note of a format that keeps no phone or address.
  EXPECT_EQ(w->text("Text42"), "0");
  EXPECT_EQ(w->text("Text1"), "lxdh");
  EXPECT_EQ(w->text("Text4"), "无");
  EXPECT_EQ(w->text("Text25"), "示例贸易有限公司");
  for (const char* holder : {"gs4Text35", "gs4Text39", "Text125"})
    EXPECT_EQ(w->text(holder), QString(holder).toLower()) << holder;
  EXPECT_EQ(column(&NoteLine::name), names({}));
  for (const char* empty : {"Text99", "Text2", "Text124", "Text33"})
    EXPECT_EQ(w->text(empty), "") << empty;
  EXPECT_EQ(cells(), "________");
  // Before any lookup the grid is unfiltered and lists every stored row.
  EXPECT_EQ(w->noteGrid()->model()->rowCount(), storedCount());
  for (const char* readOnly : {"Text25", "Text3", "Text32", "Text42"})
    EXPECT_TRUE(w->get<QLineEdit>(readOnly)->isReadOnly()) << readOnly;
  EXPECT_FALSE(w->get<QLineEdit>("Text1")->isReadOnly());
}

TEST_F(Hdcd6Test, LookupFillsTheTwelveLinesApartAndTheTotalInCells) {
  open();
  struct Case {
    const char* typed;
    QStringList names;
    const char *total, *cells, *count, *phone;
  };
  // Cells put ⊙ in unused leading places and end with the 角 and 分 digits: 150 gives ⊙⊙⊙壹伍零零零 and
  // 12.5 gives ⊙⊙⊙⊙壹贰伍零.
  const Case cases[] = {
      {" 7 ", names({"螺丝", "螺母", "垫片"}), "150", "⊙⊙⊙壹伍零零零", "3", "电话007"},
      {"12", numbered("十二", 12), "78", "⊙⊙⊙⊙柒捌零零", "12", "电话12"},
      // After twelve lines, a shorter note leaves nothing of them behind.
      {"3", names({"甲", "乙", "丙"}), "30", "⊙⊙⊙⊙叁零零零", "3", "电话3"},
      // One row: its amount is recomputed, and the total is that text.
      {"5", names({"钢管"}), "12.5", "⊙⊙⊙⊙壹贰伍零", "1", "电话5"},
      // Thirteen rows: the first twelve, and the count said.
      {"13", numbered("十三", 12), "12", "⊙⊙⊙⊙壹贰零零", "13", "电话13"},
  };
  // All cases share one window, so each lookup has to overwrite whatever the previous one left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    find(c.typed);
    EXPECT_EQ(column(&NoteLine::name), c.names);
    EXPECT_EQ(w->text("Text99"), c.total);
    EXPECT_EQ(cells(), c.cells);
    // Text2 holds the same total text with 元 appended.
    EXPECT_EQ(w->text("Text2"), c.total + QStringLiteral("元"));
    EXPECT_EQ(w->text("Text33"), c.count);
    EXPECT_EQ(w->text("Text1"), c.phone);
    EXPECT_EQ(w->text("Text4"), QString(c.phone).replace("电话", "地址"));
  }
  // Only the thirteen-row note raised a dialog, and it did so once.
  EXPECT_EQ(t.dialogs().texts(), QStringList{"该单号共有13行货物，本窗口只能显示前12行。"});

  find("3");
  // Name and 规格 apart; every box of lines 4 to 12 emptied, 11 and 12 too.
  EXPECT_EQ(w->text("Text6"), "甲");
  EXPECT_EQ(w->text("Text8"), "M6");
  EXPECT_EQ(w->text("Text18"), "20");
  for (int k = 3; k < 12; ++k) {
    const NoteLine& l = w->lines()[k];
    for (const QString& box : {l.name, l.spec, l.dw, l.sl, l.dj, l.je, l.bz})
      EXPECT_EQ(w->text(box), "") << box.toStdString();
  }
  find("12");
  EXPECT_EQ(w->text("Text74"), "十二11");
  EXPECT_EQ(w->text("Text128"), "M6");
  EXPECT_EQ(w->text("Text140"), "备");
  EXPECT_EQ(w->text("Text139"), "12");
}

TEST_F(Hdcd6Test, OnlyANumberIsLookedUpAndNotFoundAsksAgain) {
  open();
  // Shows note 007 first, so the checks below can prove that refused input leaves it untouched.
  find("7");
  // Blank input asks for a number, and any other text with a non-digit is refused; neither case
  // changes the header or the grid, which stays filtered to note 007's three rows.
  for (const char* typed : {"", "  ", "abc", "1 or 1=1"}) {
    find(typed);
    EXPECT_EQ(t.dialogs().lastText(), QString(typed).trimmed().isEmpty()
                                          ? "请输入送货单单号"
                                          : "送货单单号只能是数字，请重新输入。");
    EXPECT_EQ(w->focusedName(), "Text29");
    EXPECT_EQ(w->text("Text42"), "007");
    EXPECT_EQ(w->noteGrid()->model()->rowCount(), 3);
  }

  // Yes to "search again" clears and refocuses the number box, keeps the header shown, and
  // unfilters the grid.
  t.dialogs().answer(Answer::Yes);
  find("404");
  EXPECT_EQ(t.dialogs().lastText(), "没有查询此送货单，是否重新查询？");
  EXPECT_EQ(t.dialogs().shown().back().spec.title, "送货单重打");
  EXPECT_EQ(w->text("Text29"), "");
  EXPECT_EQ(w->focusedName(), "Text29");
  EXPECT_EQ(w->text("Text42"), "007");
  EXPECT_EQ(w->noteGrid()->model()->rowCount(), storedCount());

  // No drops the note shown, returns to the first stored line, keeps the typed number and moves
  // focus to Command7.
  t.dialogs().answer(Answer::No);
  find("404");
  EXPECT_EQ(w->text("Text42"), "0");  // the first stored line
  EXPECT_EQ(w->text("Text29"), "404");
  EXPECT_EQ(w->focusedName(), "Command7");
  // Note 7's lines and total went with its header.
  EXPECT_EQ(column(&NoteLine::name), names({}));
  EXPECT_EQ(w->text("Text99"), "");
}

TEST_F(Hdcd6Test, AGridRowShowsItsNoteAndRefreshRefillsTheHeader) {
  open();
  find("12");
  w->setText("Text1", "改过的电话");
  w->setText("Text29", "12");
  w->focus("Text6");
  // Refresh clears and focuses the number box, reloads the header from storage over the typed
  // phone, and refills the lines, leaving Text48 with the last row read.
  w->button("Command4")->click();
  EXPECT_EQ(w->text("Text29"), "");
  EXPECT_EQ(w->focusedName(), "Text29");
  EXPECT_EQ(w->text("Text1"), "电话12");
  EXPECT_EQ(w->text("Text48"), "十二12");  // the last row read
  EXPECT_EQ(column(&NoteLine::name), numbered("十二", 12));
  EXPECT_EQ(w->text("Text99"), "78");

  // A row of another note shows that note whole, so that no page mixes two
  // notes; refresh on a row of the note shown refills its header alone.
  t.dialogs().answer(Answer::Yes);
  // The unanswered lookup leaves the grid unfiltered, so Down from its first row reaches a row of
  // note 007.
  find("404");
  RecordGrid* grid = w->noteGrid();
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(w->text("Text42"), "007");
  EXPECT_EQ(column(&NoteLine::name), names({"螺丝", "螺母", "垫片"}));
  EXPECT_EQ(w->text("Text99"), "150");
  // Text9 is a line box, so the header refresh below leaves it as typed.
  w->setText("Text1", "改过的电话");
  w->setText("Text9", "3");
  w->button("Command4")->click();
  EXPECT_EQ(w->text("Text42"), "007");
  EXPECT_EQ(w->text("Text1"), "电话007");
  EXPECT_EQ(w->text("Text9"), "3");
}

TEST_F(Hdcd6Test, EnterMovesAlongTheBoxesAndNeverPrints) {
  open();
  const std::pair<const char*, const char*> moves[] = {
      {"Text29", "Command5"},
      {"Text1", "Text6"},
      {"Text6", "Command1"},
      {"Text8", "Text67"},
      {"Text67", "Text9"},
      {"Text14", "Command1"},
      {"Text15", "Text100"},
      {"Text100", "Text16"},
      {"Text16", "Text17"},
      {"Text21", "Command1"},
      {"Text22", "Text101"},
      {"Text101", "Text23"},
      {"Text23", "Text24"},
      {"Text31", "Command1"},
      {"Text70", "Text102"},
      {"Text102", "Text71"},
      {"Text71", "Text72"},
      {"Text78", "Command1"},
      {"Text79", "Text104"},
      {"Text104", "Text80"},
      {"Text80", "Text81"},
      {"Text40", "Text41"},
      {"Text77", "Text78"},
      {"Text84", "Text85"},
      {"Text85", "Command1"},
      {"Text86", "Text87"},
      {"Text91", "Text92"},
      {"Text92", "Command1"},
      {"Text93", "Text94"},
      {"Text94", "Text95"},
      // Where the chain ends, the focus stays.
      {"Text9", "Text9"},
      {"Text17", "Text17"},
      {"Text37", "Text37"},
      {"Text49", "Text49"},
      {"Text68", "Text68"},
      {"Text95", "Text95"},
      {"Text11", "Text11"},
      {"Text74", "Text74"},
      {"Text140", "Text140"},
      {"Text4", "Text4"},
      {"Text99", "Text99"},
  };
  // The key is sent with Shift held, and the expected moves are still those of plain Enter.
  for (const auto& [from, to] : moves) {
    w->focus(from);
    QTest::keyClick(w->control(from), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w->focusedName(), to) << from;
  }
  // No move along the chain printed or raised a dialog.
  EXPECT_TRUE(t.printing().jobs().empty());
  EXPECT_TRUE(t.dialogs().texts().isEmpty());
}

TEST_F(Hdcd6Test, AQuantityOrPriceRecomputesItsLineAndTheTotalOfAllTwelve) {
  open();
  const std::vector<NoteLine>& lines = w->lines();
  const char* amounts[] = {"10", "20", "", "40", "50"};
  for (int k = 0; k < 5; ++k) w->setText(lines[k].je, amounts[k]);
  w->setText(lines[2].sl, "3");
  w->setText(lines[2].dj, "10");
  // Any key in line 3's price: its amount and the sum of every line.
  w->focus(lines[2].dj);
  QTest::keyClick(w->control(lines[2].dj), Qt::Key_End);
  EXPECT_EQ(w->text(lines[2].je), "30");
  EXPECT_EQ(w->text("Text99"), "150");
  EXPECT_EQ(cells(), "⊙⊙⊙壹伍零零零");
  EXPECT_EQ(w->text("Text2"), "150元");

  // Line 12 counts as much as the others, and leaving the box is enough.
  w->setText(lines[11].dj, "2.5");
  test::typeInto(*w, lines[11].sl, "4");
  w->focus("Text29");
  EXPECT_EQ(w->text("Text139"), "10");
  EXPECT_EQ(w->text("Text99"), "160");
}

// Positions reach the printer in single precision, so expected coordinates pass through float
// before they are compared.
double single(double v) { return double(float(v)); }

TEST_F(Hdcd6Test, BothPagesOfAStoredNoteAreThosePrintedWhenItWasStored) {
  const QString ini = t.folder().file("vrek6.ini");
  // The settings are written before either window opens, so the entry page and the reprint read
  // the same offsets and face.
  IniFile::write(ini, "MyApp", "gs4text35", "57");
  IniFile::write(ini, "MyApp", "gs4text39", "-114");
  IniFile::write(ini, "MyApp", "text125", "黑体");
  Svrek6 entry(t.context());
  entry.show();
  entry.activate();
  // Twelve full lines, so every line is stored.
  auto fill = [&entry] {
    for (int k = 0; k < 12; ++k) {
      const NoteLine& l = entry.lines()[k];
      entry.setText(l.spec, QStringLiteral("规格%1").arg(k + 1));
      entry.setText(l.dw, QStringLiteral("件"));
      entry.setText(l.bz, QStringLiteral("备注%1").arg(k + 1));
      test::fillLine(entry, k, QString::number(k + 1), "1.5", QStringLiteral("货物%1").arg(k + 1));
    }
  };
  QStringList entryPages[2];
  QString numbers[2];
  const char* entryButtons[] = {"Command12", "Command14"};
  // Command12 prints the full page and Command14 the overlay; the number is read before the click
  // because storing advances it.
  for (int i = 0; i < 2; ++i) {
    fill();
    numbers[i] = entry.text("Text42");
    t.dialogs().answer(Answer::Yes);
    entry.button(entryButtons[i])->click();
    entryPages[i] = print::describe(t.printing().lastJob());
  }
  // 24 rules, 135 texts and one closing operation.
  EXPECT_EQ(entryPages[0].size(), 24 + 135 + 1);  // the rules, the texts, the end
  const int stored = storedCount();

  open();
  // Command1 and Command14 here are the reprint's counterparts of the entry's Command12 and
  // Command14.
  const char* reprintButtons[] = {"Command1", "Command14"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(reprintButtons[i]);
    find(numbers[i]);
    EXPECT_EQ(w->text("Text33"), "12");
    t.dialogs().answer(Answer::Yes);
    w->button(reprintButtons[i])->click();
    EXPECT_EQ(print::describe(t.printing().lastJob()), entryPages[i]);
  }
  // The overlay's phone is this window's phone box.
  w->setText("Text1", "13900000000");
  t.dialogs().answer(Answer::Yes);
  w->button("Command14")->click();
  // The third operation is the phone, placed at its base point plus the saved offsets 57 and −114.
  const print::Op phone = t.printing().lastJob()[2];
  EXPECT_EQ(phone.text, "13900000000");
  EXPECT_EQ(phone.x, 1482 + 57);
  EXPECT_EQ(phone.y, single(1824 - 114));
  // Reprinting three pages added no rows.
  EXPECT_EQ(storedCount(), stored);
}

TEST_F(Hdcd6Test, NoPrintsNothingAndYesPrintsTheSamePageEachTime) {
  open();
  // Before any lookup: empty lines, cells and figure, never a control's name.
  t.dialogs().answer(Answer::Yes);
  w->button("Command14")->click();
  const auto blank = t.printing().lastJob();
  // 98 operations; indices 4 to 96 are the line texts, the cells and the figure, and all of them
  // are empty before a lookup.
  ASSERT_EQ(blank.size(), 98u);
  for (int i = 4; i < 97; ++i) EXPECT_EQ(blank[i].text, "") << i;

  find("7");
  w->setText("Text9", "9");  // typed over after the lookup: printed as it stands
  const int stored = storedCount();
  for (const char* button : {"Command1", "Command14"}) {
    SCOPED_TRACE(button);
    const size_t jobs = t.printing().jobs().size();
    // Focus is parked on Text12 so the check after the No answer can show that focus returns
    // there.
    w->focus("Text12");
    t.dialogs().answer(Answer::No);
    w->button(button)->click();
    EXPECT_EQ(t.dialogs().lastText(), "是否确认打印？");
    EXPECT_EQ(t.dialogs().shown().back().spec.title, "货单打印");
    EXPECT_EQ(t.printing().jobs().size(), jobs);
    EXPECT_EQ(w->focusedName(), "Text12");

    t.dialogs().answer(Answer::Yes);
    w->button(button)->click();
    const QStringList first = print::describe(t.printing().lastJob());
    t.dialogs().answer(Answer::Yes);
    w->button(button)->click();
    EXPECT_EQ(print::describe(t.printing().lastJob()), first);
    EXPECT_TRUE(first.join('\n').contains("4047,2793 宋体 12 9")) << first.join('\n').toStdString();
  }
  EXPECT_EQ(w->text("Text9"), "9");
  EXPECT_EQ(w->text("Text99"), "150");
  EXPECT_EQ(storedCount(), stored);
}

}  // namespace
}  // namespace hd
