#include "platform/print/pendingfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <optional>

#include "tests/support/filefaults.h"

namespace hd::print {
namespace {

QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray contentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray someBytes() {
  QByteArray b;
  for (int i = 0; b.size() < 50000; ++i) b += QByteArray::number(i) + ' ';
  return b;
}

// The bytes reach the disk whole or the file is gone: a disk that takes
// fewer bytes than asked, then none, is full, not done.
TEST(PendingFile, IsWrittenWholeOrNotAtAll) {
  const QByteArray bytes = someBytes();
  int calls = 0;
  struct Case {
    const char* what;
    WriteCall write;
    qint64 diskTakes;   // the size a file may grow to (a real short write); -1: no limit
    const char* error;  // part of the message, or "" when the file is written
  };
  const Case cases[] = {
      {"write(2)", {}, -1, ""},
      {"a few bytes at a time",
       [](int fd, const char* d, long n) {
         return long(::write(fd, d, size_t(std::min(n, 1000L))));
       },
       -1, ""},
      {"a disk that fills half way", {}, bytes.size() / 2, "磁盘已满"},
      {"a disk that fills one byte short", {}, bytes.size() - 1, "磁盘已满"},
      {"a device that takes part, then nothing",
       [&calls](int fd, const char* d, long n) {
         return ++calls == 1 ? long(::write(fd, d, size_t(std::min(n, 4096L)))) : 0L;
       },
       -1, "磁盘已满"},
      {"a failing disk",
       [](int, const char*, long) {
         errno = EIO;
         return -1L;
       },
       -1, "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("送货单.pdf"));
    PendingFile file;
    ASSERT_EQ(file.open(path), QString());
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral(".送货单.pdf.part")});
    QString error;
    {
      std::optional<test::FullDisk> full;
      if (c.diskTakes >= 0) full.emplace(rlim_t(c.diskTakes));
      error = file.write(bytes, c.write);
    }
    if (*c.error) {
      EXPECT_TRUE(error.startsWith(QStringLiteral("PDF文件未能完整写入"))) << error.toStdString();
      EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
      EXPECT_TRUE(error.contains(QDir::toNativeSeparators(dir.path()))) << error.toStdString();
      EXPECT_EQ(filesIn(dir.path()), QStringList());
      continue;
    }
    ASSERT_EQ(error, QString());
    // Not under its name until kept.
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral(".送货单.pdf.part")});
    ASSERT_EQ(file.keep(), QString());
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("送货单.pdf")});
    EXPECT_EQ(contentOf(path), bytes);
  }
}

TEST(PendingFile, NotKeptItIsRemoved) {
  QTemporaryDir dir;
  {
    PendingFile file;
    ASSERT_EQ(file.open(dir.filePath(QStringLiteral("a.pdf"))), QString());
    ASSERT_EQ(file.write(someBytes()), QString());
  }
  EXPECT_EQ(filesIn(dir.path()), QStringList());
}

// What a killed program left is removed at the next start; a file that a
// running program still holds, and every finished file, stay.
TEST(PendingFile, AbandonedFilesAreRemovedAndHeldOnesStay) {
  const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
  if (flock.isEmpty()) GTEST_SKIP() << "no flock tool";
  QTemporaryDir dir;
  auto make = [&dir](const QString& name) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4");
  };
  make(QStringLiteral("送货单-1.pdf"));
  make(QStringLiteral(".送货单-2.pdf.part"));  // its program is gone
  make(QStringLiteral(".hidden"));
  PendingFile waiting;
  ASSERT_EQ(waiting.open(dir.filePath(QStringLiteral("送货单-3.pdf"))), QString());
  // Another program writing a page right now; then killed.
  QProcess other;
  // -o: the lock is the flock tool's own, not also its command's.
  other.start(flock, {QStringLiteral("-o"), dir.filePath(QStringLiteral(".送货单-4.pdf.part")),
                      QStringLiteral("sleep"), QStringLiteral("10")});
  ASSERT_TRUE(other.waitForStarted());
  for (int i = 0; i < 100 && !QFile::exists(dir.filePath(QStringLiteral(".送货单-4.pdf.part")));
       ++i)
    QThread::msleep(20);
  QThread::msleep(200);  // the lock is taken just after the file is made

  const LabelDecision none = [](const QString&) { return false; };
  settleAbandonedFiles(dir.path(), none);
  EXPECT_EQ(filesIn(dir.path()),
            (QStringList{QStringLiteral(".hidden"), QStringLiteral(".送货单-3.pdf.part"),
                         QStringLiteral(".送货单-4.pdf.part"), QStringLiteral("送货单-1.pdf")}));

  other.kill();
  other.waitForFinished();
  settleAbandonedFiles(dir.path(), none);
  EXPECT_EQ(filesIn(dir.path()),
            (QStringList{QStringLiteral(".hidden"), QStringLiteral(".送货单-3.pdf.part"),
                         QStringLiteral("送货单-1.pdf")}));
}

// A file killed while it waited for its note: its label tells the next
// start whether the note was stored. Then it takes its name (or a free one
// like it); otherwise it goes, and where that cannot be told yet, it waits.
TEST(PendingFile, AnAbandonedFileTakesItsNameWhenItsLabelSaysSo) {
  QTemporaryDir dir;
  auto make = [&dir](const QString& name, const QByteArray& content) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  };
  make(QStringLiteral(".a.pdf.part"), "%PDF a");
  make(QStringLiteral(".a.pdf.label"), "stored");
  make(QStringLiteral(".b.pdf.part"), "%PDF b");
  make(QStringLiteral(".b.pdf.label"), "stored");
  make(QStringLiteral("b.pdf"), "another b");
  make(QStringLiteral(".c.pdf.part"), "%PDF c");
  make(QStringLiteral(".c.pdf.label"), "cannot tell");
  make(QStringLiteral(".d.pdf.part"), "%PDF d");
  make(QStringLiteral(".d.pdf.label"), "not stored");
  make(QStringLiteral(".e.pdf.part"), "%PDF e");   // killed before its label
  make(QStringLiteral(".f.pdf.label"), "stored");  // its file took its name
  PendingFile waiting;                             // a running program's
  ASSERT_EQ(waiting.open(dir.filePath(QStringLiteral("g.pdf"))), QString());
  ASSERT_EQ(waiting.write(someBytes()), QString());
  ASSERT_TRUE(waiting.label(QStringLiteral("stored")));

  QStringList asked;
  settleAbandonedFiles(dir.path(), [&asked](const QString& label) -> std::optional<bool> {
    asked << label;
    if (label == u"cannot tell") return std::nullopt;
    return label == u"stored";
  });
  EXPECT_EQ(
      filesIn(dir.path()),
      (QStringList{QStringLiteral(".c.pdf.label"), QStringLiteral(".c.pdf.part"),
                   QStringLiteral(".g.pdf.label"), QStringLiteral(".g.pdf.part"),
                   QStringLiteral("a.pdf"), QStringLiteral("b-2.pdf"), QStringLiteral("b.pdf")}));
  EXPECT_EQ(contentOf(dir.filePath(QStringLiteral("a.pdf"))), "%PDF a");
  EXPECT_EQ(contentOf(dir.filePath(QStringLiteral("b-2.pdf"))), "%PDF b");
  EXPECT_EQ(contentOf(dir.filePath(QStringLiteral("b.pdf"))), "another b");
  asked.sort();
  EXPECT_EQ(asked, (QStringList{QStringLiteral("cannot tell"), QStringLiteral("not stored"),
                                QStringLiteral("stored"), QStringLiteral("stored")}));

  // The running program's file takes its name as it would have anyway.
  EXPECT_EQ(waiting.keep(), QString());
  EXPECT_EQ(filesIn(dir.path()).filter(QStringLiteral("g.")), QStringList{QStringLiteral("g.pdf")});
}

}  // namespace
}  // namespace hd::print
