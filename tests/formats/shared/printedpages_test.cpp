// No printed page says less, or other, than the note it names, run over
// every format's entry window and reprint, each print command: the page is
// measured against the A4 sheet before the job (offsets no paper holds,
// parts beyond the sheet, a legend line too long for the margin); a reprint
// prints only a note it holds whole and never mixes two notes; a total its
// capitals cannot spell is asked about; a lookup that is not a number says
// so; a key's own name neither shows nor prints, right after 保存 included;
// a picked line typed over stores and prints only what it shows; an amount
// typed over counts in the total printed at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>

#include "common/notelookup.h"
#include "common/recordgrid.h"
#include "common/rules/amount.h"
#include "common/tables.h"
#include "platform/ini/inifile.h"
#include "platform/text/numbers.h"
#include "tests/support/noteformats.h"
#include "tests/support/notelines.h"
#include "tests/support/passthrough.h"
#include "tests/support/printers.h"
#include "tests/support/storedlines.h"
#include "tests/support/testcontext.h"
#include "tests/support/usermouse.h"

namespace hd {
namespace {

using test::Format;

const QString kConfirm = QStringLiteral("是否确认打印？");

QStringList jobTexts(const std::vector<print::Op>& ops) {
  QStringList texts;
  for (const print::Op& op : ops)
    if (op.kind == print::Op::Text && !op.text.isEmpty()) texts << op.text;
  return texts;
}

class PrintedPages : public ::testing::TestWithParam<Format> {
 protected:
  PrintedPages() { t.printing().setPaper(print::a4Paper()); }

  const NoteDescription& describe() {
    if (!described_) described_ = std::make_unique<NoteDescription>(GetParam().describe());
    return *described_;
  }
  QString keyFile() { return t.folder().file(describe().settings.file); }
  QString key(SettingsKey::Role role) { return describe().settings.withRole(role)->key; }
  void setKey(SettingsKey::Role role, const QString& value) {
    IniFile::write(keyFile(), "MyApp", key(role), value);
  }
  QString delivered(SettingsKey::Role role) {
    return IniFile::read(keyFile(), "Myapp", key(role), key(role));
  }
  NoteWindow& entry() {
    e = GetParam().entry(t.context());
    e->show();
    QApplication::setActiveWindow(e.get());
    e->activate();
    return *e;
  }
  ReprintWindow& reprint() {
    r = GetParam().reprint(t.context());
    r->show();
    QApplication::setActiveWindow(r.get());
    r->activate();
    return *r;
  }
  void find(const QString& number) {
    r->setText(r->description().reprint.controls.searchBox, number);
    r->findNoteByNumber();
  }
  // A stored note of `rows` lines: goods "货物<number>-<k>", quantity 1,
  // price and amount `price`.
  void store(const QString& number, int rows, const QString& price = "2") {
    storeNote(
        {number, rows, price, "20270301080000", "客户" + number, "2027-3-1", "货物" + number});
  }
  struct Note {
    QString number;
    int rows;
    QString price, systemNumber, customer, date;
    QString goods;  // the goods are named goods-1, goods-2, ...
  };
  void storeNote(const Note& n) {
    auto db = t.db();
    for (int k = 1; k <= n.rows; ++k)
      test::insertStoredLine(*db, {{"shdxtbh", n.systemNumber},
                                   {"shdhm", n.number},
                                   {"khmc", n.customer},
                                   {"rq", n.date},
                                   {"hh", QStringLiteral("H%1").arg(k)},
                                   {"pm", QStringLiteral("%1-%2").arg(n.goods).arg(k)},
                                   {"gg", "M6"},
                                   {"dw", "个"},
                                   {"sl", "1"},
                                   {"dj", n.price},
                                   {"je", n.price},
                                   {"shr", "李四"},
                                   {"shdzt", kStatePrinted}});
  }
  // Scrolls the note list to a row and clicks it as the mouse does, on
  // whatever the screen shows at that point.
  void clickNoteRow(int row) {
    RecordGrid* grid = r->noteGrid();
    grid->scrollTo(grid->model()->index(row, 0));
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    const QPoint global = grid->viewport()->mapToGlobal(cell.center());
    QWidget* under = QApplication::widgetAt(global);
    ASSERT_NE(under, nullptr);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFromGlobal(global));
  }
  // The texts of the last job, joined.
  QString lastPage() { return jobTexts(t.printing().lastJob()).join(u'|'); }
  void reprintAll() {
    for (const PrintCommand& command : r->printCommands()) {
      t.dialogs().answer(Answer::Yes);
      r->reprintNote(command);
    }
  }
  QStringList lineTexts(const NoteForm& w) const {
    QStringList texts;
    for (const NoteLine& l : w.lines())
      for (const QString& box : l.shown() + QStringList{l.spec})
        if (!box.isEmpty()) texts << w.text(box);
    return texts;
  }
  std::vector<db::Row> stored() { return t.db()->query("select * from shdmx where rowid > 1"); }
  // Prints with every command of the entry window, line 1 filled, then with
  // every command of the reprint, note 88 looked up: each print prepared
  // first, answered Yes, and checked with the number of jobs before it.
  void printWithEveryCommand(const std::function<void()>& prepare,
                             const std::function<void(size_t jobs)>& check) {
    auto printWith = [&](const PrintCommand& command, const std::function<void()>& print) {
      SCOPED_TRACE(command.button.toStdString());
      t.dialogs().clear();
      prepare();
      t.dialogs().answer(Answer::Yes);
      const size_t jobs = t.printing().jobs().size();
      print();
      check(jobs);
    };
    NoteWindow& w = entry();
    for (const PrintCommand& command : w.printCommands())
      printWith(command, [&] {
        fillFirstLine();
        w.printAndStoreNote(command);
      });
    if (!GetParam().reprint) return;
    store("88", 1);
    ReprintWindow& rw = reprint();
    find("88");
    for (const PrintCommand& command : rw.printCommands())
      printWith(command, [&] { rw.reprintNote(command); });
  }
  // Fills line 1 of the entry window so that every command's checks pass.
  void fillFirstLine(const QString& qty = "3", const QString& price = "2") {
    const NoteLine& l = e->lines()[0];
    e->setText(l.name, "货物");
    e->setText(l.sl, qty);
    e->setText(l.dj, price);
    e->recalcLine(0);
  }

  test::TestContext t;
  std::unique_ptr<NoteWindow> e;
  std::unique_ptr<ReprintWindow> r;

 private:
  std::unique_ptr<NoteDescription> described_;
};

TEST_P(PrintedPages, WithTheDeliveredSettingsEveryPageStaysOnTheSheet) {
  printWithEveryCommand([] {},
                        [&](size_t jobs) {
                          EXPECT_EQ(t.dialogs().texts(), QStringList{kConfirm});
                          EXPECT_EQ(t.printing().jobs().size(), jobs + 1);
                        });
}

TEST_P(PrintedPages, OffsetsNoPaperHoldsPrintAndStoreNothing) {
  using K = SettingsKey;
  const struct {
    K::Role role;
    const char* value;
    const char *starts, *ends;
  } cases[] = {
      {K::OffsetX, "20000", "整页都在纸张以外（超出纸张右边 ",
       "货单未打印。请在打印设置中把左右偏移调小。"},
      {K::OffsetY, "-50000", "整页都在纸张以外（超出纸张上边 ",
       "货单未打印。请在打印设置中把上下偏移调大。"},
      {K::OffsetX, "1e308", "打印位置超出范围，货单未打印。", "请在打印设置中改正偏移量。"},
      {K::OffsetY, "-1e39", "打印位置超出范围，货单未打印。", "请在打印设置中改正偏移量。"},
  };
  store("88", 1);
  const QString x = delivered(K::OffsetX), y = delivered(K::OffsetY);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    setKey(K::OffsetX, c.role == K::OffsetX ? c.value : x);
    setKey(K::OffsetY, c.role == K::OffsetY ? c.value : y);
    NoteWindow& w = entry();
    for (const PrintCommand& command : w.printCommands()) {
      t.dialogs().clear();
      fillFirstLine();
      w.printAndStoreNote(command);  // a question would print: its default is Yes
      ASSERT_EQ(t.dialogs().texts().size(), 1u) << command.button.toStdString();
      EXPECT_TRUE(t.dialogs().lastText().startsWith(c.starts))
          << t.dialogs().lastText().toStdString();
      EXPECT_TRUE(t.dialogs().lastText().endsWith(c.ends)) << t.dialogs().lastText().toStdString();
      EXPECT_EQ(w.text(w.lines()[0].sl), "3");
    }
    if (GetParam().reprint) {
      ReprintWindow& rw = reprint();
      find("88");
      for (const PrintCommand& command : rw.printCommands()) {
        t.dialogs().clear();
        rw.reprintNote(command);
        ASSERT_EQ(t.dialogs().texts().size(), 1u) << command.button.toStdString();
        EXPECT_TRUE(t.dialogs().lastText().startsWith(c.starts))
            << t.dialogs().lastText().toStdString();
      }
    }
    EXPECT_TRUE(t.printing().jobs().empty());
    EXPECT_EQ(stored().size(), 1u);  // note 88 alone
  }
}

TEST_P(PrintedPages, PartsBeyondTheSheetAreAskedAboutNoTheDefault) {
  // 200 mm down: the foot of every page falls below the sheet, its top not.
  setKey(SettingsKey::OffsetY, "11400");
  NoteWindow& w = entry();
  const PrintCommand command = w.printCommands().front();
  fillFirstLine();
  w.printAndStoreNote(command);  // the question takes its default, No
  ASSERT_EQ(t.dialogs().texts().size(), 1u);
  const QString question = t.dialogs().lastText();
  EXPECT_TRUE(question.contains(QStringLiteral("超出纸张下边 "))) << question.toStdString();
  EXPECT_TRUE(question.endsWith(QStringLiteral("请在打印设置中把上下偏移调小。是否仍然打印？")))
      << question.toStdString();
  EXPECT_EQ(t.dialogs().shown().back().spec.defaultAnswer, Answer::No);
  EXPECT_TRUE(t.printing().jobs().empty());
  EXPECT_TRUE(stored().empty());
  EXPECT_EQ(w.text(w.lines()[0].sl), "3");

  t.dialogs().clear();
  t.dialogs().answer(Answer::Yes);
  t.dialogs().answer(Answer::Yes);
  w.printAndStoreNote(command);
  EXPECT_EQ(t.dialogs().texts(), (QStringList{question, kConfirm}));
  EXPECT_EQ(t.printing().jobs().size(), 1u);
  EXPECT_FALSE(stored().empty());

  if (!GetParam().reprint) return;
  store("88", 1);
  ReprintWindow& rw = reprint();
  find("88");
  t.dialogs().clear();
  rw.reprintNote(rw.printCommands().front());
  ASSERT_EQ(t.dialogs().texts().size(), 1u);
  EXPECT_TRUE(t.dialogs().lastText().endsWith(QStringLiteral("是否仍然打印？")));
  EXPECT_EQ(t.printing().jobs().size(), 1u);
}

// The printer is taken once for each print: another default printer, on
// another paper, chosen while the last question waits gets no page.
TEST_P(PrintedPages, TheJobGoesOnThePaperItWasMeasuredOn) {
  const print::Paper a4 = print::a4Paper(), form{13660, 7940};  // 241 x 140 mm
  printWithEveryCommand(
      [&] {
        t.printing().setPaper(a4);
        t.dialogs().whileAsked(kConfirm, [&] { t.printing().setPaper(form); });
      },
      [&](size_t jobs) {
        EXPECT_EQ(t.dialogs().texts(), QStringList{kConfirm});
        ASSERT_EQ(t.printing().jobPapers().size(), jobs + 1);
        EXPECT_EQ(t.printing().jobPapers().back().height, a4.height);
      });
}

TEST_P(PrintedPages, TheQuestionNamesTheSettingThatMovedAnItemOffThePaper) {
  std::vector<SettingsKey> named;
  for (const SettingsKey& k : describe().settings.keys)
    if (!k.name.isEmpty()) named.push_back(k);
  if (named.empty()) GTEST_SKIP() << "no setting moves or sizes an item alone";
  // Every item printed: each box of each line, the remark and the preparer.
  const auto fill = [](NoteForm& w) {
    for (int k = 0; k < int(w.lines().size()); ++k) {
      const NoteLine& l = w.lines()[k];
      for (const QString& box : l.shown() + QStringList{l.spec})
        if (!box.isEmpty()) w.setText(box, "8");
      w.recalcLine(k);
    }
    for (const QString& box : {w.part().header.remark, w.part().header.preparer})
      if (!box.isEmpty()) w.setText(box, "备");
  };
  store("88", 1);
  for (const SettingsKey& k : named) {
    SCOPED_TRACE(k.key.toStdString());
    const QString delivered = IniFile::read(keyFile(), "Myapp", k.key, k.key);
    // A title four times its size; a shift of 351 mm, past the foot of A4.
    IniFile::write(keyFile(), "MyApp", k.key, k.role == SettingsKey::TitleSize ? "72" : "20000");
    const QString advice = QStringLiteral("请在打印设置中把%1调小").arg(k.name);
    NoteWindow& w = entry();
    fill(w);
    t.dialogs().clear();
    w.printAndStoreNote();  // the question takes its default, No
    ASSERT_EQ(t.dialogs().texts().size(), 1u);
    EXPECT_TRUE(t.dialogs().lastText().contains(advice)) << t.dialogs().lastText().toStdString();
    EXPECT_FALSE(t.dialogs().lastText().contains(QStringLiteral("改短")));
    if (GetParam().reprint) {
      ReprintWindow& rw = reprint();
      find("88");
      fill(rw);
      t.dialogs().clear();
      rw.reprintNote();
      ASSERT_EQ(t.dialogs().texts().size(), 1u);
      EXPECT_TRUE(t.dialogs().lastText().contains(advice)) << t.dialogs().lastText().toStdString();
    }
    IniFile::write(keyFile(), "MyApp", k.key, delivered);
  }
  EXPECT_TRUE(t.printing().jobs().empty());
}

TEST_P(PrintedPages, AReprintPrintsOnlyANoteItHoldsWhole) {
  if (!GetParam().reprint) GTEST_SKIP() << "no reprint";
  ReprintWindow& w = reprint();
  const int lines = int(w.lines().size());
  store("77", lines + 1);
  store("78", lines);
  find("77");
  EXPECT_EQ(t.dialogs().lastText(),
            QStringLiteral("该单号共有%1行货物，本窗口只能显示前%2行。").arg(lines + 1).arg(lines));
  const QStringList shown = lineTexts(w);
  for (const PrintCommand& command : w.printCommands()) {
    t.dialogs().clear();
    w.reprintNote(command);
    EXPECT_EQ(t.dialogs().texts(),
              QStringList{QStringLiteral("该单号共有%1行货物，本格式只能打印%2行，不能重打。")
                              .arg(lines + 1)
                              .arg(lines)})
        << command.button.toStdString();
  }
  EXPECT_TRUE(t.printing().jobs().empty());
  EXPECT_EQ(lineTexts(w), shown);

  // A note that fits prints as before.
  find("78");
  for (const PrintCommand& command : w.printCommands()) {
    t.dialogs().answer(Answer::Yes);
    w.reprintNote(command);
  }
  EXPECT_EQ(t.printing().jobs().size(), w.printCommands().size());
  EXPECT_TRUE(jobTexts(t.printing().lastJob())
                  .join("")
                  .contains(QStringLiteral("货物78-") + QString::number(lines)));
}

TEST_P(PrintedPages, AHeaderOfAnotherNoteTakesTheLinesWithIt) {
  if (!GetParam().reprint) GTEST_SKIP() << "no reprint";
  store("77", 2, "5.25");
  ReprintWindow& w = reprint();
  find("77");
  ASSERT_TRUE(lineTexts(w).join("").contains(QStringLiteral("货物77-2")));
  const TotalDisplay& total = w.description().reprint.total;
  ASSERT_FALSE(w.text(total.total).isEmpty());

  t.dialogs().answer(Answer::No);
  find("999");
  EXPECT_EQ(t.dialogs().lastText(), w.description().reprint.controls.notFoundQuestion);
  EXPECT_EQ(w.text(w.description().reprint.controls.searchBox), "999");
  for (const QString& text : lineTexts(w)) EXPECT_EQ(text, "");
  for (const QString& box :
       QStringList{total.total, total.figure, total.capitals, total.digits} + total.cells)
    if (!box.isEmpty()) {
      EXPECT_EQ(w.text(box), "") << box.toStdString();
    }

  // What prints is the header's note alone.
  for (const PrintCommand& command : w.printCommands()) {
    t.dialogs().answer(Answer::Yes);
    w.reprintNote(command);
  }
  for (const auto& job : t.printing().jobs())
    for (const QString& text : jobTexts(job)) {
      EXPECT_FALSE(text.contains(QStringLiteral("77"))) << text.toStdString();
      EXPECT_FALSE(text.contains(QStringLiteral("10.5"))) << text.toStdString();  // its total
    }
}

TEST_P(PrintedPages, NotesOfOneNumberAreShownOneAtATimeEachWhole) {
  if (!GetParam().reprint) GTEST_SKIP() << "no reprint";
  ReprintWindow& w = reprint();
  const int lines = int(w.lines().size());
  const struct {
    Note first, last;  // stored in this order
    const char* typed;
    const char* message;
  } cases[] = {
      // One number typed again for another customer.
      {{"21", 2, "2", "20270301080000", "示例客户", "2027-3-1", "甲货"},
       {"21", 2, "3", "20270305090000", "乙方公司", "2027-3-5", "乙货"},
       "21",
       "单号21下存有2张货单：\n示例客户 2027-3-1\n乙方公司 2027-3-5\n"
       "现在显示的是最后保存的一张（乙方公司 2027-3-5）。要重打其他货单，请在列表中点选它。"},
      // Two numbers of one value, whose rows together are more than the
      // window's lines: each note alone fits and prints.
      {{"7", lines - 1, "2", "20270301080000", "示例客户", "2027-3-1", "甲货"},
       {"007", 2, "3", "20270305090000", "示例客户", "2027-3-1", "乙货"},
       "7",
       "单号7下存有2张货单：\n单号7 示例客户 2027-3-1\n单号007 示例客户 2027-3-1\n"
       "现在显示的是最后保存的一张（单号007 示例客户 2027-3-1）。"
       "要重打其他货单，请在列表中点选它。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    t.db()->exec("delete from shdmx where rowid > 1");
    storeNote(c.first);
    storeNote(c.last);
    t.dialogs().clear();
    t.printing().clear();
    find(c.typed);
    EXPECT_EQ(t.dialogs().texts(), QStringList{QString::fromUtf8(c.message)});
    QString shown = lineTexts(w).join(u'|');
    EXPECT_TRUE(shown.contains(c.last.goods + "-2")) << shown.toStdString();
    EXPECT_FALSE(shown.contains(c.first.goods)) << shown.toStdString();
    EXPECT_EQ(leadingNumber(w.text(w.total().total)), 6);
    EXPECT_EQ(w.text(w.part().header.customer), c.last.customer);

    // What prints is the last note stored, whole.
    t.dialogs().clear();
    reprintAll();
    EXPECT_EQ(t.printing().jobs().size(), w.printCommands().size())
        << t.dialogs().texts().join(" ").toStdString();
    EXPECT_TRUE(lastPage().contains(c.last.goods + "-2")) << lastPage().toStdString();
    EXPECT_FALSE(lastPage().contains(c.first.goods)) << lastPage().toStdString();

    // The other is picked from the list, and is shown and printed whole.
    clickNoteRow(0);
    shown = lineTexts(w).join(u'|');
    EXPECT_TRUE(shown.contains(c.first.goods + QStringLiteral("-%1").arg(c.first.rows)))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains(c.last.goods)) << shown.toStdString();
    EXPECT_EQ(leadingNumber(w.text(w.total().total)), 2 * c.first.rows);
    EXPECT_EQ(w.text(w.part().header.date), c.first.date);
    t.printing().clear();
    t.dialogs().clear();
    reprintAll();
    EXPECT_EQ(t.printing().jobs().size(), w.printCommands().size())
        << t.dialogs().texts().join(" ").toStdString();
    EXPECT_FALSE(lastPage().contains(c.last.goods)) << lastPage().toStdString();
  }
}

TEST_P(PrintedPages, TheFirstStoredNoteOpensAndComesBackWhole) {
  if (!GetParam().reprint) GTEST_SKIP() << "no reprint";
  // A file whose first row is a note, not the row the program delivers.
  t.db()->exec("delete from shdmx");
  storeNote({"1", 2, "6.65", "20270301080000", "示例客户", "2027-3-1", "示例产品"});
  storeNote({"2", 1, "5", "20270301090000", "乙方公司", "2027-3-1", "别的"});
  ReprintWindow& w = reprint();
  auto showsNoteOne = [&] {
    const QString shown = lineTexts(w).join(u'|');
    EXPECT_TRUE(shown.contains("示例产品-2")) << shown.toStdString();
    EXPECT_EQ(leadingNumber(w.text(w.total().total)), 13.3);
    EXPECT_EQ(w.text(w.part().header.customer), "示例客户");
  };
  showsNoteOne();

  find("2");
  t.dialogs().answer(Answer::No);
  find("999");
  EXPECT_EQ(w.focusedName(), w.description().reprint.controls.exitButton);
  showsNoteOne();
  reprintAll();
  ASSERT_FALSE(t.printing().jobs().empty());
  EXPECT_TRUE(lastPage().contains("示例产品-2")) << lastPage().toStdString();
  EXPECT_TRUE(lastPage().contains("13.3")) << lastPage().toStdString();
}

// A stored amount is printed as stored (12.50, not 12.5; 99 where the
// quantity times the price is 12), and an empty line stays empty, however
// the cursor moved through the boxes before the print.
TEST_P(PrintedPages, ALookedUpNotePrintsAsStoredAfterTheCursorPassedThroughEveryBox) {
  if (!GetParam().reprint) GTEST_SKIP() << "no reprint";
  const struct {
    const char *qty, *price, *amount;
  } rows[] = {{"2", "6.25", "12.50"}, {"3", "4", "99"}, {"1", "1", "1"}};
  {
    auto db = t.db();
    for (const auto& row : rows)
      test::insertStoredLine(*db, {{"shdxtbh", "20270301080000"},
                                   {"shdhm", "31"},
                                   {"khmc", "示例客户"},
                                   {"rq", "2027-3-1"},
                                   {"pm", QStringLiteral("货物%1").arg(row.amount)},
                                   {"dw", "个"},
                                   {"sl", row.qty},
                                   {"dj", row.price},
                                   {"je", row.amount},
                                   {"shdzt", kStatePrinted}});
  }
  ReprintWindow& w = reprint();
  find("31");
  ASSERT_EQ(w.text(w.lines()[1].je), "99");
  const QStringList shown = lineTexts(w);
  const QString total = w.text(w.total().total);
  reprintAll();
  const std::vector<std::vector<print::Op>> asLookedUp = t.printing().jobs();
  ASSERT_EQ(asLookedUp.size(), w.printCommands().size());
  for (const auto& page : asLookedUp) {
    const QStringList texts = jobTexts(page);
    EXPECT_TRUE(texts.contains("12.50") && texts.contains("99")) << texts.join('|').toStdString();
  }

  for (const QList<Qt::Key>& keys : {QList<Qt::Key>{}, {Qt::Key_Return}, {Qt::Key_Tab}}) {
    SCOPED_TRACE(keys.isEmpty() ? 0 : keys[0]);
    test::passThroughEveryBox(w, keys);
    EXPECT_EQ(lineTexts(w), shown);
    EXPECT_EQ(w.text(w.total().total), total);
    t.printing().clear();
    reprintAll();
    ASSERT_EQ(t.printing().jobs().size(), asLookedUp.size());
    for (size_t i = 0; i < asLookedUp.size(); ++i)
      EXPECT_EQ(print::describe(t.printing().jobs()[i]), print::describe(asLookedUp[i]));
  }
}

// The texts a page shows a total in: its figure (the total itself where the
// format has no figure box), and its capitals or the digits' cells.
QStringList totalTexts(const TotalDisplay& d, const QString& total) {
  if (d.style == TotalDisplay::AmountCells) {
    const AmountCells cells = amountCells(total);
    QStringList texts{cells.figure};
    for (const QString& cell : cells.cells)
      if (!cell.isEmpty()) texts << cell;
    return texts;
  }
  return {d.figure.isEmpty() ? total : amountFigure(total), amountInCapitals(total)};
}

// An amount typed over a worked-out one counts at once: the page printed
// straight after it (the mouse on the print button, no other key) shows
// the total, its figure and its capitals as the sum of the amounts it
// prints, the stored lines add up to it, and the note's reprint shows it.
// An amount typed over in the reprint counts the same way.
TEST_P(PrintedPages, AnAmountTypedOverCountsInTheTotalPrintedAtOnce) {
  const struct { const char *qty, *price; } goods[] = {{"2", "6.25"}, {"1", "7"}, {"3", "1"}};
  auto expectTotalPrinted = [&](const TotalDisplay& d, const QString& total,
                                const QStringList& amounts) {
    const QStringList texts = jobTexts(t.printing().lastJob());
    for (const QString& text : amounts + totalTexts(d, total))
      EXPECT_TRUE(texts.contains(text))
          << text.toStdString() << " in " << texts.join('|').toStdString();
  };

  // The mouse on a button the window shows; a hidden one ("全打印") is
  // pressed as the program would.
  auto press = [](Button* button) {
    if (button->isVisible())
      test::clickOnScreen(button);
    else
      button->click();
  };

  NoteWindow& w = entry();
  QStringList numbers;
  for (const PrintCommand& command : w.printCommands()) {
    SCOPED_TRACE(command.button.toStdString());
    for (int k = 0; k < 3; ++k)
      test::fillLine(w, k, goods[k].qty, goods[k].price, QStringLiteral("货物%1").arg(k + 1));
    ASSERT_EQ(w.text(w.lines()[0].je), "12.5");
    test::typeOver(w, w.lines()[0].je, "30");
    EXPECT_EQ(w.text(w.total().total), "40");
    numbers << w.text(w.description().entry.header.number);
    t.dialogs().clear();
    t.dialogs().answer(Answer::Yes);
    t.printing().clear();
    press(w.button(command.button));
    EXPECT_EQ(t.dialogs().texts(), QStringList{kConfirm});
    ASSERT_EQ(t.printing().jobs().size(), 1u);
    expectTotalPrinted(w.total(), "40", {"30", "7", "3"});
  }
  for (const QString& number : numbers) {
    const db::Row sum = t.db()->query(
        "select linetotal(je) from (select je from shdmx where shdhm = ? and "
        "rowid > 1 order by rowid)",
        {number})[0];
    EXPECT_EQ(sum.values[0], "40") << number.toStdString();
  }
  if (!GetParam().reprint) return;

  ReprintWindow& rw = reprint();
  find(numbers.front());
  EXPECT_EQ(rw.text(rw.total().total), "40");
  test::typeOver(rw, rw.lines()[0].je, "77");
  EXPECT_EQ(rw.text(rw.total().total), "87");
  for (const PrintCommand& command : rw.printCommands()) {
    SCOPED_TRACE(command.button.toStdString());
    t.dialogs().answer(Answer::Yes);
    t.printing().clear();
    press(rw.button(command.button));
    ASSERT_EQ(t.printing().jobs().size(), 1u);
    expectTotalPrinted(rw.total(), "87", {"77", "7", "3"});
  }
}

TEST_P(PrintedPages, ALookupThatIsNotANumberSaysSo) {
  if (!GetParam().reprint) GTEST_SKIP() << "no reprint";
  ReprintWindow& w = reprint();
  const ReprintControls& b = w.description().reprint.controls;
  const std::pair<const char*, QString> cases[] = {
      {"1 or 1=1", kNoteNumberDigitsOnly}, {"1+1", kNoteNumberDigitsOnly},
      {"abc", kNoteNumberDigitsOnly},      {"", b.notANumberMessage},
      {"  ", b.notANumberMessage},
  };
  for (const auto& [typed, message] : cases) {
    t.dialogs().clear();
    find(typed);
    EXPECT_EQ(t.dialogs().texts(), QStringList{message}) << typed;
    EXPECT_EQ(t.dialogs().shown().back().spec.title, "信息提示");
    EXPECT_EQ(w.focusedName(), b.searchBox);
  }
}

TEST_P(PrintedPages, ATotalTheCapitalsCannotSpellIsAskedAbout) {
  NoteWindow& w = entry();
  const bool cells = w.description().entry.total.style == TotalDisplay::AmountCells;
  const QString question =
      cells ? QStringLiteral(
                  "合计金额超出大写金额格的范围（-99999.99 至 999999.99 "
                  "元），大写金额格将是空白。是否仍然打印？")
            : QStringLiteral(
                  "合计金额太大（一亿元及以上），大写金额写不下，将是空白。是否仍然打印？");
  // The largest the capitals still spell, then one fen more.
  const QString largest = cells ? "999999.99" : "99999999.99";
  fillFirstLine("1", largest);
  t.dialogs().answer(Answer::Yes);
  w.printAndStoreNote();
  EXPECT_EQ(t.dialogs().texts(), QStringList{kConfirm});

  t.dialogs().clear();
  fillFirstLine("1", cells ? "1000000" : "100000000");
  w.printAndStoreNote();
  EXPECT_EQ(t.dialogs().texts(), QStringList{question});
  EXPECT_EQ(t.dialogs().shown().back().spec.defaultAnswer, Answer::No);
  EXPECT_EQ(t.printing().jobs().size(), 1u);
  EXPECT_EQ(stored().size(), 1u);
  if (cells) {
    t.dialogs().clear();
    fillFirstLine("-1", "100000");  // -100,000 needs a ninth cell for 负
    w.printAndStoreNote();
    EXPECT_EQ(t.dialogs().texts(), QStringList{question});
  }
  t.dialogs().clear();
  t.dialogs().answer(Answer::Yes);
  t.dialogs().answer(Answer::Yes);
  w.printAndStoreNote();
  EXPECT_EQ(t.dialogs().texts(), (QStringList{question, kConfirm}));
  EXPECT_EQ(t.printing().jobs().size(), 2u);

  if (!GetParam().reprint) return;
  store("66", 1, cells ? "1000000" : "100000000");
  ReprintWindow& rw = reprint();
  find("66");
  t.dialogs().clear();
  rw.reprintNote(rw.printCommands().front());
  EXPECT_EQ(t.dialogs().texts(), QStringList{question});
  EXPECT_EQ(t.printing().jobs().size(), 2u);
}

TEST_P(PrintedPages, KeyNamesNeitherShowNorPrintRightAfterSaving) {
  const SettingsFile& settings = describe().settings;
  QFile::remove(keyFile());
  NoteWindow& w = entry();
  w.button(settings.modifyButton)->click();
  w.button(settings.saveButton)->click();
  QStringList keys;
  for (const SettingsKey& k : settings.keys) {
    keys << k.key;
    if (!k.editor.isEmpty() && k.kind != SettingsKey::Twips) {
      EXPECT_EQ(w.text(k.editor), "") << k.editor.toStdString();
    }
  }
  for (const PrintedKey& p : settings.printed) EXPECT_EQ(w.text(p.box), "") << p.box.toStdString();
  for (const PrintCommand& command : w.printCommands()) {
    fillFirstLine();
    t.dialogs().answer(Answer::Yes);
    w.printAndStoreNote(command);
  }
  if (GetParam().reprint) {
    ReprintWindow& rw = reprint();
    for (const PrintCommand& command : rw.printCommands()) {
      t.dialogs().answer(Answer::Yes);
      rw.reprintNote(command);
    }
  }
  ASSERT_FALSE(t.printing().jobs().empty());
  for (const auto& job : t.printing().jobs())
    for (const QString& text : jobTexts(job))
      for (const QString& key : keys) EXPECT_FALSE(text.contains(key)) << text.toStdString();
}

TEST_P(PrintedPages, APickedLineTypedOverStoresAndPrintsOnlyWhatItShows) {
  const auto shown = [](NoteWindow& w, const QString& box) {
    return !box.isEmpty() && w.control(box)->isVisibleTo(w.control(box)->parentWidget());
  };
  // The name typed over, and the 规格 where the line shows it apart.
  for (const bool overName : {true, false}) {
    SCOPED_TRACE(overName ? "name" : "规格");
    t.db()->exec("delete from shdmx where rowid > 1");
    t.printing().clear();
    NoteWindow& w = entry();
    const NoteLine& l = w.lines()[0];
    const QString typedOver = overName ? l.name : l.spec;
    if (!shown(w, typedOver) || w.box(typedOver)->isReadOnly()) continue;
    const bool hiddenNumber = !shown(w, l.hh);
    const bool specShown = shown(w, l.spec);
    w.receiveProduct(l.tag, {"0001", "示例产品", "标准型", "个", "2", "镀锌"});
    // Only the name or 规格 typed over makes it another product.
    test::typeInto(w, l.sl, "3");
    EXPECT_EQ(w.text(l.hh), "0001");
    w.focus(typedOver);
    QTest::keyClick(w.control(typedOver), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.control(typedOver), "Jia");
    EXPECT_EQ(w.text(l.nameHolder), "");
    EXPECT_EQ(w.text(l.specHolder), "");
    EXPECT_EQ(w.text(l.hh), hiddenNumber ? "" : "0001");  // a shown number is the user's
    if (!l.spec.isEmpty() && !specShown) {
      EXPECT_EQ(w.text(l.spec), "");
    }
    w.recalcLine(0);
    t.dialogs().answer(Answer::Yes);
    w.printAndStoreNote();
    const std::vector<db::Row> rows = stored();
    ASSERT_EQ(rows.size(), 1u);
    const QStringList row = rows[0].values;
    const QString spec = specShown && overName ? "标准型" : specShown ? "Jia" : "";
    EXPECT_EQ(row[11], hiddenNumber ? "" : "0001");     // hh
    EXPECT_EQ(row[12], overName ? "Jia" : "示例产品");  // pm
    EXPECT_EQ(row[13], spec);                           // gg
    EXPECT_EQ(lastPage().contains("标准型"), spec == "标准型") << lastPage().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, PrintedPages, ::testing::ValuesIn(test::kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

// The margin legend of formats 7, 8 and the spare window starts near the
// right edge: a line of ten characters gives the question, not a cut page.
TEST(MarginLegend, ALineLongerThanTheMarginIsAskedAbout) {
  const struct {
    const char* format;
    const char* file;
    const char* key;
  } cases[] = {{"svrek7", "vrek7.ini", "text41"},
               {"svrek8", "vrek8.ini", "text41"},
               {"svrekten", "vrek2.ini", "gs4text41"}};
  const QString line = QStringLiteral("第一联存根联白联甲乙");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const Format& f =
        *std::find_if(std::begin(test::kFormats), std::end(test::kFormats),
                      [&](const Format& f) { return f.name == std::string(c.format); });
    test::TestContext t;
    t.printing().setPaper(print::a4Paper());
    IniFile::write(t.folder().file(c.file), "MyApp", c.key, line);
    const QString question = QStringLiteral(
        "“第一联存根联白联甲乙”超出纸张右边 14 毫米，页面比纸张宽，移动位置也放不下，"
        "请把过长的文字改短。是否仍然打印？");
    auto w = f.entry(t.context());
    w->show();
    w->activate();
    test::fillLine(*w, 0, "1", "1");
    w->printAndStoreNote();
    EXPECT_EQ(t.dialogs().texts(), QStringList{question});
    EXPECT_TRUE(t.printing().jobs().empty());
    t.dialogs().answer(Answer::Yes);
    t.dialogs().answer(Answer::Yes);
    w->printAndStoreNote();
    ASSERT_EQ(t.printing().jobs().size(), 1u);
    EXPECT_TRUE(jobTexts(t.printing().lastJob()).contains(line));
    if (!f.reprint) continue;
    auto r = f.reprint(t.context());
    r->show();
    r->activate();
    t.dialogs().clear();
    r->reprintNote();
    EXPECT_EQ(t.dialogs().texts(), QStringList{question});
  }
}

}  // namespace
}  // namespace hd
