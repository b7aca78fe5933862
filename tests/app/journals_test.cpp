// What a disk and a user's hands leave of a database: a file cut by whole
// pages or with bytes past its last page, a data folder that cannot be
// written. Nothing of the lines is lost, a backup is only read, and each
// message names what was found.
#include <sys/stat.h>

#include <QCheckBox>

#include "app/sjbf.h"
#include "app/sjhf.h"
#include "app/windows.h"
#include "app/xfsjk.h"
#include "app/zbd.h"
#include "common/dbfiles.h"
#include "common/programfolder.h"
#include "tests/app/maintenance_fixture.h"
#include "tests/support/damage.h"
#include "tests/support/filefaults.h"

namespace hd {
namespace {

QString journalOf(const QString& path) { return path + "-journal"; }

// Every line as its values stand, in table order.
QStringList lines(const QString& path) {
  return test::Maintenance::column(path, "shdmx", "shdhm || '|' || khmc || '|' || bz");
}

QString integrity(const QString& path) {
  return db::Database::open(path)->scalar("pragma integrity_check");
}

// A program folder whose database holds 3,001 lines.
struct WithLines : test::Maintenance {
  WithLines() { addLines(dbPath(), 1, 3000); }
};

// Bytes past a file's last page, as a careless copy leaves them.
void appendBytes(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::Append));
  f.write(test::randomBytes(100));
}

void restoreFrom(test::Maintenance& t, const QString& source) {
  t.show<Sjhf>();
  t.dialogs->choosePath(source);
  t.click("Command1");
  t.click("Command3");
}

// 数据恢复 reads the backup and a journal beside it, and writes nothing
// into either or beside them.
TEST(JournalRestore, TheBackupAndItsJournalStayByteForByte) {
  const QString done = QStringLiteral("数据恢复完成!!");
  struct Case {
    const char* what;
    // Makes the backup beside `t`'s database; returns the lines it brings
    // back (none when it is refused).
    std::function<QStringList(test::Maintenance&, const QString& backup)> make;
    QString message;  // the message, or a part of it
  };
  auto backUp = [](test::Maintenance& t, const QString& backup) {
    ASSERT_EQ(backupDatabase(t.dbPath(), backup, t.folder.path()).kind, CopyOutcome::Copied);
  };
  auto cutBy = [backUp](qint64 bytes) {
    return [backUp, bytes](test::Maintenance& t, const QString& backup) {
      backUp(t, backup);
      QFile(backup).resize(QFileInfo(backup).size() - bytes);
      return QStringList();
    };
  };
  const std::vector<Case> cases{
      {"cut by a page", cutBy(4096), "不完整（末尾至少缺少 4096 字节），已损坏，请先修复它再恢复"},
      {"cut by two pages", cutBy(8192),
       "不完整（末尾至少缺少 8192 字节），已损坏，请先修复它再恢复"},
      {"cut by ten pages", cutBy(40960),
       "不完整（末尾至少缺少 40960 字节），已损坏，请先修复它再恢复"},
      {"100 bytes past its last page",
       [backUp](test::Maintenance& t, const QString& backup) {
         backUp(t, backup);
         appendBytes(backup);
         return lines(backup);
       },
       done},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithLines t;
    const QString backup = t.file("备份/vreksjk.mdb");
    QDir(t.folder.path()).mkdir("备份");
    const QStringList restored = c.make(t, backup);
    db::Database::open(t.dbPath())->exec("delete from shdmx where rowid > 100");
    const QByteArray database = t.bytes(t.dbPath());
    const QStringList backupFolder = QDir(t.file("备份")).entryList(QDir::Files | QDir::Hidden);
    const QByteArray file = t.bytes(backup);
    const QByteArray journal = t.bytes(journalOf(backup));

    restoreFrom(t, backup);
    const QString message = t.lastBox().spec.text;
    const QString expected =
        c.message.contains("%1") ? c.message.arg(QDir::toNativeSeparators(backup)) : c.message;
    EXPECT_TRUE(message == expected || message.contains(expected)) << message.toStdString();
    EXPECT_FALSE(message.contains("不是本程序的数据库文件")) << message.toStdString();
    EXPECT_EQ(t.bytes(backup), file);
    EXPECT_EQ(t.bytes(journalOf(backup)), journal);
    EXPECT_EQ(QDir(t.file("备份")).entryList(QDir::Files | QDir::Hidden), backupFolder);
    if (message == done) {
      EXPECT_EQ(lines(t.dbPath()), restored);
      EXPECT_EQ(integrity(t.dbPath()), "ok");
    } else {
      EXPECT_EQ(t.bytes(t.dbPath()), database);
    }
    EXPECT_EQ(t.filesWith("vreksjk"), QStringList{"vreksjk.mdb"});
  }
}

// 修复数据库 says that lines may be lost whenever it could not read a part
// of the file, and only then.
TEST(JournalRepair, TheRepairSaysWhatItCouldNotRead) {
  const QString lost = QStringLiteral("可能有货单丢失");
  struct Case {
    const char* what;
    std::function<void(test::Maintenance&, const QString& path)> damage;
    QStringList said;  // parts of the message
    bool everyLine;    // every line comes back
  };
  const std::vector<Case> cases{
      {"a page of lines zeroed",
       [](test::Maintenance&, const QString& path) {
         const int page = test::damageMiddleLeaf(path, "shdmx");
         test::overwrite(path, qint64(page - 1) * 4096, QByteArray(4096, '\0'));
       },
       {"数据库文件中有 1 页已损坏，这些页中的数据已无法读出，" + lost},
       false},
      {"two pages cut off its end",
       [](test::Maintenance&, const QString& path) {
         QFile(path).resize(QFileInfo(path).size() - 8192);
       },
       {"末尾至少缺少 8192 字节", lost},
       false},
      {"the header wiped",
       [](test::Maintenance&, const QString& path) {
         test::overwrite(path, 0, QByteArray(100, '\0'));
       },
       {"数据库文件已损坏，已用其中能读出的数据重建。"},
       true},
      {"100 bytes past its last page",
       [](test::Maintenance&, const QString& path) { appendBytes(path); },
       {"已完成数据库的修复工作！"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithLines t;
    const QString path = t.file("copy.mdb");
    ASSERT_EQ(backupDatabase(t.dbPath(), path, t.folder.path()).kind, CopyOutcome::Copied);
    const QStringList all = lines(path);
    c.damage(t, path);

    t.show<Xfsjk>();
    t.window->setText("Text1", path);
    t.window->get<QCheckBox>("Check1")->setChecked(false);
    t.click("Command1");
    const QString message = t.lastBox().spec.text;
    for (const QString& part : c.said)
      EXPECT_TRUE(message.contains(part)) << message.toStdString() << "\n" << part.toStdString();
    EXPECT_EQ(message.contains(lost), !c.everyLine) << message.toStdString();
    const QStringList kept = lines(path);
    if (c.everyLine) {
      EXPECT_EQ(kept, all);
    } else {
      // Lines as they were, in their order, short of at most a few pages'.
      qsizetype at = 0;
      for (const QString& line : kept) ASSERT_GE(at = all.indexOf(line, at), 0);
      EXPECT_GT(kept.size(), all.size() - 100);
    }
    EXPECT_EQ(integrity(path), "ok");
  }
}

// 数据备份 reads the data folder and writes only beside its target; where it
// cannot write down its temporary file, it goes without the record.
TEST(JournalBackup, ABackupOutOfAFolderThatCannotBeWritten) {
  struct Case {
    const char* what;
    std::function<void(test::Maintenance&)> lock;  // makes what cannot be written
  };
  const std::vector<Case> cases{
      {"a read-only data folder",
       [](test::Maintenance& t) {
         ::chmod(QFile::encodeName(t.dbPath()).constData(), 0444);
         ::chmod(QFile::encodeName(t.folder.path()).constData(), 0555);
       }},
      {"a records folder of another user",
       [](test::Maintenance& t) {
         QDir(t.folder.path()).mkdir(".temporaries");
         ::chmod(QFile::encodeName(t.file(".temporaries")).constData(), 0555);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithLines t;
    const QString target = t.file("备份/vreksjk.mdb");
    QDir(t.folder.path()).mkdir("备份");
    c.lock(t);
    const QByteArray database = t.bytes(t.dbPath());
    const QStringList folder = QDir(t.folder.path()).entryList(QDir::AllEntries | QDir::Hidden);
    {
      test::PermissionsHold hold;
      t.show<Sjbf>();
      t.dialogs->choosePath(target);
      t.click("Command2");
      t.click("Command3");
    }
    ::chmod(QFile::encodeName(t.folder.path()).constData(), 0755);
    ::chmod(QFile::encodeName(t.file(".temporaries")).constData(), 0700);
    EXPECT_EQ(t.lastBox().spec.text, "数据备份完成!!");
    EXPECT_EQ(lines(target), lines(t.dbPath()));
    EXPECT_EQ(t.bytes(t.dbPath()), database);
    EXPECT_EQ(QDir(t.folder.path()).entryList(QDir::AllEntries | QDir::Hidden), folder);
    EXPECT_EQ(QDir(t.file("备份")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"vreksjk.mdb"});
  }
}

}  // namespace
}  // namespace hd
