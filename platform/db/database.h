#pragma once
// The database layer: one SQLite file, every column text, rows in rowid order
// ("table order"). Outside input only ever reaches SQL as bound parameters;
// SQL text is written by the program itself.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/numbers.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hd::db {

// Every failure of the database layer: opening, a statement the engine
// refuses, a locked or read-only file. what() is a message for the user.
class DbError : public std::runtime_error {
 public:
  // The failures the program tells apart: a file another program holds
  // locked, a damaged database, a file that is no database at all.
  enum class Cause { Other, InUse, Damaged, NotADatabase };
  explicit DbError(const QString& message, Cause cause = Cause::Other);
  QString message() const { return QString::fromUtf8(what()); }
  Cause cause() const { return cause_; }

 private:
  Cause cause_;
};

// Bound as their type: whole numbers, floating point numbers, a QByteArray
// as a blob, anything else as text.
using Params = QVariantList;
class LineTally;
class RowidBlocks;
class BesideRowidRead;

// One row as a query returns it: its rowid (filled by RecordSet; 0 from
// Database::query) and its values as text (NULL reads as the empty text).
struct Row {
  qint64 rowid = 0;
  QStringList values;
};

// A journal that a write cut off (a kill, a power cut) left beside a
// database file, found not to be that file's own and kept aside instead of
// being played back into it.
struct KeptJournal {
  QString journal;  // where it was found
  QString keptAs;   // the name it is kept under, beside it
  QString why;      // what showed that it is not the file's own
  // Set instead of the three above where the journal passed every check
  // and was played back, while the file as it stood was whole and one write
  // further on than the journal: a write cut off after the file took all of
  // it leaves that, and so does a stale journal put beside the file after
  // the next write. Nothing tells the two apart, so the file as it stood is
  // kept under this name beside it.
  QString fileKeptAs;
};

// Whether the engine would play back a journal beside the database file at
// `path` when it next reads it: one that a write cut off (a kill, a power
// cut) left there, and that no writer still running holds.
bool hasHotJournal(const QString& path);

// Before the engine plays back a journal found beside the database file at
// `path` (which it does when it next reads the file), the journal is played
// back into a copy of the pair made beside them, and the copy is checked
// (see playBackPrivateJournal). The file's own journal is then played back
// into it; any other is renamed beside it to a name the engine never reads,
// and the file stays as it is. Where the file as it stood was whole and one
// write further on than the journal, a copy of it is kept beside it before
// the playback (see KeptJournal::fileKeptAs). Nothing when there is no such journal, or
// when a writer that is still running holds it. The copies are written down
// in the program folder `records` while they exist (see
// files::TemporaryFile). Throws DbError, with the file and the journal left
// as they were, when the copies cannot be made or the journal cannot be
// renamed.
std::optional<KeptJournal> settleJournal(const QString& path, const QString& records);

// Plays back the journal beside `path`, a file that nothing else has open
// (a copy of the program's own), and checks the result: the journal is the
// file's own when it was written at the file's page size, it brings the
// file's change counter back by at most the one step of the write it undoes,
// and the file it leaves holds exactly the pages its header counts and
// passes the engine's integrity check. Empty when it is (or there is no
// journal to play back), else what showed that it is not, for the user; the
// file is then as the playback left it.
QString playBackPrivateJournal(const QString& path);

// How many bytes the database file at `path` lacks to hold the pages it
// has: those its header counts, when the count is valid (the engine then
// reads no further, and bytes after those pages are no part of the
// database), else every page it begins. 0 when it is whole or holds no
// database header. pageSize: the size its pages are written at, when known
// otherwise (a header that names another size counts no pages); 0 takes the
// header's.
qint64 bytesMissing(const QString& path, int pageSize = 0);

// Whether the database file at `path`, which has no journal beside it and
// that nothing else has open, holds the pages its header counts and passes
// the engine's integrity check.
bool wholeWithoutJournal(const QString& path);

class Database {
 public:
  // Opens an existing file (create == false: a missing file is an error, an
  // empty one or one short of the pages it counts a damaged database, and a
  // journal beside it is settled first, see settleJournal) or creates it.
  // `records`: the program folder, where temporary copies are written down.
  // Registers the SQL functions
  // val(text) (the leading-number rule), textdate(text) (a stored date as
  // 'yyyy-MM-dd', or NULL), daykey(text) (the same day as the number
  // yyyymmdd, or NULL) and the aggregate linetotal(text) (the amounts added
  // up line after line as a box adds them, each partial sum read back from
  // the text the box shows; the result is that text), and tally(rowid,
  // amount) (see LineTally).
  static std::unique_ptr<Database> open(const QString& path, bool create = false,
                                        const QString& records = {});
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  QString path() const { return path_; }
  sqlite3* handle() const { return db_; }

  // sql may hold several statements; params are taken by them in order.
  void exec(const QString& sql, const Params& params = {});
  std::vector<Row> query(const QString& sql, const Params& params = {});
  // First column of the first row, or the empty text.
  QString scalar(const QString& sql, const Params& params = {});
  // The engine's integrity check: empty when it passes, else its first
  // finding. Throws DbError when the file cannot be read.
  QString integrityFinding();
  bool hasTable(const QString& table);
  QStringList columns(const QString& table);
  // The smallest and largest rowid of a table (both 0 when it is empty).
  struct RowidRange {
    qint64 first = 0;
    qint64 last = 0;
    // How many rowids the range spans: the row count when it has no gaps.
    qint64 span() const { return last >= first && (first || last) ? last - first + 1 : 0; }
  };
  RowidRange rowidRange(const QString& table);
  qint64 lastInsertRowid() const;
  int changes() const;
  LineTally* openTally() const { return tally_; }
  bool inTransaction() const;

  // Differs from an earlier stamp when rows may have been added, changed
  // or deleted since: another connection committed, this one wrote, or
  // this one rolled a transaction back (which undoes writes the counts
  // already saw).
  struct ChangeStamp {
    qint64 dataVersion = -1;
    qint64 changes = -1;
    qint64 rollbacks = -1;
    bool operator==(const ChangeStamp&) const = default;
  };
  ChangeStamp changeStamp();

 private:
  Database(sqlite3* db, QString path);
  // The engine's connection to the file, without a look at a journal beside
  // it (which the first read plays back).
  static std::unique_ptr<Database> openFile(const QString& path, bool create);
  friend QString playBackPrivateJournal(const QString& path);
  friend std::optional<KeptJournal> settleJournal(const QString& path, const QString& records);
  friend bool wholeWithoutJournal(const QString& path);
  // The file's first bytes and its size, read through the engine's own
  // handle under a read lock (a journal beside it played back first).
  std::pair<QByteArray, qint64> headerAndSize();
  friend class LineTally;
  sqlite3* db_;
  QString path_;
  LineTally* tally_ = nullptr;  // the open tally, if any
  qint64 rollbacks_ = 0;
};

// Rowids in ascending order, kept as runs of consecutive rowids. The lines
// a query finds mostly lie side by side in table order (the lines of a note,
// the notes of a day), so a year of them takes some thousands of runs rather
// than eight bytes a line, and no large array grows while they are found.
class RowidList {
 public:
  RowidList() = default;
  explicit RowidList(const std::vector<qint64>& ascending);
  // Adds a rowid, in any order, none twice; finish() before reading.
  void add(qint64 rowid);
  void finish();

  qint64 size() const { return size_; }
  bool empty() const { return size_ == 0; }
  qint64 operator[](qint64 index) const;
  // How many rowids are lower than rowid; its index when it is one of them.
  qint64 countBelow(qint64 rowid) const;
  bool contains(qint64 rowid) const;
  std::vector<qint64> slice(qint64 from, qint64 count) const;
  // Its runs of consecutive rowids, each as its first and its last.
  std::vector<std::pair<qint64, qint64>> ranges() const;
  RowidList without(qint64 rowid) const;

 private:
  struct Run {
    qint64 first;
    qint64 count;
    qint64 start;  // the index of its first rowid (set by finish)
  };
  qint64 run(qint64 index) const;  // the run that holds the index
  std::vector<Run> runs_;
  qint64 size_ = 0;
};

// Reads for a statement that passes over many pages once (a count over an
// index, the statistics' pass over the lines): they go through a page cache
// of a few pages, and the cache is emptied of them at the end, so the pages
// neither stay in the program's memory nor pass through it all at once. A
// memory map would be no quicker here: a map made for one statement takes a
// fault for every page it touches, and holds them all in the program's
// memory until it ends.
class PassingReads {
 public:
  explicit PassingReads(Database& db);
  ~PassingReads();
  PassingReads(const PassingReads&) = delete;
  PassingReads& operator=(const PassingReads&) = delete;

 private:
  Database& db_;
  QString cacheSize_;  // the connection's own setting, restored at the end
};

// Counts the engine's steps on a connection while it lives, for the
// progress of a statement that runs long at once (an index built over a
// large table): `seen` is called with the count so far every few hundred
// steps. The same statement over more rows takes proportionally more steps,
// so a count taken over a few rows tells how many the whole will take. One
// at a time on a connection.
class EngineSteps {
 public:
  explicit EngineSteps(Database& db, std::function<void(qint64 steps)> seen = {});
  ~EngineSteps();
  EngineSteps(const EngineSteps&) = delete;
  EngineSteps& operator=(const EngineSteps&) = delete;
  qint64 steps() const { return steps_; }

 private:
  static int count(void* self);
  Database& db_;
  std::function<void(qint64)> seen_;
  qint64 steps_ = 0;
};

// Keeps, counts and adds up the rows that one statement finds, in the same
// pass that finds them. While a tally is open on a connection, the SQL
// function tally(rowid, amount) adds a row to it and gives back the rowid.
// One tally at a time on a connection; tally() is an error without one.
class LineTally {
 public:
  explicit LineTally(Database& db);
  ~LineTally();
  LineTally(const LineTally&) = delete;
  LineTally& operator=(const LineTally&) = delete;

  void add(qint64 rowid, std::string_view utf8Amount);
  qint64 count() const { return count_; }
  qint64 lastRowid() const { return last_; }  // the highest rowid; 0 without rows
  // The amounts added up line after line as linetotal() adds them, in the
  // order the rows came; empty without rows.
  QString total() const;
  // Whether total() is also what linetotal() gives over the same rows in
  // rowid order: they came in that order, or every amount was added exactly.
  bool totalIsInRowidOrder() const { return ascending_ || total_.exact(); }
  // The rowids of the rows (for RecordSet::setRows); the tally gives them
  // away and keeps none.
  std::shared_ptr<const RowidList> takeRowids();

 private:
  Database& db_;
  qint64 count_ = 0;
  qint64 last_ = 0;
  bool ascending_ = true;
  RunningTotal total_;
  RowidList rowids_;
};

// Writes of one unit: taken with BEGIN IMMEDIATE, so that a file that cannot
// be written is found before any work starts; rolled back unless committed.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  void commit();

 private:
  Database& db_;
  bool done_ = false;
};

// A record set: the rows of "select * from <table> [where <filter>]" in
// rowid order, with a current row. Rows are fetched as they are visited, so
// reaching the last of a million rows reads one row, not a million.
class RecordSet {
 public:
  // filter: SQL text written by the program, with ? for every outside value.
  RecordSet(Database& db, QString table, QString filter = {}, Params params = {});

  Database& database() const { return db_; }
  QString table() const { return table_; }
  const QStringList& fieldNames() const { return fields_; }
  int fieldCount() const { return int(fields_.size()); }

  // New filter and re-run; the first row becomes current. knownCount: the
  // number of rows the filter selects, when the caller has just counted
  // them (saves counting them again).
  void setFilter(const QString& filter, const Params& params = {}, qint64 knownCount = -1);
  // The rows of the table with these rowids (ascending), instead of a
  // filter: a set that a costly query found once, reached by its rowids
  // without running that query again. It stays the rows the query found: a
  // row changed since stays in it, one deleted since is passed over. The
  // first row becomes current.
  void setRows(std::shared_ptr<const RowidList> rowids);
  // Re-run the same query; the first row becomes current.
  void requery();

  bool bof() const { return bof_; }
  bool eof() const { return eof_; }
  bool isEmpty();  // the query yields no row
  void moveFirst();
  void moveLast();
  // Past the last row gives EOF, before the first BOF; moveNext from BOF
  // goes to the first row, movePrevious from EOF to the last.
  void moveNext();
  void movePrevious();
  bool moveToRowid(qint64 rowid);     // false (and EOF) when the row is not in the set
  void moveToPosition(qint64 index);  // 0-based; beyond the end gives EOF

  // Over a table or a filter both are as the rows are now: counted again
  // once rows may have changed.
  qint64 recordCount();
  qint64 absolutePosition();  // 0-based index of the current row, -1 at BOF/EOF
  qint64 rowid() const;       // current row's rowid, 0 at BOF/EOF

  // Current row's values (empty text at BOF/EOF or for NULL). A column the
  // table does not have is a DbError.
  QString field(const QString& name) const;
  QString field(int position) const;
  QStringList values() const { return current_.values; }

  // update and remove need a current row (else DbError).
  // Writes the named columns of the current row (by rowid) and re-reads it.
  void update(const QList<QPair<QString, QString>>& columnValues);
  // Writes the named columns of the row with this rowid, current or not;
  // the current row stays as it was read.
  void updateRow(qint64 rowid, const QList<QPair<QString, QString>>& columnValues);
  // Deletes the current row; the next row becomes current, else the
  // previous one, else the set is empty.
  void remove();
  // Appends a row, values by column position (missing ones stay NULL); the
  // new row becomes current when it belongs to the set. Returns its rowid.
  qint64 addNew(const QStringList& valuesByPosition);

  // Rows [offset, offset + count) of the set, for a grid page. Over a whole
  // table the rows are reached by where they stand in the table (see
  // RowidBlocks), so every page costs alike; otherwise counted from the
  // nearer end of the set.
  std::vector<Row> page(qint64 offset, qint64 count);
  // Up to count rows of the set next to the row with this rowid (which
  // need not be in the set), in rowid order: the ones after it, or the
  // ones before it. A page beside one already read, in one statement.
  std::vector<Row> rowsAfter(qint64 rowid, qint64 count);
  std::vector<Row> rowsBefore(qint64 rowid, qint64 count);

  // The caller is about to ask for rows and positions anywhere in the set
  // (a grid shows it): over a whole table, where its rows stand starts being
  // read beside the window thread now, unless it is known already.
  void expectRowsAnywhere() { rowidMap(false); }

  // How many rows this record set has read from the engine so far.
  qint64 rowsFetched() const { return fetched_; }

 private:
  QString where(const QString& extra) const;
  // Given rowids: makes the first row from index i on (step 1) or back
  // (step -1) that is still stored current; false when there is none.
  bool moveInRows(qint64 i, int step);
  std::vector<Row> rowsWithRowids(std::span<const qint64> rowids);
  // Rows of the set (and extraCondition) in rowid order, counted as fetched.
  std::vector<Row> select(const QString& extra, const Params& extraParams, bool descending,
                          qint64 limit, qint64 offset);
  // Makes the found row current; leaves everything as it was when none.
  bool fetchOne(const QString& extraCondition, const Params& extraParams, bool descending,
                qint64 offset = 0);
  // Rows [offset, offset + count) in rowid order, by the cheapest way.
  std::vector<Row> rowsAt(qint64 offset, qint64 count);
  qint64 countWhere(const QString& condition, const Params& params);
  // Where the rows of the whole table stand, as they are now: null for a
  // filtered set or given rowids, over rowids that lie too thinly, and
  // while it is read beside the window thread unless `wait`.
  const RowidBlocks* rowidMap(bool wait);
  // After a write of one row by this record set that began at `before`:
  // what held then holds again when nothing else changed, the map once
  // `change` has brought it in step.
  void wrote(const Database::ChangeStamp& before, const std::function<void(RowidBlocks&)>& change);
  void forgetCounts();
  void clearCurrent();
  void atBof();
  void atEof();
  void atEmpty();
  int fieldIndex(const QString& name) const;
  void requireCurrent() const;

  Database& db_;
  QString table_;
  QString filter_;
  Params params_;
  std::shared_ptr<const RowidList> rows_;  // given rowids, or none
  QStringList fields_;
  Row current_;
  bool bof_ = true;
  bool eof_ = true;
  qint64 fetched_ = 0;
  qint64 countCache_ = -1;
  qint64 position_ = -1;  // of the current row, when known; -1 otherwise
  // When the count and the position were right. A position got by moving
  // from one that was right counts as right at the same moment.
  Database::ChangeStamp countStamp_;
  Database::ChangeStamp positionStamp_;
  // The map of the whole table's rows as they were at mapStamp_ (null when
  // they had none), shared with copies until one of them changes it; and
  // a read of it beside the window thread, from readStamp_.
  std::shared_ptr<RowidBlocks> map_;
  std::optional<Database::ChangeStamp> mapStamp_;
  std::shared_ptr<BesideRowidRead> reading_;
  Database::ChangeStamp readStamp_;
};

}  // namespace hd::db
