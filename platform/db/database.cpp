/*
 * Wraps an SQLite connection. Database opens a file, and unless it is creating one it refuses a
 * file that is empty or shorter than its header says. It registers the SQL functions val,
 * textdate, daykey, linetotal and tally, and it runs SQL text with positional parameters,
 * returning every value as text. RecordSet walks one table in rowid order, either whole, filtered,
 * or limited to a RowidList. It keeps a current row, bof and eof flags and a position, and it
 * caches a count and a rowid map that stay valid while the connection's ChangeStamp is unchanged.
 * Transaction, PassingReads, EngineSteps and LineTally each undo in their destructor what their
 * constructor set on the connection.
 */
#include "platform/db/database.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <type_traits>

#include "platform/db/fileheader.h"
#include "platform/db/rowidmap.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"

namespace hd::db {

namespace {

// Wraps an identifier in double quotes and doubles any quote inside it, so a"b becomes "a""b".
// Table and column names enter SQL only through this.
QString quoted(QString name) { return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// The engine's own text is kept in brackets; the user first reads what it
// means for them.
DbError engineError(sqlite3* db, int rc) {
  QString engine = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  QString meaning;
  DbError::Cause cause = DbError::Cause::Other;
  // The low byte is the primary code, so extended codes such as SQLITE_IOERR_READ fall under
  // SQLITE_IOERR here.
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      meaning = QStringLiteral("数据库正被其他程序使用，请稍后再试");
      cause = DbError::Cause::InUse;
      break;
    case SQLITE_READONLY:
      // The file may be writable while its folder, where the journal of a
      // write is made, is not.
      if (db && sqlite3_extended_errcode(db) == SQLITE_READONLY_DIRECTORY)
        meaning =
            QStringLiteral("数据库所在的文件夹 %1 是只读的")
                .arg(QDir::toNativeSeparators(
                    QFileInfo(QString::fromUtf8(sqlite3_db_filename(db, "main"))).absolutePath()));
      else
        meaning = QStringLiteral("数据库文件是只读的");
      break;
    case SQLITE_PERM:
    case SQLITE_AUTH:
      meaning = QStringLiteral("没有访问数据库文件的权限");
      break;
    case SQLITE_CANTOPEN:
      meaning = QStringLiteral("无法打开数据库文件");
      break;
    case SQLITE_NOTADB:
      meaning = QStringLiteral("文件不是数据库或已损坏");
      cause = DbError::Cause::NotADatabase;
      break;
    case SQLITE_CORRUPT:
      meaning = QStringLiteral("数据库文件已损坏");
      cause = DbError::Cause::Damaged;
      break;
    case SQLITE_FULL:
      meaning = QStringLiteral("磁盘已满");
      break;
    case SQLITE_IOERR:
      meaning = QStringLiteral("读写数据库文件出错");
      break;
    default:
      break;
  }
  // A code without a meaning here keeps only the engine's text and the cause Other.
  if (meaning.isEmpty()) return DbError(QStringLiteral("数据库错误：") + engine);
  return DbError(QStringLiteral("数据库错误：%1（%2）").arg(meaning, engine), cause);
}

struct Statement {
  // Finalizes its statement on every way out of a loop pass, thrown or not. Finalizing a null
  // statement does nothing.
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

void bind(sqlite3* db, sqlite3_stmt* stmt, int index, const QVariant& v) {
  int rc;
  // An invalid or null QVariant binds SQL NULL.
  if (!v.isValid() || v.isNull()) {
    rc = sqlite3_bind_null(stmt, index);
  } else {
    switch (v.typeId()) {
      case QMetaType::Bool:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::Long:
      case QMetaType::LongLong:
      case QMetaType::Short:
      case QMetaType::UShort:
        // Bool and the integer types that fit in 64 signed bits bind as 64-bit integers.
        rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
        break;
      case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        // SQLITE_TRANSIENT makes the engine copy the bytes, because the QByteArray ends with this
        // block.
        rc = sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
      }
      case QMetaType::Double:
      case QMetaType::Float:
      case QMetaType::ULong:
      case QMetaType::ULongLong:  // may not fit in 64 signed bits
        rc = sqlite3_bind_double(stmt, index, v.toDouble());
        break;
      default: {
        // Any other type, strings and dates included, binds as the UTF-8 of its toString() text.
        QByteArray text = v.toString().toUtf8();
        rc = sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
      }
    }
  }
  if (rc != SQLITE_OK) throw engineError(db, rc);
}

// Runs every statement of sql in turn, the parameters taken in order; rows
// of any statement go to out when given.
void run(sqlite3* db, const QString& sql, const Params& params, std::vector<Row>* out) {
  const QByteArray text = sql.toUtf8();
  const char* p = text.constData();
  const char* end = p + text.size();
  // next counts the parameters taken by earlier statements, so one list serves all the statements
  // in order. For example, a first statement with one ? and a second with two take params 0, then
  // 1 and 2.
  qsizetype next = 0;
  while (p < end) {
    Statement st;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, p, int(end - p), &st.stmt, &tail);
    if (rc != SQLITE_OK) throw engineError(db, rc);
    if (!st.stmt) break;  // only blanks or comments remain
    p = tail;
    int n = sqlite3_bind_parameter_count(st.stmt);
    // Too few parameters fail before any binding. Too many are found only after the last statement
    // has run, further below.
    if (next + n > params.size()) throw DbError(QStringLiteral("数据库错误：语句的参数不足"));
    for (int i = 1; i <= n; ++i) bind(db, st.stmt, i, params[next++]);
    int columns = sqlite3_column_count(st.stmt);
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
      // Without out, the rows are still stepped through so that the statement runs to its end.
      if (!out) continue;
      Row row;
      row.values.reserve(columns);
      for (int c = 0; c < columns; ++c) {
        // NULL comes back as a null QString; every other value comes back as the engine's text
        // form of it.
        if (sqlite3_column_type(st.stmt, c) == SQLITE_NULL) {
          row.values.append(QString());
        } else {
          auto t = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, c));
          row.values.append(QString::fromUtf8(t, sqlite3_column_bytes(st.stmt, c)));
        }
      }
      out->push_back(std::move(row));
    }
    // Any end other than DONE throws, a constraint failure for example, and the Statement still
    // finalizes.
    if (rc != SQLITE_DONE) throw engineError(db, rc);
  }
  if (next != params.size()) throw DbError(QStringLiteral("数据库错误：语句的参数过多"));
}

QString argumentText(sqlite3_value* v) {
  auto t = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return QString::fromUtf8(t, sqlite3_value_bytes(v));
}

// val(x) gives the number at the start of x's text as leadingNumberUtf8 reads it, and NULL gives
// 0. An exception from the parser becomes an out-of-memory error in SQL, since no exception may
// pass back through the engine's C code.
void valFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_double(ctx, 0);
    return;
  }
  try {
    auto t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    sqlite3_result_double(
        ctx, hd::leadingNumberUtf8(std::string_view(t, size_t(sqlite3_value_bytes(argv[0])))));
  } catch (...) {
    sqlite3_result_error_nomem(ctx);
  }
}

// The date stored in a text value, as parseStoredDateParts reads it. The
// statistics call this on every line they look at: a short ASCII text is
// read where it lies, without building a string for it.
std::optional<hd::DateParts> storedDateParts(sqlite3_value* value) {
  auto bytes = reinterpret_cast<const unsigned char*>(sqlite3_value_text(value));
  const int n = sqlite3_value_bytes(value);
  char16_t wide[40];
  // A text of at most 40 bytes, all below 0x80, is widened byte by byte into the stack buffer. A
  // longer text, or one with any byte of 0x80 or above, goes through a QString instead.
  bool ascii = n <= int(std::size(wide));
  for (int i = 0; ascii && i < n; ++i) {
    ascii = bytes[i] < 0x80;
    wide[i] = bytes[i];
  }
  return ascii ? hd::parseStoredDateParts(QStringView(wide, n))
               : hd::parseStoredDateParts(argumentText(value));
}

void textdateFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  try {
    auto d = storedDateParts(argv[0]);
    // Text that does not read as a date gives NULL, as a NULL argument does.
    if (!d) {
      sqlite3_result_null(ctx);
      return;
    }
    // yyyy-MM-dd, written digit by digit: a year has at most four digits.
    char buf[10];
    auto digits = [&buf](int at, int value, int width) {
      for (int k = width - 1; k >= 0; --k, value /= 10) buf[at + k] = char('0' + value % 10);
    };
    digits(0, d->year, 4);
    buf[4] = '-';
    digits(5, d->month, 2);
    buf[7] = '-';
    digits(8, d->day, 2);
    // Ten bytes are passed with their length and no terminating zero. For example, digits(5, 3, 2)
    // writes '0' at 5 and '3' at 6.
    sqlite3_result_text(ctx, buf, int(sizeof buf), SQLITE_TRANSIENT);
  } catch (...) {
    sqlite3_result_error_nomem(ctx);
  }
}

// daykey(text): the same day as the number yyyymmdd, which orders as
// textdate() does and is compared without a text.
void daykeyFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  try {
    if (auto d = storedDateParts(argv[0]))
      sqlite3_result_int64(ctx, sqlite3_int64(d->year) * 10000 + d->month * 100 + d->day);
    else
      sqlite3_result_null(ctx);
  } catch (...) {
    sqlite3_result_error_nomem(ctx);
  }
}

// linetotal(je): the running total as the boxes keep it, every partial sum
// the number its box would show. Its state lives in memory the engine
// zeroes, and a zeroed RunningTotal is an empty one.
static_assert(std::is_trivially_copyable_v<hd::RunningTotal>);

void linetotalStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // The engine zeroes this block on the first row of a group and hands back the same block on each
  // later row.
  auto* total =
      static_cast<hd::RunningTotal*>(sqlite3_aggregate_context(ctx, sizeof(hd::RunningTotal)));
  if (!total) {
    sqlite3_result_error_nomem(ctx);
    return;
  }
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    // A NULL amount is added as an empty amount.
    total->add({});
    return;
  }
  auto t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  total->add(std::string_view(t, size_t(sqlite3_value_bytes(argv[0]))));
}

void linetotalFinal(sqlite3_context* ctx) {
  // No row: the total box stays empty.
  auto* total = static_cast<hd::RunningTotal*>(sqlite3_aggregate_context(ctx, 0));
  if (!total) {
    sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
    return;
  }
  const QByteArray text = total->text().toUtf8();
  sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void tallyFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  auto* db = static_cast<Database*>(sqlite3_user_data(ctx));
  // The Database comes as user data. Only the LineTally registered on it can receive the rows, and
  // with none open the call fails as an SQL error.
  LineTally* tally = db->openTally();
  if (!tally) {
    sqlite3_result_error(ctx, "tally() needs an open tally", -1);
    return;
  }
  // The call gives back its first argument. A NULL amount reaches the tally as an empty view.
  const qint64 rowid = sqlite3_value_int64(argv[0]);
  auto t = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
  tally->add(rowid,
             t ? std::string_view(t, size_t(sqlite3_value_bytes(argv[1]))) : std::string_view());
  sqlite3_result_int64(ctx, rowid);
}

// The first bytes of the file of a connection and its size, read through
// the engine's own handle: closing another handle on the file would drop
// the locks the engine holds on it. No header when the file is shorter.
std::pair<QByteArray, qint64> headerAndSizeOf(sqlite3* db) {
  sqlite3_file* file = nullptr;
  sqlite3_int64 size = 0;
  // If any step of getting at the file fails, the result is an empty header and size 0.
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
      !file->pMethods || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
    return {};
  QByteArray header(kFileHeaderSize, '\0');
  // A file shorter than the header keeps its size but gets an empty header.
  if (size < kFileHeaderSize ||
      file->pMethods->xRead(file, header.data(), kFileHeaderSize, 0) != SQLITE_OK)
    header.clear();
  return {header, size};
}

DbError incomplete(qint64 missing, const QString& path) {
  return DbError(
      QStringLiteral("数据库错误：数据库文件已损坏（文件不完整，末尾至少缺少 %1 字节）：%2")
          .arg(missing)
          .arg(path),
      DbError::Cause::Damaged);
}

// The engine calls a file shorter than the pages its header counts
// malformed; what the file lacks says more.
DbError namingWhatIsMissing(const DbError& e, sqlite3* db, const QString& path) {
  if (e.cause() != DbError::Cause::Damaged) return e;
  const auto [header, size] = headerAndSizeOf(db);
  const qint64 missing = bytesMissing(readFileHeader(header), size);
  return missing > 0 ? incomplete(missing, path) : e;
}

Row withRowid(Row r) {
  // The first value is the rowid selected before *. Taking it out leaves values lined up with the
  // table's columns.
  r.rowid = r.values.takeFirst().toLongLong();
  return r;
}

}  // namespace

DbError::DbError(const QString& message, Cause cause)
    : std::runtime_error(message.toStdString()), cause_(cause) {}

// ---- Database ----

Database::Database(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}

// sqlite3_close_v2 on a null handle does nothing, so a handle that failed to open can be owned
// here.
Database::~Database() { sqlite3_close_v2(db_); }

std::unique_ptr<Database> Database::open(const QString& path, bool create, const QString& records) {
  // Without create, a missing file is an error rather than a new, empty database.
  if (!create && !QFileInfo::exists(path))
    throw DbError(QStringLiteral("找不到数据库文件：") + path);
  // The engine would take an empty file for an empty database; an existing
  // one is a database that lost every byte.
  if (!create && QFileInfo(path).isFile() && QFileInfo(path).size() == 0)
    throw DbError(QStringLiteral("数据库错误：数据库文件已损坏（文件是空的）：") + path,
                  DbError::Cause::Damaged);
  if (!create) settleJournal(path, records);
  auto db = openFile(path, create);
  if (!create) {
    // The engine writes whole pages and counts them in the header, and a
    // file that lacks some of them was cut short. The engine would read the
    // missing bytes of a page the file ends within as zeros and write them
    // back as stored values with the next write, and the file would end on
    // a page again with nothing left to tell of the damage: such a file is
    // not used until it is repaired or replaced.
    std::pair<QByteArray, qint64> read;
    try {
      read = db->headerAndSize();
    } catch (const DbError& e) {
      throw namingWhatIsMissing(e, db->handle(), path);
    }
    // Any nonzero count of missing bytes, however small, refuses the file.
    if (const qint64 missing = db::bytesMissing(readFileHeader(read.first), read.second))
      throw incomplete(missing, path);
  }
  return db;
}

std::unique_ptr<Database> Database::openFile(const QString& path, bool create) {
  sqlite3* raw = nullptr;
  int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
  // From here the handle is owned, even when opening failed.
  std::unique_ptr<Database> db(new Database(raw, path));
  if (rc != SQLITE_OK) {
    DbError e = engineError(raw, rc);
    // The path is added after the engine's message, and the cause is kept.
    throw DbError(e.message() + QStringLiteral("：") + path, e.cause());
  }
  // A call waits up to 2000 ms for another connection's lock before failing with SQLITE_BUSY.
  sqlite3_busy_timeout(raw, 2000);
  // Deterministic and innocuous functions may appear in index expressions and in views or triggers
  // stored in the file; their results depend only on the argument.
  const int fnFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  sqlite3_create_function_v2(raw, "val", 1, fnFlags, nullptr, valFunction, nullptr, nullptr,
                             nullptr);
  sqlite3_create_function_v2(raw, "textdate", 1, fnFlags, nullptr, textdateFunction, nullptr,
                             nullptr, nullptr);
  sqlite3_create_function_v2(raw, "daykey", 1, fnFlags, nullptr, daykeyFunction, nullptr, nullptr,
                             nullptr);
  sqlite3_create_function_v2(raw, "linetotal", 1, fnFlags, nullptr, nullptr, linetotalStep,
                             linetotalFinal, nullptr);
  // Not deterministic: each call counts a row. Only the program's own SQL
  // may call it, never a view or trigger stored in the file.
  sqlite3_create_function_v2(raw, "tally", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, db.get(),
                             tallyFunction, nullptr, nullptr, nullptr);
  // rollbacks_ goes into changeStamp, so a rollback changes the stamp even though it does not
  // lower total_changes.
  sqlite3_rollback_hook(
      raw, [](void* self) { ++static_cast<Database*>(self)->rollbacks_; }, db.get());
  try {
    // Also reads the file header, so a file that is not a database fails here.
    db->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
  } catch (const DbError& e) {
    throw namingWhatIsMissing(e, raw, path);
  }
  return db;
}

std::pair<QByteArray, qint64> Database::headerAndSize() {
  // Under a read lock, which also plays back a journal left by a write that
  // was cut off, and while which no writer can be changing the file.
  exec(QStringLiteral("BEGIN"));
  std::pair<QByteArray, qint64> read;
  try {
    scalar(QStringLiteral("PRAGMA schema_version"));
    read = headerAndSizeOf(db_);
  } catch (const DbError&) {
    // The failure may have ended the transaction already.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  exec(QStringLiteral("COMMIT"));
  return read;
}

QString Database::integrityFinding() {
  const auto rows = query(QStringLiteral("PRAGMA integrity_check"));
  // An empty finding means the check passed. Otherwise the finding is the first line the check
  // gave, or a fixed text when it gave none.
  if (rows.size() == 1 && rows.front().values.value(0) == u"ok") return {};
  return rows.empty() ? QStringLiteral("检查未通过") : rows.front().values.value(0);
}

qint64 bytesMissing(const QString& path, int pageSize) {
  QFile f(path);
  // A file that cannot be opened counts as nothing missing.
  if (!f.open(QIODevice::ReadOnly)) return 0;
  return bytesMissing(readFileHeader(f.read(kFileHeaderSize)), f.size(), pageSize);
}

void Database::exec(const QString& sql, const Params& params) { run(db_, sql, params, nullptr); }

std::vector<Row> Database::query(const QString& sql, const Params& params) {
  std::vector<Row> rows;
  run(db_, sql, params, &rows);
  return rows;
}

QString Database::scalar(const QString& sql, const Params& params) {
  auto rows = query(sql, params);
  // No row, or a row without columns, gives empty text, just as a NULL or empty value does.
  if (rows.empty() || rows.front().values.isEmpty()) return {};
  return rows.front().values.front();
}

bool Database::hasTable(const QString& table) {
  // The name is compared without regard to case, and the count comes back as text, compared with
  // "0".
  return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
                               "? COLLATE NOCASE"),
                {table}) != u"0";
}

QStringList Database::columns(const QString& table) {
  QStringList names;
  for (const Row& r :
       query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table}))
    names.append(r.values.front());
  return names;
}

Database::RowidRange Database::rowidRange(const QString& table) {
  // Asked apart, min and max each read one end of the table; asked
  // together they would read all of it.
  const auto ends =
      query(QStringLiteral("SELECT (SELECT min(rowid) FROM %1), (SELECT max(rowid) FROM %1)")
                .arg(quoted(table)));
  // On an empty table both ends come back NULL and read as 0, giving the range {0, 0}.
  if (ends.empty()) return {};
  return {ends.front().values.value(0).toLongLong(), ends.front().values.value(1).toLongLong()};
}

qint64 Database::lastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }

int Database::changes() const { return sqlite3_changes(db_); }

bool Database::inTransaction() const { return !sqlite3_get_autocommit(db_); }

Database::ChangeStamp Database::changeStamp() {
  // data_version moves when another connection commits, total_changes when this connection writes,
  // and rollbacks_ when it rolls back. Caches whose stamp equals this one may be reused.
  return {scalar(QStringLiteral("PRAGMA data_version")).toLongLong(), sqlite3_total_changes64(db_),
          rollbacks_};
}

// ---- RowidList ----

RowidList::RowidList(const std::vector<qint64>& ascending) {
  // The rowids are packed into runs of consecutive values. For example, 3, 4, 5, 9 gives the runs
  // (3, length 3) and (9, length 1).
  for (const qint64 id : ascending) add(id);
  finish();
}

void RowidList::add(qint64 rowid) {
  // A rowid that follows the last run extends it; any other rowid starts a new run, and finish()
  // sorts and joins the runs afterwards.
  if (!runs_.empty() && runs_.back().first + runs_.back().count == rowid)
    ++runs_.back().count;
  else
    runs_.push_back({rowid, 1, 0});
  ++size_;
}

// Sorts the runs by first rowid and joins runs that touch. It then gives each run its start, the
// list index of its first rowid. For example, (9,1) and (3,3) become (3,3) with start 0 and (9,1)
// with start 3.
void RowidList::finish() {
  std::sort(runs_.begin(), runs_.end(),
            [](const Run& a, const Run& b) { return a.first < b.first; });
  std::vector<Run> joined;
  joined.reserve(runs_.size());
  for (const Run& r : runs_) {
    if (!joined.empty() && joined.back().first + joined.back().count == r.first)
      joined.back().count += r.count;
    else
      joined.push_back(r);
  }
  qint64 start = 0;
  for (Run& r : joined) {
    r.start = start;
    start += r.count;
  }
  joined.shrink_to_fit();
  runs_ = std::move(joined);
}

qint64 RowidList::run(qint64 index) const {
  // upper_bound finds the first run starting after index, so the run before it is the one that
  // holds index.
  auto it = std::upper_bound(runs_.begin(), runs_.end(), index,
                             [](qint64 i, const Run& r) { return i < r.start; });
  return qint64(it - runs_.begin()) - 1;
}

qint64 RowidList::operator[](qint64 index) const {
  const Run& r = runs_[size_t(run(index))];
  // With the runs above, index 3 falls in the run starting at 9 and gives rowid 9.
  return r.first + (index - r.start);
}

qint64 RowidList::countBelow(qint64 rowid) const {
  // The last run whose first rowid is at or below rowid gives its start plus the part of it below
  // rowid, capped at the run's length. With (3,3,start 0) and (9,1,start 3), countBelow(7) is 0 +
  // min(4, 3) = 3.
  auto it = std::upper_bound(runs_.begin(), runs_.end(), rowid,
                             [](qint64 id, const Run& r) { return id < r.first; });
  if (it == runs_.begin()) return 0;
  const Run& r = *(it - 1);
  return r.start + std::min(rowid - r.first, r.count);
}

bool RowidList::contains(qint64 rowid) const {
  const qint64 i = countBelow(rowid);
  // countBelow is the index the rowid would have, so the rowid is in the list exactly when that
  // index holds it.
  return i < size_ && (*this)[i] == rowid;
}

std::vector<qint64> RowidList::slice(qint64 from, qint64 count) const {
  std::vector<qint64> ids;
  // A start outside the list, or a count that is not positive, gives nothing. Otherwise the count
  // is cut at the end of the list.
  if (from < 0 || from >= size_ || count <= 0) return ids;
  count = std::min(count, size_ - from);
  ids.reserve(size_t(count));
  for (qint64 k = run(from); qint64(ids.size()) < count; ++k) {
    const Run& r = runs_[size_t(k)];
    for (qint64 i = std::max(from, r.start); i < r.start + r.count && qint64(ids.size()) < count;
         ++i)
      ids.push_back(r.first + (i - r.start));
  }
  return ids;
}

std::vector<std::pair<qint64, qint64>> RowidList::ranges() const {
  std::vector<std::pair<qint64, qint64>> out;
  out.reserve(runs_.size());
  // Each range is inclusive of both ends.
  for (const Run& r : runs_) out.emplace_back(r.first, r.first + r.count - 1);
  return out;
}

RowidList RowidList::without(qint64 rowid) const {
  RowidList rest;
  for (const Run& r : runs_) {
    // A run without the rowid is kept whole. The run that holds it splits into the part before the
    // rowid and the part after it, and an empty part is left out.
    if (rowid < r.first || rowid >= r.first + r.count) {
      rest.runs_.push_back(r);
      continue;
    }
    if (rowid > r.first) rest.runs_.push_back({r.first, rowid - r.first, 0});
    if (rowid + 1 < r.first + r.count)
      rest.runs_.push_back({rowid + 1, r.first + r.count - rowid - 1, 0});
  }
  // The size drops by one only when the rowid was in the list.
  rest.size_ = size_ - (contains(rowid) ? 1 : 0);
  rest.finish();
  return rest;
}

// ---- PassingReads ----

PassingReads::PassingReads(Database& db) : db_(db) {
  try {
    cacheSize_ = db_.scalar(QStringLiteral("PRAGMA cache_size"));
    // A smaller setting drops the pages beyond it at once.
    db_.exec(QStringLiteral("PRAGMA cache_size = -64"));
  } catch (const DbError&) {
    cacheSize_.clear();  // reads through the cache as it is; the same rows
  }
}

PassingReads::~PassingReads() {
  if (cacheSize_.isEmpty()) return;
  try {
    // An error while restoring is dropped, since a destructor must not throw.
    db_.exec(QStringLiteral("PRAGMA cache_size = ") + QString::number(cacheSize_.toLongLong()));
  } catch (const DbError&) {
  }
}

// ---- EngineSteps ----

namespace {
constexpr int kStepsPerCall = 256;
}

EngineSteps::EngineSteps(Database& db, std::function<void(qint64)> seen)
    : db_(db), seen_(std::move(seen)) {
  // The engine calls count every 256 virtual machine steps on this connection. A connection has
  // one progress handler, so the destructor of any EngineSteps removes it.
  sqlite3_progress_handler(db_.handle(), kStepsPerCall, &EngineSteps::count, this);
}

EngineSteps::~EngineSteps() { sqlite3_progress_handler(db_.handle(), 0, nullptr, nullptr); }

int EngineSteps::count(void* self) {
  auto* me = static_cast<EngineSteps*>(self);
  // steps_ thus counts in multiples of 256; the third call reports 768.
  me->steps_ += kStepsPerCall;
  if (me->seen_) me->seen_(me->steps_);
  return 0;  // go on
}

// ---- LineTally ----

LineTally::LineTally(Database& db) : db_(db) {
  // Only one LineTally may exist per connection, because tally() finds it through the Database.
  if (db_.tally_) throw DbError(QStringLiteral("数据库错误：连接上已有一个计数"));
  db_.tally_ = this;
}

LineTally::~LineTally() { db_.tally_ = nullptr; }

void LineTally::add(qint64 rowid, std::string_view utf8Amount) {
  // ascending_ turns false at the first rowid that is not above the largest seen so far, so 5, 7,
  // 6 clears it at 6.
  if (count_ > 0 && rowid <= last_) ascending_ = false;
  last_ = count_ > 0 ? std::max(last_, rowid) : rowid;
  ++count_;
  total_.add(utf8Amount);
  rowids_.add(rowid);
}

std::shared_ptr<const RowidList> LineTally::takeRowids() {
  // Sorting the runs lets rowids from a scan in any order form the list. The tally keeps its total
  // and count and starts an empty list.
  rowids_.finish();
  auto taken = std::make_shared<const RowidList>(std::move(rowids_));
  rowids_ = RowidList();
  return taken;
}

// With no rows the total is empty text, not zero.
QString LineTally::total() const { return count_ > 0 ? total_.text() : QString(); }

// ---- Transaction ----

Transaction::Transaction(Database& db) : db_(db) { db_.exec(QStringLiteral("BEGIN IMMEDIATE")); }

Transaction::~Transaction() {
  // Some errors end the transaction inside the engine already.
  if (done_ || sqlite3_get_autocommit(db_.handle())) return;
  try {
    db_.exec(QStringLiteral("ROLLBACK"));
  } catch (const DbError&) {
  }
}

void Transaction::commit() {
  db_.exec(QStringLiteral("COMMIT"));
  // done_ is set only after COMMIT succeeds, so after a failed commit the destructor still rolls
  // back.
  done_ = true;
}

// ---- RecordSet ----

RecordSet::RecordSet(Database& db, QString table, QString filter, Params params)
    : db_(db), table_(std::move(table)), filter_(std::move(filter)), params_(std::move(params)) {
  // The constructor reads the columns and moves to the first row, so a table that does not exist
  // throws here.
  requery();
}

void RecordSet::setFilter(const QString& filter, const Params& params, qint64 knownCount) {
  filter_ = filter;
  params_ = params;
  // Dropping rows_ returns the set to the filter over the whole table.
  rows_.reset();
  requery();
  // knownCount becomes the count at the stamp the requery just took; a negative value leaves the
  // count unknown.
  countCache_ = knownCount;
  countStamp_ = positionStamp_;
}

void RecordSet::setRows(std::shared_ptr<const RowidList> rowids) {
  filter_.clear();
  params_.clear();
  // The given rowids replace any filter. Rowids deleted since are skipped while moving.
  rows_ = std::move(rowids);
  requery();
}

bool RecordSet::moveInRows(qint64 i, int step) {
  // Walks from index i by step until a listed rowid still exists in the table. If row 2's rowid
  // was deleted, moving on from 1 lands on 3.
  for (; i >= 0 && i < qint64(rows_->size()); i += step) {
    if (fetchOne(QStringLiteral("rowid = ?"), {(*rows_)[i]}, false)) {
      position_ = i;
      return true;
    }
  }
  return false;
}

std::vector<Row> RecordSet::rowsWithRowids(std::span<const qint64> rowids) {
  if (rowids.empty()) return {};
  Params ids;
  for (const qint64 id : rowids) ids << id;
  QStringList marks(qsizetype(rowids.size()), QStringLiteral("?"));
  // One query with one placeholder per rowid. The rows come back in rowid order, not in the order
  // given.
  return select(QStringLiteral("rowid IN (%1)").arg(marks.join(u',')), ids, false,
                qint64(rowids.size()), 0);
}

void RecordSet::requery() {
  // The column names are read again each time, so columns added to the table show up.
  fields_ = db_.columns(table_);
  if (fields_.isEmpty()) throw DbError(QStringLiteral("数据库错误：找不到数据表 ") + table_);
  forgetCounts();
  positionStamp_ = db_.changeStamp();
  moveFirst();
}

// The map stays: its stamp tells whether it still holds.
void RecordSet::forgetCounts() {
  countCache_ = -1;
  position_ = -1;
}

QString RecordSet::where(const QString& extra) const {
  QStringList parts;
  // The filter and the extra condition are each bracketed, so an OR in either cannot bind to the
  // other.
  if (!filter_.trimmed().isEmpty()) parts << u'(' + filter_ + u')';
  if (!extra.isEmpty()) parts << u'(' + extra + u')';
  return parts.isEmpty() ? QString()
                         : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

std::vector<Row> RecordSet::select(const QString& extra, const Params& extraParams, bool descending,
                                   qint64 limit, qint64 offset) {
  QString sql =
      QStringLiteral("SELECT rowid, * FROM ") + quoted(table_) + where(extra) +
      (descending ? QStringLiteral(" ORDER BY rowid DESC") : QStringLiteral(" ORDER BY rowid")) +
      QStringLiteral(" LIMIT ? OFFSET ?");
  // The parameters follow the order of the SQL: the filter's first, then the extra condition's,
  // then LIMIT and OFFSET.
  auto rows = db_.query(sql, params_ + extraParams + Params{limit, offset});
  for (Row& r : rows) r = withRowid(std::move(r));
  // fetched_ counts every row read through select.
  fetched_ += qint64(rows.size());
  return rows;
}

bool RecordSet::fetchOne(const QString& extraCondition, const Params& extraParams, bool descending,
                         qint64 offset) {
  auto rows = select(extraCondition, extraParams, descending, 1, offset);
  if (rows.empty()) return false;
  current_ = std::move(rows.front());
  bof_ = eof_ = false;
  return true;
}

void RecordSet::clearCurrent() {
  current_ = Row{};
  position_ = -1;
}

void RecordSet::atBof() {
  clearCurrent();
  bof_ = true;
  eof_ = false;
}

void RecordSet::atEof() {
  clearCurrent();
  bof_ = false;
  eof_ = true;
}

void RecordSet::atEmpty() {
  clearCurrent();
  // An empty set is at bof and eof at once.
  bof_ = eof_ = true;
}

bool RecordSet::isEmpty() {
  // With a current row the set is not empty. Otherwise the given rowids decide, then a cached
  // count, and only then an EXISTS query.
  if (!bof_ && !eof_) return false;  // there is a current row
  if (rows_) return rows_->empty();
  if (countCache_ >= 0) return countCache_ == 0;
  return db_.scalar(
             QStringLiteral("SELECT EXISTS(SELECT 1 FROM ") + quoted(table_) + where({}) + u')',
             params_) == u"0";
}

void RecordSet::moveFirst() {
  if (rows_) {
    // A listed set walks from index 0 past rowids deleted since.
    if (!moveInRows(0, 1)) atEmpty();
    return;
  }
  if (fetchOne({}, {}, false))
    position_ = 0;
  else
    atEmpty();
}

void RecordSet::moveLast() {
  if (rows_) {
    if (!moveInRows(qint64(rows_->size()) - 1, -1)) atEmpty();
    return;
  }
  if (fetchOne({}, {}, true))
    position_ = countCache_ >= 0 && countStamp_ == positionStamp_ ? countCache_ - 1 : -1;
  else
    atEmpty();
}

void RecordSet::moveNext() {
  // A set past its end stays there, and from before the start the next row is the first.
  if (eof_) return;
  if (bof_) {
    moveFirst();
    return;
  }
  if (rows_) {
    if (!moveInRows(position_ + 1, 1)) atEof();
    return;
  }
  const qint64 position = position_;
  // The next row is the lowest rowid above the current one under the filter, so rows added in
  // between are found. The position goes up by one only when it was known.
  if (fetchOne(QStringLiteral("rowid > ?"), {current_.rowid}, false))
    position_ = position >= 0 ? position + 1 : -1;
  else
    atEof();
}

void RecordSet::movePrevious() {
  if (bof_) return;
  // From past the end, the previous row is the last row.
  if (eof_) {
    moveLast();
    return;
  }
  if (rows_) {
    if (!moveInRows(position_ - 1, -1)) atBof();
    return;
  }
  const qint64 position = position_;
  if (fetchOne(QStringLiteral("rowid < ?"), {current_.rowid}, true))
    position_ = position >= 0 ? position - 1 : -1;
  else
    atBof();
}

bool RecordSet::moveToRowid(qint64 rowid) {
  if (rows_) {
    // A rowid outside the list, or one deleted since, leaves the set at eof.
    if (rows_->contains(rowid) && fetchOne(QStringLiteral("rowid = ?"), {rowid}, false)) {
      position_ = rows_->countBelow(rowid);
      return true;
    }
    atEof();
    return false;
  }
  if (rowid == current_.rowid && !bof_ && !eof_) {
    // Re-read in place: the position stays what it was.
    const qint64 position = position_;
    if (fetchOne(QStringLiteral("rowid = ?"), {rowid}, false)) {
      position_ = position;
      return true;
    }
  } else if (fetchOne(QStringLiteral("rowid = ?"), {rowid}, false)) {
    // After a jump the position is unknown until absolutePosition counts it.
    position_ = -1;
    return true;
  }
  atEof();
  return false;
}

void RecordSet::moveToPosition(qint64 index) {
  // A negative index means before the start.
  if (index < 0) {
    atBof();
    return;
  }
  if (rows_) {
    if (!moveInRows(index, 1)) atEof();
    return;
  }
  auto rows = rowsAt(index, 1);
  if (rows.empty()) {
    atEof();
    return;
  }
  current_ = std::move(rows.front());
  bof_ = eof_ = false;
  position_ = index;
}

qint64 RecordSet::countWhere(const QString& condition, const Params& params) {
  // Counts under the filter and the condition together, with the condition's parameters after the
  // filter's.
  return db_
      .scalar(QStringLiteral("SELECT count(*) FROM ") + quoted(table_) + where(condition),
              params_ + params)
      .toLongLong();
}

qint64 RecordSet::recordCount() {
  if (rows_) return qint64(rows_->size());
  const Database::ChangeStamp now = db_.changeStamp();
  // A cached count is reused only at the same stamp. An unfiltered table whose map was made at
  // this stamp takes the map's size without a query.
  if (countCache_ < 0 || countStamp_ != now) {
    countStamp_ = now;
    if (filter_.trimmed().isEmpty() && map_ && mapStamp_ == now) {
      countCache_ = map_->size();
    } else {
      // The count runs with the cache cut to 64 KiB, and the cache is restored when passing goes
      // out of scope.
      PassingReads passing(db_);
      countCache_ = countWhere({}, {});
    }
  }
  return countCache_;
}

const RowidBlocks* RecordSet::rowidMap(bool wait) {
  // Only a whole, unfiltered table is mapped; given rowids or a filter give no map.
  if (rows_ || !filter_.trimmed().isEmpty()) return nullptr;
  const Database::ChangeStamp now = db_.changeStamp();
  if (mapStamp_ == now) return map_.get();
  map_.reset();
  mapStamp_.reset();
  // A read begun at an older stamp no longer matches the table and is dropped.
  if (reading_ && readStamp_ != now) reading_.reset();
  // counted means a nonzero count made at this very stamp.
  const bool counted = countCache_ > 0 && countStamp_ == now;
  if (!reading_ || counted) {
    const auto [first, last] = db_.rowidRange(table_);
    // A table just counted without gaps is mapped at once (also while a
    // read begun before the count goes on), and a small one is quicker read
    // than handed over (a table without an index is read whole). Inside a
    // transaction only this connection sees the rows as they are.
    constexpr qint64 kReadHereRowids = 16384;
    // Rowids 1 to 500 with a count of 500 have no gaps, so the map is one dense block built
    // without reading.
    if (counted && last - first + 1 == countCache_) {
      reading_.reset();
      map_ = std::make_shared<RowidBlocks>(RowidBlocks::dense(first, countCache_));
    } else if (!reading_) {
      // Fewer than 16384 rowids between the ends, or an open transaction, have the map read here
      // and now. Otherwise a BesideRowidRead starts on the file path, and this call may return
      // before it ends.
      if (last - first < kReadHereRowids || db_.inTransaction()) {
        if (auto blocks = readRowidBlocks(db_.handle(), quoted(table_)))
          map_ = std::make_shared<RowidBlocks>(std::move(*blocks));
      } else {
        reading_ = std::make_shared<BesideRowidRead>(db_.path(), quoted(table_));
        readStamp_ = now;
      }
    }
    if (!reading_) {
      mapStamp_ = now;
      return map_.get();
    }
  }
  // Without wait, an unfinished read gives no map yet. With wait, the read's result is taken here.
  if (!wait && !reading_->done()) return nullptr;
  if (auto blocks = reading_->take()) map_ = std::make_shared<RowidBlocks>(std::move(*blocks));
  reading_.reset();
  // The map takes the stamp its read began at, so a change made since then makes the next call
  // start over.
  mapStamp_ = readStamp_;
  return map_.get();
}

void RecordSet::wrote(const Database::ChangeStamp& before,
                      const std::function<void(RowidBlocks&)>& change) {
  // expected is the stamp after exactly one more change by this connection.
  Database::ChangeStamp expected = before;
  ++expected.changes;
  if (db_.changeStamp() != expected) return;  // more than this row changed
  if (mapStamp_ == before) {
    if (map_) {
      // When the map is shared, it is copied before the change, so any other holder keeps the map
      // as it was.
      if (map_.use_count() > 1) map_ = std::make_shared<RowidBlocks>(*map_);
      change(*map_);
    }
    mapStamp_ = expected;
  }
  // Caches made at the stamp before the write move on with it, because the write is accounted for;
  // caches made at any other stamp stay stale.
  if (countStamp_ == before) countStamp_ = expected;
  if (positionStamp_ == before) positionStamp_ = expected;
}

qint64 RecordSet::absolutePosition() {
  if (bof_ || eof_) return -1;
  if (!rows_) {
    // Rows added or deleted since the position was last told move it.
    const Database::ChangeStamp now = db_.changeStamp();
    if (now != positionStamp_) position_ = -1;
    positionStamp_ = now;
  }
  if (position_ < 0) {
    if (const RowidBlocks* map = rowidMap(true)) {
      const RowidBlocks::Block block = map->holding(current_.rowid);
      // With a map, only the rows from the first rowid of the current row's block up to the
      // current row are counted. A block starting at position 2000 with nine rows before the
      // current one gives 2009.
      position_ = block.start + countWhere(QStringLiteral("rowid >= ? AND rowid < ?"),
                                           {block.fromRowid, current_.rowid});
    } else {
      PassingReads passing(db_);
      // Without a map, every row below the current one under the filter is counted.
      position_ = countWhere(QStringLiteral("rowid < ?"), {current_.rowid});
    }
  }
  return position_;
}

std::vector<Row> RecordSet::rowsAt(qint64 offset, qint64 count) {
  if (rows_) {
    const qint64 n = qint64(rows_->size());
    if (offset >= n) return {};
    return rowsWithRowids(rows_->slice(offset, std::min(count, n - offset)));
  }
  // An offset makes the engine step over every row before it: near either
  // end that is quick, and there no page waits for the map.
  const qint64 total = recordCount();
  const qint64 fromEnd = total - offset - count;
  // Near means within four map blocks of either end; there the map is not waited for.
  const bool nearEnd = std::min(offset, fromEnd) < 4 * RowidBlocks::kRows;
  if (const RowidBlocks* map = rowidMap(!nearEnd)) {
    if (offset >= map->size()) return {};
    const RowidBlocks::Block block = map->atPosition(offset);
    // The select starts at the block's first rowid and skips only the rows inside that block.
    return select(QStringLiteral("rowid >= ?"), {block.fromRowid}, false, count,
                  offset - block.start);
  }
  if (offset >= total) return {};
  // When the offset is nearer the front, the rows are read from the front. Otherwise they are read
  // backwards from the end and reversed: with a total of 1000, offset 990 and count 20, fromEnd is
  // -10, so 10 rows are read descending from offset 0.
  if (offset <= fromEnd) return select({}, {}, false, count, offset);
  auto rows = select({}, {}, true, std::min(count, total - offset), std::max<qint64>(0, fromEnd));
  std::reverse(rows.begin(), rows.end());
  return rows;
}

qint64 RecordSet::rowid() const { return current_.rowid; }

int RecordSet::fieldIndex(const QString& name) const {
  int i = int(fields_.indexOf(name));
  // An exact match wins; failing that, the first match that ignores case.
  if (i < 0) {
    for (i = 0; i < fields_.size(); ++i)
      if (fields_[i].compare(name, Qt::CaseInsensitive) == 0) break;
  }
  if (i >= fields_.size())
    throw DbError(QStringLiteral("数据库错误：数据表 %1 没有列 %2").arg(table_, name));
  return i;
}

QString RecordSet::field(const QString& name) const { return field(fieldIndex(name)); }

QString RecordSet::field(int position) const {
  if (position < 0 || position >= fieldCount())
    throw DbError(QStringLiteral("数据库错误：数据表 %1 没有第 %2 列").arg(table_).arg(position));
  // A position in range but past the current row's values, as when there is no current row, gives
  // empty text.
  return position < current_.values.size() ? current_.values[position] : QString();
}

void RecordSet::requireCurrent() const {
  if (bof_ || eof_) throw DbError(QStringLiteral("数据库错误：没有当前记录"));
}

void RecordSet::updateRow(qint64 rowid, const QList<QPair<QString, QString>>& columnValues) {
  if (columnValues.isEmpty()) return;
  QStringList sets;
  Params params;
  for (const auto& [column, value] : columnValues) {
    sets << quoted(column) + QStringLiteral(" = ?");
    params << value;
  }
  params << rowid;
  const Database::ChangeStamp before = db_.changeStamp();
  db_.exec(QStringLiteral("UPDATE ") + quoted(table_) + QStringLiteral(" SET ") +
               sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"),
           params);
  // No row came or went; in a filtered set update() counts again.
  wrote(before, [](RowidBlocks&) {});
}

void RecordSet::update(const QList<QPair<QString, QString>>& columnValues) {
  requireCurrent();
  if (columnValues.isEmpty()) return;
  updateRow(current_.rowid, columnValues);
  // The row may have left the set; over a whole table or given rowids it
  // cannot.
  if (!filter_.trimmed().isEmpty()) {
    countCache_ = -1;
    position_ = -1;
  }
  // Re-read without the filter: the row stays current until the next move.
  auto rows = db_.query(
      QStringLiteral("SELECT rowid, * FROM ") + quoted(table_) + QStringLiteral(" WHERE rowid = ?"),
      {current_.rowid});
  fetched_ += qint64(rows.size());
  // A row deleted meanwhile leaves the set at eof.
  if (rows.empty()) {
    atEof();
    return;
  }
  current_ = withRowid(std::move(rows.front()));
}

void RecordSet::remove() {
  requireCurrent();
  const qint64 gone = current_.rowid;
  const qint64 position = position_;
  const Database::ChangeStamp before = db_.changeStamp();
  db_.exec(QStringLiteral("DELETE FROM ") + quoted(table_) + QStringLiteral(" WHERE rowid = ?"),
           {gone});
  wrote(before, [gone](RowidBlocks& map) { map.removed(gone); });
  // The cached count drops by one. wrote moved its stamp along only when nothing else had changed.
  if (countCache_ > 0) --countCache_;
  if (rows_) {
    // The row after the deleted one takes its index, so moving to at lands on it; failing that
    // comes the row before, and otherwise the set is empty.
    const qint64 at = rows_->countBelow(gone);
    rows_ = std::make_shared<const RowidList>(rows_->without(gone));
    if (!moveInRows(at, 1) && !moveInRows(at - 1, -1)) atEmpty();
    return;
  }
  // The next row becomes current and keeps the old position, because the rows after the deleted
  // one shift down by one.
  if (fetchOne(QStringLiteral("rowid > ?"), {gone}, false)) {
    position_ = position;
    return;
  }
  if (fetchOne(QStringLiteral("rowid < ?"), {gone}, true)) {
    // Falling back to the row before lowers the position by one, and it stays unknown when it was
    // unknown or 0.
    position_ = position > 0 ? position - 1 : -1;
    return;
  }
  atEmpty();
}

qint64 RecordSet::addNew(const QStringList& valuesByPosition) {
  // The values fill the columns from the first, in table order, and the remaining columns take
  // their defaults.
  if (valuesByPosition.size() > fields_.size())
    throw DbError(
        QStringLiteral("数据库错误：数据表 %1 只有 %2 列").arg(table_).arg(fields_.size()));
  QString sql = QStringLiteral("INSERT INTO ") + quoted(table_);
  const Database::ChangeStamp before = db_.changeStamp();
  if (valuesByPosition.isEmpty()) {
    db_.exec(sql + QStringLiteral(" DEFAULT VALUES"));
  } else {
    QStringList names, marks;
    Params params;
    for (qsizetype i = 0; i < valuesByPosition.size(); ++i) {
      names << quoted(fields_[i]);
      marks << QStringLiteral("?");
      params << valuesByPosition[i];
    }
    db_.exec(sql + u'(' + names.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + u')',
             params);
  }
  const qint64 id = db_.lastInsertRowid();
  wrote(before, [id](RowidBlocks& map) { map.added(id); });
  if (rows_) return id;  // not one of the given rows
  // The current row stays when the new one is filtered out.
  if (fetchOne(QStringLiteral("rowid = ?"), {id}, false)) {
    if (countCache_ >= 0) ++countCache_;
    position_ = -1;
  }
  return id;
}

std::vector<Row> RecordSet::page(qint64 offset, qint64 count) {
  if (offset < 0 || count <= 0) return {};
  return rowsAt(offset, count);
}

std::vector<Row> RecordSet::rowsAfter(qint64 rowid, qint64 count) {
  if (count <= 0) return {};
  // countBelow(rowid + 1) is the index of the first listed rowid above rowid.
  if (rows_) return rowsWithRowids(rows_->slice(rows_->countBelow(rowid + 1), count));
  return select(QStringLiteral("rowid > ?"), {rowid}, false, count, 0);
}

std::vector<Row> RecordSet::rowsBefore(qint64 rowid, qint64 count) {
  if (count <= 0) return {};
  if (rows_) {
    const qint64 end = rows_->countBelow(rowid);
    // With 10 listed rowids below rowid and a count of 4, indices 6 to 9 are returned.
    return rowsWithRowids(rows_->slice(std::max<qint64>(0, end - count), std::min(count, end)));
  }
  // The rows are read descending to take the nearest ones, then reversed into ascending order.
  auto rows = select(QStringLiteral("rowid < ?"), {rowid}, true, count, 0);
  std::reverse(rows.begin(), rows.end());
  return rows;
}

}  // namespace hd::db
