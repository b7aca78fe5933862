/*
 * These tests cover format one's note window, which prints a page and then stores each filled line
 * in shdmx, and then clear the window for the next note. Svrek1Test opens the window over a
 * TestContext. The Svrek1Store tests fault the database, the disk under the PDF output or the
 * store itself, and check that no page, PDF or row is left for a note that failed. NoteToPrint
 * builds the window over its own AppContext so that a test can choose the print service.
 * DiskFullWhilePrinting makes the disk full between a job's begin and end.
 */
#include "formats/format1/svrek1.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>

#include "common/tables.h"
#include "platform/ini/inifile.h"
#include "tests/support/filefaults.h"
#include "tests/support/gridpages.h"
#include "tests/support/notelines.h"
#include "tests/support/printers.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// The page of format 1 and what it stores; what every note window does
// alike is tested over all formats in tests/formats/shared.
struct Svrek1Test : ::testing::Test {
  // Making the window active lets focus changes and key clicks reach it as they would for the
  // user.
  void open() {
    w = std::make_unique<Svrek1>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
  }
  void type(const QString& box, const QString& text) { test::typeInto(*w, box, text); }
  void fillLine(int k, const QString& qty, const QString& price, const QString& name = "货物") {
    test::fillLine(*w, k, qty, price, name);
  }
  // The condition rowid > 1 skips the table's first row, leaving only the lines this test stored,
  // in the order stored.
  std::vector<db::Row> storedLines() {
    auto db = t.db();
    return db->query("select * from shdmx where rowid > 1 order by rowid");
  }
  test::TestContext t;
  std::unique_ptr<Svrek1> w;
};

// Format 1's page: ten lines, the amount rule through the totals row.
const test::GridPageLayout kPage{10, 855, 1368, 6555, 6954, 7410, 7923, "金额合计(大写)"};

TEST_F(Svrek1Test, PrintsTheWholePageAndStoresEachLineInOrder) {
  open();
  // A picked product fills its line's code, name, spec, unit, price and remark; its name and spec
  // print joined, as in 螺丝M6.
  w->receiveProduct("货单格式一1", {"0001", "螺丝", "M6", "个", "0.5", "镀锌"});
  // Text9 is the first line's quantity, so this line prints 10 × 0.5 = 5.
  type("Text9", "10");
  w->focus("Text42");
  // The second line gives 3 × 1.1 = 3.3, and the note totals 5 + 3.3 = 8.3, printed as ￥8.30 and
  // 捌元叁角整.
  fillLine(1, "3", "1.1", "手写货物");
  t.dialogs().answer(Answer::Yes);
  w->printAndStoreNote();

  EXPECT_EQ(t.dialogs().texts(), QStringList{"是否确认打印？"});
  EXPECT_EQ(t.dialogs().shown()[0].spec.title, "货单打印");
  ASSERT_EQ(t.printing().jobs().size(), 1u);
  QStringList goods{"0001", "螺丝M6",   "个", "10", "0.5", "5",   "镀锌",
                    "",     "手写货物", "",   "3",  "1.1", "3.3", ""};
  EXPECT_EQ(print::describe(t.printing().lastJob()),
            test::expectedGridPage(kPage, goods, {"1", "捌元叁角整", "￥8.30", ""}, 16));

  auto rows = storedLines();
  ASSERT_EQ(rows.size(), 2u);
  // Both stored rows share these header fields and the tail below; only the eight line fields
  // between them differ.
  QStringList header{"20270302090503", "1",   "示例客户", "2027-3-2", "无",  "shch",
                     "fkfs",           "lxr", "hthm",     "shfs",     "lxdh"};
  QStringList tail{"cbj", "ys",  "zk",  "张三", "已打印", "by1", "by2", "by3",
                   "by4", "by5", "by6", "by7",  "by8",    "by9", "by10"};
  const QStringList picked{"0001", "螺丝", "M6", "个", "10", "0.5", "5", "镀锌"};
  EXPECT_EQ(rows[0].values, header + picked + tail);
  // A typed line is stored as printed.
  const QStringList typed{"", "手写货物", "", "", "3", "1.1", "3.3", ""};
  EXPECT_EQ(rows[1].values, header + typed + tail);

  // After storing, every line box is emptied, the capitals box keeps only 整 and Text42 moves from
  // 1 to 2 for the next note, while the customer stays.
  for (const NoteLine& l : w->lines())
    for (const QString& b : {l.hh, l.name, l.nameHolder, l.specHolder, l.sl, l.dj, l.je})
      EXPECT_EQ(w->text(b), "") << b.toStdString();
  EXPECT_EQ(w->text("Text99"), "");
  EXPECT_EQ(w->text("Text5"), "");
  EXPECT_EQ(w->text("Text98"), "整");
  EXPECT_EQ(w->text("Text42"), "2");
  EXPECT_EQ(w->text("Text3"), "示例客户");
}

// In vrek1.ini, gs4text35 adds 57 to every x, gs4text39 adds −114 to every y and gs4text68 shifts
// only the title's x. The title therefore prints at 3990 + 57 − 570 = 3477, 855 − 114 = 741.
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
  // The title is the twenty-third operation of the job.
  const print::Op& title = ops[22];
  EXPECT_EQ(title.text, "示例贸易有限公司");
  EXPECT_EQ(title.x, 3990 + 57 - 570);
  EXPECT_EQ(title.y, 855 - 114);
  EXPECT_EQ(title.font.size, 16);
  EXPECT_EQ(ops[23].x, 4560 + 57);
  EXPECT_EQ(ops[23].font.size, 14);
}

TEST(Svrek1Store, ADatabaseThatCannotBeWrittenIsFoundBeforeThePagePrints) {
  struct Case {
    const char* what;
    std::function<void(test::TestContext&)> fault;
    const char* names;  // what the message says is wrong
  };
  // The owner's execute bit is kept, so the read-only folder can still be entered while nothing
  // can be created in it.
  const auto readOnly = QFile::ReadOwner | QFile::ExeOwner;
  const Case cases[] = {
      {"read-only file",
       [](test::TestContext& t) {
         QFile::setPermissions(t.context().databasePath(), QFile::ReadOwner);
       },
       "数据库文件是只读的"},
      {"read-only folder",
       [readOnly](test::TestContext& t) { QFile::setPermissions(t.folder().path(), readOnly); },
       "数据库所在的文件夹"},
      {"a row refused",
       [](test::TestContext& t) {
         t.db()->exec(
             "create trigger refuse before insert on shdmx "
             "begin select raise(abort, 'refused'); end");
       },
       "refused"},
  };
  for (const Case& c : cases) {
    test::TestContext t;
    // The fault is set before the window opens, yet the window still loads; the message comes only
    // when it stores.
    c.fault(t);
    {
      test::PermissionsHold hold;
      Svrek1 w(t.context());
      w.show();
      ASSERT_TRUE(w.loaded()) << c.what;
      // Both lines get 2 × 3 so that there is something to print and store.
      for (int k : {0, 1}) {
        w.setText(w.lines()[k].sl, "2");
        w.setText(w.lines()[k].dj, "3");
        w.recalcLine(k);
      }
      t.dialogs().answer(Answer::Yes);
      w.printAndStoreNote();
      EXPECT_TRUE(t.dialogs().lastText().startsWith("数据库不能写入，货单未打印。"))
          << c.what << ": " << t.dialogs().lastText().toStdString();
      EXPECT_TRUE(t.dialogs().lastText().contains(c.names))
          << c.what << ": " << t.dialogs().lastText().toStdString();
      EXPECT_TRUE(t.printing().jobs().empty()) << c.what;
      // The second line's quantity is still in its box, so a note that was not stored is not
      // cleared.
      EXPECT_EQ(w.text("Text16"), "2") << c.what;
    }
    // Write permissions come back before the database is reopened. A missing journal file shows
    // that no write was left half done.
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
      // The disk takes nothing from begin until the inner job's end returns; reset ends the fault
      // after end, so the test can read the folder.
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
    void abandon() override { inner->abandon(); }
    std::unique_ptr<print::PrintTarget> inner;
    std::optional<test::FullDisk> full;
  };
  print::SystemPrintService pdf_;
};

// Format 1's window over a test's program folder, its pages going to
// `printing`, with a first line of 2 × 3.
struct NoteToPrint {
  // said stays a raw pointer while context owns the dialogs. Because w is declared after context,
  // it is built after context and destroyed before it, so said stays valid for the window's whole
  // life. FixedClock starts at the test's time.
  NoteToPrint(test::TestContext& t, std::unique_ptr<print::PrintService> printing)
      : said(new ScriptedDialogs),
        context(t.folder().path(), std::make_unique<FixedClock>(t.clock().now()),
                std::unique_ptr<ScriptedDialogs>(said), std::move(printing),
                std::make_unique<RecordingShell>()),
        w(context) {
    w.show();
    w.setText("Text9", "2");
    w.setText("Text10", "3");
    w.recalcLine(0);
  }
  ScriptedDialogs* said;
  AppContext context;
  Svrek1 w;
};

TEST(Svrek1Store, APdfTheDiskDidNotTakeWholeStoresNothingAndSaysWhy) {
  test::TestContext t;
  const QString pdf = t.folder().file("pdf");
  NoteToPrint note(t, std::make_unique<DiskFullWhilePrinting>(pdf));
  ScriptedDialogs& said = *note.said;
  Svrek1& w = note.w;
  said.answer(Answer::Yes);
  w.printAndStoreNote();
  EXPECT_TRUE(said.lastText().startsWith("打印失败，货单未保存。\nPDF文件未能完整写入"))
      << said.lastText().toStdString();
  // Only the table's first row is there. The quantity is still in the window and the note number
  // stays 1.
  EXPECT_EQ(t.db()->scalar("select count(*) from shdmx"), "1");
  EXPECT_EQ(w.text("Text9"), "2");
  EXPECT_EQ(w.text("Text42"), "1");
  // Hidden files count too, so a partly written file left behind would fail the test.
  EXPECT_EQ(QDir(pdf).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A PDF for a note is written whole and takes its name only once the note
// is stored: a disk that takes the page in part stores nothing and says it
// is full; a note that cannot be stored leaves no PDF.
TEST(Svrek1Store, APdfIsWrittenWholeAndNamedOnlyForAStoredNote) {
  struct Case {
    const char* what;
    long diskTakes;       // bytes the disk takes of a page; -1: all
    bool storeRefused;    // another program reads the file while the note is stored
    const char* message;  // the start of the message; "" when the note is stored
  };
  const Case cases[] = {
      {"stored", -1, false, ""},
      {"a disk that fills while the page is written", 4096, false,
       "打印失败，货单未保存。\nPDF文件未能完整写入，磁盘已满"},
      {"a note that cannot be stored", -1, true,
       "货单未能保存，未生成PDF文件，各行内容仍在窗口中。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestContext t;
    const QString pdf = t.folder().file("pdf");
    long taken = 0;
    // The disk writes at most diskTakes bytes over the whole job, and a write that finds no room
    // returns 0. For example, with diskTakes 4096, a first write of 10000 bytes writes 4096 and
    // every later write takes nothing.
    print::WriteCall disk = [&](int fd, const char* data, long size) {
      const long n = c.diskTakes < 0 ? size : std::min(size, c.diskTakes - taken);
      if (n <= 0) return 0L;
      taken += n;
      return long(::write(fd, data, size_t(n)));
    };
    NoteToPrint note(t, std::make_unique<print::SystemPrintService>(pdf, true, disk));
    ScriptedDialogs& said = *note.said;
    Svrek1& w = note.w;
    auto reader = t.db();
    // Inside the open transaction the read holds SQLite's shared lock, so the window cannot commit
    // its store until the reader commits.
    if (c.storeRefused) reader->exec("begin; select count(*) from shdmx;");
    said.answer(Answer::Yes);
    w.printAndStoreNote();
    // The commit comes after printing, so the counts read below see what the window left.
    if (c.storeRefused) reader->exec("commit");
    const QStringList files = QDir(pdf).entryList(QDir::Files | QDir::Hidden);
    // An empty message marks the case where the note is stored and exactly one named PDF is
    // expected.
    if (!*c.message) {
      EXPECT_EQ(reader->scalar("select count(*) from shdmx"), "2");
      ASSERT_EQ(files.size(), 1);
      EXPECT_TRUE(files[0].startsWith("送货单-") && files[0].endsWith(".pdf"))
          << files[0].toStdString();
      // The message tells the user the PDF file's name.
      EXPECT_TRUE(said.lastText().contains(files[0])) << said.lastText().toStdString();
      continue;
    }
    EXPECT_TRUE(said.lastText().startsWith(c.message)) << said.lastText().toStdString();
    EXPECT_EQ(reader->scalar("select count(*) from shdmx"), "1");
    EXPECT_EQ(w.text("Text9"), "2");
    EXPECT_EQ(w.text("Text42"), "1");
    // A failed note leaves no PDF at all, not even a partly written or unnamed one.
    EXPECT_EQ(files, QStringList());
  }
}

}  // namespace
}  // namespace hd
