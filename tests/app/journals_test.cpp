// What a crash, a disk and a user's hands leave around the database: a
// journal beside the file that is its own, another's or a stale one, a file
// cut by whole pages or with bytes past its last page, a data folder that
// cannot be written. Nothing of the lines is lost, the backup and a journal
// beside it are only read, and each message names what was found.
#include <sqlite3.h>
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

// A database file and the journal beside it.
struct Pair {
  QByteArray file;
  QByteArray journal;
};

// The file and its journal as a kill in the middle of the write `sql`
// leaves them: the cache holds a few pages, so part of the write is in the
// file already, and the journal holds those pages as they were. The file
// itself is left as it was.
Pair cutOffWrite(const QString& path, const QString& sql) {
  auto db = db::Database::open(path);
  db->exec("pragma cache_size = 2");
  db->exec("begin immediate");
  db->exec(sql);
  Pair left{test::Maintenance::bytes(path), test::Maintenance::bytes(journalOf(path))};
  db->exec("rollback");
  return left;
}

void place(const QString& path, const Pair& pair) {
  test::Maintenance::writeBytes(path, pair.file);
  test::Maintenance::writeBytes(journalOf(path), pair.journal);
}

// Every line as its values stand, in table order.
QStringList lines(const QString& path) {
  return test::Maintenance::column(path, "shdmx", "shdhm || '|' || khmc || '|' || bz");
}

QString integrity(const QString& path) {
  return db::Database::open(path)->scalar("pragma integrity_check");
}

// Another data folder's database, with 300 lines, at a page size.
QString otherDatabase(test::Maintenance& t, int pageSize = 4096) {
  QDir(t.folder.path()).mkdir("其他");
  const QString path = t.file("其他/vreksjk.mdb");
  test::Maintenance::writeBytes(path, test::Maintenance::bytes(t.dbPath()));
  db::Database::open(path)->exec(
      QStringLiteral("delete from shdmx where rowid > 301; pragma page_size = %1; vacuum")
          .arg(pageSize));
  return path;
}

// An update of many lines: more pages than the cache holds.
const QString kManyLines = QStringLiteral("update shdmx set bz = 'x' || bz where rowid % 3 = 0");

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

TEST(JournalAtStart, OnlyTheDatabasesOwnJournalIsPlayedBackAndAnyOtherIsKeptAside) {
  struct Case {
    const char* what;
    // Writes what goes into the database first; returns the journal to put
    // beside it, and the file to put in its place (none: it stays).
    std::function<Pair(test::Maintenance&)> leave;
    const char* why;  // part of the start's word on the journal kept aside; none when empty
  };
  auto ownAfterAKill = [](const QString& sql) {
    return [sql](test::Maintenance& t) { return cutOffWrite(t.dbPath(), sql); };
  };
  auto anotherFolders = [](int pageSize) {
    return [pageSize](test::Maintenance& t) {
      return Pair{{}, cutOffWrite(otherDatabase(t, pageSize), kManyLines).journal};
    };
  };
  // The journal of `sql` cut off, then the writes `since` committed.
  auto stale = [](const QString& sql, const std::vector<QString>& since) {
    return [sql, since](test::Maintenance& t) {
      const QByteArray journal = cutOffWrite(t.dbPath(), sql).journal;
      for (const QString& write : since) db::Database::open(t.dbPath())->exec(write);
      return Pair{{}, journal};
    };
  };
  std::vector<QString> fourNotes;  // 428 lines changed
  for (int from = 1000; from < 1428; from += 107)
    fourNotes.push_back(
        QStringLiteral("update shdmx set bz = '改' || bz where rowid between %1 and %2")
            .arg(from)
            .arg(from + 106));
  const std::vector<Case> cases{
      {"the database's own, after a kill", ownAfterAKill(kManyLines), ""},
      {"the database's own, holding its first page",
       ownAfterAKill("create table 临时 (a); " + kManyLines), ""},
      {"another data folder's", anotherFolders(4096), "日志所记的数据库版本"},
      {"another data folder's, at another page size", anotherFolders(1024),
       "日志按每页 1024 字节写成，数据库文件每页 4096 字节"},
      {"a stale one, four notes ago", stale(kManyLines, fourNotes), "日志所记的数据库版本（第"},
      // A write that made no line longer left the first page as it was;
      // the file grew since.
      {"a stale one without the first page",
       stale("update shdmx set bz = replace(bz, '0', 'a') where rowid % 3 = 0",
             {"update shdmx set bz = bz || bz where rowid < 300"}),
       "按它恢复后，数据库文件不完整（末尾至少缺少"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithLines t;
    const Pair left = c.leave(t);
    // What a write cut off undoes, and what was committed, is every line.
    const QStringList expected = lines(t.dbPath());
    if (!left.file.isEmpty()) t.writeBytes(t.dbPath(), left.file);
    t.writeBytes(journalOf(t.dbPath()), left.journal);
    const QByteArray& journal = left.journal;
    const QByteArray file = t.bytes(t.dbPath());

    QString notice;
    ASSERT_EQ(prepareProgramFolder(t.folder.path(), t.clock->today(), &notice), "");
    EXPECT_FALSE(QFileInfo::exists(journalOf(t.dbPath())));
    EXPECT_EQ(lines(t.dbPath()), expected);
    EXPECT_EQ(integrity(t.dbPath()), "ok");
    const QString kept = t.file("vreksjk不符的日志.journal");
    if (QString(c.why).isEmpty()) {
      EXPECT_EQ(notice, "");
      EXPECT_FALSE(QFileInfo::exists(kept));
    } else {
      // The file as it was, the journal kept byte for byte, and the start
      // says so.
      EXPECT_EQ(t.bytes(t.dbPath()), file);
      EXPECT_EQ(t.bytes(kept), journal);
      for (const QString& part :
           {QStringLiteral("数据库文件 %1 旁的日志文件 %1-journal 不属于这个数据库（")
                .arg(QDir::toNativeSeparators(t.dbPath())),
            QString(c.why), QStringLiteral("程序没有用它改动数据库，数据库保持原样。"),
            QStringLiteral("日志文件已改名保留为 %1。").arg(QDir::toNativeSeparators(kept))})
        EXPECT_TRUE(notice.contains(part)) << notice.toStdString() << "\n" << part.toStdString();
    }
    EXPECT_EQ(t.filesWith(".vreksjk.mdb."), QStringList());
    Zbd main(*t.context);
    std::unique_ptr<QWidget> note(programWindows().create("svrek1", *t.context, &main));
    EXPECT_NE(note, nullptr);
  }
}

// The journal of the write `sql` as the engine deletes it once the file has
// taken all of the write: what a kill just before the deletion leaves. The
// write is committed.
QByteArray journalOfAWholeWrite(const QString& path, const QString& sql) {
  static QByteArray taken;
  static sqlite3_vfs* const real = sqlite3_vfs_find(nullptr);
  // The engine's own, but for a look at what it deletes; its methods read
  // their own data from the copy.
  static sqlite3_vfs keeping = [] {
    sqlite3_vfs v = *real;
    v.zName = "keeping-journals";
    v.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
      QFile f(QString::fromUtf8(name));
      if (f.open(QIODevice::ReadOnly)) taken = f.readAll();
      return real->xDelete(real, name, sync);
    };
    return v;
  }();
  sqlite3_vfs_register(&keeping, 0);  // again: a no-op
  taken.clear();
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, keeping.zName),
            SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, ("begin; " + sql + "; commit").toUtf8().constData(), nullptr, nullptr,
                         nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
  return taken;
}

// A file one whole write further on than its journal is either the file of
// a write cut off after the file took all of it, or a file written once more
// after a stale journal was taken: the journal is played back, as the engine
// does, and the file as it stood is kept beside it, every line in it.
TEST(JournalAtStart, AWholeFileOneWriteOnIsKeptBeforeItsJournalIsPlayedBack) {
  const QString copied = QStringLiteral(
      "insert into shdmx (shdhm, khmc, bz) select shdhm, khmc, bz from shdmx where "
      "rowid <= %1");
  struct Case {
    const char* what;
    // Leaves the database as it is to be found and returns the journal to
    // put beside it.
    std::function<QByteArray(test::Maintenance&)> leave;
  };
  const std::vector<Case> cases{
      {"a write cut off after the file took all of it",
       [&](test::Maintenance& t) { return journalOfAWholeWrite(t.dbPath(), copied.arg(1000)); }},
      {"a stale journal, one write made since",
       [&](test::Maintenance& t) {
         const QByteArray before = t.bytes(t.dbPath());
         const QByteArray journal = journalOfAWholeWrite(t.dbPath(), copied.arg(1000));
         t.writeBytes(t.dbPath(), before);
         db::Database::open(t.dbPath())->exec(copied.arg(500));
         return journal;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithLines t;
    const QByteArray journal = c.leave(t);
    ASSERT_FALSE(journal.isEmpty());
    const QStringList committed = lines(t.dbPath());
    const QByteArray file = t.bytes(t.dbPath());
    t.writeBytes(journalOf(t.dbPath()), journal);

    QString notice;
    ASSERT_EQ(prepareProgramFolder(t.folder.path(), t.clock->today(), &notice), "");
    const QString kept = t.file("vreksjk按日志恢复前.mdb");
    EXPECT_EQ(t.bytes(kept), file);
    EXPECT_EQ(lines(kept), committed);
    EXPECT_FALSE(QFileInfo::exists(journalOf(t.dbPath())));
    EXPECT_EQ(integrity(t.dbPath()), "ok");
    EXPECT_EQ(lines(t.dbPath()).size(), 3001);  // played back
    for (const QString& part :
         {QStringLiteral("数据库文件 %1 旁有写入中断时留下的日志文件 %1-journal，程序已按它把数据库"
                         "恢复到那次写入之前。")
              .arg(QDir::toNativeSeparators(t.dbPath())),
          QStringLiteral("恢复前的数据库文件已另存为 %1。").arg(QDir::toNativeSeparators(kept)),
          QStringLiteral("可用“数据恢复”选择这个文件恢复")})
      EXPECT_TRUE(notice.contains(part)) << notice.toStdString() << "\n" << part.toStdString();
    EXPECT_EQ(t.filesWith(".vreksjk.mdb."), QStringList());
    EXPECT_EQ(QDir(t.file(".temporaries")).entryList(QDir::Files | QDir::Hidden), QStringList());
  }
}

// Neither the file nor the journal is touched while the journal cannot be
// checked: the start says why and ends.
TEST(JournalAtStart, AJournalThatCannotBeCheckedOnAFullDiskChangesNothing) {
  WithLines t;
  const Pair left = cutOffWrite(t.dbPath(), kManyLines);
  place(t.dbPath(), left);
  QString error;
  {
    test::FullDisk full(left.file.size() / 2);
    error = prepareProgramFolder(t.folder.path(), t.clock->today());
  }
  EXPECT_TRUE(error.contains("旁有写入中断时留下的日志文件") && error.contains("副本未能写成") &&
              error.contains("数据库和日志文件都未改动"))
      << error.toStdString();
  EXPECT_EQ(t.bytes(t.dbPath()), left.file);
  EXPECT_EQ(t.bytes(journalOf(t.dbPath())), left.journal);
  // Neither the copies nor their records are left.
  EXPECT_EQ(t.filesWith(".vreksjk.mdb."), QStringList());
  EXPECT_EQ(QDir(t.file(".temporaries")).entryList(QDir::Files | QDir::Hidden), QStringList());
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
      {"its own journal, after a kill",
       [backUp](test::Maintenance& t, const QString& backup) {
         backUp(t, backup);
         const QStringList before = lines(backup);
         place(backup, cutOffWrite(backup, kManyLines));
         return before;
       },
       done},
      {"another data folder's journal beside it",
       [backUp](test::Maintenance& t, const QString& backup) {
         backUp(t, backup);
         t.writeBytes(journalOf(backup), cutOffWrite(otherDatabase(t), kManyLines).journal);
         return QStringList();
       },
       "旁有写入中断时留下的日志文件 %1-journal，但它不属于这个文件（日志所记的数据库版本"},
      {"cut by a page", cutBy(4096), "不完整（末尾至少缺少 4096 字节），已损坏，请先修复它再恢复"},
      {"cut by two pages", cutBy(8192),
       "不完整（末尾至少缺少 8192 字节），已损坏，请先修复它再恢复"},
      {"cut by ten pages", cutBy(40960),
       "不完整（末尾至少缺少 40960 字节），已损坏，请先修复它再恢复"},
      // Damaged, not another program's: the repair reads its pages.
      {"its header wiped",
       [backUp](test::Maintenance& t, const QString& backup) {
         backUp(t, backup);
         test::overwrite(backup, 0, QByteArray(100, '\0'));
         return QStringList();
       },
       "已损坏，请先修复它再恢复"},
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
      {"another data folder's journal beside it",
       [](test::Maintenance& t, const QString& path) {
         t.writeBytes(journalOf(path), cutOffWrite(otherDatabase(t), kManyLines).journal);
       },
       {"copy.mdb 旁的日志文件", "不属于这个数据库", "copy不符的日志.journal",
        "已完成数据库的修复工作！"},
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
