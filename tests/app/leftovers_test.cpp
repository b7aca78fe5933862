// What a kill in the middle of a job leaves is settled at the next start:
// the temporary files of a backup, a restore, an export or a repair go,
// wherever they were, and a PDF waiting for its note takes its name when the
// note was stored.
#include <csignal>

#include "common/dbfiles.h"
#include "common/notes.h"
#include "common/programfolder.h"
#include "platform/print/pendingfile.h"
#include "platform/ui/dialogs.h"
#include "search/exportxlsx.h"
#include "tests/app/maintenance_fixture.h"
#include "tests/support/damage.h"

namespace hd {
namespace {

// The program is killed as soon as the work says how far it is.
class KilledAtFirstStep : public Progress {
 public:
  void setLabel(const QString&) override {}
  void setTotal(qint64) override {}
  bool step(qint64) override {
    std::raise(SIGKILL);
    return true;
  }
  bool cancelled() const override { return false; }
};

struct LeftoversTest : test::MaintenanceTest {
  LeftoversTest() { QDir(folder.path()).mkdir("elsewhere"); }
  QString elsewhere(const QString& name) const { return file("elsewhere/" + name); }
  // The hidden files in the program folder and in another folder.
  QStringList hiddenFiles() const {
    QStringList out;
    for (const QString& dir : {folder.path(), file("elsewhere"), file("pdf")})
      for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        if (name.startsWith('.')) out << name;
    return out;
  }
  void settle() { settleLeftovers(folder.path(), file("pdf")); }
};

TEST_F(LeftoversTest, TheTemporaryFilesOfAKilledJobGoAtTheNextStart) {
  addLines(dbPath(), 1, 3000);
  ASSERT_EQ(backupDatabase(dbPath(), elsewhere("备份.mdb"), folder.path()).kind,
            CopyOutcome::Copied);
  struct Case {
    const char* job;
    std::function<void()> killed;
    QString target;  // where the job would have written
  };
  KilledAtFirstStep kill;
  const Case cases[] = {
      {"数据备份", [&] { backupDatabase(dbPath(), elsewhere("新备份.mdb"), folder.path(), &kill); },
       elsewhere("新备份.mdb")},
      {"数据恢复", [&] { restoreDatabase(elsewhere("备份.mdb"), dbPath(), folder.path(), &kill); },
       dbPath()},
      {"修复前备份",
       [&] { copyFileReplacing(dbPath(), file("vreksjk2027-3-2.mdb"), folder.path(), &kill); },
       file("vreksjk2027-3-2.mdb")},
      {"导出",
       [&] {
         XlsxExport sheet(elsewhere("导出.xlsx"), folder.path());
         ASSERT_TRUE(sheet.open());
         for (int i = 0; i < 1000; ++i) ASSERT_TRUE(sheet.addRow({"杭州甲公司", "1"}));
         std::raise(SIGKILL);
       },
       elsewhere("导出.xlsx")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    const QByteArray database = bytes(dbPath());
    const bool existed = QFileInfo::exists(c.target);
    EXPECT_EXIT(c.killed(), testing::KilledBySignal(SIGKILL), "");
    const QString left = QFileInfo(c.target).fileName();
    ASSERT_FALSE(hiddenFiles().filter("." + left + ".").isEmpty())
        << hiddenFiles().join(' ').toStdString();

    settle();
    EXPECT_EQ(hiddenFiles(), QStringList());
    EXPECT_EQ(QFileInfo::exists(c.target), existed);
    EXPECT_EQ(bytes(dbPath()), database);
  }
}

// The note window's order of work, killed before and after the note's rows
// are committed: its PDF is written whole and labelled with the rows, then
// the rows are committed, then the PDF takes its name.
TEST_F(LeftoversTest, APdfTakesItsNameAtTheNextStartWhenItsNoteWasStored) {
  const QString pdf = file("pdf/送货单-20270302-090503-000.pdf");
  QDir(folder.path()).mkdir("pdf");
  const QStringList lines = column(dbPath(), "shdmx", "shdhm");
  struct Case {
    const char* what;
    bool committed;
    bool damagedAfter;  // the database cannot be read at the next start
  };
  for (const Case c : {Case{"not stored", false, false}, Case{"stored", true, false},
                       Case{"stored, database damaged", true, true}}) {
    SCOPED_TRACE(c.what);
    QFile::remove(pdf);
    auto killedWhileStoring = [&] {
      auto db = db::Database::open(dbPath());
      NoteWriter writer(*db);
      writer.append({{"20270302090503", "1", "杭州甲公司"}, {"20270302090503", "1", "杭州甲公司"}});
      print::PendingFile page;
      ASSERT_EQ(page.open(pdf), QString());
      ASSERT_EQ(page.write("%PDF-1.4 a stored note"), QString());
      ASSERT_TRUE(page.label(writer.rowsWritten()));
      if (c.committed) writer.commit();
      std::raise(SIGKILL);
    };
    EXPECT_EXIT(killedWhileStoring(), testing::KilledBySignal(SIGKILL), "");
    ASSERT_EQ(hiddenFiles().filter(".pdf.").size(), 2) << hiddenFiles().join(' ').toStdString();
    QByteArray database;
    if (c.damagedAfter) {
      database = bytes(dbPath());
      test::overwrite(dbPath(), 0, test::randomBytes(4096));
    }

    settle();
    if (c.damagedAfter) {
      // Nothing can tell yet whether the note is stored: the PDF waits.
      EXPECT_EQ(hiddenFiles().filter(".pdf.").size(), 2);
      EXPECT_FALSE(QFileInfo::exists(pdf));
      writeBytes(dbPath(), database);
      settle();
    }
    EXPECT_EQ(hiddenFiles(), QStringList());
    EXPECT_EQ(bytes(pdf), c.committed ? QByteArray("%PDF-1.4 a stored note") : QByteArray());
    const QStringList stored = c.committed ? lines + QStringList{"1", "1"} : lines;
    EXPECT_EQ(column(dbPath(), "shdmx", "shdhm"), stored);
    if (c.committed) db::Database::open(dbPath())->exec("delete from shdmx where shdhm = '1'");
  }
}

}  // namespace
}  // namespace hd
