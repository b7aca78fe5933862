#include "platform/files/temporaries.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <filesystem>
#include <vector>

#include "tests/support/filefaults.h"

namespace hd::files {
namespace {

QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A temporary file is named after its target, goes unless it took the
// target's name, and takes its engine journal with it.
TEST(TemporaryFile, IsNamedAfterItsTargetAndGoesUnlessReleased) {
  QTemporaryDir program, elsewhere;
  const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("备份.mdb"));
  {
    TemporaryFile gone;
    ASSERT_EQ(gone.create(target, program.path()), QString());
    EXPECT_TRUE(QFileInfo(gone.path()).fileName().startsWith(QStringLiteral(".备份.mdb.")));
    EXPECT_EQ(QFileInfo(gone.path()).fileName().size(), QStringLiteral(".备份.mdb.").size() + 6);
    QFile(gone.path() + QStringLiteral("-journal")).open(QIODevice::WriteOnly);
    EXPECT_EQ(filesIn(elsewhere.path()).size(), 2);
  }
  EXPECT_EQ(filesIn(elsewhere.path()), QStringList());
  {
    TemporaryFile kept;
    ASSERT_EQ(kept.create(target, program.path()), QString());
    ASSERT_TRUE(QFile::rename(kept.path(), target));
    kept.release();
  }
  EXPECT_EQ(filesIn(elsewhere.path()), QStringList{QStringLiteral("备份.mdb")});
  EXPECT_EQ(filesIn(QDir(program.path()).filePath(QStringLiteral(".temporaries"))), QStringList());
}

// What a killed program left goes at the next start; what a running one
// writes stays.
TEST(TemporaryFile, ALeftFileGoesAndAHeldOneStays) {
  QTemporaryDir program, elsewhere;
  const QString folder = elsewhere.path();
  auto killedWriting = [&] {
    TemporaryFile left;
    if (!left.create(QDir(folder).filePath(QStringLiteral("导出.xlsx")), program.path()).isEmpty())
      return;
    QFile(left.path() + QStringLiteral("-journal")).open(QIODevice::WriteOnly);
    std::raise(SIGKILL);
  };
  EXPECT_EXIT(killedWriting(), testing::KilledBySignal(SIGKILL), "");
  TemporaryFile held;
  ASSERT_EQ(held.create(QDir(folder).filePath(QStringLiteral("备份.mdb")), program.path()),
            QString());
  ASSERT_EQ(filesIn(folder).size(), 3);

  removeLeftTemporaries(program.path());
  EXPECT_EQ(filesIn(folder), QStringList{QFileInfo(held.path()).fileName()});
}

// Paths as the file system has them: bytes, which need not be UTF-8.
bool there(const QByteArray& path) {
  struct stat s {};
  return ::lstat(path.constData(), &s) == 0;
}
bool plainFile(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  const bool ok = fd >= 0 && ::write(fd, "x", 1) == 1;
  if (fd >= 0) ::close(fd);
  return ok;
}
QByteArray bytesOf(const QString& path) { return QFile::encodeName(path); }

// A record is taken as the bytes it holds and followed only to a plain file
// under a temporary file's name (and its journal): whatever else a record
// names stays as it is, however the record came there, and every record
// goes.
TEST(TemporaryFile, ARecordRemovesNothingButATemporaryFile) {
  QTemporaryDir program, elsewhere;
  auto inProgram = [&](const QByteArray& name) { return bytesOf(program.path()) + '/' + name; };
  auto outside = [&](const QByteArray& name) { return bytesOf(elsewhere.path()) + '/' + name; };
  const QByteArray database = inProgram("vreksjk.mdb");
  const QByteArray leftover = outside(".备份.mdb.Ab12Cd");
  const QByteArray journal = "-journal";
  // A folder, a link and a link as journal, each under a temporary's name.
  const QByteArray folder = inProgram(".vreksjk.mdb.AAAAAA");
  ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
  const QByteArray link = inProgram(".vreksjk.mdb.BBBBBB");
  ASSERT_EQ(::symlink(database.constData(), link.constData()), 0);
  const QByteArray journalLinked = inProgram(".vreksjk.mdb.CCCCCC");
  ASSERT_EQ(::symlink(database.constData(), (journalLinked + journal).constData()), 0);
  // Folders whose names are not UTF-8 and hold a control character; the
  // first stands beside what its bytes become once decoded.
  const QByteArray notUtf8 = outside("\xff\xfe");
  const QByteArray decoded = outside("\xef\xbf\xbd\xef\xbf\xbd");
  const QByteArray control = outside("a\x01z");
  for (const QByteArray& f : {notUtf8, decoded, control})
    ASSERT_EQ(::mkdir(f.constData(), 0755), 0);
  const QByteArray inNotUtf8 = notUtf8 + "/.x.AAAAAA";

  struct Case {
    const char* what;
    QByteArray recorded;
    std::vector<QByteArray> left;  // still there afterwards
    std::vector<QByteArray> gone;
  };
  const Case cases[] = {
      {"the database", database, {database}, {}},
      {"a settings file", inProgram("vrek1.ini"), {inProgram("vrek1.ini")}, {}},
      {"a file outside the folder", outside("备份.mdb"), {outside("备份.mdb")}, {}},
      // The system would stop at the NUL and remove what stands before it.
      {"the database, a NUL, a temporary's name",
       database + '\0' + "/.vreksjk.mdb.AAAAAA",
       {database},
       {}},
      {"a user's file, a NUL, a temporary's name",
       outside("账本.txt") + '\0' + "/.账本.txt.AAAAAA",
       {outside("账本.txt")},
       {}},
      {"a control character", control + "/.x.AAAAAA", {control + "/.x.AAAAAA"}, {}},
      {"a line end after the name",
       outside(".备份.mdb.Xy12Zz") + "\n",
       {outside(".备份.mdb.Xy12Zz")},
       {}},
      {"a folder under a temporary's name", folder, {folder}, {}},
      {"a link under a temporary's name", link, {link, database}, {}},
      {"a journal that is a link",
       journalLinked,
       {journalLinked + journal, database},
       {journalLinked}},
      {"five letters", inProgram(".vreksjk.mdb.AAAAA"), {inProgram(".vreksjk.mdb.AAAAA")}, {}},
      {"a letter not of the six",
       inProgram(".vreksjk.mdb.AAA-AA"),
       {inProgram(".vreksjk.mdb.AAA-AA")},
       {}},
      {"no target name", inProgram("..AAAAAA"), {inProgram("..AAAAAA")}, {}},
      // Read against the folder the program runs in, it could name anything.
      {"a path that is not absolute",
       ".vreksjk.mdb.DDDDDD",
       {inProgram(".vreksjk.mdb.DDDDDD")},
       {}},
      // Removed as its bytes name it, not as they read once decoded.
      {"a folder name that is not UTF-8", inNotUtf8, {decoded + "/.x.AAAAAA"}, {inNotUtf8}},
      {"a temporary file left with its journal", leftover, {}, {leftover, leftover + journal}},
  };
  const QDir records(QDir(program.path()).filePath(QStringLiteral(".temporaries")));
  ASSERT_TRUE(records.mkpath(QStringLiteral(".")));
  int n = 0;
  for (const Case& c : cases) {
    for (const auto* files : {&c.left, &c.gone})
      for (const QByteArray& f : *files)
        if (!there(f)) {
          ASSERT_TRUE(plainFile(f)) << f.toStdString();
        }
    QFile record(records.filePath(QStringLiteral("case%1").arg(++n, 2, 10, QLatin1Char('0'))));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.write(c.recorded);
  }

  const QString was = QDir::currentPath();
  QDir::setCurrent(program.path());
  removeLeftTemporaries(program.path());
  QDir::setCurrent(was);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const QByteArray& f : c.left) EXPECT_TRUE(there(f)) << f.toStdString();
    for (const QByteArray& f : c.gone) EXPECT_FALSE(there(f)) << f.toStdString();
  }
  EXPECT_TRUE(QFileInfo(QFile::decodeName(folder)).isDir());
  EXPECT_TRUE(QFileInfo(QFile::decodeName(link)).isSymLink());
  EXPECT_EQ(filesIn(records.path()), QStringList());
  // Names that are not UTF-8 are only removed by their bytes.
  std::filesystem::remove_all(notUtf8.toStdString());
}

// Records live in a folder of the program's own. Where ".temporaries" is a
// link (to a user's folder) or a file, a start removes nothing in it or
// through it, and a new temporary file is refused plainly rather than
// written down there. In the folder only the program's records go.
TEST(TemporaryFile, TheRecordsFolderIsTheProgramsOwn) {
  QTemporaryDir program, documents, elsewhere;
  const QString records = QDir(program.path()).filePath(QStringLiteral(".temporaries"));
  const QString leftover = QDir(elsewhere.path()).filePath(QStringLiteral(".备份.mdb.Ab12Cd"));
  auto write = [](const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
  };
  // A user's folder whose files look like records, one naming a real
  // leftover, and hidden files.
  ASSERT_TRUE(write(leftover, "x"));
  const QStringList documentFiles{QStringLiteral("AAAAAA"), QStringLiteral(".hidden"),
                                  QStringLiteral("报告.doc")};
  ASSERT_TRUE(
      write(QDir(documents.path()).filePath(documentFiles[0]), QFile::encodeName(leftover)));
  for (const QString& f : documentFiles.mid(1))
    ASSERT_TRUE(write(QDir(documents.path()).filePath(f), "x"));
  const QStringList before = filesIn(documents.path());

  auto aTemporaryIsRefused = [&](const char* what) {
    SCOPED_TRACE(what);
    TemporaryFile t;
    const QString error =
        t.create(QDir(elsewhere.path()).filePath(QStringLiteral("备份.mdb")), program.path());
    EXPECT_TRUE(error.contains(QStringLiteral("不是文件夹"))) << error.toStdString();
    EXPECT_TRUE(t.path().isEmpty());
    EXPECT_EQ(filesIn(documents.path()), before);
  };

  ASSERT_TRUE(QFile::link(documents.path(), records));
  removeLeftTemporaries(program.path());
  EXPECT_EQ(filesIn(documents.path()), before);
  EXPECT_TRUE(QFileInfo::exists(leftover));
  aTemporaryIsRefused("a link to a folder");

  ASSERT_TRUE(QFile::remove(records));
  ASSERT_TRUE(write(records, QFile::encodeName(leftover)));
  removeLeftTemporaries(program.path());
  EXPECT_TRUE(QFileInfo(records).isFile());
  EXPECT_TRUE(QFileInfo::exists(leftover));
  aTemporaryIsRefused("a file");

  // A folder of its own: the record goes with its leftover, whatever else
  // is there stays.
  ASSERT_TRUE(QFile::remove(records));
  ASSERT_TRUE(QDir().mkdir(records));
  for (const QString& f : documentFiles)
    ASSERT_TRUE(write(QDir(records).filePath(f), QFile::encodeName(leftover)));
  removeLeftTemporaries(program.path());
  EXPECT_FALSE(QFileInfo::exists(leftover));
  EXPECT_EQ(filesIn(records), (QStringList{QStringLiteral(".hidden"), QStringLiteral("报告.doc")}));
}

// A records' folder that cannot be written (a read-only disk, another
// user's folder) only means that a kill would leave the file behind: the
// file is made without a record.
TEST(TemporaryFile, WhereNoRecordCanBeWrittenTheFileIsMadeWithoutOne) {
  struct Case {
    const char* what;
    bool recordsFolder;  // ".temporaries" is there, read-only; else the program folder is
  };
  for (const Case c :
       {Case{"records folder read-only", true}, Case{"program folder read-only", false}}) {
    SCOPED_TRACE(c.what);
    QTemporaryDir program, elsewhere;
    const QString records = QDir(program.path()).filePath(QStringLiteral(".temporaries"));
    if (c.recordsFolder) {
      ASSERT_TRUE(QDir().mkdir(records));
    }
    const QString locked = c.recordsFolder ? records : program.path();
    ::chmod(QFile::encodeName(locked).constData(), 0555);
    {
      test::PermissionsHold hold;
      TemporaryFile t;
      ASSERT_EQ(
          t.create(QDir(elsewhere.path()).filePath(QStringLiteral("备份.mdb")), program.path()),
          QString());
      EXPECT_TRUE(QFileInfo::exists(t.path()));
      EXPECT_EQ(filesIn(records), QStringList());
    }
    EXPECT_EQ(filesIn(elsewhere.path()), QStringList());
    ::chmod(QFile::encodeName(locked).constData(), 0755);
  }
}

// A record stays until what it names is gone: a file that cannot be
// removed now (its folder turned read-only) goes at a later start.
TEST(TemporaryFile, ARecordStaysUntilItsFileIsGone) {
  QTemporaryDir program, elsewhere;
  const QString folder = elsewhere.path();
  const QByteArray locked = QFile::encodeName(folder);
  auto killedWriting = [&] {
    TemporaryFile left;
    if (left.create(QDir(folder).filePath(QStringLiteral("导出.xlsx")), program.path()).isEmpty())
      std::raise(SIGKILL);
  };
  EXPECT_EXIT(killedWriting(), testing::KilledBySignal(SIGKILL), "");
  TemporaryFile removedLater;
  ASSERT_EQ(removedLater.create(QDir(folder).filePath(QStringLiteral("备份.mdb")), program.path()),
            QString());
  const QStringList left = filesIn(folder);
  ASSERT_EQ(left.size(), 2);
  const QString records = QDir(program.path()).filePath(QStringLiteral(".temporaries"));
  ::chmod(locked.constData(), 0555);
  {
    test::PermissionsHold hold;
    removedLater.remove();
    removeLeftTemporaries(program.path());
  }
  EXPECT_EQ(filesIn(folder), left);
  EXPECT_EQ(filesIn(records).size(), 2);
  ::chmod(locked.constData(), 0755);
  removeLeftTemporaries(program.path());
  EXPECT_EQ(filesIn(folder), QStringList());
  EXPECT_EQ(filesIn(records), QStringList());
}

}  // namespace
}  // namespace hd::files
