// What every note window does the same way, run over every format: the
// names its description uses, the number proposal, the line arithmetic, the
// pick, the questions before printing, failed prints and stores, a typed-over
// number, the settings page and the customer grid. A format joins by adding
// its windows to kFormats; its own page and quirks stay in its own tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSet>
#include <QTest>

#include "common/productpicker.h"
#include "common/recordgrid.h"
#include "platform/ini/inifile.h"
#include "tests/support/noteformats.h"
#include "tests/support/notelines.h"
#include "tests/support/passthrough.h"
#include "tests/support/printers.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

using test::Format;

// The header box that shows a column of a record set.
QString headerBox(const std::vector<HeaderSource>& header, RecordSource from,
                  const QString& column) {
  for (const HeaderSource& h : header)
    if (h.from == from && h.column == column) return h.box;
  ADD_FAILURE() << "no header box for " << column.toStdString();
  return {};
}

// Where the first thing an entry window prints lies at no offsets.
double firstX(const NoteEntryDescription& e) {
  if (e.page.items) return e.page.items(e, 0)[0].x;
  print::RecordingPrintService service;
  print::Printer printer(service, QString());
  e.page.record(
      printer, PageOffsets{}, [](const QString&) { return QString(); }, e);
  return service.lastJob()[0].x;
}

void expectAllExist(const Form& w, const QStringList& names) {
  for (const QString& n : names)
    EXPECT_NE(w.findControl(n), nullptr)
        << w.windowTitle().toStdString() << ": " << n.toStdString();
}

class NoteWindows : public ::testing::TestWithParam<Format> {
 protected:
  void open() {
    w = GetParam().entry(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
  }
  const NoteDescription& d() const { return w->description(); }
  const HeaderBoxes& header() const { return d().entry.header; }
  const EntryControls& controls() const { return d().entry.controls; }
  const TotalDisplay& total() const { return d().entry.total; }
  QString customerBox() const {
    return headerBox(d().entry.sources, RecordSource::Customers, "gsmc");
  }
  const SettingsKey& key(SettingsKey::Role role) const { return *d().settings.withRole(role); }
  QString settingsFile() const { return t.folder().file(d().settings.file); }
  void type(const QString& box, const QString& text) { test::typeInto(*w, box, text); }
  void fillLine(int k, const QString& qty, const QString& price, const QString& name = "货物") {
    test::fillLine(*w, k, qty, price, name);
  }
  std::vector<db::Row> storedLines() {
    auto db = t.db();
    return db->query("select * from shdmx where rowid > 1 order by rowid");
  }
  test::TestContext t;
  std::unique_ptr<NoteWindow> w;
};

TEST_P(NoteWindows, EveryNameTheDescriptionUsesIsAControlAndEveryTagItsOwnLine) {
  open();
  const NoteDescription& desc = d();
  // The boxes a window shows come from its layout, the hidden state from
  // the window itself; either way every name is a control.
  const BoxNames entry = entryBoxNames(desc);
  expectAllExist(*w, entry.shown + entry.kept);
  for (const PrintedKey& k : desc.settings.printed)
    EXPECT_NE(desc.settings.withKey(k.key), nullptr) << k.key.toStdString();

  // A format whose reprint is not built yet checks its entry window alone.
  auto reprint = GetParam().reprint ? GetParam().reprint(t.context()) : nullptr;
  // The reprint shows its own lines; the picker buttons and holders are the
  // entry window's alone.
  for (const NoteLine& l : desc.reprint.lines)
    for (const QString& box : {l.button, l.nameHolder, l.specHolder, l.tag})
      EXPECT_TRUE(box.isEmpty()) << box.toStdString();
  const BoxNames names = reprintBoxNames(desc);
  if (reprint) expectAllExist(*reprint, names.shown + names.kept);

  QSet<QString> tags;
  for (int k = 0; k < int(desc.entry.lines.size()); ++k) {
    const QString& tag = desc.entry.lines[k].tag;
    EXPECT_FALSE(tags.contains(tag)) << tag.toStdString();
    tags.insert(tag);
    auto parsed = parsePickerTag(tag);
    ASSERT_TRUE(parsed) << tag.toStdString();
    EXPECT_EQ(parsed->format, GetParam().number) << tag.toStdString();
    EXPECT_EQ(parsed->line, k + 1) << tag.toStdString();
  }
}

TEST_P(NoteWindows, OpensWithTheNextNumberTheFirstCustomerAndToday) {
  {
    auto db = t.db();
    for (const char* n : {"7", "12", "9"}) db->exec("insert into shdmx (shdhm) values (?)", {n});
  }
  open();
  ASSERT_TRUE(w->loaded());
  EXPECT_EQ(w->text(header().number), "10");  // the last row plus one, not the largest
  EXPECT_EQ(w->text(customerBox()), "示例客户");
  EXPECT_EQ(w->text(headerBox(d().entry.sources, RecordSource::Company, "gsmc")),
            "示例贸易有限公司");
  EXPECT_EQ(w->text(headerBox(d().entry.sources, RecordSource::Company, "lxr")), "张三");
  EXPECT_EQ(w->text(header().date), "2027-3-2");
  EXPECT_EQ(w->text(header().remark), "");
  for (const NoteLine& l : w->lines()) {
    EXPECT_EQ(w->text(l.nameHolder), "");  // a control's name is never stored
    EXPECT_EQ(w->text(l.je), "");
  }
}

TEST_P(NoteWindows, AmountFollowsEveryKeyAndTheLeavingOfTheBox) {
  open();
  const NoteLine& l = w->lines()[0];
  w->setText(l.dj, "4");
  w->focus(l.sl);
  QTest::keyClick(w->control(l.sl), '2');
  EXPECT_EQ(w->text(l.je), "0");  // the key handler saw the box before the "2"
  QTest::keyClick(w->control(l.sl), '5');
  EXPECT_EQ(w->text(l.je), "8");
  QTest::keyClick(w->control(l.sl), Qt::Key_Return);
  EXPECT_EQ(w->text(l.je), "100");
  QString afterQuantity;  // the unit price, or where the format's Enter goes on
  for (const auto& [from, to] : d().entry.enterChain)
    if (from == l.sl) afterQuantity = to;
  EXPECT_EQ(w->focusedName(), afterQuantity);
  EXPECT_EQ(w->text(total().total), "100");
  if (total().style == TotalDisplay::AmountCells) {
    EXPECT_EQ(w->text(total().figure), "100元");
    EXPECT_EQ(w->text(total().digits), "壹零零零零");
    EXPECT_EQ(w->text(total().cells[3]), "壹");
  } else {
    // A window without a figure box shows the total itself.
    if (!total().figure.isEmpty()) {
      EXPECT_EQ(w->text(total().figure), "￥100.00");
    }
    EXPECT_EQ(w->text(total().capitals), "壹佰元整");
  }

  fillLine(1, "12.5kg", "1,20");  // counts 12.5 x 1
  EXPECT_EQ(w->text(w->lines()[1].je), "12.5");
  EXPECT_EQ(w->text(total().total), "112.5");
  if (total().style == TotalDisplay::AmountCells) return;  // the figure is hidden
  if (total().figure.isEmpty()) {
    w->setText(total().total, "7");  // typed into the total: the capitals follow
    EXPECT_EQ(w->text(total().capitals), "柒元整");
    return;
  }
  w->setText(total().figure, "typed over");
  if (total().style == TotalDisplay::FigureFollows)
    EXPECT_EQ(w->text(total().figure), "￥112.50");  // the figure never keeps typing
  else
    EXPECT_EQ(w->text(total().figure), "typed over");
}

// Moving through the boxes, by mouse or Tab, changes no amount and no total:
// an amount typed over by hand stays, and an empty line shows no 0.
TEST_P(NoteWindows, MovingThroughTheBoxesChangesNoAmountAndNoTotal) {
  open();
  const NoteLine& l = w->lines()[0];
  fillLine(0, "2", "6.25");
  ASSERT_EQ(w->text(l.je), "12.5");
  w->setText(l.je, "12.50");
  auto shown = [this] {
    QStringList texts;
    for (const NoteLine& line : w->lines())
      for (const QString& box : line.shown() + QStringList{line.spec})
        if (!box.isEmpty()) texts << w->text(box);
    for (const QString& box :
         QStringList{total().total, total().figure, total().capitals, total().digits} +
             total().cells)
      if (!box.isEmpty()) texts << w->text(box);
    return texts;
  };
  const QStringList before = shown();
  for (const QList<Qt::Key>& keys : {QList<Qt::Key>{}, {Qt::Key_Tab}}) {
    test::passThroughEveryBox(*w, keys);
    EXPECT_EQ(shown(), before);
  }
  if (!GetParam().prints) return;
  t.dialogs().answer(Answer::Yes);
  w->printAndStoreNote();
  const std::vector<db::Row> rows = storedLines();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].values[17], "12.50");  // je
}

TEST_P(NoteWindows, PickedProductFillsItsLineAndTheFocusGoesToTheQuantity) {
  open();
  const NoteLine& l = w->lines()[2];
  ASSERT_EQ(t.context().pickerReceiverFor(l.tag), w.get());
  // The same line of another format is not this window's.
  const QString numerals = QStringLiteral("一二三四五六七八九十");
  for (int other = 1; other <= 10; ++other) {
    if (other == GetParam().number) continue;
    QString tag = l.tag;
    tag[4] = numerals[other - 1];
    EXPECT_EQ(t.context().pickerReceiverFor(tag), nullptr) << tag.toStdString();
  }
  w->setText(l.sl, "2");
  w->setText(l.je, "old");
  w->focus(header().number);
  w->receiveProduct(l.tag, {"0007", "螺丝", "M6", "个", "0.5", "镀锌"});
  EXPECT_EQ(w->text(l.hh), "0007");
  if (l.spec.isEmpty()) {
    EXPECT_EQ(w->text(l.name), "螺丝M6");
    EXPECT_EQ(w->text(l.nameHolder), "螺丝");
    EXPECT_EQ(w->text(l.specHolder), "M6");
  } else {
    EXPECT_EQ(w->text(l.name), "螺丝");
    EXPECT_EQ(w->text(l.spec), "M6");
  }
  EXPECT_EQ(w->text(l.dw), "个");
  EXPECT_EQ(w->text(l.dj), "0.5");
  EXPECT_EQ(w->text(l.bz), "镀锌");
  EXPECT_EQ(w->text(l.je), "old");  // nothing is recomputed by the pick
  // A format without a focus after the pick leaves it where it was.
  EXPECT_EQ(w->focusedName(), l.pickFocus.isEmpty() ? header().number : l.sl);
}

TEST_P(NoteWindows, NothingLeavesTheWindowWithoutQuantityOrConfirmation) {
  if (!GetParam().prints) GTEST_SKIP() << "no pages yet";
  open();
  const QString quantity = w->lines()[0].sl;
  if (const QString& message = controls().emptyQuantityMessage;
      GetParam().needsQuantity && !message.isEmpty()) {
    w->printAndStoreNote();
    EXPECT_EQ(t.dialogs().lastText(), message);
    EXPECT_EQ(w->focusedName(), quantity);
  }

  type(quantity, "1");
  t.dialogs().answer(Answer::No);
  w->printAndStoreNote();
  EXPECT_EQ(w->focusedName(), controls().initialsButton);
  EXPECT_TRUE(t.printing().jobs().empty());
  EXPECT_TRUE(storedLines().empty());
  EXPECT_EQ(w->text(header().number), "1");
}

TEST_P(NoteWindows, GoodsBehindAnUnstoredLineAreAskedAbout) {
  if (!GetParam().prints) GTEST_SKIP() << "no pages yet";
  open();
  fillLine(0, "1", "2");
  fillLine(2, "3", "4");  // line 2 is empty, so line 3 would not be stored
  t.dialogs().answer(Answer::No);
  w->printAndStoreNote();
  EXPECT_EQ(t.dialogs().lastText(), "第2行及以后的货物不会保存，是否继续打印？");
  EXPECT_EQ(w->focusedName(), w->lines()[1].test);
  EXPECT_TRUE(t.printing().jobs().empty());

  t.dialogs().answer(Answer::Yes);
  t.dialogs().answer(Answer::Yes);
  w->printAndStoreNote();
  EXPECT_EQ(storedLines().size(), 1u);
}

TEST_P(NoteWindows, AFailedPrintStoresNothingAndARefusedStoreKeepsTheLines) {
  if (!GetParam().prints) GTEST_SKIP() << "no pages yet";
  open();
  const QString quantity = w->lines()[0].sl;
  fillLine(0, "2", "3");
  t.printing().setFailing(true);
  t.dialogs().answer(Answer::Yes);
  w->printAndStoreNote();
  EXPECT_TRUE(t.dialogs().lastText().startsWith("打印失败，货单未保存。"));
  EXPECT_TRUE(storedLines().empty());
  EXPECT_EQ(w->text(quantity), "2");

  t.printing().setFailing(false);
  {
    // Another program reading the file when the note is committed: the page
    // is out, the rows are not stored.
    auto reader = t.db();
    reader->exec("begin; select count(*) from shdmx;");
    t.dialogs().answer(Answer::Yes);
    w->printAndStoreNote();
    reader->exec("commit");
  }
  EXPECT_EQ(t.printing().jobs().size(), 1u);
  EXPECT_TRUE(t.dialogs().lastText().startsWith("货单已打印，但未能保存"));
  EXPECT_TRUE(storedLines().empty());
  EXPECT_EQ(w->text(quantity), "2");
  EXPECT_EQ(w->text(header().number), "1");
}

TEST_P(NoteWindows, NumberTypedOverIsStoredAsTypedAndAdvancedFromItsValue) {
  if (!GetParam().prints) GTEST_SKIP() << "no pages yet";
  open();
  w->setText(header().number, "00123");
  fillLine(0, "1", "1");
  t.dialogs().answer(Answer::Yes);
  w->printAndStoreNote();
  EXPECT_EQ(storedLines()[0].values[1], "00123");
  EXPECT_EQ(w->text(header().number), "124");
  w->setText(header().number, "12A");
  fillLine(0, "1", "1");
  t.dialogs().answer(Answer::Yes);
  w->printAndStoreNote();
  EXPECT_EQ(w->text(header().number), "13");
}

TEST_P(NoteWindows, SettingsPageStoresMillimetresAsTwipsAndTheRemarkAtOnce) {
  if (!GetParam().prints) GTEST_SKIP() << "no pages yet";
  using K = SettingsKey;
  const SettingsFile settings = GetParam().describe().settings;
  IniFile::write(t.folder().file(settings.file), "MyApp", settings.withRole(K::OffsetX)->key,
                 "570");
  open();
  const QString x = key(K::OffsetX).editor;
  EXPECT_EQ(w->text(x), "10");
  EXPECT_FALSE(w->control(x)->isEnabled());
  w->button(d().settings.modifyButton)->click();
  EXPECT_TRUE(w->control(x)->isEnabled());
  w->setText(x, "2");
  w->setText(key(K::OffsetY).editor, "-1.5");
  // A format whose page has no title or remark of the settings has no
  // editors for them.
  const bool title = settings.withRole(K::TitleShift) && settings.withRole(K::TitleSize);
  const bool remark = settings.withRole(K::Remark) != nullptr;
  if (title) w->setText(key(K::TitleShift).editor, "3mm");
  if (remark) w->setText(key(K::Remark).editor, "货物当面点清");
  if (title) w->setText(key(K::TitleSize).editor, "13");
  w->button(d().settings.saveButton)->click();
  const QString ini = settingsFile();
  EXPECT_EQ(IniFile::read(ini, "Myapp", key(K::OffsetX).key, ""), "114");
  EXPECT_EQ(IniFile::read(ini, "Myapp", key(K::OffsetY).key, ""), "-85.5");
  if (title) {
    EXPECT_EQ(IniFile::read(ini, "Myapp", key(K::TitleShift).key, ""), "171");
    EXPECT_EQ(IniFile::read(ini, "Myapp", key(K::TitleSize).key, ""), "13");
  }
  if (remark && settings.remarkAtSave) {
    EXPECT_EQ(w->text(header().remark), "货物当面点清");
  }
  EXPECT_FALSE(w->control(x)->isEnabled());

  type(w->lines()[0].sl, "1");
  t.dialogs().answer(Answer::Yes);
  w->printAndStoreNote();
  // The next print uses the saved offsets.
  EXPECT_EQ(t.printing().lastJob()[0].x, firstX(d().entry) + 114);
}

TEST_P(NoteWindows, SettingsPageShowsMillimetresToTwoDecimalsAndAnUntouchedBoxKeepsItsTwips) {
  using K = SettingsKey;
  const SettingsFile settings = GetParam().describe().settings;
  const QString file = t.folder().file(settings.file);
  IniFile::write(file, "MyApp", settings.withRole(K::OffsetX)->key, "100");
  IniFile::write(file, "MyApp", settings.withRole(K::OffsetY)->key, "-100");
  open();
  const QString x = key(K::OffsetX).editor, y = key(K::OffsetY).editor;
  EXPECT_EQ(w->text(x), "1.75");
  EXPECT_EQ(w->text(y), "-1.75");
  w->button(d().settings.modifyButton)->click();
  w->setText(y, "2");
  w->button(d().settings.saveButton)->click();
  EXPECT_EQ(IniFile::read(file, "Myapp", key(K::OffsetX).key, ""), "100");
  EXPECT_EQ(IniFile::read(file, "Myapp", key(K::OffsetY).key, ""), "114");
  // Saved again as it stands, each keeps what the first save stored.
  w->button(d().settings.modifyButton)->click();
  w->button(d().settings.saveButton)->click();
  EXPECT_EQ(IniFile::read(file, "Myapp", key(K::OffsetX).key, ""), "100");
  EXPECT_EQ(IniFile::read(file, "Myapp", key(K::OffsetY).key, ""), "114");
}

TEST_P(NoteWindows, ChoosingAGridRowMakesItTheCustomer) {
  t.db()->exec("insert into khb (gsmc, dzh, lxr) values ('第二客户', '地址', '王五')");
  open();
  const QString preparer = headerBox(d().entry.sources, RecordSource::Company, "lxr");
  w->setText(preparer, "改过的");
  RecordGrid* grid = w->customerGrid();
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(w->text(customerBox()), "第二客户");
  EXPECT_EQ(w->text(preparer), "张三");
}

// Format 9's hidden "全打印" draws format 6's complete page with its own
// boxes: the same note in both windows gives the same page, item for item.
TEST(TwelveLineFullPage, FormatNineDrawsFormatSixsPage) {
  test::TestContext t;
  Svrek6 six(t.context());
  Svrek9 nine(t.context());
  NoteWindow* windows[] = {&six, &nine};
  const std::pair<double, double> offsets[] = {{0, 0}, {-57, 114}};
  for (const auto& [x, y] : offsets) {
    SCOPED_TRACE(x);
    std::vector<print::Op> pages[2];
    for (int i = 0; i < 2; ++i) {
      NoteWindow& w = *windows[i];
      w.show();
      QApplication::setActiveWindow(&w);
      w.activate();
      const NoteLine& l = w.lines()[0];
      test::fillLine(w, 0, "2", "48", "玻璃");
      // Format 9 prices by size into its hidden 规格; format 6 types it.
      w.setText(l.spec, "1200×800");
      if (!l.width.isEmpty()) w.setText(l.width, "1200"), w.setText(l.height, "800");
      for (int k = 1; k < 12; ++k)
        test::fillLine(w, k, "1", QString::number(k), QStringLiteral("货%1").arg(k + 1));
      w.setText("Text42", "0105");
      w.setText("gs4Text35", QString::number(x));
      w.setText("gs4Text39", QString::number(y));
      t.dialogs().answer(Answer::Yes);
      w.button("Command12")->click();
      pages[i] = t.printing().lastJob();
      w.hide();
    }
    ASSERT_EQ(pages[1].size(), 24u + 135u + 1u);
    EXPECT_EQ(print::describe(pages[1]), print::describe(pages[0]));
    for (int i = 0; i < int(pages[0].size()); ++i) {
      EXPECT_EQ(pages[1][i].x, pages[0][i].x) << i;
      EXPECT_EQ(pages[1][i].y, pages[0][i].y) << i;
      EXPECT_EQ(pages[1][i].y2, pages[0][i].y2) << i;
    }
    // Sums in double, handed over in single precision.
    auto expectAt = [&](int i, double px, double py, double size, const QString& text) {
      const print::Op& op = pages[1][i];
      EXPECT_EQ(op.x, double(float(px + x))) << i;
      EXPECT_EQ(op.y, double(float(py + y))) << i;
      EXPECT_EQ(op.font.size, size) << i;
      EXPECT_EQ(op.text, text) << i;
    };
    const print::Op& top = pages[1][0];
    EXPECT_EQ(top.kind, print::Op::Line);
    EXPECT_EQ(top.x, 855 + x);
    EXPECT_EQ(top.y, 2109 + y);
    EXPECT_EQ(top.x2, 6840 + x);
    EXPECT_EQ(top.y2, 2109 + y);
    expectAt(24, 2850, 855, 16, "示例贸易有限公司");
    expectAt(27, 6270, 1140, 12, "0105");
    expectAt(24 + 21 + 2, 2052, 2793, 12, "1200×800");
    expectAt(24 + 21 + 8 * 9, 883.5, 7050.9, 12, "10");
    expectAt(24 + 133, 5415, 8550, 12, "合计");
    // Neither size is on paper.
    for (const print::Op& op : pages[1])
      for (const char* size : {"1200", "800"}) EXPECT_NE(op.text, size);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, NoteWindows, ::testing::ValuesIn(test::kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hd
