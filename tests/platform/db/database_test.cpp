/*
 * Tests for the Database wrapper: how it opens missing, garbage, empty, truncated, over-long and
 * read-only files; how it binds values and reports engine errors; how it runs multi-statement SQL
 * and looks up tables and columns; how the val, textdate and daykey SQL functions behave; and how
 * Transaction commits or rolls back. Each open test works in its own QTemporaryDir, so it starts
 * from a fresh file that is removed afterwards. The DbTest fixture supplies db() and path() for
 * the remaining tests.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "tests/platform/db/db_fixture.h"
#include "tests/support/filefaults.h"

namespace hd::db::testing {
namespace {

TEST(DatabaseOpen, MissingFileIsAnErrorUnlessCreating) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("none.db"));
  try {
    // Without the create flag, a missing path must throw, and the check after the catch shows that
    // the failed open left no file behind.
    Database::open(path);
    FAIL() << "opened a missing file";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("找不到数据库文件："))) << e.what();
    EXPECT_TRUE(e.message().contains(path));
  }
  EXPECT_FALSE(QFile::exists(path));

  // The second argument creates the file. The temporary Database is destroyed at the end of this
  // statement, so the later open is a fresh connection reading what was written to disk.
  Database::open(path, true)->exec(QStringLiteral("CREATE TABLE t(a)"));
  auto db = Database::open(path);
  EXPECT_TRUE(db->hasTable(QStringLiteral("t")));
  EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
}

TEST(DatabaseOpen, FileThatIsNotADatabase) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("garbage.db"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // One full page of a single repeated byte has the size of a database page but not a valid
  // header. The throw may come from open or from the first query, so both run inside the block.
  f.write(QByteArray(4096, '\x5a'));
  f.close();
  EXPECT_THROW(
      {
        auto db = Database::open(path);
        db->query(QStringLiteral("SELECT * FROM sqlite_master"));
      },
      DbError);
}

TEST(DatabaseOpen, AnEmptyFileIsADamagedDatabaseUnlessCreating) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("empty.db"));
  // Creates a zero-length file; the temporary QFile closes it at once.
  QFile(path).open(QIODevice::WriteOnly);
  try {
    Database::open(path);
    FAIL() << "opened an empty file";
  } catch (const DbError& e) {
    EXPECT_EQ(e.cause(), DbError::Cause::Damaged);
    EXPECT_TRUE(e.message().contains(QStringLiteral("数据库文件已损坏"))) << e.what();
  }
  // The refused open must not write anything, so the file stays at zero bytes until an open with
  // the create flag accepts it.
  EXPECT_EQ(QFileInfo(path).size(), 0);
  Database::open(path, true)->exec(QStringLiteral("CREATE TABLE t(a)"));
  EXPECT_TRUE(Database::open(path)->hasTable(QStringLiteral("t")));
}

// The engine writes whole pages and counts them in the header: a file that
// lacks some of them was cut short, and where it ends within one the engine
// would read the missing bytes as zeros and store them so. Such a file is a
// damaged database, whatever its page size, that says what it lacks, and
// stays as it is.
TEST(DatabaseOpen, AFileShortOfThePagesItCountsIsADamagedDatabase) {
  struct Case {
    int pageSize;
    int cut;
    int missing;
  };
  // missing equals cut because each file was whole before it was cut. For example, {4096, 8197,
  // 8197} removes two whole pages plus 5 bytes of a third, and the message must count all 8197
  // bytes.
  const Case cases[] = {{4096, 1, 1},       {4096, 4095, 4095}, {1024, 1, 1},        {65536, 3, 3},
                        {4096, 4096, 4096}, {4096, 8197, 8197}, {1024, 40960, 40960}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pageSize << " " << c.cut);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.db"));
    {
      auto db = Database::open(path, true);
      // page_size is set before the first table exists, so the new database uses it. The
      // 200000-byte blob fills enough pages that even the largest cut (40 pages of 1024 bytes)
      // leaves the header in place.
      db->exec(QStringLiteral("PRAGMA page_size = %1").arg(c.pageSize));
      db->exec(QStringLiteral("CREATE TABLE t(a); INSERT INTO t VALUES (zeroblob(200000))"));
    }
    QFile(path).resize(QFileInfo(path).size() - c.cut);
    const qint64 size = QFileInfo(path).size();
    try {
      Database::open(path);
      FAIL() << "opened a file cut short";
    } catch (const DbError& e) {
      EXPECT_EQ(e.cause(), DbError::Cause::Damaged);
      EXPECT_TRUE(e.message().contains(QStringLiteral("末尾至少缺少 %1 字节").arg(c.missing)))
          << e.what();
    }
    // A refused open must neither truncate nor extend the file.
    EXPECT_EQ(QFileInfo(path).size(), size);
  }
}

// Bytes after the pages the header counts are no part of the database: the
// engine reads none of them, and the next page it adds is written over
// them. The file is whole.
TEST(DatabaseOpen, BytesPastThePagesItCountsAreNoPartOfTheDatabase) {
  // 100 is less than a page; 4096 + 3 is a whole page plus a few bytes, so both kinds of tail are
  // covered.
  for (const int extra : {100, 4096 + 3}) {
    SCOPED_TRACE(extra);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("longer.db"));
    Database::open(path, true)
        ->exec(QStringLiteral("CREATE TABLE t(a); INSERT INTO t VALUES (zeroblob(20000))"));
    const qint64 size = QFileInfo(path).size();
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::Append));
      f.write(QByteArray(extra, '\x5a'));
    }
    // bytesMissing reports 0 whenever the file holds at least the pages its header counts.
    EXPECT_EQ(bytesMissing(path), 0);
    auto db = Database::open(path);
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT length(a) FROM t")), QStringLiteral("20000"));
    db->exec(QStringLiteral("INSERT INTO t VALUES (zeroblob(20000))"));
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // The size must be strictly greater than size + extra, so the second blob needed more room
    // than the trailing bytes gave.
    EXPECT_GT(QFileInfo(path).size(), size + extra);
  }
}

// A write refused for a read-only file names the file; one refused for a
// read-only folder (where the journal of the write goes) names the folder.
TEST(DatabaseOpen, AWriteRefusedNamesWhatIsReadOnly) {
  struct Case {
    const char* what;
    bool fileReadOnly;
    const char* message;
  };
  const Case cases[] = {
      {"read-only file", true, "数据库文件是只读的"},
      {"read-only folder", false, "数据库所在的文件夹 %1 是只读的"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.db"));
    Database::open(path, true)->exec(QStringLiteral("CREATE TABLE t(a)"));
    // The folder keeps its execute bit so the file inside can still be reached; only writing is
    // taken away.
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner;
    if (c.fileReadOnly)
      QFile::setPermissions(path, QFile::ReadOwner);
    else
      QFile::setPermissions(dir.path(), readOnly);
    QString message;
    {
      test::PermissionsHold hold;
      try {
        // If nothing throws, message stays empty, and the contains check below fails.
        Database::open(path)->exec(QStringLiteral("INSERT INTO t VALUES (1)"));
      } catch (const DbError& e) {
        message = e.message();
      }
    }
    // Restores write access to the folder so QTemporaryDir can delete its contents when it goes
    // out of scope.
    QFile::setPermissions(dir.path(), readOnly | QFile::WriteOwner);
    QString expected = QString::fromUtf8(c.message);
    // In the folder case, %1 is filled with the folder path in native separators, as the message
    // is expected to show it.
    if (!c.fileReadOnly) expected = expected.arg(QDir::toNativeSeparators(dir.path()));
    EXPECT_TRUE(message.contains(expected)) << message.toStdString();
  }
}

TEST_F(DbTest, BindsEachKindOfValue) {
  struct Case {
    QVariant value;
    const char* type;
    QString text;
  } cases[] = {
      {QStringLiteral("O'Brien\"; DROP TABLE t; --"), "text",
       QStringLiteral("O'Brien\"; DROP TABLE t; --")},
      {QStringLiteral("中文"), "text", QStringLiteral("中文")},
      {QString(), "text", QString()},  // empty text stays text, not NULL
      {42, "integer", QStringLiteral("42")},
      {qint64(1) << 40, "integer", QStringLiteral("1099511627776")},
      {2.5, "real", QStringLiteral("2.5")},
      {true, "integer", QStringLiteral("1")},
      {QVariant(), "null", QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.toString().toStdString());
    // Each value is bound twice, once to typeof and once returned as is, so a single row reports
    // both the storage class and the text form.
    auto rows = db().query(QStringLiteral("SELECT typeof(?), ?"), {c.value, c.value});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].values[0], QLatin1String(c.type));
    EXPECT_EQ(rows[0].values[1], c.text);
    // With no table in the query, the row carries rowid 0.
    EXPECT_EQ(rows[0].rowid, 0);
  }
}

TEST_F(DbTest, EngineAndParameterErrorsAreDbErrors) {
  try {
    db().exec(QStringLiteral("SELEC 1"));
    FAIL();
  } catch (const DbError& e) {
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("数据库错误："))) << e.what();
  }
  EXPECT_THROW(db().query(QStringLiteral("SELECT * FROM nosuch")), DbError);
  // Too few and too many parameters both throw.
  EXPECT_THROW(db().query(QStringLiteral("SELECT ?, ?"), {1}), DbError);
  EXPECT_THROW(db().query(QStringLiteral("SELECT ?"), {1, 2}), DbError);
}

TEST_F(DbTest, ExecRunsEveryStatementWithParametersInOrder) {
  // The parameters are consumed in statement order: the first INSERT takes "1", and the second
  // takes "2" and "y".
  db().exec(QStringLiteral(
                "CREATE TABLE t(a, b); INSERT INTO t VALUES(?, 'x'); INSERT INTO t VALUES(?, ?);"),
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("y")});
  auto rows = db().query(QStringLiteral("SELECT a || b FROM t ORDER BY rowid"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].values[0], QStringLiteral("1x"));
  EXPECT_EQ(rows[1].values[0], QStringLiteral("2y"));
  // changes and lastInsertRowid reflect only the last statement: one row inserted, with rowid 2.
  EXPECT_EQ(db().changes(), 1);
  EXPECT_EQ(db().lastInsertRowid(), 2);
}

TEST_F(DbTest, TablesAndColumns) {
  // Khb is found as khb, so the table lookup ignores case. The quoted column name has its doubled
  // quote collapsed in the result.
  db().exec(QStringLiteral("CREATE TABLE Khb(gsmc TEXT, dh TEXT, \"odd \"\"name\" TEXT)"));
  EXPECT_TRUE(db().hasTable(QStringLiteral("khb")));
  EXPECT_FALSE(db().hasTable(QStringLiteral("kh")));
  EXPECT_EQ(
      db().columns(QStringLiteral("khb")),
      (QStringList{QStringLiteral("gsmc"), QStringLiteral("dh"), QStringLiteral("odd \"name")}));
  // An unknown table gives an empty list rather than an error, and scalar over no rows gives a
  // null QString.
  EXPECT_TRUE(db().columns(QStringLiteral("nosuch")).isEmpty());
  EXPECT_EQ(db().scalar(QStringLiteral("SELECT 1 WHERE 0")), QString());
}

TEST_F(DbTest, ValReadsTheLeadingNumber) {
  struct Case {
    QVariant in;
    double out;
  } cases[] = {
      {QStringLiteral("0012"), 12},     {QStringLiteral("12.5"), 12.5},
      {QStringLiteral("12A"), 12},      {QStringLiteral("A12"), 0},
      {QStringLiteral(""), 0},          {QVariant(), 0},
      {QStringLiteral("-3.5kg"), -3.5}, {7, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in.toString().toStdString());
    auto rows = db().query(QStringLiteral("SELECT typeof(val(?)), val(?)"), {c.in, c.in});
    // val always yields real, even for the integer 7 and for NULL, which reads as 0.
    EXPECT_EQ(rows[0].values[0], QStringLiteral("real"));
    EXPECT_DOUBLE_EQ(rows[0].values[1].toDouble(), c.out);
  }
}

TEST_F(DbTest, ValFindsANoteWrittenAnyWay) {
  db().exec(QStringLiteral("CREATE TABLE t(shdhm TEXT)"));
  // Only "7", "07" and "7.0" read as 7. "70" and "17" read as themselves, and "x7", empty text and
  // NULL read as 0 because the number must come first.
  for (QVariant v : {QVariant(QStringLiteral("7")), QVariant(QStringLiteral("07")),
                     QVariant(QStringLiteral("7.0")), QVariant(QStringLiteral("70")),
                     QVariant(QStringLiteral("17")), QVariant(QStringLiteral("x7")),
                     QVariant(QStringLiteral("")), QVariant()})
    db().exec(QStringLiteral("INSERT INTO t VALUES(?)"), {v});
  auto rows =
      db().query(QStringLiteral("SELECT * FROM t WHERE val(shdhm) = ? ORDER BY rowid"), {7});
  QStringList found;
  for (const auto& r : rows) found << r.values[0];
  EXPECT_EQ(found, (QStringList{QStringLiteral("7"), QStringLiteral("07"), QStringLiteral("7.0")}));
}

// daykey() reads the same days as the number yyyymmdd.
TEST_F(DbTest, TextdateAndDaykeyNormaliseStoredDates) {
  struct Case {
    QVariant in;
    QString out;  // empty: NULL
  } cases[] = {
      {QStringLiteral("2027-3-2"), QStringLiteral("2027-03-02")},
      {QStringLiteral("2027/03/02 10:11:12"), QStringLiteral("2027-03-02")},
      {QStringLiteral("2027.3.2"), QStringLiteral("2027-03-02")},
      {QStringLiteral("2027-2-30"), QString()},
      {QStringLiteral("2028年2月29日"), QStringLiteral("2028-02-29")},
      {QStringLiteral("2027-2-29"), QString()},
      {QStringLiteral(" 21-12-31 "), QStringLiteral("0021-12-31")},
      {QStringLiteral("0-1-1"), QString()},
      {QStringLiteral("2027-3/2"), QString()},
      {QStringLiteral("abc"), QString()},
      {QStringLiteral(""), QString()},
      {QVariant(), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in.toString().toStdString());
    auto rows = db().query(QStringLiteral("SELECT textdate(?) IS NULL, textdate(?), daykey(?),"
                                          " typeof(daykey(?))"),
                           {c.in, c.in, c.in, c.in});
    EXPECT_EQ(rows[0].values[0], c.out.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    EXPECT_EQ(rows[0].values[1], c.out);
    // The expected daykey drops the dashes and reads the rest as an integer: 2027-03-02 gives
    // 20270302, and 0021-12-31 gives 211231 because leading zeros fall away.
    EXPECT_EQ(rows[0].values[2],
              c.out.isEmpty() ? QString() : QString::number(QString(c.out).remove(u'-').toInt()));
    EXPECT_EQ(rows[0].values[3], c.out.isEmpty() ? "null" : "integer");
  }
}

TEST_F(DbTest, TextdateRangeSpansMixedForms) {
  db().exec(QStringLiteral("CREATE TABLE t(rq TEXT, je TEXT)"));
  const char* rows[][2] = {
      {"2027-3-2", "10"}, {"2027/3/15 8:00:00", "5.5"}, {"2027.4.1", "100"}, {"bad", "7"}};
  for (auto& r : rows)
    db().exec(QStringLiteral("INSERT INTO t VALUES(?, ?)"), {QString(r[0]), QString(r[1])});
  // Only the two March rows fall in the range, so the sum is 10 + 5.5 = 15.5. The April row lies
  // outside it, and "bad" gives a NULL textdate, which BETWEEN excludes.
  EXPECT_EQ(
      db().scalar(QStringLiteral("SELECT sum(val(je)) FROM t WHERE textdate(rq) BETWEEN ? AND ?"),
                  {QStringLiteral("2027-03-01"), QStringLiteral("2027-03-31")}),
      QStringLiteral("15.5"));
}

TEST_F(DbTest, TransactionRollsBackUnlessCommitted) {
  db().exec(QStringLiteral("CREATE TABLE t(a)"));
  try {
    // Unwinding destroys tx without a commit, which rolls back the insert.
    Transaction tx(db());
    db().exec(QStringLiteral("INSERT INTO t VALUES('lost')"));
    throw std::runtime_error("stop");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("0"));
  {
    Transaction tx(db());
    db().exec(QStringLiteral("INSERT INTO t VALUES('kept')"));
    tx.commit();
  }
  EXPECT_EQ(db().scalar(QStringLiteral("SELECT a FROM t")), QStringLiteral("kept"));
  // A second connection sees the committed row.
  EXPECT_EQ(Database::open(path())->scalar(QStringLiteral("SELECT count(*) FROM t")),
            QStringLiteral("1"));
}

TEST_F(DbTest, TransactionOnABusyFileFailsAtTheStart) {
  db().exec(QStringLiteral("CREATE TABLE t(a)"));
  auto other = Database::open(path());
  // While held stays open on the other connection, starting a transaction on db() throws at
  // construction. Once held commits, a new transaction starts and commits normally.
  Transaction held(*other);
  EXPECT_THROW(Transaction tx(db()), DbError);
  held.commit();
  Transaction tx(db());
  tx.commit();
}

}  // namespace
}  // namespace hd::db::testing
