#include "platform/db/recovery.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <set>

#include "platform/db/database.h"
#include "tests/support/damage.h"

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
// enough to leave the page, and an index; a table dropped leaves free space
// on page 1.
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
  db->exec(QStringLiteral("insert into b values ('一'); create index ax on a(x)"));
}

// Where the rows of a recovery went: "a 500" for a table, "lost 3 2 500"
// for the rows with 2 values on the tree from page 3 in lost_and_found.
QStringList placed(const QString& path) {
  auto db = Database::open(path);
  QStringList out;
  for (const QString& table : {QStringLiteral("a"), QStringLiteral("b")})
    if (db->hasTable(table))
      out << table + u' ' + db->scalar(QStringLiteral("select count(*) from %1").arg(table));
  if (db->hasTable(QStringLiteral("lost_and_found")))
    for (const Row& r : db->query(QStringLiteral(
             "select rootpgno, nfield, count(*) from lost_and_found group by 1, 2 order by 1, 2")))
      out << QStringLiteral("lost ") + r.values.join(u' ');
  return out;
}

// The pages are read at the size they are written at, whatever the header
// says or when the header or the whole first page is lost; random bytes hold
// no page of any size.
TEST(PageSizeOf, IsThePagesOwnWhateverTheHeaderSays) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("x.db"));
  for (int size = 512; size <= 65536; size *= 2) {
    SCOPED_TRACE(size);
    QFile::remove(path);
    makeDatabase(path, size, 200);
    const QByteArray bytes = readAll(path);
    EXPECT_EQ(pageSizeOf(path), size);
    for (int named = 512; named <= 65536; named *= 2) {
      QByteArray wrong = bytes;
      wrong[16] = char(named == 65536 ? 0 : named >> 8);
      wrong[17] = char(named == 65536 ? 1 : 0);
      writeAll(path, wrong);
      EXPECT_EQ(pageSizeOf(path), size) << named;
    }
    for (const char fill : {'\0', '\x5a'}) {
      QByteArray lost = bytes;
      lost.replace(0, 100, QByteArray(100, fill));
      writeAll(path, lost);
      EXPECT_EQ(pageSizeOf(path), size);
      lost.replace(0, size, QByteArray(size, fill));
      writeAll(path, lost);
      EXPECT_EQ(pageSizeOf(path), size);
    }
  }
  QByteArray text;
  while (text.size() < 70000) text += "plain text, no database\r\n";
  for (const QByteArray& none : {QByteArray(), QByteArray(65536, '\0'), QByteArray(65536, '\x0d'),
                                 text, test::randomBytes(300000)}) {
    writeAll(path, none);
    EXPECT_EQ(pageSizeOf(path), 0);
  }
}

// Every row comes back on the tree it was on, whatever of the header and
// the first page is lost, and the file is left as it was; the schema is
// read where the first page still reads. An index gives back nothing.
// Every row comes back, whatever of the header and the first page is lost,
// and the file is left as it was. Where the schema reads and its tables'
// trees hold rows of their shape, the rows come back in those tables; else
// each on the tree it was on. An index gives back nothing.
TEST(RecoverDatabase, FindsEveryRowInItsTableOrOnItsTree) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("x.db"));
  makeDatabase(path, 4096, 500);
  const QByteArray sound = readAll(path);
  auto db = Database::open(path);
  const QString a =
      db->scalar(QStringLiteral("select rootpage from sqlite_master where name = 'a'"));
  const QString b =
      db->scalar(QStringLiteral("select rootpage from sqlite_master where name = 'b'"));
  // The schema names each table's first page as the other's.
  db->exec(QStringLiteral("pragma writable_schema = on"));
  db->exec(QStringLiteral("update sqlite_master set rootpage = ? where name = 'a'"), {b});
  db->exec(QStringLiteral("update sqlite_master set rootpage = ? where name = 'b'"), {a});
  db.reset();
  const QByteArray swapped = readAll(path);
  const QStringList inTables{QStringLiteral("a 500"), QStringLiteral("b 1")};
  const QStringList onTrees{QStringLiteral("lost %1 2 500").arg(a),
                            QStringLiteral("lost %1 1 1").arg(b)};
  struct Case {
    const char* what;
    std::function<void(QByteArray&)> damage;
    bool schema;
    QStringList placed;
  };
  const Case cases[] = {
      {"sound", [](QByteArray&) {}, true, inTables},
      {"header wiped", [](QByteArray& d) { d.replace(0, 100, QByteArray(100, '\0')); }, true,
       inTables},
      {"page size 1024 in the header", [](QByteArray& d) { d[16] = 4, d[17] = 0; }, true, inTables},
      {"page size 65536 in the header", [](QByteArray& d) { d[16] = 0, d[17] = 1; }, true,
       inTables},
      {"first page zeroed", [](QByteArray& d) { d.replace(0, 4096, QByteArray(4096, '\0')); },
       false, onTrees},
      {"first pages swapped in the schema", [&](QByteArray& d) { d = swapped; }, true, onTrees},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray bytes = sound;
    c.damage(bytes);
    writeAll(path, bytes);
    const QString into = dir.filePath(QStringLiteral("out.db"));
    QFile::remove(into);
    const Recovery r = recoverDatabase(path, into, dir.path());
    ASSERT_EQ(r.error, QString());
    EXPECT_EQ(r.pageSize, 4096);
    EXPECT_EQ(r.schemaRead, c.schema);
    if (c.schema) {
      ASSERT_EQ(r.tables.size(), 2u);
      EXPECT_EQ(r.tables[0].name, QStringLiteral("a"));
      EXPECT_EQ(r.tables[0].columns, (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    } else {
      EXPECT_TRUE(r.tables.empty());
    }
    EXPECT_EQ(placed(into), c.placed);
    EXPECT_EQ(readAll(path), bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("out.db"), QStringLiteral("x.db")}));
  }
}

// The rows of table a as "x|y": those of a sound file, or those a recovery
// found, in the table or on a tree.
std::set<QString> rowsOfA(const QString& path) {
  auto db = Database::open(path);
  std::set<QString> rows;
  auto add = [&](const QString& sql) {
    for (const Row& r : db->query(sql)) rows.insert(r.values.value(0));
  };
  if (db->hasTable(QStringLiteral("a"))) add(QStringLiteral("select x || '|' || y from a"));
  if (db->hasTable(QStringLiteral("lost_and_found")))
    add(QStringLiteral("select c0 || '|' || c1 from lost_and_found where nfield = 2"));
  return rows;
}

// A file cut short within a page gives back no row with bytes the file no
// longer has, and every row that lies whole in what is left: at least the
// sound rows of the same file cut at the page boundary before. At this page
// size the last rows of the table go on to overflow pages.
TEST(RecoverDatabase, FromAFileCutShortGetsBackTheRowsThatLieWholeInIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("x.db"));
  constexpr int kPage = 512;
  makeDatabase(path, kPage, 500);
  const QByteArray sound = readAll(path);
  const std::set<QString> all = rowsOfA(path);
  auto recovered = [&](qint64 size) {
    writeAll(path, sound.left(size));
    const QString into = dir.filePath(QStringLiteral("out.db"));
    QFile::remove(into);
    EXPECT_EQ(recoverDatabase(path, into, dir.path()).error, QString());
    return rowsOfA(into);
  };
  // Cuts among the pages of short rows and among those of long rows; the
  // last pages are the index's.
  for (const int sixteenths : {4, 8, 13, 15}) {
    const qint64 size = sound.size() * sixteenths / 16 + 37 * sixteenths;
    SCOPED_TRACE(size);
    ASSERT_NE(size % kPage, 0);
    const std::set<QString> cut = recovered(size);
    for (const QString& row : cut) EXPECT_TRUE(all.contains(row)) << row.toStdString();
    for (const QString& row : recovered(size - size % kPage)) {
      if (all.contains(row)) {
        EXPECT_TRUE(cut.contains(row)) << row.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace hd::db
