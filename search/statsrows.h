#pragma once
// The stored lines that the search window works on: every stored line, or
// the lines that its last statistics query found. A query runs its filter
// over shdmx once and keeps the rowids it found; the count, the grid pages
// and the walks of the report and the export then look those rows up
// instead of testing every stored line again, and the result stays what the
// query found until the next query.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/database.h"

namespace hd {

struct StatsFilter {
  QString company;  // contained in khmc
  QString product;  // contained in pm
  QDate from, to;   // both days included
};

// What a statistics query found: how many lines, their amounts added up as
// the total box adds them line after line, the last line's rowid, and the
// rowids of all of them in table order.
struct StatsTotals {
  qint64 count = 0;
  QString total;
  qint64 lastRowid = 0;
  std::shared_ptr<const db::RowidList> rows;
};

// A day as textdate() gives it, to compare a stored date with: the dates of
// a range are bound in this form.
QString textdateParam(const QDate& day);

// Runs the statistics query and keeps what it finds: printed lines only,
// the two texts as contains-searches (their "%" and "_" stay wildcards), the
// note date read as a date, so that any stored separator works and a text
// that is no date falls outside every range. The database counts and adds
// up the kept lines.
StatsTotals keepStatisticsResult(db::Database& db, const StatsFilter& filter);

// Calls f for every line of the result (the lines with the kept rowids, or
// every stored line when kept is null) in table order, with the named
// columns, reading a chunk at a time. f returns false to stop early.
void forEachResultRow(db::Database& db, const std::shared_ptr<const db::RowidList>& kept,
                      const QStringList& columns,
                      const std::function<bool(qint64 rowid, const QStringList& values)>& f);

}  // namespace hd
