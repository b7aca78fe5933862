/*
 * Tests the reprint window Hdcd8 for seven-line notes. The fixture has the same shape as the
 * four-line one, but open() also calls activate(), and stored rows carry an address and a phone
 * with a mobile after a slash. The lookup cases show when amounts are recomputed: notes of one or
 * two rows get quantity x price, longer notes keep their stored amounts. Later tests cover missing
 * settings and the offset boxes Text61 and Text62, the Return moves, and a reprint compared item
 * by item with the page Svrek8 printed.
 */
#include "formats/format8/hdcd8.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>

#include "common/recordgrid.h"
#include "common/tables.h"
#include "formats/format8/svrek8.h"
#include "platform/ini/inifile.h"
#include "tests/support/notelines.h"
#include "tests/support/printers.h"
#include "tests/support/storedlines.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// The seven-line note's reprint: the lookup with its one- and two-row
// amounts, the settings it loads, the line editing, and the page against
// the one the entry window printed.
struct Hdcd8Test : ::testing::Test {
  // One stored line of a note: number, product, quantity, price, amount.
  void store(const QString& number, const QString& name, const QString& qty, const QString& price,
             const QString& amount) {
    // The phone is written as "021-<number>/139" so the header shows phone and mobile joined by a
    // slash.
    test::insertStoredLine(*t.db(), {{"shdxtbh", "20270301080000"},
                                     {"shdhm", number},
                                     {"khmc", "客户" + number},
                                     {"rq", "2027-3-1"},
                                     {"dz", "地址" + number},
                                     {"lxdh", "021-" + number + "/139"},
                                     {"hh", "H" + name},
                                     {"pm", name},
                                     {"gg", "M6"},
                                     {"dw", "个"},
                                     {"sl", qty},
                                     {"dj", price},
                                     {"je", amount},
                                     {"bz", "备" + name},
                                     {"shr", "李四"},
                                     {"shdzt", kStatePrinted}});
  }
  void open() {
    w = std::make_unique<Hdcd8>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
    // The offset boxes checked after a second open() show keys written between the two opens.
    w->activate();
  }
  void find(const QString& number) {
    w->setText("Text29", number);
    w->findNoteByNumber();
  }
  // The seven lines' name and spec boxes, as shown.
  QStringList names() const {
    QStringList n;
    for (const NoteLine& l : w->lines()) n << w->text(l.name);
    return n;
  }
  QString ini() const { return t.folder().file("vrek8.ini"); }
  void setKey(const char* key, const QString& value) { IniFile::write(ini(), "MyApp", key, value); }
  test::TestContext t;
  std::unique_ptr<Hdcd8> w;
};

TEST_F(Hdcd8Test, LooksUpNotesOfOneToSevenRowsAndRecomputesOnlyShortOnes) {
  // Stored amounts never equal quantity x price, so each case shows whether the amount was
  // recomputed or kept.
  store("0012", "螺丝", "3", "2", "7.50");  // stored amounts differ from quantity x price
  // Two rows of 9 each show 1 x 2.5 = 2.5 and 2 x 1 = 2, for a total of 4.5.
  store("2", "甲", "1", "2.5", "9");
  store("2", "乙", "2", "1", "9");
  // Three rows keep 1.5 each, total 4.5, where recomputing would give 2 each.
  for (const char* n : {"子", "丑", "寅"}) store("3", n, "2", "1", "1.5");
  for (const char* n : {"一", "二", "三", "四", "五", "六", "七"}) store("7", n, "1", "1", "1");
  // Eight rows of 2: seven are shown for a total of 14, and Text33 counts 8.
  for (const char* n : {"a", "b", "c", "d", "e", "f", "g", "h"}) store("8", n, "1", "1", "2");
  open();
  struct Case {
    const char* typed;
    QStringList lines;
    const char* firstAmount;
    const char* total;  // and the figure and capitals that follow it
    const char* figure;
    const char* capitals;
    const char* count;
    const char* message;  // the last message shown, if any
  };
  const QString e;
  const Case cases[] = {
      {" 12 ", {"螺丝M6", e, e, e, e, e, e}, "6", "6", "￥6.00", "陆元整", "1", nullptr},
      {"2", {"甲M6", "乙M6", e, e, e, e, e}, "2.5", "4.5", "￥4.50", "肆元伍角整", "2", nullptr},
      {"7",
       {"一M6", "二M6", "三M6", "四M6", "五M6", "六M6", "七M6"},
       "1",
       "7",
       "￥7.00",
       "柒元整",
       "7",
       nullptr},
      // Three rows after seven leave no stale line, and keep their amounts.
      {"3",
       {"子M6", "丑M6", "寅M6", e, e, e, e},
       "1.5",
       "4.5",
       "￥4.50",
       "肆元伍角整",
       "3",
       nullptr},
      {"8",
       {"aM6", "bM6", "cM6", "dM6", "eM6", "fM6", "gM6"},
       "2",
       "14",
       "￥14.00",
       "壹拾肆元整",
       "8",
       "该单号共有8行货物，本窗口只能显示前7行。"},
  };
  for (const Case& c : cases) {
    t.dialogs().clear();
    find(c.typed);
    EXPECT_EQ(names(), c.lines) << c.typed;
    EXPECT_EQ(w->text("Text11"), c.firstAmount) << c.typed;
    EXPECT_EQ(w->text("Text99"), c.total) << c.typed;
    EXPECT_EQ(w->text("Text64"), c.figure) << c.typed;
    EXPECT_EQ(w->text("Text98"), c.capitals) << c.typed;
    EXPECT_EQ(w->text("Text33"), c.count) << c.typed;
    EXPECT_EQ(t.dialogs().texts(), c.message ? QStringList{c.message} : QStringList{}) << c.typed;
  }
  for (int k = 3; k < 7; ++k)
    EXPECT_EQ(w->text(w->lines()[k].bz), "备" + QString(QChar(u'd' + k - 3))) << k;
  find("12");
  QStringList shown;
  for (const QString& box : w->lines()[0].shown()) shown << w->text(box);
  EXPECT_EQ(shown, (QStringList{"H螺丝", "螺丝M6", "个", "3", "2", "6", "备螺丝"}));
  // Besides the note's own fields, the header shows the company name and address, which do not
  // come from the note's rows.
  const std::pair<const char*, const char*> header[] = {{"Text42", "0012"},
                                                        {"Text3", "客户0012"},
                                                        {"Text31", "地址0012"},
                                                        {"Text37", "021-0012/139"},
                                                        {"Text32", "2027-3-1"},
                                                        {"Text103", "李四"},
                                                        {"Text25", "示例贸易有限公司"},
                                                        {"Text38", "示例路1号"}};
  for (auto [box, text] : header) EXPECT_EQ(w->text(box), text) << box;

  // Not a number as a whole: no query runs, the grid keeps the note found.
  for (const char* typed : {"12a", "", "   "}) {
    t.dialogs().clear();
    find(typed);
    // Blank or all-space input gets the "enter a number" message; other input gets the digits-only
    // one. Either way the focus returns to Text29.
    EXPECT_EQ(t.dialogs().texts(), QStringList{QString(typed).trimmed().isEmpty()
                                                   ? "请输入送货单单号"
                                                   : "送货单单号只能是数字，请重新输入。"})
        << typed;
    EXPECT_EQ(w->focusedName(), "Text29") << typed;
    EXPECT_EQ(w->noteGrid()->model()->rowCount(), 1) << typed;
  }
  // The grid shows three columns: number, company and date.
  const RecordSetModel* grid = w->noteGrid()->recordModel();
  QStringList captions;
  for (const GridColumn& c : grid->columns()) captions << c.caption;
  EXPECT_EQ(captions, (QStringList{"送货单号码", "公司名称", "日期"}));
}

TEST_F(Hdcd8Test, WithoutSettingsTheLegendAndRemarkAreEmptyAndTheOffsetsZero) {
  QFile::remove(ini());
  // Emptying bssz's mobile leaves the sender phone box with a bare trailing slash.
  t.db()->exec("update bssz set sj = '' where rowid = 1");
  open();
  for (const char* box :
       {"Text1", "Text4", "Text5", "Text13", "Text20", "Text28", "Text30", "Text71", "Text65"})
    EXPECT_EQ(w->text(box), "") << box;
  EXPECT_EQ(w->text("Text61"), "0");
  EXPECT_EQ(w->text("Text62"), "0");
  EXPECT_EQ(w->text("Text70"), "010-12345678/");  // no own mobile
  t.dialogs().answer(Answer::Yes);
  w->reprintNote();
  QStringList page = print::describe(t.printing().lastJob());
  // No offsets: the first rule prints at table coordinates.
  EXPECT_EQ(page[0], "line 399,2508-10830,2508");
  // The title prints at size 16 when no size has been saved.
  EXPECT_EQ(page[20], "text 3990,855 宋体 16 示例贸易有限公司");  // a size never saved
  EXPECT_TRUE(page.contains("text 10887,4845 宋体 9 ")) << "legend line 8 prints nothing";

  setKey("text35", "114");
  setKey("text39", "-57");
  setKey("text105", "第八联");
  open();
  // 114 / 57 = 2 and −57 / 57 = −1, so the offset boxes show millimetres.
  EXPECT_EQ(w->text("Text61"), "2");
  EXPECT_EQ(w->text("Text62"), "-1");
  // What the holder says between prints does not move the page.
  w->setText("Text35", "999");
  t.dialogs().answer(Answer::No);
  // Answering No prints nothing and leaves the typed 999.
  w->reprintNote();
  EXPECT_EQ(t.printing().jobs().size(), 1u);
  EXPECT_EQ(w->text("Text35"), "999");  // No changes nothing
  t.dialogs().answer(Answer::Yes);
  w->reprintNote();
  page = print::describe(t.printing().lastJob());
  // Yes prints at the saved offsets: 399 + 114 = 513 and 2508 − 57 = 2451. It also puts 114 back
  // into Text35.
  EXPECT_EQ(page[0], "line 513,2451-10944,2451");
  EXPECT_TRUE(page.contains("text 11001,4788 宋体 9 第八联"));
  EXPECT_EQ(w->text("Text35"), "114");
}

TEST_F(Hdcd8Test, EditedLinesRecomputeOnKeyAndLeaveAndEnterFollowsTheTable) {
  store("9", "螺丝", "1", "2", "2");
  store("9", "垫片", "4", "3", "12");
  // The third line keeps its stored 5 where 1 x 1 would be 1, so the three lines total 2 + 12 + 5
  // = 19.
  store("9", "垫圈", "1", "1", "5");
  open();
  find("9");
  EXPECT_EQ(w->text("Text99"), "19");
  const NoteLine& l = w->lines()[0];
  w->setText(l.sl, "");
  test::typeInto(*w, l.sl, "5");
  // The key handler runs before the "5" lands, so it computes 0 x 2.
  EXPECT_EQ(w->text(l.je), "0");  // the key saw the box before the "5"
  QTest::keyClick(w->control(l.sl), Qt::Key_Return);
  EXPECT_EQ(w->text(l.je), "10");
  EXPECT_EQ(w->focusedName(), l.dj);
  // Only the line touched is recomputed; the others keep their stored amounts.
  EXPECT_EQ(w->text("Text99"), "27");
  EXPECT_EQ(w->text("Text98"), "贰拾柒元整");
  EXPECT_EQ(w->text("Text64"), "￥27.00");

  const std::pair<const char*, const char*> moves[] = {
      {"Text29", "Command5"},
      {"Text1", "Text6"},
      {"Text13", "Text14"},
      {"Text20", "Text21"},
      {"Text28", "Text31"},
      {"Text70", "Text102"},
      {"Text8", "Text67"},
      {"Text67", "Text9"},
      {"Text9", "Text10"},
      {"Text15", "Text100"},
      {"Text100", "Text16"},
      {"Text16", "Text17"},
      {"Text22", "Text101"},
      {"Text101", "Text23"},
      {"Text23", "Text24"},
      {"Text76", "Text77"},
      {"Text79", "Text104"},
      {"Text80", "Text81"},
      {"Text83", "Text84"},
      {"Text86", "Text106"},
      {"Text87", "Text88"},
      {"Text90", "Text91"},
      {"Text94", "Text95"},
      {"Text97", "Text102"},
      {"Text102", "Command14"},
      {"Text104", "Text80"},
      {"Text106", "Text87"},
      // Boxes the table leaves open keep the focus.
      {"Text6", "Text6"},
      {"Text10", "Text10"},
      {"Text78", "Text78"},
      {"Text93", "Text93"},
      {"Text31", "Text31"},
      {"Text71", "Text71"},
  };
  for (auto [from, to] : moves) {
    w->focus(from);
    QTest::keyClick(w->control(from), Qt::Key_Return);
    EXPECT_EQ(w->focusedName(), to) << from;
  }
  // Return on Text102 reaches Command14 without pressing it, so no job is recorded.
  EXPECT_TRUE(t.printing().jobs().empty());  // Enter on the way to 打印 prints nothing
}

TEST_F(Hdcd8Test, ReprintsTheEntryPageFromItsOwnBoxes) {
  setKey("text35", "57");
  setKey("text39", "-57");
  setKey("text36", "货物当面点清");
  setKey("text41", "第一联");
  setKey("text105", "第八联");
  // The customer's address and mobile and the sender's mobile are set, so the first page prints
  // them in their own boxes.
  t.db()->exec("update khb set dzh = '客户路3号', sj = '13900000000'");
  t.db()->exec("update bssz set sj = '13800000000' where rowid = 1");
  {
    Svrek8 entry(t.context());
    entry.show();
    QApplication::setActiveWindow(&entry);
    t.context().openProductPicker = [&entry](QWidget*, const QString& tag) {
      entry.receiveProduct(tag, {"0007", "螺丝", "M6", "个", "0.5", "镀锌"});
    };
    entry.button("Command1")->click();
    t.context().openProductPicker = nullptr;
    test::typeInto(entry, "Text9", "4");
    test::fillLine(entry, 1, "2", "1.25", "手写");
    t.dialogs().answer(Answer::Yes);
    // A single Yes answers the one confirmation. The store gives note number 1, which the reprint
    // finds.
    entry.printAndStoreNote();
  }
  const std::vector<print::Op> first = t.printing().lastJob();

  open();
  find("1");
  t.dialogs().answer(Answer::Yes);
  w->reprintNote();
  EXPECT_EQ(t.dialogs().shown().back().spec.title, "送货单打印");

  // Item for item the first page, but nothing at the two mobiles and the
  // phones carrying them.
  std::vector<print::Op> expected = first;
  // The two mobile boxes print nothing on the reprint. The two phone boxes print phone and mobile
  // joined by a slash. Each table coordinate is moved by +57, −57 before matching.
  const std::tuple<double, double, QString> changed[] = {
      {9405, 2166, ""},
      {9405, 6555, ""},
      {7695, 2166, "010-87654321/13900000000"},
      {7695, 6555, "010-12345678/13800000000"},
  };
  for (const auto& [x, y, text] : changed) {
    int found = 0;
    for (print::Op& op : expected)
      if (op.kind == print::Op::Text && op.x == x + 57 && op.y == y - 57) {
        op.text = text;
        ++found;
      }
    EXPECT_EQ(found, 1) << x << "," << y;
  }
  EXPECT_EQ(print::describe(t.printing().lastJob()), print::describe(expected));
  EXPECT_TRUE(print::describe(first).contains("text 2166,2907 宋体 12 螺丝M6"));
  // The starting row plus note 1's two lines. The reprint stores nothing.
  EXPECT_EQ(t.db()->scalar("select count(*) from shdmx").toInt(), 3);
}

}  // namespace
}  // namespace hd
