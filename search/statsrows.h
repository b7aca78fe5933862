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

// The lines of a result (the lines with the kept rowids, or every stored
// line when kept is null) in table order, with the named columns, read a
// chunk at a time: a long walk (the report, the export) lets the window
// answer between chunks.
class ResultWalk {
 public:
  using Visit = std::function<bool(qint64 rowid, const QStringList& values)>;
  ResultWalk(db::Database& db, std::shared_ptr<const db::RowidList> kept,
             const QStringList& columns);
  // Calls f for each line of the next chunk; f returns false to stop. False
  // when f stopped or no line is left.
  bool next(const Visit& f);
  qint64 linesRead() const { return read_; }

 private:
  db::Database& db_;
  std::shared_ptr<const db::RowidList> kept_;
  QString columns_;
  qint64 at_ = 0;  // kept: the index of the next kept rowid
  qint64 after_;   // every line: the last rowid read
  qint64 read_ = 0;
  bool finished_ = false;
};

// Calls f for every line of the result in table order; f returns false to
// stop early.
void forEachResultRow(db::Database& db, const std::shared_ptr<const db::RowidList>& kept,
                      const QStringList& columns, const ResultWalk::Visit& f);

// The statistics query: printed lines only, the two texts as
// contains-searches (their "%" and "_" stay wildcards), the note date read
// as a date, so that any stored separator works and a text that is no date
// falls outside every range. The database counts and adds up the kept lines.
//
// It runs in short steps, between which the window can answer, show how far
// it is and give up (dropping the object leaves nothing behind). The lines
// that may match come from the month-key index; with a customer name asked
// for over many months, from the customer index: each stored customer name
// once, then the lines of the names that match.
class StatisticsQuery {
 public:
  StatisticsQuery(db::Database& db, StatsFilter filter);
  ~StatisticsQuery();
  StatisticsQuery(const StatisticsQuery&) = delete;
  StatisticsQuery& operator=(const StatisticsQuery&) = delete;

  // Runs the next step; false once every step has run.
  bool step();
  // How much of the work is done, from 0 to 1.
  double progress() const;
  // What the query found, once every step has run.
  StatsTotals result();
  // Whether the lines come through the customer index (so far).
  bool byCustomer() const;

 private:
  struct Plan;
  void startByMonths();
  void stepNames();
  bool stepCandidates();
  bool stepStretches();
  void orderStretches();
  void startLines();
  bool stepLines();
  void tally(const QString& where, const db::Params& extra);
  bool addUpInTableOrder();

  db::Database& db_;
  StatsFilter filter_;
  std::unique_ptr<Plan> plan_;
  std::unique_ptr<db::LineTally> tally_;
};

// Runs the whole query at once.
StatsTotals keepStatisticsResult(db::Database& db, const StatsFilter& filter);

}  // namespace hd
