#include "common/dbfiles.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "common/programfolder.h"
#include "common/tables.h"
#include "platform/db/database.h"
#include "platform/db/recovery.h"
#include "platform/files/copy.h"
#include "platform/files/temporaries.h"
#include "platform/text/dates.h"
#include "platform/ui/dialogs.h"

namespace hd {

namespace {

using db::Database;
using db::DbError;

constexpr qint64 kMinRowid = std::numeric_limits<qint64>::min();
constexpr qint64 kMaxRowid = std::numeric_limits<qint64>::max();

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

std::filesystem::path fsPath(const QString& p) { return std::filesystem::path(p.toStdU16String()); }

QString journalOf(const QString& path) { return path + QStringLiteral("-journal"); }

CopyOutcome copyFailed(const QString& error) { return {CopyOutcome::Failed, error}; }

RepairOutcome repairFailed(const QString& error) {
  RepairOutcome r;
  r.error = error;
  return r;
}

// A new file beside a target, to be renamed onto it; removed unless the
// rename took it, also by the next start when the program is killed
// meanwhile (see files::TemporaryFile).
class FileBeside {
 public:
  FileBeside(const QString& target, const QString& records) : target_(target), records_(records) {}

  // Empty on success, else why the file could not be made.
  QString create() { return file_.create(target_, records_); }
  const QString& path() const { return file_.path(); }

  // Renames the file onto the target, keeping the target's permissions (a
  // new target gets the usual ones). Empty on success.
  QString moveOntoTarget() {
    // Renaming only needs the folder: a file the user made read-only is
    // refused here rather than silently replaced.
    if (QFileInfo target(target_); target.exists() && !target.isWritable())
      return QStringLiteral("无法写入文件 %1（文件只读）").arg(native(target_));
    const auto perms = QFileInfo::exists(target_) ? QFile::permissions(target_)
                                                  : QFile::ReadOwner | QFile::WriteOwner |
                                                        QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(path(), perms);
    std::error_code ec;
    std::filesystem::rename(fsPath(path()), fsPath(target_), ec);
    if (ec)
      return QStringLiteral("无法写入文件 %1（%2）")
          .arg(native(target_), QString::fromLocal8Bit(ec.message().c_str()));
    file_.release();
    // A journal left by an earlier, interrupted write belongs to the file
    // just replaced; played into the new file it would damage it.
    QFile::remove(journalOf(target_));
    return {};
  }

 private:
  QString target_;
  QString records_;
  files::TemporaryFile file_;
};

// What a copy moves at once: a few MB, so that the bar moves.
constexpr qint64 kBytesAtOnce = 4 << 20;

// Copies the whole database behind `from` into the file at `to` (whose
// content is replaced) through the engine's backup interface, some pages at
// a time. Should another connection write the source between two of them,
// the engine starts the copy again, so the copy is still of one moment.
QString engineCopy(Database& from, const QString& to, Progress* progress) {
  try {
    auto out = Database::open(to, true);
    const int pageSize = std::max(512, from.scalar(QStringLiteral("PRAGMA page_size")).toInt());
    sqlite3_backup* b = sqlite3_backup_init(out->handle(), "main", from.handle(), "main");
    if (!b) return QString::fromUtf8(sqlite3_errmsg(out->handle()));
    int step;
    do {
      step = sqlite3_backup_step(b, int(kBytesAtOnce / pageSize));
      if (progress && (step == SQLITE_OK || step == SQLITE_DONE)) {
        const int pages = sqlite3_backup_pagecount(b);
        progress->setTotal(pages);
        progress->step(pages - sqlite3_backup_remaining(b));
      }
    } while (step == SQLITE_OK);
    const int finish = sqlite3_backup_finish(b);
    if (step != SQLITE_DONE || finish != SQLITE_OK)
      return QString::fromUtf8(sqlite3_errstr(step != SQLITE_DONE ? step : finish));
  } catch (const DbError& e) {
    return e.message();
  }
  return {};
}

// The engine's quick check of a database: empty when sound.
QString quickCheck(Database& db) {
  try {
    auto rows = db.query(QStringLiteral("PRAGMA quick_check"));
    if (rows.size() == 1 && rows.front().values.value(0) == u"ok") return {};
    return rows.empty() ? QStringLiteral("检查未通过") : rows.front().values.value(0);
  } catch (const DbError& e) {
    return e.message();
  }
}

// Copies an open database to target through a new file beside target.
CopyOutcome copyDatabase(Database& source, const QString& target, const QString& records,
                         Progress* progress) {
  if (QFileInfo(target).isDir())
    return copyFailed(QStringLiteral("%1 是一个文件夹，不能写成文件").arg(native(target)));
  FileBeside copy(target, records);
  if (QString error = copy.create(); !error.isEmpty()) return copyFailed(error);
  if (QString error = engineCopy(source, copy.path(), progress); !error.isEmpty())
    return copyFailed(QStringLiteral("复制数据库时出错：%1").arg(error));
  if (QString error = copy.moveOntoTarget(); !error.isEmpty()) return copyFailed(error);
  return {CopyOutcome::Copied, {}};
}

QString quoted(const QString& name) {
  return u'"' + QString(name).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

bool unreadable(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOMEM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_INTERRUPT:
    case SQLITE_FULL:
      return false;  // not damage: the rebuild cannot go on
    default:
      return true;
  }
}

struct Stmt {
  sqlite3_stmt* s = nullptr;
  Stmt(sqlite3* db, const QString& sql) {
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &s, nullptr) != SQLITE_OK)
      throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
  }
  ~Stmt() { sqlite3_finalize(s); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
};

// Copies every row of a table that can still be read, in rowid order, from
// `from` into the same columns of `to`. Where a part of the table cannot be
// read, the next readable rowid is searched for (first by doubling steps,
// then by halving) and the copy goes on from there. Returns the rows copied.
qint64 copyReadableRows(sqlite3* from, sqlite3* to, const QString& table,
                        const QStringList& columns) {
  QStringList cols, marks;
  for (const QString& c : columns) {
    cols << quoted(c);
    marks << QStringLiteral("?");
  }
  Stmt read(from, QStringLiteral("select rowid, %1 from %2 where rowid >= ? order by rowid")
                      .arg(cols.join(','), quoted(table)));
  Stmt write(to, QStringLiteral("insert into %1 (%2) values (%3)")
                     .arg(quoted(table), cols.join(','), marks.join(',')));

  auto seek = [&](qint64 rowid) {
    sqlite3_reset(read.s);
    sqlite3_bind_int64(read.s, 1, rowid);
    const int rc = sqlite3_step(read.s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && !unreadable(rc))
      throw DbError(QString::fromUtf8(sqlite3_errstr(rc)));
    return rc;
  };
  auto readable = [&](qint64 rowid) {
    const int rc = seek(rowid);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
  };

  // The largest rowid, when the table's last page can still be read. Up to
  // it the search for readable rows steps at most kSmallStep rowids at a
  // time, so a readable page between two damaged ones is not jumped over (a
  // page holds more rows than that).
  constexpr quint64 kSmallStep = 16;
  qint64 maxKnown = kMinRowid;  // unknown: doubling steps all the way
  {
    Stmt last(from, QStringLiteral("select max(rowid) from %1").arg(quoted(table)));
    if (sqlite3_step(last.s) == SQLITE_ROW && sqlite3_column_type(last.s, 0) != SQLITE_NULL)
      maxKnown = sqlite3_column_int64(last.s, 0);
  }

  qint64 copied = 0;
  qint64 start = kMinRowid;
  for (;;) {
    int rc = seek(start);
    bool any = false;
    qint64 last = 0;
    while (rc == SQLITE_ROW) {
      for (int i = 0; i < columns.size(); ++i)
        sqlite3_bind_value(write.s, i + 1, sqlite3_column_value(read.s, i + 1));
      const int w = sqlite3_step(write.s);
      sqlite3_reset(write.s);
      if (w != SQLITE_DONE) throw DbError(QString::fromUtf8(sqlite3_errmsg(to)));
      ++copied;
      last = sqlite3_column_int64(read.s, 0);
      any = true;
      rc = sqlite3_step(read.s);
    }
    if (rc == SQLITE_DONE) break;
    if (!unreadable(rc)) throw DbError(QString::fromUtf8(sqlite3_errstr(rc)));

    // The rows from `bad` on cannot be reached; find the first rowid from
    // which reading works again. Unsigned arithmetic: the range may span
    // the whole 64 bits.
    qint64 bad = start;
    if (any) {
      if (last == kMaxRowid) break;
      if (readable(last + 1)) {
        start = last + 1;
        continue;
      }
      bad = last + 1;
    }
    quint64 step = 1;
    qint64 good = 0;
    bool found = false;
    while (!found) {
      const quint64 room = quint64(kMaxRowid) - quint64(bad);
      if (room == 0) break;
      const qint64 probe = step >= room ? kMaxRowid : qint64(quint64(bad) + step);
      if (readable(probe)) {
        good = probe;
        found = true;
      } else {
        bad = probe;
        const quint64 cap = probe < maxKnown ? kSmallStep : (quint64(1) << 62);
        if (step < cap) step *= 2;
      }
    }
    if (!found) break;
    while (quint64(good) - quint64(bad) > 1) {
      const qint64 mid = qint64(quint64(bad) + (quint64(good) - quint64(bad)) / 2);
      (readable(mid) ? good : bad) = mid;
    }
    start = good;
  }
  return copied;
}

QString keptDamagedPath(const QString& path, const QDate& today) {
  const QFileInfo fi(path);
  return files::unusedName(
      fi.absolutePath(),
      fi.completeBaseName() + QStringLiteral("损坏") + today.toString(QStringLiteral("yyyyMMdd")),
      fi.suffix().isEmpty() ? QStringLiteral("mdb") : fi.suffix());
}

// Where a row of `columns` values fits one of the program's tables: every
// value is text or empty (the program stores nothing else) and it has a
// rowid (the entries of an index have none).
QString fitsSql(qsizetype columns) {
  QStringList terms{QStringLiteral("nfield = %1 and id is not null").arg(columns)};
  for (qsizetype i = 0; i < columns; ++i)
    terms << QStringLiteral("typeof(c%1) in ('text', 'null')").arg(i);
  return terms.join(QStringLiteral(" and "));
}

// Puts the rows the recovery found into the program's tables of `db`, tree
// by tree. The pages of one tree hold the rows of one table: a tree goes
// into the table whose shape more than half of its rows have (see
// fitsSql), and where two tables take that shape, into the one whose first
// page the damaged file's schema names as the tree's. A row of another
// shape in a tree is damage and stays out, and so does a tree that no table
// fits (an index, another program's table). A row whose rowid is already
// taken stays out too.
void placeRecoveredRows(Database& db, const db::Recovery& found) {
  const QString lost = QStringLiteral("lost_and_found");
  if (!db.hasTable(lost)) return;
  const QStringList lostColumns = db.columns(lost);
  db.exec(QStringLiteral("create index lost_and_found_tree on lost_and_found (rootpgno, nfield)"));

  struct Target {
    QString table;
    QStringList columns;
    qint64 root = 0;  // as the schema names it; 0 when unknown
  };
  std::vector<Target> targets;
  for (const TableDef& t : allTables()) {
    if (!db.hasTable(t.name)) continue;
    Target target{t.name, db.columns(t.name)};
    if (!lostColumns.contains(QStringLiteral("c%1").arg(target.columns.size() - 1))) continue;
    for (const db::SchemaTable& s : found.tables)
      if (s.name.compare(t.name, Qt::CaseInsensitive) == 0) target.root = s.rootPage;
    targets.push_back(target);
  }

  struct Tree {
    qint64 root = 0;
    qint64 rows = 0;
    const Target* target = nullptr;
  };
  std::vector<Tree> trees;
  for (const db::Row& r : db.query(QStringLiteral(
           "select rootpgno, count(*) from lost_and_found group by rootpgno order by 2 desc")))
    trees.push_back({r.values.value(0).toLongLong(), r.values.value(1).toLongLong()});
  auto fitting = [&](qint64 root, const Target& t) {
    return db
        .scalar(QStringLiteral("select count(*) from lost_and_found where rootpgno = ? and %1")
                    .arg(fitsSql(t.columns.size())),
                {root})
        .toLongLong();
  };
  for (Tree& tree : trees) {
    std::vector<const Target*> fit;
    for (const Target& t : targets)
      if (2 * fitting(tree.root, t) > tree.rows) fit.push_back(&t);
    if (fit.size() > 1) std::erase_if(fit, [&](const Target* t) { return t->root != tree.root; });
    if (fit.size() == 1) tree.target = fit.front();
  }
  // The trees the schema names first: a rowid of theirs is the table's own.
  std::stable_partition(trees.begin(), trees.end(),
                        [](const Tree& t) { return t.target && t.target->root == t.root; });
  for (const Tree& tree : trees) {
    if (!tree.target) continue;
    const Target& t = *tree.target;
    QStringList names, fields;
    for (qsizetype i = 0; i < t.columns.size(); ++i) {
      names << quoted(t.columns[i]);
      fields << QStringLiteral("c%1").arg(i);
    }
    db.exec(QStringLiteral("insert or ignore into %1 (rowid, %2) select id, %3 from lost_and_found "
                           "where rootpgno = ? and %4 order by id")
                .arg(quoted(t.table), names.join(','), fields.join(','), fitsSql(t.columns.size())),
            {tree.root});
  }
}

// The tables the rows are placed into: those of the damaged file's schema
// as it had them, or, where its schema is lost, the program's own.
void createRecoveredTables(Database& db, const db::Recovery& found) {
  if (!found.schemaRead) {
    for (const TableDef& t : allTables()) db.exec(createTableSql(t));
    return;
  }
  for (const db::SchemaTable& t : found.tables) {
    if (t.columns.isEmpty() || db.hasTable(t.name)) continue;
    QStringList columns;
    for (const QString& c : t.columns) columns << quoted(c);
    db.exec(QStringLiteral("create table %1 (%2)").arg(quoted(t.name), columns.join(", ")));
  }
}

// The damaged file's rows as the engine's recovery finds them, placed into
// tables in a sound file beside it; nothing when the recovery cannot run,
// and then why.
std::unique_ptr<Database> recoveredRows(const QString& path, FileBeside& scratch,
                                        const QString& records, QString* why) {
  if (QString error = scratch.create(); !error.isEmpty()) {
    *why = error;
    return nullptr;
  }
  const db::Recovery found = db::recoverDatabase(path, scratch.path(), records);
  if (!found.error.isEmpty()) {
    *why = found.error;
    return nullptr;
  }
  try {
    auto db = Database::open(scratch.path(), true);  // empty when nothing was found
    if (QString error = quickCheck(*db); !error.isEmpty()) {
      *why = error;
      return nullptr;
    }
    db::Transaction tx(*db);
    createRecoveredTables(*db, found);
    placeRecoveredRows(*db, found);
    tx.commit();
    return db;
  } catch (const DbError& e) {
    *why = e.message();
    return nullptr;
  }
}

bool holdsAnyRow(Database& db) {
  for (const db::Row& row : db.query(QStringLiteral(
           "select name from sqlite_master where type = 'table' and name not like 'sqlite%'")))
    if (!db.query(QStringLiteral("select 1 from %1 limit 1").arg(quoted(row.values.value(0))))
             .empty())
      return true;
  return false;
}

RepairOutcome nothingReadable() {
  return repairFailed(QStringLiteral("文件中没有能读出的数据，文件未改动。"));
}

// `damaged` is the damaged file opened, when it still opens; `cutOff` the
// bytes it lacks to end on a whole page (see bytesCutOff).
RepairOutcome rebuild(std::unique_ptr<Database> damaged, const QString& path, const QDate& today,
                      const QString& records, qint64 cutOff) {
  // The recovery reads the file as it is, whether it opens or not. Where it
  // cannot run, the rows that the damaged file's own tables still reach are
  // read from it directly; not from a file cut short, whose last page the
  // engine reads with zeros in place of what is missing.
  FileBeside scratch(path, records);
  QString recoveryError;
  std::unique_ptr<Database> recovered = recoveredRows(path, scratch, records, &recoveryError);
  if (!recovered && (!damaged || cutOff > 0))
    return repairFailed(
        QStringLiteral("未能读出文件中的数据，文件未改动（%1）").arg(recoveryError));
  Database& from = recovered ? *recovered : *damaged;
  RepairOutcome r;
  r.kind = RepairOutcome::Rebuilt;
  r.bytesCutOff = cutOff;
  r.pagesUnread = db::unreadablePages(path);
  FileBeside fresh(path, records);
  try {
    if (QString why = missingProgramTables(from); !why.isEmpty()) {
      if (!holdsAnyRow(from)) return nothingReadable();
      return repairFailed(
          QStringLiteral("数据库已损坏，且读不出本程序的数据表，无法重建（%1）").arg(why));
    }
    if (QString error = fresh.create(); !error.isEmpty()) return repairFailed(error);
    // Reads of damaged pages fail instead of returning nonsense.
    if (!recovered) damaged->exec(QStringLiteral("PRAGMA cell_size_check = ON"));
    auto out = Database::open(fresh.path(), true);
    db::Transaction tx(*out);
    QStringList ours{QStringLiteral("lost_and_found")};
    qint64 saved = 0;
    for (const TableDef& t : allTables()) {
      out->exec(createTableSql(t));
      ours << t.name;
      if (!from.hasTable(t.name)) continue;
      const QStringList have = from.columns(t.name);
      QStringList columns;
      for (const QString& c : t.columns)
        if (have.contains(c, Qt::CaseInsensitive)) columns << c;
      if (columns.isEmpty()) continue;
      r.savedRows.emplace_back(t.name,
                               copyReadableRows(from.handle(), out->handle(), t.name, columns));
      saved += r.savedRows.back().second;
    }
    if (saved == 0) return nothingReadable();
    for (const db::Row& row : from.query(QStringLiteral(
             "select name from sqlite_master where type = 'table' and name not like 'sqlite%'")))
      if (!ours.contains(row.values.value(0), Qt::CaseInsensitive))
        r.tablesLeftBehind << row.values.value(0);
    tx.commit();
  } catch (const DbError& e) {
    return repairFailed(QStringLiteral("重建数据库时出错，原文件未改动：%1").arg(e.message()));
  }
  recovered.reset();
  damaged.reset();

  r.damagedCopy = keptDamagedPath(path, today);
  if (QString error = copyFileReplacing(path, r.damagedCopy, records); !error.isEmpty())
    return repairFailed(QStringLiteral("无法保留损坏的数据库文件，原文件未改动：%1").arg(error));
  if (QString error = fresh.moveOntoTarget(); !error.isEmpty()) {
    QFile::remove(r.damagedCopy);
    return repairFailed(error);
  }
  return r;
}

// How many bytes the database file at `path` lacks to hold its pages, at
// the size they are written at (see db::bytesMissing); 0 when it holds them
// all or holds no page.
qint64 bytesCutOff(const QString& path) {
  const int pageSize = db::pageSizeOf(path);
  return pageSize == 0 ? 0 : db::bytesMissing(path, pageSize);
}

}  // namespace

bool isSameFile(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  std::error_code ec;
  return std::filesystem::equivalent(fsPath(a), fsPath(b), ec) && !ec;
}

CopyOutcome backupDatabase(const QString& database, const QString& target, const QString& records,
                           Progress* progress) {
  if (!QFileInfo(database).isFile())
    return copyFailed(QStringLiteral("找不到数据库文件 %1").arg(native(database)));
  if (isSameFile(database, target)) return {CopyOutcome::SameFile, {}};
  std::unique_ptr<Database> source;
  try {
    source = Database::open(database);
    source->scalar(QStringLiteral("select count(*) from sqlite_master"));
  } catch (const DbError& e) {
    return copyFailed(QStringLiteral("无法读取数据库文件：%1").arg(e.message()));
  }
  return copyDatabase(*source, target, records, progress);
}

CopyOutcome restoreDatabase(const QString& source, const QString& database, const QString& records,
                            Progress* progress) {
  if (!QFileInfo(source).isFile())
    return copyFailed(QStringLiteral("找不到文件 %1").arg(native(source)));
  if (isSameFile(source, database)) return {CopyOutcome::SameFile, {}};
  if (QFileInfo(database).isDir())
    return copyFailed(QStringLiteral("%1 是一个文件夹，不能写成文件").arg(native(database)));
  // The chosen file is only read, never opened by the engine, which would
  // write into it (a journal beside it played back) or beside it: its bytes,
  // and those of a journal beside it, are copied beside the database, and
  // everything else is done on that copy, which takes the database's place
  // once it passes.
  FileBeside copy(database, records);
  if (QString error = copy.create(); !error.isEmpty()) return copyFailed(error);
  if (progress) {
    progress->setLabel(QStringLiteral("正在恢复数据，请稍候…"));
    progress->setTotal(QFileInfo(source).size());
  }
  if (QString error = files::copyFile(source, copy.path(), database,
                                      [progress](qint64 done) {
                                        if (progress) progress->step(done);
                                      });
      !error.isEmpty())
    return copyFailed(error);
  auto damaged = [&source](const QString& why) {
    return copyFailed(
        QStringLiteral("文件 %1 已损坏，请先修复它再恢复（%2）").arg(native(source), why));
  };
  if (const QString journal = journalOf(source); QFileInfo(journal).isFile()) {
    if (QString error = files::copyFile(journal, journalOf(copy.path()), database);
        !error.isEmpty())
      return copyFailed(error);
    if (QString why = db::playBackPrivateJournal(copy.path()); !why.isEmpty())
      return copyFailed(
          QStringLiteral("文件 %1 旁有写入中断时留下的日志文件 %2，但它不属于这个文件（%3），"
                         "不能用它恢复。请移走这个日志文件后再恢复")
              .arg(native(source), native(journal), why));
  }
  // The engine would read a file cut short within a page as whole, with
  // zeros for what is missing, and its checks can pass.
  if (const qint64 cut = db::bytesMissing(copy.path()); cut > 0)
    return copyFailed(
        QStringLiteral("文件 %1 不完整（末尾至少缺少 %2 字节），已损坏，请先修复它再恢复")
            .arg(native(source))
            .arg(cut));
  {
    // What is found names the chosen file, not the copy.
    DatabaseFinding found = examineProgramDatabase(copy.path());
    found.why.replace(copy.path(), native(source));
    switch (found.kind) {
      case DatabaseFinding::Ours:
        break;
      case DatabaseFinding::Foreign:
        return {CopyOutcome::NotProgramDatabase, found.why};
      case DatabaseFinding::Damaged:
        // Pages of a database that the engine cannot read are a damaged
        // file, for the repair to mend; without any, it is no database.
        if (db::pageSizeOf(copy.path()) == 0) return {CopyOutcome::NotProgramDatabase, found.why};
        return damaged(found.why);
      case DatabaseFinding::InUse:
      case DatabaseFinding::Unreadable:
        return copyFailed(QStringLiteral("无法读取文件：%1").arg(found.why));
    }
    std::unique_ptr<Database> from;
    try {
      from = Database::open(copy.path());
    } catch (const DbError& e) {
      return copyFailed(
          QStringLiteral("无法读取文件：%1").arg(e.message().replace(copy.path(), native(source))));
    }
    if (QString why = quickCheck(*from); !why.isEmpty()) return damaged(why);
  }
  // A journal the engine did not take for one of a cut-off write.
  QFile::remove(journalOf(copy.path()));
  if (QString error = copy.moveOntoTarget(); !error.isEmpty()) return copyFailed(error);
  return {CopyOutcome::Copied, {}};
}

QString datedCopyPath(const QString& path, const QDate& date) {
  const QFileInfo fi(path);
  return fi.absoluteDir().filePath(fi.completeBaseName() + shortDate(date) +
                                   QStringLiteral(".mdb"));
}

QString copyFileReplacing(const QString& source, const QString& target, const QString& records,
                          Progress* progress) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly))
    return QStringLiteral("无法读取文件 %1（%2）").arg(native(source), in.errorString());
  if (QFileInfo(target).isDir())
    return QStringLiteral("%1 是一个文件夹，不能写成文件").arg(native(target));
  FileBeside copy(target, records);
  if (QString error = copy.create(); !error.isEmpty()) return error;
  if (progress) progress->setTotal(in.size());
  if (QString error = files::copyBytes(in, copy.path(), target,
                                       [progress](qint64 done) {
                                         if (progress) progress->step(done);
                                       });
      !error.isEmpty())
    return error;
  return copy.moveOntoTarget();
}

RepairOutcome repairDatabaseFile(const QString& path, const QDate& today, const QString& records,
                                 Progress* progress) {
  // None of the engine's checks and rebuilds says how far it is.
  auto stage = [progress](const QString& label) {
    if (!progress) return;
    progress->setLabel(label);
    progress->setTotal(0);
  };
  if (!QFileInfo(path).isFile())
    return repairFailed(QStringLiteral("找不到文件 %1").arg(native(path)));
  stage(QStringLiteral("正在检查数据库，请稍候…"));
  std::optional<db::KeptJournal> kept;
  try {
    kept = db::settleJournal(path, records);
  } catch (const DbError& e) {
    return repairFailed(QStringLiteral("无法打开数据库文件：%1").arg(e.message()));
  }
  std::unique_ptr<Database> db;
  bool sound = false;
  try {
    db = Database::open(path, false, records);
    sound = db->integrityFinding().isEmpty();
  } catch (const DbError& e) {
    // A file that is locked or may not be read is not damaged: there is
    // nothing to rebuild. Any other failure finds damage.
    if (e.cause() == DbError::Cause::InUse || (!db && e.cause() == DbError::Cause::Other))
      return repairFailed(QStringLiteral("无法打开数据库文件：%1").arg(e.message()));
  }
  RepairOutcome r;
  if (const qint64 cutOff = bytesCutOff(path); !sound || cutOff > 0) {
    stage(QStringLiteral("正在重建数据库，请稍候…"));
    r = rebuild(std::move(db), path, today, records, cutOff);
  } else {
    stage(QStringLiteral("正在压缩数据库，请稍候…"));
    try {
      db->exec(QStringLiteral("VACUUM"));
      r.kind = RepairOutcome::Compacted;
    } catch (const DbError& e) {
      r = repairFailed(QStringLiteral("压缩数据库时出错：%1").arg(e.message()));
    }
  }
  r.keptJournal = kept;
  return r;
}

}  // namespace hd
