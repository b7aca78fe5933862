#include "platform/files/temporaries.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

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

// A record is followed only to a plain file under a temporary file's name
// (and its journal): whatever else a record names stays as it is, however
// the record came there, and every record goes.
TEST(TemporaryFile, ARecordRemovesNothingButATemporaryFile) {
  QTemporaryDir program, elsewhere;
  auto inProgram = [&](const char* name) { return QDir(program.path()).filePath(name); };
  auto outside = [&](const char* name) { return QDir(elsewhere.path()).filePath(name); };
  auto plainFile = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
  };
  const QString database = inProgram("vreksjk.mdb");
  const QString leftover = outside(".备份.mdb.Ab12Cd");
  const QString journal = QStringLiteral("-journal");
  // A folder, a link and a link as journal, each under a temporary's name.
  const QString folder = inProgram(".vreksjk.mdb.AAAAAA");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString link = inProgram(".vreksjk.mdb.BBBBBB");
  ASSERT_TRUE(QFile::link(database, link));
  const QString journalLinked = inProgram(".vreksjk.mdb.CCCCCC");
  ASSERT_TRUE(QFile::link(database, journalLinked + journal));

  struct Case {
    const char* what;
    QString recorded;
    QStringList left;  // still there afterwards
    QStringList gone;
  };
  const Case cases[] = {
      {"the database", database, {database}, {}},
      {"a settings file", inProgram("vrek1.ini"), {inProgram("vrek1.ini")}, {}},
      {"a file outside the folder", outside("备份.mdb"), {outside("备份.mdb")}, {}},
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
       QStringLiteral(".vreksjk.mdb.DDDDDD"),
       {inProgram(".vreksjk.mdb.DDDDDD")},
       {}},
      {"a temporary file left with its journal", leftover, {}, {leftover, leftover + journal}},
  };
  const QDir records(inProgram(".temporaries"));
  ASSERT_TRUE(records.mkpath(QStringLiteral(".")));
  int n = 0;
  for (const Case& c : cases) {
    for (const QString& f : c.left + c.gone) {
      if (!QFileInfo(f).exists() && !QFileInfo(f).isSymLink()) {
        ASSERT_TRUE(plainFile(f));
      }
    }
    QFile record(records.filePath(QStringLiteral("case%1").arg(++n)));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.write(QFile::encodeName(c.recorded));
  }

  const QString was = QDir::currentPath();
  QDir::setCurrent(program.path());
  removeLeftTemporaries(program.path());
  QDir::setCurrent(was);

  auto there = [](const QString& f) { return QFileInfo(f).exists() || QFileInfo(f).isSymLink(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const QString& f : c.left) EXPECT_TRUE(there(f)) << f.toStdString();
    for (const QString& f : c.gone) EXPECT_FALSE(there(f)) << f.toStdString();
  }
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(filesIn(records.path()), QStringList());
}

}  // namespace
}  // namespace hd::files
