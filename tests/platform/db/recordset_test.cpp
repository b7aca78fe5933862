/*
 * Tests RecordSet, a cursor over a table's rows in rowid order, and RowidList, a sorted set of
 * rowids. A RecordSet can also be narrowed by a filter with bound parameters or by a given
 * RowidList. Each test builds table t in the fresh database from DbTest, opens a RecordSet and
 * checks moves, bof and eof, positions and moveToRowid. It also checks reading fields, writing
 * through update, addNew and remove, and reading neighbouring rows through page, rowsAfter and
 * rowsBefore. The helpers walk the set or compare its pages and positions with the rowids read
 * straight from SQL. The million-row test uses rowsFetched to show that counts, positions and the
 * last row are reached while reading only a few rows.
 */
#include <algorithm>
#include <functional>

#include "tests/platform/db/db_fixture.h"

namespace hd::db::testing {
namespace {

using RecordSetTest = DbTest;

// Moves to the first row and collects column a until eof, so the set is left at eof and a caller
// that needs a current row must move again. For rows r1..r3 the result is {"r1", "r2", "r3"}.
QStringList walkForward(RecordSet& rs) {
  QStringList seen;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) seen << rs.field(QStringLiteral("a"));
  return seen;
}

// The mirror of walkForward: it starts at the last row and steps back until bof, leaving the set
// at bof.
QStringList walkBackward(RecordSet& rs) {
  QStringList seen;
  for (rs.moveLast(); !rs.bof(); rs.movePrevious()) seen << rs.field(QStringLiteral("a"));
  return seen;
}

// The sizes 0, 1 and 3 cover the empty set, a set whose first row is also its last, and one with
// rows in between. The same table is emptied and refilled each time.
TEST_F(RecordSetTest, NavigatesZeroOneAndThreeRows) {
  db().exec(QStringLiteral("CREATE TABLE t(a TEXT, b TEXT)"));
  // Tags each failure with the row count it happened at.
  for (int n : {0, 1, 3}) {
    SCOPED_TRACE(n);
    db().exec(QStringLiteral("DELETE FROM t"));
    QStringList expected;
    for (int i = 1; i <= n; ++i) {
      expected << QStringLiteral("r%1").arg(i);
      db().exec(QStringLiteral("INSERT INTO t(a) VALUES(?)"), {expected.back()});
    }
    RecordSet rs(db(), QStringLiteral("t"));
    // For an empty set, bof and eof are both true and stay true after any move. The position is
    // -1, and a field reads as the null string rather than throwing.
    EXPECT_EQ(rs.isEmpty(), n == 0);
    if (n == 0) {
      EXPECT_TRUE(rs.bof() && rs.eof());
      rs.moveLast();
      EXPECT_TRUE(rs.bof() && rs.eof());
      rs.moveNext();
      rs.movePrevious();
      EXPECT_TRUE(rs.bof() && rs.eof());
      EXPECT_EQ(rs.absolutePosition(), -1);
      EXPECT_EQ(rs.field(QStringLiteral("a")), QString());
      continue;
    }
    // A set with rows opens on its first row, so neither bof nor eof holds.
    EXPECT_FALSE(rs.bof() || rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("a")), QStringLiteral("r1"));
    EXPECT_EQ(walkForward(rs), expected);
    // The list is reversed in place, so walkBackward must yield rn..r1.
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(walkBackward(rs), expected);

    // Past the last row: EOF, no current row; back again gives the last row.
    rs.moveLast();
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.rowid(), 0);
    EXPECT_EQ(rs.field(0), QString());
    EXPECT_EQ(rs.absolutePosition(), -1);
    // A second moveNext at eof stays at eof. One movePrevious returns to the last row at position
    // n-1, for example rn = r3 at position 2 when n is 3.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.movePrevious();
    EXPECT_EQ(rs.field(QStringLiteral("a")), QStringLiteral("r%1").arg(n));
    EXPECT_EQ(rs.absolutePosition(), n - 1);

    // The same holds at the other end: stepping before the first row gives bof without eof, and
    // moveNext comes back to r1.
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_FALSE(rs.eof());
    rs.moveNext();
    EXPECT_EQ(rs.field(QStringLiteral("a")), QStringLiteral("r1"));
  }
}

// The rows are inserted with rowids 5, 2 and 9 but are read as 2, 5, 9, so positions count by
// rowid: rowid 5 is at position 1 and position 2 holds rowid 9. Position 3, equal to the count,
// gives eof, and -1 gives bof.
TEST_F(RecordSetTest, TableOrderIsRowidOrderNotInsertOrder) {
  db().exec(QStringLiteral("CREATE TABLE t(a TEXT)"));
  for (int id : {5, 2, 9})
    db().exec(QStringLiteral("INSERT INTO t(rowid, a) VALUES(?, ?)"), {id, QString::number(id)});
  RecordSet rs(db(), QStringLiteral("t"));
  EXPECT_EQ(walkForward(rs), (QStringList{"2", "5", "9"}));
  EXPECT_TRUE(rs.moveToRowid(5));
  EXPECT_EQ(rs.absolutePosition(), 1);
  rs.moveToPosition(2);
  EXPECT_EQ(rs.rowid(), 9);
  rs.moveToPosition(3);
  EXPECT_TRUE(rs.eof());
  rs.moveToPosition(-1);
  EXPECT_TRUE(rs.bof());
}

// Looking up a field by name ignores case, so "B" finds b. An unknown name throws DbError, as do
// an index past the last column (2 of 2) and a table that does not exist.
TEST_F(RecordSetTest, FieldsByNameAndPosition) {
  makeTable({QStringLiteral("x")});
  RecordSet rs(db(), QStringLiteral("t"));
  EXPECT_EQ(rs.fieldNames(), (QStringList{"a", "b"}));
  EXPECT_EQ(rs.field(QStringLiteral("B")), QStringLiteral("x"));
  EXPECT_EQ(rs.field(0), QStringLiteral("r1"));
  EXPECT_EQ(rs.values(), (QStringList{"r1", "x"}));
  EXPECT_THROW(rs.field(QStringLiteral("c")), DbError);
  EXPECT_THROW(rs.field(2), DbError);
  EXPECT_THROW(RecordSet(db(), QStringLiteral("nosuch")), DbError);
}

// A NULL cell reads as the null QString.
TEST_F(RecordSetTest, NullReadsAsEmptyText) {
  db().exec(QStringLiteral("CREATE TABLE t(a TEXT, b TEXT); INSERT INTO t(a) VALUES('x')"));
  RecordSet rs(db(), QStringLiteral("t"));
  EXPECT_EQ(rs.field(QStringLiteral("b")), QString());
}

// The table name holds a doubled quote in the CREATE, and RecordSet is given the raw name my "t.
// RecordSet must therefore quote the table name and the columns "c d" and "order" itself when
// reading, inserting and updating.
TEST_F(RecordSetTest, QuotesTableAndColumnNames) {
  db().exec(QStringLiteral("CREATE TABLE \"my \"\"t\"(\"c d\" TEXT, \"order\" TEXT)"));
  RecordSet rs(db(), QStringLiteral("my \"t"));
  rs.addNew({QStringLiteral("1"), QStringLiteral("2")});
  rs.update({{QStringLiteral("order"), QStringLiteral("3")}});
  EXPECT_EQ(rs.field(QStringLiteral("c d")), QStringLiteral("1"));
  EXPECT_EQ(rs.field(QStringLiteral("order")), QStringLiteral("3"));
}

// Each value is bound as a parameter, so quotes in it never end the SQL text: x' OR '1'='1 is
// compared as plain text and matches nothing. LIKE wildcards inside the value still act: "%"
// matches all five names, "a_b" also matches axb, and "0%" matches only 100%.
TEST_F(RecordSetTest, FiltersBindOutsideText) {
  const QStringList names = {QStringLiteral("O'Brien"), QStringLiteral("100%"),
                             QStringLiteral("a_b"), QStringLiteral("axb"), QStringLiteral("plain")};
  makeTable(names);
  struct Case {
    QString filter;
    QString param;
    QStringList rows;  // values of b
  } cases[] = {
      {QStringLiteral("b = ?"), QStringLiteral("O'Brien"), {"O'Brien"}},
      {QStringLiteral("b = ?"), QStringLiteral("x' OR '1'='1"), {}},
      {QStringLiteral("b LIKE '%' || ? || '%'"), QStringLiteral("'"), {"O'Brien"}},
      {QStringLiteral("b LIKE '%' || ? || '%'"), QStringLiteral("brie"), {"O'Brien"}},
      // The user's % and _ are wildcards too.
      {QStringLiteral("b LIKE '%' || ? || '%'"), QStringLiteral("%"), names},
      {QStringLiteral("b LIKE '%' || ? || '%'"), QStringLiteral("a_b"), {"a_b", "axb"}},
      {QStringLiteral("b LIKE '%' || ? || '%' OR b = 'plain'"),
       QStringLiteral("0%"),
       {"100%", "plain"}},
  };
  RecordSet rs(db(), QStringLiteral("t"));
  for (const auto& c : cases) {
    SCOPED_TRACE((c.filter + u' ' + c.param).toStdString());
    // setFilter rereads the set and puts it on its first match, so the loop needs no moveFirst.
    // recordCount and isEmpty must agree with the rows walked.
    rs.setFilter(c.filter, {c.param});
    QStringList seen;
    for (; !rs.eof(); rs.moveNext()) seen << rs.field(QStringLiteral("b"));
    EXPECT_EQ(seen, c.rows);
    EXPECT_EQ(rs.recordCount(), c.rows.size());
    EXPECT_EQ(rs.isEmpty(), c.rows.isEmpty());
  }
}

TEST_F(RecordSetTest, PositionsCountAndPagesFollowTheFilter) {
  makeTable({"k", "-", "k", "-", "k", "k"});  // rows r1, r3, r5, r6 match
  // This constructor opens the set already filtered, with the filter's parameters bound.
  RecordSet rs(db(), QStringLiteral("t"), QStringLiteral("b = ?"), {QStringLiteral("k")});
  EXPECT_EQ(rs.recordCount(), 4);
  // Positions count only the matching rows: position 2 is the third match, r5. moveToRowid(2)
  // names a row the filter excludes, so it returns false and leaves the set at eof.
  rs.moveToPosition(2);
  EXPECT_EQ(rs.field(QStringLiteral("a")), QStringLiteral("r5"));
  EXPECT_EQ(rs.absolutePosition(), 2);
  EXPECT_FALSE(rs.moveToRowid(2));  // r2 is filtered out
  EXPECT_TRUE(rs.eof());
  EXPECT_TRUE(rs.moveToRowid(6));
  EXPECT_EQ(rs.absolutePosition(), 3);

  // page(offset, count) returns up to count matches starting at the offset-th, each with its rowid
  // and values. page(1, 2) gives rowids 3 and 5 and page(3, 30) only the last match. An offset
  // equal to the count gives nothing.
  auto page = rs.page(1, 2);
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[0].rowid, 3);
  EXPECT_EQ(page[0].values, (QStringList{"r3", "k"}));
  EXPECT_EQ(page[1].rowid, 5);
  EXPECT_EQ(rs.page(3, 30).size(), 1u);
  EXPECT_TRUE(rs.page(4, 30).empty());
  EXPECT_EQ(rs.rowid(), 6);  // paging leaves the current row alone

  // The set counts a row inserted straight through the database only after requery, which recounts
  // from 4 to 5 and goes back to the first row, rowid 1.
  db().exec(QStringLiteral("INSERT INTO t VALUES('r7', 'k')"));
  rs.requery();
  EXPECT_EQ(rs.recordCount(), 5);
  EXPECT_EQ(rs.rowid(), 1);
}

// setRows replaces any filter with the rowids in a shared RowidList. The set is those rowids in
// ascending order, and moves, positions and pages work on it as they do under a filter.
TEST_F(RecordSetTest, GivenRowidsAreTheSetUntilTheNextFilter) {
  makeTable({"k", "-", "k", "-", "k", "k", "-"});
  RecordSet rs(db(), QStringLiteral("t"));
  rs.setRows(std::make_shared<RowidList>(std::vector<qint64>{1, 3, 5, 6}));
  EXPECT_EQ(rs.recordCount(), 4);
  EXPECT_EQ(rs.rowid(), 1);
  EXPECT_EQ(walkForward(rs), (QStringList{"r1", "r3", "r5", "r6"}));
  EXPECT_EQ(walkBackward(rs), (QStringList{"r6", "r5", "r3", "r1"}));
  rs.moveToPosition(2);
  EXPECT_EQ(rs.rowid(), 5);
  EXPECT_FALSE(rs.moveToRowid(2));
  EXPECT_TRUE(rs.eof());
  EXPECT_TRUE(rs.moveToRowid(6));
  EXPECT_EQ(rs.absolutePosition(), 3);
  auto page = rs.page(1, 2);
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[0].values, (QStringList{"r3", "k"}));
  EXPECT_EQ(page[1].rowid, 5);

  // A row changed since stays in the set, a row deleted since is passed over.
  rs.moveToRowid(3);
  // Setting b to "-" does not drop rowid 3, because membership comes from the list and not from b.
  // Rowid 5, deleted straight through the database, is skipped by walks and pages.
  rs.update({{QStringLiteral("b"), QStringLiteral("-")}});
  db().exec(QStringLiteral("DELETE FROM t WHERE rowid = 5"));
  EXPECT_EQ(walkForward(rs), (QStringList{"r1", "r3", "r6"}));
  EXPECT_EQ(rs.page(0, 10).size(), 3u);
  rs.moveToRowid(3);
  // remove deletes rowid 3 and moves to the next listed row that still exists, 6, since 5 is gone.
  rs.remove();
  EXPECT_EQ(rs.rowid(), 6);
  EXPECT_EQ(rs.recordCount(), 3);  // 5 was deleted by someone else
  // The new row is not in the given list, so it neither becomes current nor shows in a walk.
  rs.addNew({QStringLiteral("r8"), QStringLiteral("k")});
  EXPECT_EQ(rs.rowid(), 6);  // not one of the given rows
  EXPECT_EQ(walkForward(rs), (QStringList{"r1", "r6"}));

  // An empty filter drops the given rows and shows the whole table. Seven rows were made, rowids 5
  // and 3 were deleted and r8 was added, which leaves 6.
  rs.setFilter(QString());
  EXPECT_EQ(rs.recordCount(), 6);
  rs.setRows(std::make_shared<RowidList>());
  EXPECT_TRUE(rs.isEmpty());
  EXPECT_TRUE(rs.bof() && rs.eof());
}

// update writes the named columns of the current row, rowid 2, and then rereads it. The quote in
// new'a checks that the values are bound.
TEST_F(RecordSetTest, UpdateWritesAndRereadsTheCurrentRow) {
  makeTable({"k", "k", "k"});
  RecordSet rs(db(), QStringLiteral("t"), QStringLiteral("b = ?"), {QStringLiteral("k")});
  rs.moveNext();
  rs.update({{QStringLiteral("a"), QStringLiteral("new'a")},
             {QStringLiteral("b"), QStringLiteral("gone")}});
  // Still current though it no longer matches; it leaves the set on requery.
  EXPECT_EQ(rs.rowid(), 2);
  EXPECT_EQ(rs.values(), (QStringList{"new'a", "gone"}));
  // The count already falls from 3 to 2 while rowid 2 stays current, and moveNext still goes on to
  // rowid 3.
  EXPECT_EQ(rs.recordCount(), 2);
  rs.moveNext();
  EXPECT_EQ(rs.rowid(), 3);
  EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(a || b, ',') FROM t")),
            QStringLiteral("r1k,new'agone,r3k"));
  // An unknown column throws. After moving past rowid 3 the set is at eof, so update has no row
  // and throws too.
  EXPECT_THROW(rs.update({{QStringLiteral("nosuch"), QStringLiteral("x")}}), DbError);
  rs.moveNext();
  EXPECT_THROW(rs.update({{QStringLiteral("a"), QStringLiteral("x")}}), DbError);
}

// Three removes walk through the cases: the middle row, then the last row, then the only row. A
// fourth remove on the empty set throws.
TEST_F(RecordSetTest, RemoveMovesToNextElsePreviousElseEmpty) {
  makeTable({"1", "2", "3"});
  RecordSet rs(db(), QStringLiteral("t"));
  rs.moveNext();
  rs.remove();  // middle: next row
  EXPECT_EQ(rs.field(QStringLiteral("a")), QStringLiteral("r3"));
  EXPECT_EQ(rs.recordCount(), 2);
  rs.remove();  // last: previous row
  EXPECT_EQ(rs.field(QStringLiteral("a")), QStringLiteral("r1"));
  rs.remove();  // only: empty
  EXPECT_TRUE(rs.bof() && rs.eof());
  EXPECT_EQ(rs.recordCount(), 0);
  EXPECT_THROW(rs.remove(), DbError);
}

// addNew returns the new rowid and moves to the new row only if it matches the filter. r2 with b =
// k becomes current and is counted, while r3 with "other" leaves rowid 1 current. Fewer values
// than columns leave the rest NULL, and more values than columns throw.
TEST_F(RecordSetTest, AddNewBecomesCurrentOnlyWhenInTheSet) {
  makeTable({"k"});
  RecordSet rs(db(), QStringLiteral("t"), QStringLiteral("b = ?"), {QStringLiteral("k")});
  EXPECT_EQ(rs.recordCount(), 1);

  qint64 id = rs.addNew({QStringLiteral("r2"), QStringLiteral("k")});
  EXPECT_EQ(id, 2);
  EXPECT_EQ(rs.rowid(), 2);
  EXPECT_EQ(rs.recordCount(), 2);

  rs.moveFirst();
  id = rs.addNew({QStringLiteral("r3"), QStringLiteral("other")});
  EXPECT_EQ(id, 3);
  EXPECT_EQ(rs.rowid(), 1);

  id = rs.addNew({QStringLiteral("r4")});  // b stays NULL
  EXPECT_EQ(db().scalar(QStringLiteral("SELECT typeof(b) FROM t WHERE rowid = ?"), {id}),
            QStringLiteral("null"));
  EXPECT_EQ(rs.rowid(), 1);

  EXPECT_THROW(rs.addNew({"1", "2", "3"}), DbError);

  // On an unfiltered set, addNew({}) inserts an all-NULL row with rowid 5 after the four before
  // it. The row becomes current and reads as two empty strings.
  RecordSet all(db(), QStringLiteral("t"));
  all.addNew({});
  EXPECT_EQ(all.recordCount(), 5);
  EXPECT_EQ(all.rowid(), 5);
  EXPECT_EQ(all.values(), (QStringList{"", ""}));
}

// The million rows are built with one recursive INSERT. Opening reads one row as rowsFetched
// reports, and moveLast at most one more. The count and the last row's position add none.
TEST_F(RecordSetTest, MillionRowsAreReachedWithoutReadingThem) {
  db().exec(QStringLiteral(
      "CREATE TABLE big(n TEXT, v TEXT);"
      "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000) "
      "INSERT INTO big SELECT x, 'v' || x FROM c"));
  RecordSet rs(db(), QStringLiteral("big"));
  EXPECT_EQ(rs.rowsFetched(), 1);
  rs.moveLast();
  EXPECT_LE(rs.rowsFetched(), 2);
  EXPECT_EQ(rs.field(QStringLiteral("v")), QStringLiteral("v1000000"));
  const qint64 before = rs.rowsFetched();
  EXPECT_EQ(rs.recordCount(), 1000000);
  EXPECT_EQ(rs.absolutePosition(), 999999);
  EXPECT_EQ(rs.rowsFetched(), before);

  // n starts at 1, so position 999990 holds n 999991. The move and the page there cost 1 + 10 rows
  // read, because only 10 rows lie from there to the end.
  rs.moveToPosition(999990);
  EXPECT_EQ(rs.field(0), QStringLiteral("999991"));
  auto page = rs.page(999990, 30);
  EXPECT_EQ(page.size(), 10u);
  EXPECT_EQ(rs.rowsFetched(), before + 11);

  // The parameter is bound as an integer, and the filtered set opens on its single match.
  rs.setFilter(QStringLiteral("val(n) = ?"), {500000});
  EXPECT_EQ(rs.field(QStringLiteral("v")), QStringLiteral("v500000"));
}

// The 40 rows have b = x % 3. Deletions add up across cases because the table is shared, so case
// three's rowids 7 and 8 are already gone. The expected rowids come from SQL with the same filter.
TEST_F(RecordSetTest, PagesAndPositionsAgreeWithAndWithoutGapsInTheRowids) {
  db().exec(
      QStringLiteral("CREATE TABLE t(a TEXT, b TEXT);"
                     "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 40) "
                     "INSERT INTO t SELECT 'r' || x, x % 3 FROM c"));
  struct Case {
    const char* what;
    const char* deleted;  // rows removed before the set is opened
    QString filter;
  } cases[] = {
      {"whole table, no gaps", "", {}},
      {"whole table, gaps", "rowid IN (1, 7, 8, 20, 40)", {}},
      {"filtered", "rowid IN (7, 8)", QStringLiteral("b <> '0'")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The deletion runs before the set is opened, so the gaps are present in the table the set
    // starts from.
    if (*c.deleted) db().exec(QStringLiteral("DELETE FROM t WHERE ") + QLatin1String(c.deleted));
    RecordSet rs(db(), QStringLiteral("t"), c.filter);
    QList<qint64> all;
    for (const Row& r :
         db().query(QStringLiteral("SELECT rowid FROM t") +
                    (c.filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.filter) +
                    QStringLiteral(" ORDER BY rowid")))
      all << r.values[0].toLongLong();
    ASSERT_EQ(rs.recordCount(), all.size());
    // For every offset up to and including the count, a 7-row page must equal the same slice of
    // the expected list. moveToPosition must give the rowid there, or 0 past the end.
    for (qint64 offset = 0; offset <= all.size(); ++offset) {
      QList<qint64> got;
      for (const Row& r : rs.page(offset, 7)) got << r.rowid;
      EXPECT_EQ(got, all.mid(offset, 7)) << "offset " << offset;
      rs.moveToPosition(offset);
      EXPECT_EQ(rs.rowid(), offset < all.size() ? all[offset] : 0);
    }
    // A position known from the moves and one counted agree.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      const qint64 walked = rs.absolutePosition();
      // A fresh set that is only moved to the rowid has to work its position out anew, and that
      // position must equal the one tracked by the walk.
      RecordSet fresh(db(), QStringLiteral("t"), c.filter);
      fresh.moveToRowid(rs.rowid());
      EXPECT_EQ(walked, all.indexOf(rs.rowid()));
      EXPECT_EQ(fresh.absolutePosition(), walked);
    }
    rs.moveLast();
    EXPECT_EQ(rs.absolutePosition(), all.size() - 1);
    rs.movePrevious();
    EXPECT_EQ(rs.absolutePosition(), all.size() - 2);
    // Adding and removing keep the count without counting again.
    const qint64 before = rs.recordCount();
    // b = "1" matches every case's filter, so the new row is in the set and is current. The count
    // rises by one, remove brings it back, and requery must agree.
    rs.addNew({QStringLiteral("new"), QStringLiteral("1")});
    EXPECT_EQ(rs.recordCount(), before + 1);
    rs.remove();
    EXPECT_EQ(rs.recordCount(), before);
    rs.requery();
    EXPECT_EQ(rs.recordCount(), before);
    db().exec(QStringLiteral("DELETE FROM t WHERE a = 'new'"));
  }
}

// The rowids of t in table order, as the engine counts them.
QList<qint64> storedRowids(Database& db, const QString& table = QStringLiteral("t")) {
  QList<qint64> ids;
  for (const Row& r :
       db.query(QStringLiteral("SELECT rowid FROM ") + table + QStringLiteral(" ORDER BY rowid")))
    ids << r.values[0].toLongLong();
  return ids;
}

// Pages from everywhere, and the positions of rows from everywhere, agree
// with the rows as stored; so does the position of a row moved to from
// one whose position was known before the rows changed. Leaves the record
// set on its last row.
void expectPagesAndPositions(RecordSet& rs, const QList<qint64>& all, qint64 stride) {
  // With a current row, stepping back one must keep a position that agrees with the stored rowids
  // before any page or moveToRowid is used.
  if (!rs.bof() && !rs.eof()) {
    rs.movePrevious();
    ASSERT_EQ(rs.absolutePosition(), all.indexOf(rs.rowid()));
  }
  // Pages of 50 are checked at every stride-th offset, then moveToRowid at every (stride/3+1)-th
  // row. With stride 97 that is every 33rd row.
  for (qint64 offset = 0; offset <= all.size(); offset += stride) {
    QList<qint64> got;
    for (const Row& r : rs.page(offset, 50)) got << r.rowid;
    ASSERT_EQ(got, all.mid(offset, 50)) << "page at " << offset;
  }
  for (qint64 i = 0; i < all.size(); i += stride / 3 + 1) {
    ASSERT_TRUE(rs.moveToRowid(all[i]));
    ASSERT_EQ(rs.absolutePosition(), i) << "rowid " << all[i];
  }
  rs.moveLast();
  ASSERT_EQ(rs.absolutePosition(), all.size() - 1);
}

// Over a whole table the rows are found by where they stand; that stays
// right through every way rows come and go: this record set adding and
// deleting them (a run longer than a block of them included), another
// connection doing so, and a transaction rolled back.
TEST_F(RecordSetTest, PagesAndPositionsStayRightAsRowsComeAndGo) {
  // The 3000 rows are changed by the set and by the second connection other on the same file,
  // which makes changes the set did not make itself.
  db().exec(QStringLiteral(
      "CREATE TABLE t(a TEXT, b TEXT);"
      "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 3000) "
      "INSERT INTO t SELECT 'r' || x, '' FROM c"));
  auto other = Database::open(path());
  db().exec(QStringLiteral("PRAGMA synchronous = OFF"));  // many single writes
  RecordSet rs(db(), QStringLiteral("t"));
  // Each remove steps on to the next row, so removeAt deletes a run of consecutive rows starting
  // at the given position.
  auto removeAt = [&rs](qint64 position, int rows) {
    rs.moveToPosition(position);
    for (int i = 0; i < rows; ++i) rs.remove();
  };
  struct Step {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"no gaps", [] {}},
      {"one row deleted through the set", [&] { removeAt(1234, 1); }},
      {"rows deleted by another connection",
       [&] {
         other->exec(
             QStringLiteral("DELETE FROM t WHERE rowid % 10 = 0 OR rowid BETWEEN 2000 AND 2100"));
       }},
      {"a run of rows deleted through the set", [&] { removeAt(700, 300); }},
      {"rows added through the set",
       [&] {
         for (int i = 0; i < 300; ++i) rs.addNew({QStringLiteral("new")});
       }},
      {"rows added and deleted by another connection",
       [&] {
         other->exec(
             QStringLiteral("INSERT INTO t(a) VALUES('x'), ('y');"
                            "DELETE FROM t WHERE rowid BETWEEN 10 AND 40"));
       }},
      {"rows written through the set and by the grid's way",
       [&] {
         rs.moveToPosition(5);
         rs.update({{QStringLiteral("b"), QStringLiteral("1")}});
         // updateRow writes the row given by rowid, here the one at position 900 found through
         // page, while rowid 5 stays current.
         rs.updateRow(rs.page(900, 1).front().rowid, {{QStringLiteral("b"), QStringLiteral("2")}});
       }},
  };
  // The steps run in order on the same table and set, so each starts from the rows the earlier
  // ones left. After each step, requery must count exactly the stored rows.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    expectPagesAndPositions(rs, storedRowids(db()), 97);
    rs.requery();
    EXPECT_EQ(rs.recordCount(), storedRowids(db()).size());
  }

  // Inside a transaction the set shows what it deleted; after the rollback
  // the row is back.
  const QList<qint64> before = storedRowids(db());
  {
    SCOPED_TRACE("a deletion rolled back");
    // tx is not committed, so leaving the scope rolls the deletion back, as the assert after it
    // checks.
    Transaction tx(db());
    removeAt(1500, 1);
    expectPagesAndPositions(rs, storedRowids(db()), 97);
  }
  ASSERT_EQ(storedRowids(db()), before);
  expectPagesAndPositions(rs, before, 97);
}

// Over many rows the map is read on a connection of its own while the
// window goes on; rows deleted meanwhile by another connection are not
// missed.
TEST_F(RecordSetTest, AMapReadBesideTheWindowThreadSeesLaterChanges) {
  // Every tenth number is skipped, but rowids are assigned in turn, so the table holds rowids 1 to
  // 135000 with no gaps.
  db().exec(QStringLiteral(
      "CREATE TABLE t(a TEXT);"
      "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 150000) "
      "INSERT INTO t SELECT x FROM c WHERE x % 10 <> 0"));
  RecordSet rs(db(), QStringLiteral("t"));
  EXPECT_EQ(rs.page(0, 10).front().rowid, 1);  // near the start: no wait for the map
  // A second connection, used once and dropped, deletes 501 rows while the set is open. The checks
  // at stride 4999 must find that gap.
  Database::open(path())->exec(QStringLiteral("DELETE FROM t WHERE rowid BETWEEN 70000 AND 70500"));
  expectPagesAndPositions(rs, storedRowids(db()), 4999);
}

// Rowid 6 is deleted to make a gap. For each way of narrowing, rowsAfter(from, n) must give the
// first n rowids above from, and rowsBefore(from + 1, n) the last n at or below from. For example,
// filtered with from 4 and n 2 gives {5, 8} and {1, 3}.
TEST_F(RecordSetTest, RowsNextToARowFollowTheSet) {
  makeTable({"k", "-", "k", "-", "k", "k", "-", "k"});
  db().exec(QStringLiteral("DELETE FROM t WHERE rowid = 6"));
  struct Case {
    const char* what;
    std::function<void(RecordSet&)> narrow;
    QList<qint64> rowids;
  } cases[] = {
      {"whole table", [](RecordSet&) {}, {1, 2, 3, 4, 5, 7, 8}},
      {"filtered", [](RecordSet& rs) { rs.setFilter(QStringLiteral("b = 'k'")); }, {1, 3, 5, 8}},
      {"given rowids",
       [](RecordSet& rs) {
         rs.setRows(std::make_shared<RowidList>(std::vector<qint64>{2, 3, 7, 8}));
       },
       {2, 3, 7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordSet rs(db(), QStringLiteral("t"));
    c.narrow(rs);
    auto rowids = [](const std::vector<Row>& rows) {
      QList<qint64> ids;
      for (const Row& r : rows) ids << r.rowid;
      return ids;
    };
    for (qint64 from = 0; from <= 9; ++from) {
      QList<qint64> after, before;
      // Splits the expected rowids at from: those above go to after and the rest to before.
      for (const qint64 id : c.rowids) (id > from ? after : before) << id;
      for (const qint64 n : {1, 2, 10}) {
        EXPECT_EQ(rowids(rs.rowsAfter(from, n)), after.mid(0, n)) << from << " " << n;
        EXPECT_EQ(rowids(rs.rowsBefore(from + 1, n)),
                  before.mid(std::max<qint64>(0, before.size() - n)))
            << from << " " << n;
      }
    }
  }
}

// Rowids come in runs, out of order (a month of lines, then another); the
// list reads as the ascending rowids whatever runs they came in.
TEST(RowidListTest, ReadsAsTheAscendingRowids) {
  // After the adds and finish, list[i] gives the i-th smallest rowid and countBelow(x) the number
  // of rowids below x, so 5 gives 4. slice(start, count) stops at the end, and ranges gives the
  // runs of consecutive rowids.
  RowidList list;
  for (const qint64 id : {7, 8, 9, 1, 2, 12, 3, 10, 4, 20}) list.add(id);
  list.finish();
  const std::vector<qint64> ascending{1, 2, 3, 4, 7, 8, 9, 10, 12, 20};
  ASSERT_EQ(list.size(), qint64(ascending.size()));
  for (size_t i = 0; i < ascending.size(); ++i) {
    EXPECT_EQ(list[qint64(i)], ascending[i]);
    EXPECT_EQ(list.countBelow(ascending[i]), qint64(i));
    EXPECT_TRUE(list.contains(ascending[i]));
  }
  EXPECT_EQ(list.countBelow(0), 0);
  EXPECT_EQ(list.countBelow(5), 4);
  EXPECT_EQ(list.countBelow(11), 8);
  EXPECT_EQ(list.countBelow(99), 10);
  EXPECT_FALSE(list.contains(5));
  EXPECT_FALSE(list.contains(99));
  EXPECT_EQ(list.slice(2, 5), (std::vector<qint64>{3, 4, 7, 8, 9}));
  EXPECT_EQ(list.slice(8, 5), (std::vector<qint64>{12, 20}));
  EXPECT_TRUE(list.slice(10, 1).empty());
  using Ranges = std::vector<std::pair<qint64, qint64>>;
  EXPECT_EQ(list.ranges(), (Ranges{{1, 4}, {7, 10}, {12, 12}, {20, 20}}));

  // without returns a new list minus one rowid: 8 splits the run 7..10, and 20 and 1 drop the
  // ends. Removing the absent 5 leaves the size unchanged.
  const RowidList rest = list.without(8);  // splits a run
  EXPECT_EQ(rest.slice(0, 20), (std::vector<qint64>{1, 2, 3, 4, 7, 9, 10, 12, 20}));
  EXPECT_EQ(rest.without(20).without(1).slice(0, 20), (std::vector<qint64>{2, 3, 4, 7, 9, 10, 12}));
  EXPECT_EQ(rest.without(5).size(), rest.size());
  EXPECT_TRUE(RowidList().empty());
}

}  // namespace
}  // namespace hd::db::testing
