#include "search/statsrows.h"

#include <limits>

#include "common/notelookup.h"
#include "common/tables.h"

namespace hd {

const QString kKeptResultFilter = QStringLiteral("rowid in (select id from temp.stats_result)");

QString textdateParam(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

StatsTotals keepStatisticsResult(db::Database& db, const StatsFilter& f) {
  // The month-key index brings the lines of the months in the range (and
  // those whose date it cannot read a month from); each then passes the
  // same tests as before: printed, the two contains-searches, and the note
  // date read as a date.
  // An empty search text matches every line that has the column, as its
  // pattern '%%' would, without matching the pattern on each line.
  auto contains = [](const QString& column, const QString& text, int parameter) {
    return text.isEmpty() ? column + QStringLiteral(" is not null")
                          : QStringLiteral("%1 like '%' || ?%2 || '%'").arg(column).arg(parameter);
  };
  const QString tests =
      QStringLiteral("shdzt = ?3 and %1 and %2 and textdate(rq) between ?6 and ?7")
          .arg(contains(QStringLiteral("khmc"), f.company, 4),
               contains(QStringLiteral("pm"), f.product, 5));
  db.exec(
      QStringLiteral("drop table if exists temp.stats_result;"
                     "create temp table stats_result(id integer primary key)"));
  // One pass keeps the lines and counts and adds them up as it finds them.
  db::LineTally tally(db);
  db.exec(QStringLiteral("insert into temp.stats_result"
                         " select tally(rowid, je) from shdmx where %1 between ?1 and ?2 and %2"
                         " union all select tally(rowid, je) from shdmx where %1 is null and %2")
              .arg(kNoteMonthKey, tests),
          {monthKeyOf(f.from), monthKeyOf(f.to), kStatePrinted, f.company, f.product,
           textdateParam(f.from), textdateParam(f.to)});
  StatsTotals t{tally.count(), tally.total(), tally.lastRowid()};
  // The total is that of the lines one by one in table order. The pass
  // meets them month by month; only when that was another order and an
  // amount took the general rule is the total added up again, in table
  // order (the kept table, scanned first, is in rowid order).
  if (!tally.totalIsInRowidOrder())
    t.total = db.scalar(
        QStringLiteral("select linetotal(s.je) from temp.stats_result r"
                       " cross join shdmx s on s.rowid = r.id"));
  return t;
}

namespace {

// Runs sql (with ? for the last rowid read and ? for the chunk size) chunk
// after chunk; each chunk goes on after the last rowid read, so the whole
// walk reads each line once however many chunks it takes.
template <class F>
void inChunks(db::Database& db, const QString& sql, F&& f) {
  constexpr qint64 kChunk = 2000;
  qint64 last = std::numeric_limits<qint64>::min();
  for (;;) {
    std::vector<db::Row> rows = db.query(sql, {last, kChunk});
    for (db::Row& r : rows) {
      last = r.values.takeFirst().toLongLong();
      if (!f(last, r.values)) return;
    }
    if (qint64(rows.size()) < kChunk) return;
  }
}

}  // namespace

void forEachResultRow(db::Database& db, bool kept, const QStringList& columns,
                      const std::function<bool(qint64 rowid, const QStringList& values)>& f) {
  QStringList quoted;
  for (const QString& c : columns) quoted << QStringLiteral("s.\"%1\"").arg(c);
  const QString sql =
      kept ? QStringLiteral(
                 "select s.rowid, %1 from temp.stats_result r join shdmx s on s.rowid = r.id"
                 " where r.id > ? order by r.id limit ?")
                 .arg(quoted.join(QStringLiteral(", ")))
           : QStringLiteral(
                 "select s.rowid, %1 from shdmx s where s.rowid > ? order by s.rowid limit ?")
                 .arg(quoted.join(QStringLiteral(", ")));
  inChunks(db, sql, f);
}

}  // namespace hd
