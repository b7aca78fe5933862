#include "platform/db/recovery.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/db/database.h"

namespace hd::db {
namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// A database of the given page size with a few tables of rows, some long
// enough to leave the page; a table dropped leaves free space on page 1.
void makeDatabase(const QString& path, int pageSize, int rows) {
  auto db = Database::open(path, true);
  db->exec(QStringLiteral("PRAGMA page_size = %1").arg(pageSize));
  db->exec(
      QStringLiteral("create table a(x text, y text); create table gone(x); "
                     "create table b(x text); drop table gone"));
  db->exec(
      QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                     "insert into a select '行' || i, substr(hex(zeroblob(400)), 1, 40 + i % 700) "
                     "from n"),
      {rows});
  db->exec(QStringLiteral("insert into b values ('一')"));
}

TEST(PageSizeWithoutHeader, IsFoundForEveryPageSizeFromTheFirstPage) {
  QTemporaryDir dir;
  for (int size = 512; size <= 65536; size *= 2) {
    SCOPED_TRACE(size);
    const QString path = dir.filePath(QStringLiteral("%1.db").arg(size));
    makeDatabase(path, size, 200);
    QByteArray bytes = readAll(path);
    ASSERT_TRUE(hasDatabaseHeader(bytes));
    for (const char fill : {'\0', '\x5a'}) {
      bytes.replace(0, 100, QByteArray(100, fill));
      EXPECT_FALSE(hasDatabaseHeader(bytes));
      EXPECT_EQ(pageSizeWithoutHeader(bytes.left(65536)), size);
    }
  }
}

TEST(PageSizeWithoutHeader, FindsNothingInBytesThatAreNoPage) {
  QByteArray text;
  while (text.size() < 70000) text += "plain text, no database\r\n";
  const QByteArray cases[] = {
      {}, QByteArray(65536, '\0'), QByteArray(65536, '\x0d'), text, QByteArray(1000, '\0')};
  for (const QByteArray& bytes : cases) EXPECT_EQ(pageSizeWithoutHeader(bytes), 0);
}

// The rows of a file whose header was wiped come back whole, and the file
// is left as it was.
TEST(RecoverDatabase, ReadsAFileWhoseHeaderWasWiped) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("wiped.db"));
  makeDatabase(path, 4096, 500);
  QByteArray bytes = readAll(path);
  bytes.replace(0, 100, QByteArray(100, '\0'));
  writeAll(path, bytes);

  const QString into = dir.filePath(QStringLiteral("out.db"));
  ASSERT_EQ(recoverDatabase(path, into), QString());
  auto out = Database::open(into);
  EXPECT_EQ(out->scalar(QStringLiteral("select count(*) from a")), QStringLiteral("500"));
  EXPECT_EQ(out->scalar(QStringLiteral("select x from b")), QStringLiteral("一"));
  EXPECT_EQ(readAll(path), bytes);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("out.db"), QStringLiteral("wiped.db")}));
}

}  // namespace
}  // namespace hd::db
