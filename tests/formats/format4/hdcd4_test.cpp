/*
 * Tests format four's reprint window: where its controls sit on screen, and a sheet with three
 * copies 5700 twips apart, the first carrying a differently spaced heading. SetUp stores two lines
 * under number 0500. open() shows and activates the window, types 500 into Text29 and clicks
 * Command8 to find them. print() queues Yes and clicks Command14. Reprinting leaves every stored
 * row as it was.
 */
#include "formats/format4/hdcd4.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <tuple>

#include "platform/ini/inifile.h"
#include "platform/ui/form.h"
#include "tests/support/printers.h"
#include "tests/support/storedlines.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// The format-4 reprint's own part: its place on screen and the three-copy
// sheet with the first copy's wider heading. Its lookup and line editing
// run in the five-line reprint suite beside format 3's.
struct Hdcd4Test : ::testing::Test {
  void SetUp() override {
    auto db = t.db();
    // Amounts 5 and 3.3 make the 8.3 total the window keeps in Text99.
    for (const auto& [name, qty, price, amount] :
         {std::tuple{"螺丝", "10", "0.5", "5"}, {"垫片", "3", "1.1", "3.3"}})
      test::insertStoredLine(*db, {{"shdxtbh", "20270302080000"},
                                   {"shdhm", "0500"},
                                   {"khmc", "示例客户"},
                                   {"rq", "2027-3-2"},
                                   {"hh", "H1"},
                                   {"pm", name},
                                   {"gg", "M6"},
                                   {"dw", "个"},
                                   {"sl", qty},
                                   {"dj", price},
                                   {"je", amount},
                                   {"shr", "张三"}});
  }
  void open() {
    w = std::make_unique<Hdcd4>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
    w->setText("Text29", "500");
    w->button("Command8")->click();
  }
  void print() {
    t.dialogs().answer(Answer::Yes);
    w->button("Command14")->click();
  }
  // Joins every row, the first included, so comparing before and after catches any change to the
  // table.
  QString storedLines() {
    QStringList rows;
    auto db = t.db();
    for (const db::Row& r : db->query("select * from shdmx order by rowid"))
      rows << r.values.join('|');
    return rows.join('\n');
  }
  test::TestContext t;
  std::unique_ptr<Hdcd4> w;
};

// Each copy is 17 rules and 59 texts, 76 ops, and the job adds one end op.
constexpr int kRulesPerCopy = 17, kTextsPerCopy = 59, kOpsPerCopy = kRulesPerCopy + kTextsPerCopy;
// The first copy's heading has wider spacing than the other two.
const QString kFirstHeading = QStringLiteral("送     货       单");
const QString kOtherHeading = QStringLiteral("送     货     单");

TEST_F(Hdcd4Test, LaysTheNoteAreaOutFurtherLeftWithTheSheetHint) {
  open();
  EXPECT_EQ(w->windowTitle(), "货单四(1/3)重打");
  // Places are given in twips and turned into widget geometry by twipsRect.
  const struct {
    const char* name;
    QRect twips;
  } places[] = {
      {"Label30", {360, 360, 1695, 255}},    {"Text29", {2160, 240, 1350, 375}},
      {"Command8", {3600, 120, 1335, 495}},  {"Label5", {5400, 600, 1275, 255}},
      {"DataGrid1", {120, 720, 5265, 1215}}, {"Text25", {2760, 2160, 3930, 375}},
      {"Text6", {120, 3960, 1575, 375}},     {"Text80", {4680, 5400, 1290, 375}},
      {"Text82", {7230, 5400, 1665, 375}},   {"Text83", {8880, 5400, 1455, 375}},
      {"Text98", {1920, 5760, 3735, 375}},   {"Label49", {5655, 5880, 855, 255}},
      {"Text13", {6600, 5760, 2535, 375}},   {"Label2", {240, 6195, 615, 255}},
      {"Text103", {7800, 6720, 1215, 375}},  {"Command14", {11040, 3120, 975, 615}},
      {"Command7", {11040, 4680, 975, 615}},
  };
  for (const auto& p : places) {
    QWidget* c = w->findChild<QWidget*>(p.name);
    ASSERT_NE(c, nullptr) << p.name;
    EXPECT_EQ(c->geometry(), twipsRect(p.twips.x(), p.twips.y(), p.twips.width(), p.twips.height()))
        << p.name;
  }
  EXPECT_EQ(w->text("Label5"), "A4纸一式三联");
  // Text99 is hidden yet holds the total, 5 + 3.3 = 8.3.
  EXPECT_FALSE(w->control("Text99")->isVisible());
  EXPECT_EQ(w->text("Text99"), "8.3");
}

TEST_F(Hdcd4Test, PrintsThreeCopiesOnOneSheetTheFirstWithItsOwnHeading) {
  open();
  // A No answer records no job and sends focus back to Command8.
  t.dialogs().answer(Answer::No);
  w->button("Command14")->click();
  EXPECT_TRUE(t.printing().jobs().empty());
  EXPECT_EQ(w->focusedName(), "Command8");

  const QString stored = storedLines();
  print();
  print();
  ASSERT_EQ(t.printing().jobs().size(), 2u);
  EXPECT_EQ(print::describe(t.printing().jobs()[1]), print::describe(t.printing().jobs()[0]));
  EXPECT_EQ(storedLines(), stored);
  // Text8 shows the first found line's name and spec joined.
  EXPECT_EQ(w->text("Text8"), "螺丝M6");

  const std::vector<print::Op> ops = t.printing().jobs()[0];
  int rules = 0, texts = 0, ends = 0, pages = 0;
  QStringList headings;
  for (const print::Op& op : ops) {
    rules += op.kind == print::Op::Line;
    texts += op.kind == print::Op::Text;
    ends += op.kind == print::Op::EndDoc;
    pages += op.kind == print::Op::NewPage;
    // Only headings start this way, so this collects one heading per copy in print order.
    if (op.text.startsWith("送  ")) headings << op.text;
  }
  EXPECT_EQ(rules, 3 * kRulesPerCopy);
  EXPECT_EQ(texts, 3 * kTextsPerCopy);
  EXPECT_EQ(ends, 1);
  // All three copies share one page, so there is no new-page op.
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(headings, (QStringList{kFirstHeading, kOtherHeading, kOtherHeading}));
  ASSERT_EQ(ops.size(), 3u * kOpsPerCopy + 1);
  for (int copy = 1; copy < 3; ++copy)
    for (int i = 0; i < kOpsPerCopy; ++i) {
      const print::Op &a = ops[i], &b = ops[copy * kOpsPerCopy + i];
      const std::string where = std::to_string(copy) + ":" + std::to_string(i);
      EXPECT_EQ(b.kind, a.kind) << where;
      // The first heading is the one text that differs between copies, so it alone is not
      // compared.
      if (a.text != kFirstHeading) {
        EXPECT_EQ(b.text, a.text) << where;
      }
      EXPECT_EQ(b.font.size, a.font.size) << where;
      EXPECT_EQ(b.x, a.x) << where;
      EXPECT_EQ(b.x2, a.x2) << where;
      // Copy 1 sits 5700 and copy 2 11400 twips below copy 0.
      EXPECT_EQ(b.y, a.y + 5700 * copy) << where;
      if (a.kind == print::Op::Line) {
        EXPECT_EQ(b.y2, a.y2 + 5700 * copy) << where;
      }
    }
  const QStringList first = print::describe(ops);
  EXPECT_TRUE(first.join('\n').contains("￥8.30")) << first.join('\n').toStdString();
}

TEST_F(Hdcd4Test, OffsetsMoveEveryTitleAndHeadingAlike) {
  const QString ini = t.folder().file("vrek4.ini");
  // x 100 moves titles and headings and shift -300 only titles, so titles land at 3990 + 100 - 300
  // = 3790 and headings at 4560 + 100 = 4660.
  IniFile::write(ini, "MyApp", "gs4text35", "100");
  IniFile::write(ini, "MyApp", "gs4text68", "-300");
  open();
  print();
  std::vector<double> titles, headings;
  for (const print::Op& op : t.printing().lastJob()) {
    if (op.text == "示例贸易有限公司") titles.push_back(op.x);
    if (op.text == kFirstHeading || op.text == kOtherHeading) headings.push_back(op.x);
  }
  EXPECT_EQ(titles, std::vector<double>(3, 3790));
  EXPECT_EQ(headings, std::vector<double>(3, 4660));
}

}  // namespace
}  // namespace hd
