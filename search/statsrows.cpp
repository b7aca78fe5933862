#include "search/statsrows.h"

#include <limits>

#include "common/notelookup.h"
#include "common/tables.h"

namespace hd {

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
  // One pass finds the lines, keeps their rowids and counts and adds them
  // up.
  db::LineTally tally(db);
  db::PassingReads passing(db);  // a year of lines is read once
  db.exec(QStringLiteral("select tally(rowid, je) from shdmx where %1 between ?1 and ?2 and %2"
                         " union all select tally(rowid, je) from shdmx where %1 is null and %2")
              .arg(kNoteMonthKey, tests),
          {monthKeyOf(f.from), monthKeyOf(f.to), kStatePrinted, f.company, f.product,
           textdateParam(f.from), textdateParam(f.to)});
  StatsTotals t{tally.count(), tally.total(), tally.lastRowid(), tally.takeRowids()};
  // The total is that of the lines one by one in table order. The pass
  // meets them month by month; only when that was another order and an
  // amount took the general rule are they added up again, in table order,
  // a chunk of lines at a time.
  if (!tally.totalIsInRowidOrder()) {
    RunningTotal inOrder;
    forEachResultRow(db, t.rows, {QStringLiteral("je")}, [&](qint64, const QStringList& values) {
      inOrder.add(values.front().toUtf8().toStdString());
      return true;
    });
    t.total = inOrder.text();
  }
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

void forEachResultRow(db::Database& db, const std::shared_ptr<const db::RowidList>& kept,
                      const QStringList& columns,
                      const std::function<bool(qint64 rowid, const QStringList& values)>& f) {
  QStringList quoted;
  for (const QString& c : columns) quoted << QStringLiteral("\"%1\"").arg(c);
  const QString list = quoted.join(QStringLiteral(", "));
  if (!kept) {
    inChunks(db,
             QStringLiteral("select rowid, %1 from shdmx where rowid > ? order by rowid limit ?")
                 .arg(list),
             f);
    return;
  }
  // A chunk of the kept rowids at a time.
  constexpr qint64 kChunk = 2000;
  for (qint64 at = 0; at < kept->size(); at += kChunk) {
    db::Params ids;
    for (const qint64 id : kept->slice(at, kChunk)) ids << id;
    const qsizetype n = ids.size();
    const QStringList marks(qsizetype(n), QStringLiteral("?"));
    for (db::Row& r : db.query(QStringLiteral("select rowid, %1 from shdmx where rowid in (%2)"
                                              " order by rowid")
                                   .arg(list, marks.join(u',')),
                               ids)) {
      const qint64 rowid = r.values.takeFirst().toLongLong();
      if (!f(rowid, r.values)) return;
    }
  }
}

}  // namespace hd
