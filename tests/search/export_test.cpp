/*
 * Tests the spreadsheet export of the query window and the XlsxExport writer under it. Fixture
 * tests put a target path in Text15, call exportGridToSpreadsheet, and then read the workbook back
 * with readSheet to check its rows, which cells are numbers, and the dialogs that were shown.
 * Other fixture tests cover the path cases: an empty path, a folder or blanks that open the save
 * dialog, replacing an existing file, a failing save, and cancel restoring the last choice. The
 * direct XlsxExport tests check that a workbook given up, or refused at addRow or commit, leaves
 * no file and no open handle, and how a number column sorts numbers from text.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include "common/programfolder.h"
#include "search/exportxlsx.h"
#include "tests/search/shdcx3fixture.h"
#include "tests/support/xlsxsheet.h"

namespace hd {
namespace {

// One fixed day serves as both ends of the query range and as the clock's day, so lines stored
// with that date fall inside the range searched.
const QDate kToday(2027, 3, 2);
using test::readSheet;
using test::Sheet;

// The caption row the export writes first. The number columns checked later are indexes into this
// list: 9, 10 and 11 are quantity, unit price and amount.
const QStringList kCaptions{"系统编号", "单号", "客户名称", "客户地址", "日期",
                            "货号",     "品名", "规格",     "单位",     "数量",
                            "单价",     "金额", "备注",     "送货人",   "送货单状态"};

struct ExportTest : test::Shdcx3Fixture {
  void SetUp() override {
    // Every test of this fixture is skipped, rather than failed, when no unzip executable is on
    // the path.
    if (QStandardPaths::findExecutable("unzip").isEmpty()) GTEST_SKIP() << "unzip is not installed";
  }
  // Runs the export directly on whatever the results hold, so a test that has not queried exports
  // every stored line.
  void exportTo(const QString& path) {
    w->setText("Text15", path);
    w->exportGridToSpreadsheet();
  }
};

TEST_F(ExportTest, WritesCaptionsAndTheFoundLinesQuantitiesAndAmountsAsNumbers) {
  test::StoredLine line{"0012", "杭州甲公司", "2027-3-2", "钢管", "20.50"};
  line.hh = "0012";
  line.gg = "Φ20";
  line.dw = "根";
  line.sl = "2";
  line.dj = "10.25";
  line.bz = "备注";
  line.shr = "张三";
  test::storeLine(*db, line);
  // Same customer and day, but voided. The query leaves it out, so the sheet has only the caption
  // row and one line.
  test::storeLine(*db, {"13", "杭州甲公司", "2027-3-2", "钢管", "1", kStateVoided});
  open();
  query("杭州", "", kToday, kToday);
  // Given without an extension. The export writes to this name with .xlsx added, and nothing is
  // left at the bare name.
  const QString file = t.folder().file("统计");
  exportTo(file);
  EXPECT_EQ(t.dialogs().lastText(), "数据成功导出");
  EXPECT_EQ(t.dialogs().shown().back().spec.title, "提示窗口");
  EXPECT_FALSE(QFile::exists(file));
  const Sheet sheet = readSheet(file + ".xlsx");
  ASSERT_EQ(sheet.rows.size(), 2u);
  EXPECT_EQ(sheet.rows[0], kCaptions);
  EXPECT_EQ(sheet.rows[1],
            QStringList({"X0012", "0012", "杭州甲公司", "地址杭州甲公司", "2027-3-2", "0012",
                         "钢管", "Φ20", "根", "2", "10.25", "20.5", "备注", "张三", "已打印"}));
  // Quantity, unit price and amount as numbers; numbers of notes and items,
  // dates and the rest as text, "0012" as it stands.
  EXPECT_EQ(sheet.numbers[0], QList<int>{});
  // Only columns 9 to 11 are numbers. That is why the stored amount "20.50" reads back as "20.5"
  // while "0012" keeps its zeros.
  EXPECT_EQ(sheet.numbers[1], (QList<int>{9, 10, 11}));
  // The result stays on a line that can be read.
  EXPECT_FALSE(w->results()->eof());
  // After writing every row, the results still point at a readable record, here the one found
  // line.
  EXPECT_EQ(w->results()->field("shdhm"), "0012");
  // Nothing left beside it.
  EXPECT_EQ(QDir(t.folder().path()).entryList({"*统计*"}, QDir::Files | QDir::Hidden),
            QStringList{"统计.xlsx"});
}

TEST_F(ExportTest, BeforeAnyQueryEveryStoredLineGoesOutVoidedOnesIncluded) {
  test::storeLine(*db, {"1", "甲", "2027-3-2", "钢管", "1"});
  test::storeLine(*db, {"2", "乙", "2027-3-1", "角钢", "2", kStateVoided});
  open();
  exportTo(t.folder().file("all.xlsx"));
  const Sheet sheet = readSheet(t.folder().file("all.xlsx"));
  // Captions plus three lines: the two stored here and one more, numbered 0, that the fixture's
  // database already holds.
  ASSERT_EQ(sheet.rows.size(), 4u);
  EXPECT_EQ(sheet.rows[1].value(1), "0");  // the delivered line first
  EXPECT_EQ(sheet.rows[2].value(1), "1");
  EXPECT_EQ(sheet.rows[3].value(1), "2");
  EXPECT_EQ(sheet.rows[3].value(14), "已作废");
}

TEST_F(ExportTest, AnEmptyPathAsksForALocation) {
  open();
  // The focus check at the end expects the window to be active, so it is made active before the
  // export.
  QApplication::setActiveWindow(w);
  exportTo("");
  EXPECT_EQ(t.dialogs().lastText(), "请选择保存位置");
  EXPECT_EQ(t.dialogs().shown().back().spec.title, "信息提示");
  EXPECT_EQ(w->focusedName(), "Text15");
}

TEST_F(ExportTest, AFolderOrANameOfBlanksOpensTheSaveDialog) {
  open();
  // The program folder, the same folder with a trailing slash, and a name of blanks all count as
  // "no file named", so each one opens the save dialog.
  for (const QString& typed : {t.context().folder(), t.context().folder() + "/", QString("   ")}) {
    SCOPED_TRACE(typed.toStdString());
    const QString chosen = t.folder().file("chosen");
    QFile::remove(chosen + ".xlsx");
    t.dialogs().clear();
    // The scripted answer has no extension. The export adds .xlsx and writes the full path back
    // into Text15.
    t.dialogs().choosePath(chosen);
    exportTo(typed);
    EXPECT_EQ(w->text("Text15"), chosen + ".xlsx");
    EXPECT_EQ(t.dialogs().lastText(), "数据成功导出");
    EXPECT_TRUE(QFile::exists(chosen + ".xlsx"));
  }
  // Cancelling the dialog exports nothing.
  t.dialogs().clear();
  // With nothing scripted after clear, the save dialog comes back cancelled, and no message
  // follows.
  exportTo(t.context().folder());
  EXPECT_TRUE(t.dialogs().shown().empty());
}

// Scripted dialogs that also keep the folder each save dialog opened in.
class FolderDialogs : public ScriptedDialogs {
 public:
  QString saveFile(QWidget* parent, const QString& title, const QString& dir,
                   const QString& filter) override {
    // Records the folder the dialog was asked to open in, then leaves the answer to the scripted
    // dialogs.
    folders << dir;
    return ScriptedDialogs::saveFile(parent, title, dir, filter);
  }
  QStringList folders;
};

TEST(ExportFolderTest, TheSaveDialogOpensInTheFolderTyped) {
  test::TempFolder folder;
  prepareProgramFolder(folder.path(), kToday);
  // The folder is created so that the typed paths name a folder that really exists.
  QDir(folder.path()).mkdir("出库");
  auto dialogs = std::make_unique<FolderDialogs>();
  FolderDialogs& d = *dialogs;
  AppContext context(folder.path(), std::make_unique<FixedClock>(QDateTime(kToday, QTime(9, 0))),
                     std::move(dialogs), std::make_unique<print::RecordingPrintService>(),
                     std::make_unique<RecordingShell>());
  Shdcx3 w(context);
  const QString sub = folder.file("出库");
  // A trailing slash and trailing blanks are stripped, so each form opens the dialog in the same
  // folder.
  for (const QString& typed : {sub, sub + "/", sub + "/  "}) {
    w.setText("Text15", typed);
    w.exportGridToSpreadsheet();  // cancelled
  }
  EXPECT_EQ(d.folders, QStringList({sub, sub, sub}));
  // Each of the three dialogs was cancelled, so no message was shown.
  EXPECT_TRUE(d.shown().empty());
}

TEST_F(ExportTest, AnExistingFileIsReplacedOnlyAfterYes) {
  open();
  const QString file = t.folder().file("old.xlsx");
  // No is tried first, then Yes. The file is rewritten with "old" before each attempt, so each
  // answer is checked against the same starting contents.
  for (Answer a : {Answer::No, Answer::Yes}) {
    {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("old");
    }
    t.dialogs().clear();
    t.dialogs().answer(a);
    exportTo(file);
    ASSERT_FALSE(t.dialogs().shown().empty());
    EXPECT_TRUE(t.dialogs().shown()[0].spec.text.contains("已存在"));
    EXPECT_EQ(t.dialogs().shown()[0].spec.buttons, Buttons::YesNo);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old contents survive only when the answer was No.
    EXPECT_EQ(f.readAll() == "old", a == Answer::No);
  }
  EXPECT_EQ(t.dialogs().lastText(), "数据成功导出");
}

TEST_F(ExportTest, AFailedSaveSaysSoAndLeavesNoFile) {
  open();
  // The missing folders make the save fail. The export must not create them, and it leaves the
  // results readable.
  exportTo(t.folder().file("missing/folder/out.xlsx"));
  EXPECT_TRUE(t.dialogs().lastText().startsWith("数据导出失败"))
      << t.dialogs().lastText().toStdString();
  EXPECT_FALSE(QFile::exists(t.folder().file("missing")));
  EXPECT_FALSE(w->results()->eof());
}

TEST_F(ExportTest, CancelGivesBackTheLastChoiceOfThisWindow) {
  open();
  // Command6 with nothing scripted cancels the dialog, and Text15 stays empty because there is no
  // earlier choice.
  w->button("Command6")->click();  // cancelled before any choice
  EXPECT_EQ(w->text("Text15"), "");
  t.dialogs().choosePath(t.folder().file("a"));
  w->button("Command6")->click();
  EXPECT_EQ(w->text("Text15"), t.folder().file("a.xlsx"));
  w->activate();
  // Activating the window puts the program folder into Text15. A later cancel restores the
  // window's last choice, not this folder.
  EXPECT_EQ(w->text("Text15"), t.context().folder());
  w->button("Command6")->click();  // cancelled
  EXPECT_EQ(w->text("Text15"), t.folder().file("a.xlsx"));
}

TEST_F(ExportTest, AHundredThousandRowsGoOut) {
  test::storeNumberedLines(*db, 100000, "2027-3-2");
  open();
  query("", "", kToday, kToday);
  QElapsedTimer timer;
  timer.start();
  exportTo(t.folder().file("big.xlsx"));
  std::printf("export of 100000 rows: %lld ms\n", timer.elapsed());
  EXPECT_EQ(t.dialogs().lastText(), "数据成功导出");
  const Sheet sheet = readSheet(t.folder().file("big.xlsx"));
  ASSERT_EQ(sheet.rows.size(), 100001u);
  // Rows past 32767, and the very last row, keep their numbers. Column 1 is the note number and
  // column 5 the item number.
  EXPECT_EQ(sheet.rows[32767].value(1), "32767");
  EXPECT_EQ(sheet.rows[100000].value(1), "100000");
  EXPECT_EQ(sheet.rows[100000].value(5), "100000");
}

TEST(XlsxExportTest, FailureBeforeCommitRemovesTheTemporaryFile) {
  test::TempFolder folder;
  {
    XlsxExport x(folder.file("out.xlsx"), folder.path());
    ASSERT_TRUE(x.open());
    ASSERT_TRUE(x.addRow({"a", "b"}));
  }
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  XlsxExport tooLong(folder.file("long.xlsx"), folder.path());
  ASSERT_TRUE(tooLong.open());
  // A cell of 40000 characters is refused. It sets the error text, makes commit fail, and leaves
  // the folder empty.
  EXPECT_FALSE(tooLong.addRow({QString(40000, u'x')}));
  EXPECT_FALSE(tooLong.error().isEmpty());
  EXPECT_FALSE(tooLong.commit());
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

int openFiles() {
  // Counts the descriptors this process holds open by listing /proc/self/fd, so the check works
  // only where that directory exists.
  return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System).size());
}

// A workbook given up, while its rows are written or once it is packed,
// leaves no file, an existing target as it was, and nothing held open.
TEST(XlsxExportTest, AWorkbookGivenUpLeavesNothingAndTheTargetAsItWas) {
  test::TempFolder folder;
  const QString target = folder.file("out.xlsx");
  QFile old(target);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("earlier export");
  old.close();
  // The baseline is taken after the target is closed, so it does not count a handle on the target
  // itself.
  const int filesBefore = openFiles();
  for (const bool packed : {false, true}) {
    SCOPED_TRACE(packed);
    {
      XlsxExport x(target, folder.path());
      ASSERT_TRUE(x.open());
      for (int i = 0; i < 5000; ++i) ASSERT_TRUE(x.addRow({"杭州甲公司", QString::number(i)}));
      if (packed) {
        // A commit whose callback answers false gives up once the workbook is packed. It reports
        // failure but sets no error text.
        EXPECT_FALSE(x.commit([] { return false; }));
        EXPECT_TRUE(x.error().isEmpty());
      }
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.xlsx"});
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "earlier export");
    old.close();
    // The same descriptor count as before shows the abandoned writer released everything it had
    // opened.
    EXPECT_EQ(openFiles(), filesBefore);
  }
}

TEST(XlsxExportTest, ANumberColumnTakesNumbersAsNumbersAndKeepsEverythingElseAsWritten) {
  if (QStandardPaths::findExecutable("unzip").isEmpty()) GTEST_SKIP() << "unzip is not installed";
  test::TempFolder folder;
  const struct {
    const char* value;
    const char* read;  // as the sheet holds it
    bool number;
  } cases[] = {
      {"12", "12", true},       {" 3.50 ", "3.5", true},
      {"-0.25", "-0.25", true}, {"1E+15", "1000000000000000", true},
      {"12元", "12元", false},  {"1,200", "1,200", false},
      {"abc", "abc", false},    {"1e400", "1e400", false},
      {"", "", false},
  };
  // The third argument marks column 1 as a number column. Column 0 stays text even for "0012".
  XlsxExport x(folder.file("n.xlsx"), folder.path(), {1});
  ASSERT_TRUE(x.open());
  for (const auto& c : cases) ASSERT_TRUE(x.addRow({"0012", c.value}));
  ASSERT_TRUE(x.commit());
  const Sheet sheet = readSheet(folder.file("n.xlsx"));
  ASSERT_EQ(sheet.rows.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].value);
    EXPECT_EQ(sheet.rows[i].value(0), "0012");  // outside the number columns: text
    EXPECT_EQ(sheet.rows[i].value(1), cases[i].read);
    // A value counts as a number only if it parses after trimming. "1E+15" is written out in full,
    // while "1,200", "1e400" and the empty string stay text.
    EXPECT_EQ(sheet.numbers[i], cases[i].number ? QList<int>{1} : QList<int>{});
  }
}

}  // namespace
}  // namespace hd
