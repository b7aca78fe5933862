// No printed page says less, or other, than the note it names, run over
// every format's entry window and reprint, each print command: the page is
// measured against the A4 sheet before the job (offsets no paper holds,
// parts beyond the sheet, a legend line too long for the margin); a reprint
// prints only a note it holds whole and never mixes two notes; a total its
// capitals cannot spell is asked about; a lookup that is not a number says
// so; a key's own name neither shows nor prints, right after 保存 included;
// a picked line typed over is stored as typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>

#include "common/notelookup.h"
#include "common/tables.h"
#include "platform/ini/inifile.h"
#include "tests/support/noteformats.h"
#include "tests/support/notelines.h"
#include "tests/support/printers.h"
#include "tests/support/storedlines.h"
#include "tests/support/testcontext.h"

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
    auto db = t.db();
    for (int k = 1; k <= rows; ++k)
      test::insertStoredLine(*db, {{"shdxtbh", "20270301080000"},
                                   {"shdhm", number},
                                   {"khmc", "客户" + number},
                                   {"rq", "2027-3-1"},
                                   {"hh", QStringLiteral("H%1").arg(k)},
                                   {"pm", QStringLiteral("货物%1-%2").arg(number).arg(k)},
                                   {"gg", "M6"},
                                   {"dw", "个"},
                                   {"sl", "1"},
                                   {"dj", price},
                                   {"je", price},
                                   {"shr", "李四"},
                                   {"shdzt", kStatePrinted}});
  }
  QStringList lineTexts(const NoteForm& w) const {
    QStringList texts;
    for (const NoteLine& l : w.lines())
      for (const QString& box : l.shown() + QStringList{l.spec})
        if (!box.isEmpty()) texts << w.text(box);
    return texts;
  }
  std::vector<db::Row> stored() { return t.db()->query("select * from shdmx where rowid > 1"); }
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
  NoteWindow& w = entry();
  for (const PrintCommand& command : w.printCommands()) {
    SCOPED_TRACE(command.button.toStdString());
    t.dialogs().clear();
    fillFirstLine();
    t.dialogs().answer(Answer::Yes);
    const size_t jobs = t.printing().jobs().size();
    w.printAndStoreNote(command);
    EXPECT_EQ(t.dialogs().texts(), QStringList{kConfirm});
    EXPECT_EQ(t.printing().jobs().size(), jobs + 1);
  }
  if (!GetParam().reprint) return;
  store("88", 1);
  ReprintWindow& rw = reprint();
  find("88");
  for (const PrintCommand& command : rw.printCommands()) {
    SCOPED_TRACE(command.button.toStdString());
    t.dialogs().clear();
    t.dialogs().answer(Answer::Yes);
    const size_t jobs = t.printing().jobs().size();
    rw.reprintNote(command);
    EXPECT_EQ(t.dialogs().texts(), QStringList{kConfirm});
    EXPECT_EQ(t.printing().jobs().size(), jobs + 1);
  }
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

TEST_P(PrintedPages, APickedLineTypedOverIsStoredAsATypedLine) {
  NoteWindow& w = entry();
  const NoteLine& l = w.lines()[0];
  if (w.box(l.name)->isReadOnly()) GTEST_SKIP() << "only the picker fills the name";
  const bool hiddenNumber = !w.control(l.hh)->isVisibleTo(w.control(l.hh)->parentWidget());
  w.receiveProduct(l.tag, {"0001", "示例产品", "M6", "个", "2", "镀锌"});
  // Only the name or 规格 typed over makes it another product.
  test::typeInto(w, l.sl, "3");
  EXPECT_EQ(w.text(l.hh), "0001");
  for (const QString& box : {l.name, l.spec}) {
    if (box.isEmpty()) continue;
    w.focus(box);
    QTest::keyClick(w.control(box), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.control(box), box == l.name ? "Jia" : "Yi");
  }
  EXPECT_EQ(w.text(l.nameHolder), "");
  EXPECT_EQ(w.text(l.specHolder), "");
  EXPECT_EQ(w.text(l.hh), hiddenNumber ? "" : "0001");  // a shown number is the user's
  fillFirstLine("3", "2");
  w.setText(l.name, "Jia");
  t.dialogs().answer(Answer::Yes);
  w.printAndStoreNote();
  const std::vector<db::Row> rows = stored();
  ASSERT_EQ(rows.size(), 1u);
  const QStringList row = rows[0].values;
  EXPECT_EQ(row[11], hiddenNumber ? "" : "0001");    // hh
  EXPECT_EQ(row[12], "Jia");                         // pm
  EXPECT_EQ(row[13], l.spec.isEmpty() ? "" : "Yi");  // gg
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
