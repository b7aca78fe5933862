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

}  // namespace
}  // namespace hd::files
