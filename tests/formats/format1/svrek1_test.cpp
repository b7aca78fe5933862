#include "formats/format1/svrek1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <optional>

#include "common/recordgrid.h"
#include "common/tables.h"
#include "platform/ini/inifile.h"
#include "tests/support/filefaults.h"
#include "tests/support/printers.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

struct Svrek1Test : ::testing::Test {
  void open() {
    w = std::make_unique<Svrek1>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
  }
  void type(const QString& box, const QString& text) {
    w->focus(box);
    QTest::keyClicks(w->control(box), text);
  }
  void fillLine(int k, const QString& qty, const QString& price, const QString& name = "货物") {
    const NoteLine& l = w->lines()[k];
    w->setText(l.name, name);
    type(l.sl, qty);
    type(l.dj, price);
    w->focus("Text42");  // leaving the price box recomputes the line
  }
  std::vector<db::Row> storedLines() {
    auto db = t.db();
    return db->query("select * from shdmx where rowid > 1 order by rowid");
  }
  test::TestContext t;
  std::unique_ptr<Svrek1> w;
};

TEST_F(Svrek1Test, OpensWithTheNextNumberTheFirstCustomerAndToday) {
  {
    auto db = t.db();
    for (const char* n : {"7", "12", "9"}) db->exec("insert into shdmx (shdhm) values (?)", {n});
  }
  open();
  ASSERT_TRUE(w->loaded());
  EXPECT_EQ(w->text("Text42"), "10");  // the last row plus one, not the largest
  EXPECT_EQ(w->text("Text3"), "示例客户");
  EXPECT_EQ(w->text("Text25"), "示例贸易有限公司");
  EXPECT_EQ(w->text("Text103"), "张三");
  EXPECT_EQ(w->text("Text32"), "2027-3-2");
  EXPECT_EQ(w->text("Text36"), "");
  for (const NoteLine& l : w->lines()) {
    EXPECT_EQ(w->text(l.nameHolder), "");  // a control's name is never stored
    EXPECT_EQ(w->text(l.je), "");
  }
}

TEST_F(Svrek1Test, AmountFollowsEveryKeyAndTheLeavingOfTheBox) {
  open();
  w->setText("Text10", "4");
  w->focus("Text9");
  QTest::keyClick(w->control("Text9"), '2');
  EXPECT_EQ(w->text("Text11"), "0");  // the key handler saw the box before the "2"
  QTest::keyClick(w->control("Text9"), '5');
  EXPECT_EQ(w->text("Text11"), "8");
  QTest::keyClick(w->control("Text9"), Qt::Key_Return);
  EXPECT_EQ(w->text("Text11"), "100");
  EXPECT_EQ(w->focusedName(), "Text10");
  EXPECT_EQ(w->text("Text99"), "100");
  EXPECT_EQ(w->text("Text5"), "￥100.00");
  EXPECT_EQ(w->text("Text98"), "壹佰元整");

  fillLine(1, "12.5kg", "1,200");  // counts 12.5 x 1
  EXPECT_EQ(w->text("Text18"), "12.5");
  EXPECT_EQ(w->text("Text99"), "112.5");
  w->setText("Text5", "typed over");  // the figure never keeps typing
  EXPECT_EQ(w->text("Text5"), "￥112.50");
}

TEST_F(Svrek1Test, PickedProductFillsItsLineAndTheFocusGoesToTheQuantity) {
  open();
  ASSERT_EQ(t.context().pickerReceiverFor("货单格式一3"), w.get());
  EXPECT_EQ(t.context().pickerReceiverFor("货单格式二3"), nullptr);
  w->setText("Text23", "2");
  w->setText("Text26", "old");
  w->receiveProduct("货单格式一3", {"0007", "螺丝", "M6", "个", "0.5", "镀锌"});
  EXPECT_EQ(w->text("Text21"), "0007");
  EXPECT_EQ(w->text("Text22"), "螺丝M6");
  EXPECT_EQ(w->text("Text110"), "螺丝");
  EXPECT_EQ(w->text("Text111"), "M6");
  EXPECT_EQ(w->text("Text101"), "个");
  EXPECT_EQ(w->text("Text24"), "0.5");
  EXPECT_EQ(w->text("Text27"), "镀锌");
  EXPECT_EQ(w->text("Text26"), "old");  // nothing is recomputed by the pick
  EXPECT_EQ(w->focusedName(), "Text23");
}

// The page as it must come out with every offset 0, written from the
// layout of the printed note.
QStringList expectedPage(const QStringList& goods, const QStringList& footerValues,
                         double titleSize) {
  QStringList p;
  for (int k = 0; k < 14; ++k) p << QStringLiteral("line 399,%1-10830,%1").arg(2109 + 399 * k);
  for (auto [x, b] : {std::pair{399, 7296},
                      {2052, 6498},
                      {5187, 6498},
                      {5928, 6498},
                      {6783, 6498},
                      {7923, 6897},
                      {9063, 6498},
                      {10830, 7296}})
    p << QStringLiteral("line %1,2109-%1,%2").arg(x).arg(b);
  auto text = [&](double x, double y, double size, const QString& s) {
    p << QStringLiteral("text %1,%2 宋体 %3 %4").arg(x).arg(y).arg(size).arg(s);
  };
  text(3990, 855, titleSize, "示例贸易有限公司");
  text(4560, 1368, 14, "送     货     单");
  text(8550, 1368, 12, "№：");
  text(9291, 1368, 12, footerValues[0]);
  text(456, 1767, 12, "客   户：");
  text(1767, 1767, 12, "示例客户");
  text(8550, 1767, 12, "日期：");
  text(9291, 1767, 12, "2027-3-2");
  for (auto [x, s] : {std::pair{912, "货 号"},
                      {3078, "品 名 规 格"},
                      {5244, "单 位"},
                      {6099, "数 量"},
                      {6954, "单 价"},
                      {8094, "金 额"},
                      {9405, "备 注"}})
    text(x, 2166, 12, s);
  const int xs[] = {456, 2109, 5244, 5985, 6840, 7980, 9120};
  for (int i = 0; i < 70; ++i)
    text(xs[i % 7], 2565 + 399 * (i / 7), 12, i < goods.size() ? goods[i] : "");
  text(456, 6555, 12, "金额合计(大写)");
  text(2280, 6555, 12, footerValues[1]);
  text(7980, 6555, 12, "(小写)");
  text(8835, 6555, 12, footerValues[2]);
  text(456, 6954, 12, "备注：");
  text(1140, 6954, 12, footerValues[3]);
  text(456, 7410, 12, "客户签名.盖章：");
  text(9633, 7410, 12, "张三");
  text(7467, 7410, 12, "制单人签名.盖章：");
  p << "end";
  return p;
}

TEST_F(Svrek1Test, PrintsTheWholePageAndStoresEachLineInOrder) {
  open();
  w->receiveProduct("货单格式一1", {"0001", "螺丝", "M6", "个", "0.5", "镀锌"});
  type("Text9", "10");
  w->focus("Text42");
  fillLine(1, "3", "1.1", "手写货物");
  t.dialogs().answer(Answer::Yes);
  w->printAndStoreNote();

  EXPECT_EQ(t.dialogs().texts(), QStringList{"是否确认打印？"});
  EXPECT_EQ(t.dialogs().shown()[0].spec.title, "货单打印");
  ASSERT_EQ(t.printing().jobs().size(), 1u);
  QStringList goods{"0001", "螺丝M6",   "个", "10", "0.5", "5",   "镀锌",
                    "",     "手写货物", "",   "3",  "1.1", "3.3", ""};
  EXPECT_EQ(print::describe(t.printing().lastJob()),
            expectedPage(goods, {"1", "捌元叁角整", "￥8.30", ""}, 16));

  auto rows = storedLines();
  ASSERT_EQ(rows.size(), 2u);
  QStringList header{"20270302090503", "1",   "示例客户", "2027-3-2", "无",  "shch",
                     "fkfs",           "lxr", "hthm",     "shfs",     "lxdh"};
  QStringList tail{"cbj", "ys",  "zk",  "张三", "已打印", "by1", "by2", "by3",
                   "by4", "by5", "by6", "by7",  "by8",    "by9", "by10"};
  const QStringList picked{"0001", "螺丝", "M6", "个", "10", "0.5", "5", "镀锌"};
  EXPECT_EQ(rows[0].values, header + picked + tail);
  // A typed line is stored as printed.
  const QStringList typed{"", "手写货物", "", "", "3", "1.1", "3.3", ""};
  EXPECT_EQ(rows[1].values, header + typed + tail);

  for (const NoteLine& l : w->lines())
    for (const QString& b : {l.hh, l.name, l.nameHolder, l.specHolder, l.sl, l.dj, l.je})
      EXPECT_EQ(w->text(b), "") << b.toStdString();
  EXPECT_EQ(w->text("Text99"), "");
  EXPECT_EQ(w->text("Text5"), "");
  EXPECT_EQ(w->text("Text98"), "整");
  EXPECT_EQ(w->text("Text42"), "2");
  EXPECT_EQ(w->text("Text3"), "示例客户");
}

TEST_F(Svrek1Test, OffsetsMoveEverythingAndTheTitleShiftOnlyTheTitle) {
  const QString ini = t.folder().file("vrek1.ini");
  IniFile::write(ini, "MYAPP", "gs4text35", "57");
  IniFile::write(ini, "MYAPP", "gs4text39", "-114");
  IniFile::write(ini, "MYAPP", "gs4text68", "-570");
  IniFile::write(ini, "MYAPP", "gs4text110", "gs4text110");  // no size: the title prints at 16
  open();
  type("Text9", "1");
  t.dialogs().answer(Answer::Yes);
  w->printAndStoreNote();
  const auto ops = t.printing().lastJob();
  ASSERT_GT(ops.size(), 30u);
  EXPECT_EQ(ops[0].x, 456);
  EXPECT_EQ(ops[0].y, 1995);
  const print::Op& title = ops[22];
  EXPECT_EQ(title.text, "示例贸易有限公司");
  EXPECT_EQ(title.x, 3990 + 57 - 570);
  EXPECT_EQ(title.y, 855 - 114);
  EXPECT_EQ(title.font.size, 16);
  EXPECT_EQ(ops[23].x, 4560 + 57);
  EXPECT_EQ(ops[23].font.size, 14);
}

TEST_F(Svrek1Test, NothingLeavesTheWindowWithoutQuantityOrConfirmation) {
  open();
  w->printAndStoreNote();
  EXPECT_EQ(t.dialogs().lastText(), "请输入数量");
  EXPECT_EQ(w->focusedName(), "Text9");

  type("Text9", "1");
  t.dialogs().answer(Answer::No);
  w->printAndStoreNote();
  EXPECT_EQ(w->focusedName(), "Command8");
  EXPECT_TRUE(t.printing().jobs().empty());
  EXPECT_TRUE(storedLines().empty());
  EXPECT_EQ(w->text("Text42"), "1");
}

TEST_F(Svrek1Test, GoodsBehindAnUnstoredLineAreAskedAbout) {
  open();
  fillLine(0, "1", "2");
  fillLine(2, "3", "4");  // line 2 is empty, so line 3 would not be stored
  t.dialogs().answer(Answer::No);
  w->printAndStoreNote();
  EXPECT_EQ(t.dialogs().lastText(), "第2行及以后的货物不会保存，是否继续打印？");
  EXPECT_EQ(w->focusedName(), "Text16");
  EXPECT_TRUE(t.printing().jobs().empty());

  t.dialogs().answer(Answer::Yes);
  t.dialogs().answer(Answer::Yes);
  w->printAndStoreNote();
  EXPECT_EQ(storedLines().size(), 1u);
}

TEST_F(Svrek1Test, AFailedPrintStoresNothingAndARefusedStoreKeepsTheLines) {
  open();
  fillLine(0, "2", "3");
  t.printing().setFailing(true);
  t.dialogs().answer(Answer::Yes);
  w->printAndStoreNote();
  EXPECT_TRUE(t.dialogs().lastText().startsWith("打印失败，货单未保存。"));
  EXPECT_TRUE(storedLines().empty());
  EXPECT_EQ(w->text("Text9"), "2");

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
  EXPECT_EQ(w->text("Text9"), "2");
  EXPECT_EQ(w->text("Text42"), "1");
}

TEST(Svrek1Store, ADatabaseThatCannotBeWrittenIsFoundBeforeThePagePrints) {
  struct Case {
    const char* what;
    std::function<void(test::TestContext&)> fault;
  };
  const auto readOnly = QFile::ReadOwner | QFile::ExeOwner;
  const Case cases[] = {
      {"read-only file",
       [](test::TestContext& t) {
         QFile::setPermissions(t.context().databasePath(), QFile::ReadOwner);
       }},
      {"read-only folder",
       [readOnly](test::TestContext& t) { QFile::setPermissions(t.folder().path(), readOnly); }},
      {"a row refused",
       [](test::TestContext& t) {
         t.db()->exec(
             "create trigger refuse before insert on shdmx "
             "begin select raise(abort, 'refused'); end");
       }},
  };
  for (const Case& c : cases) {
    test::TestContext t;
    c.fault(t);
    {
      test::PermissionsHold hold;
      Svrek1 w(t.context());
      w.show();
      ASSERT_TRUE(w.loaded()) << c.what;
      for (int k : {0, 1}) {
        w.setText(w.lines()[k].sl, "2");
        w.setText(w.lines()[k].dj, "3");
        w.recalcLine(k);
      }
      t.dialogs().answer(Answer::Yes);
      w.printAndStoreNote();
      EXPECT_TRUE(t.dialogs().lastText().startsWith("数据库不能写入，货单未打印。"))
          << c.what << ": " << t.dialogs().lastText().toStdString();
      EXPECT_TRUE(t.printing().jobs().empty()) << c.what;
      EXPECT_EQ(w.text("Text16"), "2") << c.what;
    }
    QFile::setPermissions(t.folder().path(), readOnly | QFile::WriteOwner);
    QFile::setPermissions(t.context().databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(t.db()->scalar("select count(*) from shdmx"), "1") << c.what;
    EXPECT_FALSE(QFileInfo::exists(t.context().databasePath() + "-journal")) << c.what;
  }
}

// Pages into PDF files in the program folder's pdf/, on a disk that takes
// no byte more while a page is written.
class DiskFullWhilePrinting : public print::PrintService {
 public:
  explicit DiskFullWhilePrinting(const QString& folder) : pdf_(folder, true) {}
  std::unique_ptr<print::PrintTarget> newJob() override {
    return std::make_unique<Job>(pdf_.newJob());
  }

 private:
  struct Job : print::PrintTarget {
    explicit Job(std::unique_ptr<print::PrintTarget> inner) : inner(std::move(inner)) {}
    bool begin(const QString& name, QString* error) override {
      full.emplace(0);
      return inner->begin(name, error);
    }
    void text(double x, double y, const QString& t, const print::Font& f) override {
      inner->text(x, y, t, f);
    }
    void line(double x1, double y1, double x2, double y2) override { inner->line(x1, y1, x2, y2); }
    void newPage() override { inner->newPage(); }
    print::JobResult end() override {
      print::JobResult r = inner->end();
      full.reset();
      return r;
    }
    std::unique_ptr<print::PrintTarget> inner;
    std::optional<test::FullDisk> full;
  };
  print::SystemPrintService pdf_;
};

TEST(Svrek1Store, APdfTheDiskDidNotTakeWholeStoresNothingAndSaysWhy) {
  test::TestContext t;
  auto dialogs = std::make_unique<ScriptedDialogs>();
  ScriptedDialogs& said = *dialogs;
  const QString pdf = t.folder().file("pdf");
  AppContext context(t.folder().path(), std::make_unique<FixedClock>(t.clock().now()),
                     std::move(dialogs), std::make_unique<DiskFullWhilePrinting>(pdf),
                     std::make_unique<RecordingShell>());
  Svrek1 w(context);
  w.show();
  w.setText("Text9", "2");
  w.setText("Text10", "3");
  w.recalcLine(0);
  said.answer(Answer::Yes);
  w.printAndStoreNote();
  EXPECT_TRUE(said.lastText().startsWith("打印失败，货单未保存。\nPDF文件未能完整写入"))
      << said.lastText().toStdString();
  EXPECT_EQ(t.db()->scalar("select count(*) from shdmx"), "1");
  EXPECT_EQ(w.text("Text9"), "2");
  EXPECT_EQ(w.text("Text42"), "1");
  EXPECT_EQ(QDir(pdf).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(Svrek1Test, NumberTypedOverIsStoredAsTypedAndAdvancedFromItsValue) {
  open();
  w->setText("Text42", "00123");
  fillLine(0, "1", "1");
  t.dialogs().answer(Answer::Yes);
  w->printAndStoreNote();
  EXPECT_EQ(storedLines()[0].values[1], "00123");
  EXPECT_EQ(w->text("Text42"), "124");
  w->setText("Text42", "12A");
  fillLine(0, "1", "1");
  t.dialogs().answer(Answer::Yes);
  w->printAndStoreNote();
  EXPECT_EQ(w->text("Text42"), "13");
}

TEST_F(Svrek1Test, SettingsPageStoresMillimetresAsTwipsAndTheRemarkAtOnce) {
  IniFile::write(t.folder().file("vrek1.ini"), "MyApp", "gs4text35", "570");
  open();
  EXPECT_EQ(w->text("Text33"), "10");
  EXPECT_FALSE(w->control("Text33")->isEnabled());
  w->button("Command10")->click();
  EXPECT_TRUE(w->control("Text33")->isEnabled());
  w->setText("Text33", "2");
  w->setText("Text34", "-1.5");
  w->setText("Text52", "3mm");
  w->setText("Text48", "货物当面点清");
  w->setText("Combo1", "13");
  w->button("Command11")->click();
  const QString ini = t.folder().file("vrek1.ini");
  EXPECT_EQ(IniFile::read(ini, "Myapp", "gs4text35", ""), "114");
  EXPECT_EQ(IniFile::read(ini, "Myapp", "gs4text39", ""), "-85.5");
  EXPECT_EQ(IniFile::read(ini, "Myapp", "gs4text68", ""), "171");
  EXPECT_EQ(IniFile::read(ini, "Myapp", "gs4text110", ""), "13");
  EXPECT_EQ(w->text("Text36"), "货物当面点清");
  EXPECT_FALSE(w->control("Text33")->isEnabled());

  type("Text9", "1");
  t.dialogs().answer(Answer::Yes);
  w->printAndStoreNote();
  EXPECT_EQ(t.printing().lastJob()[0].x, 399 + 114);  // the next print uses the saved offsets
}

TEST_F(Svrek1Test, ChoosingAGridRowMakesItTheCustomer) {
  t.db()->exec("insert into khb (gsmc, dzh, lxr) values ('第二客户', '地址', '王五')");
  open();
  w->setText("Text103", "改过的");
  RecordGrid* grid = w->customerGrid();
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(w->text("Text3"), "第二客户");
  EXPECT_EQ(w->text("Text103"), "张三");
}

}  // namespace
}  // namespace hd
