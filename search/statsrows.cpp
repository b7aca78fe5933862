#include "search/statsrows.h"

#include <limits>

#include "common/tables.h"

namespace hd {

const QString kKeptResultFilter = QStringLiteral("rowid in (select id from temp.stats_result)");

void keepStatisticsResult(db::Database& db, const StatsFilter& f) {
  // The state test comes first: it is the cheapest and drops voided notes
  // before the pattern and date tests run.
  db.exec(
      QStringLiteral("drop table if exists temp.stats_result;"
                     "create temp table stats_result(id integer primary key, je);"
                     "insert into temp.stats_result select rowid, je from shdmx"
                     " where shdzt = ? and khmc like '%' || ? || '%' and pm like '%' || ? || '%'"
                     " and textdate(rq) between ? and ?"),
      {kStatePrinted, f.company, f.product, f.from.toString(QStringLiteral("yyyy-MM-dd")),
       f.to.toString(QStringLiteral("yyyy-MM-dd"))});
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

void forEachKeptAmount(db::Database& db,
                       const std::function<void(qint64 rowid, const QString& je)>& f) {
  inChunks(db,
           QStringLiteral("select id, je from temp.stats_result where id > ? order by id limit ?"),
           [&](qint64 rowid, const QStringList& values) {
             f(rowid, values.value(0));
             return true;
           });
}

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
