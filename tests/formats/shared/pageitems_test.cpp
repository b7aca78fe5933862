// Values at their own positions: offsets, per-item shift boxes, single
// precision, the face and size set before every item, positions the printer
// cannot take; and an entry window with two print commands that differ in
// their check, their page and their system number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHash>

#include "formats/format1/format1.h"
#include "formats/shared/gridnote.h"
#include "formats/shared/notewindow.h"
#include "formats/shared/page.h"
#include "platform/ini/inifile.h"
#include "platform/print/pagemeasure.h"
#include "platform/print/printer.h"
#include "tests/support/notelines.h"
#include "tests/support/printers.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// One draw's result: the ops the recording service took for the job, and whether the measuring
// pass could place every position.
struct Drawn {
  std::vector<print::Op> ops;
  bool fits = true;
};

// Draws the items twice with page index 0. The first pass goes through a printer on a PageMeasure,
// whose unplaceable flag gives `fits`. The second pass goes through a printer on a
// RecordingPrintService, and is ended so that lastJob holds the ops. A box name missing from
// `boxes` reads as an empty QString.
Drawn draw(const PageOffsets& o, const std::vector<PageItem>& items,
           const QHash<QString, QString>& boxes) {
  print::RecordingPrintService service;
  const BoxText boxText = [&](const QString& b) { return boxes.value(b); };
  Drawn d;
  print::PageMeasure measure({});
  {
    print::Printer measured(measure, QStringLiteral("t"));
    drawPageItems(measured, o, items, 0, boxText);
  }
  d.fits = !measure.unplaceable();
  print::Printer printer(service, QStringLiteral("t"));
  drawPageItems(printer, o, items, 0, boxText);
  printer.endDoc();
  d.ops = service.lastJob();
  return d;
}

// Each coordinate is offset + base + the shift read from the item's box. In the fourth case,
// "12abc" adds 12 (5985 + 12 = 5997) and "abc" adds 0. In the last case, 2565 + 142.5 = 2707.5.
// The second item names no boxes, so only o.y moves it: 3266.1 + 142.5 is stored in single
// precision as 3408.60009765625.
TEST(PageItems, OffsetPlusBasePlusShiftInSinglePrecision) {
  const std::vector<PageItem> items{
      PageItem::shifted(5985, "X", 2565, "Y", "V"),
      PageItem::shifted(1140, "", 3266.1, "", "V"),
  };
  const struct {
    double ox, oy;
    const char *xs, *ys;
    double x, y, plainY;
  } cases[] = {
      {0, 0, "", "", 5985, 2565, 3266.10009765625},
      {57, 0, "text94", "", 6042, 2565, 3266.10009765625},  // a key's own name counts 0
      {0, 0, "28.5", "-114", 6013.5, 2451, 3266.10009765625},
      {0, 0, "12abc", "abc", 5997, 2565, 3266.10009765625},
      {-285, 142.5, "", "", 5700, 2707.5, 3408.60009765625},
  };
  for (const auto& c : cases) {
    PageOffsets o;
    o.x = c.ox, o.y = c.oy;
    const Drawn d = draw(o, items, {{"X", c.xs}, {"Y", c.ys}, {"V", "值"}});
    // Two text ops and the closing "end".
    ASSERT_EQ(d.ops.size(), 3u);
    EXPECT_EQ(d.ops[0].x, c.x) << c.xs;
    EXPECT_EQ(d.ops[0].y, c.y) << c.ys;
    EXPECT_EQ(d.ops[1].y, c.plainY) << c.oy;
    EXPECT_TRUE(d.fits);
  }
}

// The value item carries its own size 9, and the shifted item prints at 12. A face set in the
// offsets changes both items' face but neither size.
TEST(PageItems, SizeAndFaceAreSetBeforeEveryItem) {
  const std::vector<PageItem> items{
      PageItem::value(100, 100, 9, "V"),
      PageItem::shifted(200, "", 200, "", "V"),
  };
  PageOffsets o;
  // No face named: every item in the job's own face.
  Drawn d = draw(o, items, {{"V", "值"}});
  EXPECT_EQ(print::describe(d.ops),
            (QStringList{"text 100,100 宋体 9 值", "text 200,200 宋体 12 值", "end"}));
  o.face = QStringLiteral("黑体");
  d = draw(o, items, {{"V", "值"}});
  EXPECT_EQ(print::describe(d.ops),
            (QStringList{"text 100,100 黑体 9 值", "text 200,200 黑体 12 值", "end"}));
}

// An empty setting, or one equal to the key name passed as the second argument, resolves to 宋体.
// Any other setting is kept as typed. An unknown face gets the same installed face as 宋体.
TEST(PageItems, TheFaceSettingResolves) {
  const struct {
    const char *setting, *face, *installed;
  } cases[] = {
      {"", "宋体", "AR PL UMing CN"},
      {"text125", "宋体", "AR PL UMing CN"},
      {"黑体", "黑体", "WenQuanYi Zen Hei"},
      {"没有这种字体", "没有这种字体", "AR PL UMing CN"},
  };
  for (const auto& c : cases) {
    const QString face = pageFace(QString::fromUtf8(c.setting), QStringLiteral("text125"));
    EXPECT_EQ(face, QString::fromUtf8(c.face)) << c.setting;
    EXPECT_EQ(print::installedFace(face), QString::fromUtf8(c.installed)) << c.setting;
  }
}

// 3e38 is still below the largest single-precision value, while ±1e39 is beyond it. Either sign
// makes the page not fit.
TEST(PageItems, PositionsBeyondSinglePrecisionDoNotFit) {
  const std::vector<PageItem> items{PageItem::shifted(100, "X", 100, "Y", "V"),
                                    PageItem::rule(0, 0, 100, 0)};
  PageOffsets o;
  EXPECT_TRUE(draw(o, items, {{"X", "3e38"}}).fits);
  EXPECT_FALSE(draw(o, items, {{"X", "1e39"}}).fits);
  EXPECT_FALSE(draw(o, items, {{"Y", "-1e39"}}).fits);
  // An offset alone beyond that range leaves even a rule at 0,0 unplaceable.
  o.y = 1e39;
  EXPECT_FALSE(draw(o, {PageItem::rule(0, 0, 100, 0)}, {}).fits);
}

// Format 1's window with a second print command beside "打印(&P)": no check,
// a page of its own and the note number as system number.
GridNoteFormat twoCommands() {
  GridNoteFormat f = formatOneGrid();
  f.entry.differences.push_back({Kind::Button, "Command99", "打印(不含单号)", 0, 0, 1095, 495});
  // The previous description hook is copied out first, because the assignment below replaces
  // f.ownDescription and the new hook still has to run it.
  auto own = f.ownDescription;
  f.ownDescription = [own](NoteDescription& d) {
    if (own) own(d);
    // Stays checked and stores its system number from Text1, both as its source and as its target.
    PrintCommand numbered;
    numbered.button = QStringLiteral("Command14");
    numbered.systemNumber = {QStringLiteral("Text1"), QStringLiteral("Text1")};
    PrintCommand plain;
    plain.button = QStringLiteral("Command99");
    plain.checked = false;
    // Its own page: one item at 1767,1767 showing Text3, shifted right by Text36.
    plain.page.items = [](const NotePart&, int) {
      return std::vector<PageItem>{PageItem::shifted(1767, "Text36", 1767, "", "Text3")};
    };
    plain.systemNumber.storedBox = QStringLiteral("Text42");
    d.entry.commands = {numbered, plain};
  };
  return f;
}

// twoCommands() is built once for the description and once for the layout.
struct TwoCommandWindow : NoteWindow {
  explicit TwoCommandWindow(AppContext& c)
      : NoteWindow(c, nullptr, describeGridNote(twoCommands()), gridEntryLayout(twoCommands())) {}
};

struct PrintCommandsTest : ::testing::Test {
  void open() {
    w = std::make_unique<TwoCommandWindow>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
    w->activate();
  }
  std::vector<db::Row> stored() {
    // Rows after the first, in the order stored.
    return t.db()->query("select * from shdmx where rowid > 1 order by rowid");
  }
  test::TestContext t;
  std::unique_ptr<TwoCommandWindow> w;
};

// Text36 "28.5" moves the item to 1767 + 28.5 = 1795.5. The unchecked command stores Text42's 2041
// in both columns and advances Text42 to 2042.
TEST_F(PrintCommandsTest, EachCommandHasItsCheckPageAndSystemNumber) {
  open();
  w->setText("Text42", "2041");
  w->setText("Text36", "28.5");
  // The unchecked command prints an empty note on its own page and stores
  // the note number as system number without reading the clock.
  t.dialogs().answer(Answer::Yes);
  w->button("Command99")->click();
  EXPECT_EQ(t.dialogs().texts(), QStringList{"是否确认打印？"});
  EXPECT_EQ(print::describe(t.printing().lastJob()),
            (QStringList{"text 1795.5,1767 宋体 12 示例客户", "end"}));
  auto rows = stored();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].values[0], "2041");
  EXPECT_EQ(rows[0].values[1], "2041");
  EXPECT_EQ(w->text("Text1"), "");
  EXPECT_EQ(w->text("Text42"), "2042");

  // The checked one refuses an empty first quantity, then stores the moment.
  w->button("Command14")->click();
  EXPECT_EQ(t.dialogs().lastText(), "请输入数量");
  EXPECT_EQ(t.printing().jobs().size(), 1u);
  test::typeInto(*w, w->lines()[0].sl, "3");
  t.dialogs().answer(Answer::Yes);
  w->button("Command14")->click();
  EXPECT_EQ(t.printing().jobs().size(), 2u);
  rows = stored();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].values[0], "20270302090503");
  EXPECT_EQ(rows[1].values[1], "2042");
  EXPECT_EQ(w->text("Text1"), "20270302090503");
}

TEST_F(PrintCommandsTest, APositionThePrinterCannotTakeRefusesBeforeAnything) {
  // A setting beyond single precision stops both commands with one message and no confirmation.
  // Nothing prints or is stored, the typed quantity stays, and Text42 keeps 1.
  IniFile::write(t.folder().file("vrek1.ini"), "MyApp", "gs4text35", "1e39");
  open();
  test::typeInto(*w, w->lines()[0].sl, "3");
  for (const char* button : {"Command14", "Command99"}) {
    w->button(button)->click();
    EXPECT_EQ(t.dialogs().texts().size(), 1u) << button;  // no question was asked
    EXPECT_EQ(t.dialogs().lastText(), "打印位置超出范围，货单未打印。请在打印设置中改正偏移量。");
    t.dialogs().clear();
  }
  EXPECT_TRUE(t.printing().jobs().empty());
  EXPECT_TRUE(stored().empty());
  EXPECT_EQ(w->text(w->lines()[0].sl), "3");
  EXPECT_EQ(w->text("Text42"), "1");
}

}  // namespace
}  // namespace hd
