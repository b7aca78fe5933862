#include "search/statsrows.h"

#include <QElapsedTimer>
#include <algorithm>
#include <limits>
#include <optional>

#include "common/notelookup.h"
#include "common/tables.h"

namespace hd {

QString textdateParam(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

// ---- ResultWalk ----

namespace {

constexpr qint64 kWalkChunk = 2000;

QString quotedColumns(const QStringList& columns) {
  QStringList quoted;
  for (const QString& c : columns) quoted << QStringLiteral("\"%1\"").arg(c);
  return quoted.join(QStringLiteral(", "));
}

}  // namespace

ResultWalk::ResultWalk(db::Database& db, std::shared_ptr<const db::RowidList> kept,
                       const QStringList& columns)
    : db_(db),
      kept_(std::move(kept)),
      columns_(quotedColumns(columns)),
      after_(std::numeric_limits<qint64>::min()) {}

bool ResultWalk::next(const Visit& f) {
  if (finished_) return false;
  std::vector<db::Row> rows;
  if (!kept_) {
    // Each chunk goes on after the last rowid read, so the whole walk reads
    // each line once however many chunks it takes.
    rows = db_.query(
        QStringLiteral("select rowid, %1 from shdmx where rowid > ? order by rowid limit ?")
            .arg(columns_),
        {after_, kWalkChunk});
    finished_ = qint64(rows.size()) < kWalkChunk;
  } else {
    const std::vector<qint64> ids = kept_->slice(at_, kWalkChunk);
    at_ += kWalkChunk;
    finished_ = at_ >= kept_->size();
    if (!ids.empty() && ids.back() - ids.front() < 2 * qint64(ids.size())) {
      // Kept lines that lie close together are read in one pass over their
      // stretch of the table, passing over the few between them.
      rows = db_.query(QStringLiteral("select rowid, %1 from shdmx where rowid between ? and ?"
                                      " order by rowid")
                           .arg(columns_),
                       {ids.front(), ids.back()});
      size_t next = 0;
      std::erase_if(rows, [&](const db::Row& r) {
        const qint64 rowid = r.values.front().toLongLong();
        while (next < ids.size() && ids[next] < rowid) ++next;
        return next == ids.size() || ids[next] != rowid;
      });
    } else if (!ids.empty()) {
      db::Params params;
      for (const qint64 id : ids) params << id;
      const QStringList marks(params.size(), QStringLiteral("?"));
      rows =
          db_.query(QStringLiteral("select rowid, %1 from shdmx where rowid in (%2) order by rowid")
                        .arg(columns_, marks.join(u',')),
                    params);
    }
  }
  for (db::Row& r : rows) {
    after_ = r.values.takeFirst().toLongLong();
    ++read_;
    if (!f(after_, r.values)) {
      finished_ = true;
      return false;
    }
  }
  return !finished_;
}

void forEachResultRow(db::Database& db, const std::shared_ptr<const db::RowidList>& kept,
                      const QStringList& columns, const ResultWalk::Visit& f) {
  ResultWalk walk(db, kept, columns);
  while (walk.next(f)) {
  }
}

// ---- StatisticsQuery ----

namespace {

// A month key's place in a count of months, for measuring ranges of them.
qint64 monthIndex(qint64 key) { return key / 100 * 12 + std::clamp<qint64>(key % 100, 1, 12); }

// A customer name carried from one step to the next exactly as stored:
// its bytes and whether they are text or a blob.
const QString kStoredName =
    QStringLiteral("(case when ?%1 = 'blob' then ?%2 else cast(?%2 as text) end)");

constexpr qint64 kNamesPerStep = 4096;
constexpr int kNameBatch = 64;
// A step takes about this long: long enough that a year of lines takes a
// handful of steps, whose cost then vanishes beside the lines' own, short
// enough that the window answers at once between them.
constexpr qint64 kStepMs = 25;
// The lines of the first statement over the lines; each next one reads as
// many as the one before read in a step's time, up to four times as many.
constexpr qint64 kFirstLines = 4096;
constexpr qint64 kFewestLines = 512;
// Scattered lines are read by their rowids, this many at most at once.
constexpr qint64 kMostRowids = 4096;
// A stretch of lines with more runs than this is read by its rowids.
constexpr size_t kRunsPerStatement = 8;
// Lines of a month that lie closer together than this are read as one
// stretch, with the few other lines between them.
constexpr qint64 kStretchGap = 4096;

}  // namespace

// The query runs in three parts. By customer, it first looks through the
// stored customer names, and the customer index gives the rowids of the
// lines of the names that match, without reading the lines. By months, the
// month-key index gives the stretches of the table that hold the lines of
// those months, by looking up where each month's lines begin and end,
// without passing over them one by one. Then those lines are read and
// tested in table order, so that their amounts are added up in the order of
// the total box. A line that a stretch holds but whose month is another
// fails the tests: its date is read from the same text as its month.
struct StatisticsQuery::Plan {
  enum class Phase { Names, Candidates, Stretches, Lines, AddUp, Done };
  Phase phase = Phase::Stretches;
  bool byCustomer = false;
  qint64 fromKey = 0, toKey = 0;
  QString tests;  // with ?3 .. ?7
  db::Params testParams;

  // By months: the month key whose lines are being found (none: the lines
  // without one) and the last rowid found so far, the next month key to
  // look for, and the stored months the range spans (for the progress).
  bool inMonth = false;
  std::optional<qint64> key;
  qint64 after = 0;
  qint64 nextKey = 0;
  qint64 firstIndex = 0, lastIndex = -1;
  bool undatedDone = false;

  // By customer: the names seen so far, the last of them, those that match.
  qint64 namesSeen = 0;
  qint64 namesBudget = 0;
  QString lastType;
  QByteArray lastName;
  bool namesStarted = false;
  std::vector<std::pair<QString, QByteArray>> matched;
  size_t nextMatched = 0;
  std::unique_ptr<db::LineTally> collecting;

  // The stretches of rowids to read (ascending, apart), how many rowids
  // they span, and how far they are read.
  std::vector<std::pair<qint64, qint64>> stretches;
  qint64 spanned = 0;
  size_t nextStretch = 0;
  qint64 nextRowid = 0;  // within the next stretch
  qint64 read = 0;
  qint64 linesPerStep = kFirstLines;

  // Adding the amounts up again in table order, when the lines came in
  // another order after all.
  std::unique_ptr<ResultWalk> walk;
  RunningTotal inOrder;
  StatsTotals found;
};

StatisticsQuery::StatisticsQuery(db::Database& db, StatsFilter filter)
    : db_(db), filter_(std::move(filter)), plan_(std::make_unique<Plan>()) {
  Plan& p = *plan_;
  p.fromKey = monthKeyOf(filter_.from);
  p.toKey = monthKeyOf(filter_.to);
  // An empty search text matches every line that has the column, as its
  // pattern '%%' would, without matching the pattern on each line.
  auto contains = [](const QString& column, const QString& text, int parameter) {
    return text.isEmpty() ? column + QStringLiteral(" is not null")
                          : QStringLiteral("%1 like '%' || ?%2 || '%'").arg(column).arg(parameter);
  };
  p.tests = QStringLiteral("shdzt = ?3 and %1 and %2 and daykey(rq) between ?6 and ?7")
                .arg(contains(QStringLiteral("khmc"), filter_.company, 4),
                     contains(QStringLiteral("pm"), filter_.product, 5));
  auto daykey = [](const QDate& d) { return qint64(d.year()) * 10000 + d.month() * 100 + d.day(); };
  p.testParams = {kStatePrinted, filter_.company, filter_.product, daykey(filter_.from),
                  daykey(filter_.to)};

  // The stored months the range spans, and roughly how many lines they hold.
  const auto bounds =
      db_.query(QStringLiteral("select (select min(%1) from shdmx), (select max(%1) from shdmx)")
                    .arg(kNoteMonthKey));
  const qint64 minKey = bounds.front().values.value(0).toLongLong();
  const qint64 maxKey = bounds.front().values.value(1).toLongLong();
  const qint64 lines = db_.rowidRange(QStringLiteral("shdmx")).span();
  p.nextKey = std::max(p.fromKey, minKey);
  p.firstIndex = monthIndex(p.nextKey);
  p.lastIndex = monthIndex(std::min(p.toKey, maxKey));
  const qint64 stored = monthIndex(maxKey) - monthIndex(minKey) + 1;
  const qint64 inRange = std::max<qint64>(0, p.lastIndex - p.firstIndex + 1);
  const qint64 linesInRange = stored > 0 ? lines * inRange / stored : 0;

  // Each stored customer name costs a look into the customer index, about
  // twice what a line of the months costs: over many months the names are
  // the shorter way, as long as there are fewer of them than half the lines.
  if (!filter_.company.isEmpty() && p.fromKey <= p.toKey && customerLookupReady(db_)) {
    p.phase = Plan::Phase::Names;
    p.byCustomer = true;
    p.namesBudget = linesInRange / 2;
    p.collecting = std::make_unique<db::LineTally>(db_);
  }
}

StatisticsQuery::~StatisticsQuery() = default;

bool StatisticsQuery::byCustomer() const { return plan_->byCustomer; }

// Runs where with the parameters: ?1 and ?2 the range's month keys, ?3 to
// ?7 those of the tests, then extra.
void StatisticsQuery::tally(const QString& where, const db::Params& extra) {
  Plan& p = *plan_;
  // Counted in the engine, which hands out no row for each line.
  const QString sql = QStringLiteral("select count(tally(rowid, %1)) from shdmx %2")
                          .arg(p.collecting ? QStringLiteral("null") : QStringLiteral("je"), where);
  db_.exec(sql, extra.isEmpty() && !where.contains(u'?')
                    ? db::Params{}
                    : db::Params{p.fromKey, p.toKey} + p.testParams + extra);
}

void StatisticsQuery::startByMonths() {
  Plan& p = *plan_;
  p.phase = Plan::Phase::Stretches;
  p.byCustomer = false;
  p.matched.clear();
  p.collecting.reset();
}

void StatisticsQuery::stepNames() {
  Plan& p = *plan_;
  const QString start = p.namesStarted ? QStringLiteral("khmc > ") + kStoredName.arg(3).arg(4)
                                       : QStringLiteral("khmc is not null");
  const auto rows =
      db_.query(QStringLiteral(
                    "with recursive names(k, n) as ("
                    " select (select khmc from shdmx indexed by shdmx_kh_key where %1 order by khmc"
                    " limit 1), 1"
                    " union all select (select khmc from shdmx indexed by shdmx_kh_key"
                    " where khmc > names.k order by khmc limit 1), n + 1"
                    " from names where names.k is not null and n < ?1)"
                    " select typeof(k), hex(k), n, k like '%' || ?2 || '%' from names"
                    " where k is null or n = ?1 or k like '%' || ?2 || '%'")
                    .arg(start),
                p.namesStarted ? db::Params{kNamesPerStep, filter_.company, p.lastType, p.lastName}
                               : db::Params{kNamesPerStep, filter_.company});
  p.namesStarted = true;
  bool finished = true;
  for (const db::Row& r : rows) {
    const QString type = r.values.value(0);
    if (type == u"null") {
      p.namesSeen += r.values.value(2).toLongLong() - 1;
      break;
    }
    const QByteArray name = QByteArray::fromHex(r.values.value(1).toLatin1());
    if (r.values.value(3) == u"1") p.matched.emplace_back(type, name);
    if (r.values.value(2).toLongLong() == kNamesPerStep) {
      p.lastType = type;
      p.lastName = name;
      p.namesSeen += kNamesPerStep;
      finished = false;
    }
  }
  if (finished) {
    // Many matching names hold a good part of the lines, which the
    // customer index would give scattered over the table.
    if (p.matched.size() > 1 && p.matched.size() * 4 > size_t(p.namesSeen))
      startByMonths();
    else
      p.phase = Plan::Phase::Candidates;
  } else if (p.namesSeen > p.namesBudget) {
    startByMonths();
  }
}

// The rowids of the lines of a batch of matching customer names, from the
// customer index alone.
bool StatisticsQuery::stepCandidates() {
  Plan& p = *plan_;
  if (p.nextMatched >= p.matched.size()) return false;
  const size_t n = std::min(p.matched.size() - p.nextMatched, size_t(kNameBatch));
  QStringList names;
  db::Params params;
  for (size_t i = 0; i < n; ++i) {
    const auto& [type, name] = p.matched[p.nextMatched + i];
    names << kStoredName.arg(8 + 2 * int(i)).arg(9 + 2 * int(i));
    params << type << name;
  }
  p.nextMatched += n;
  const QString in = names.join(QStringLiteral(", "));
  db::PassingReads passing(db_);  // read once
  tally(QStringLiteral("indexed by shdmx_kh_key where khmc in (%1) and (%2 between ?1 and ?2"
                       " or %2 is null)")
            .arg(in, kNoteMonthKey),
        params);
  return true;
}

// The stretches of the table that hold the lines of the months, one month
// key after the other, then the lines without one (their dates the key
// cannot read), for a step's time. Each stretch is found by looking up its
// first line and then, again and again, the last line of the month within
// kStretchGap after the last one found: a month's lines mostly lie side by
// side, and each look-up passes over thousands of them at once.
bool StatisticsQuery::stepStretches() {
  Plan& p = *plan_;
  QElapsedTimer spent;
  spent.start();
  while (spent.elapsed() < kStepMs) {
    if (!p.inMonth) {
      if (p.nextKey <= p.toKey) {
        // The next month that holds lines.
        const QString found = db_.scalar(
            QStringLiteral("select %1 from shdmx where %1 between ? and ? order by %1 limit 1")
                .arg(kNoteMonthKey),
            {p.nextKey, p.toKey});
        if (found.isEmpty()) {
          p.nextKey = p.toKey + 1;
          continue;
        }
        p.key = found.toLongLong();
        p.nextKey = *p.key + 1;
      } else if (!p.undatedDone) {
        p.key.reset();
        p.undatedDone = true;
      } else {
        return false;
      }
      p.inMonth = true;
      p.after = std::numeric_limits<qint64>::min();
    }
    const QString inMonth = p.key ? kNoteMonthKey + QStringLiteral(" = ?1")
                                  : kNoteMonthKey + QStringLiteral(" is null");
    const db::Params key = p.key ? db::Params{*p.key} : db::Params{};
    const QString first =
        db_.scalar(QStringLiteral("select min(rowid) from shdmx where %1 and rowid > ?%2")
                       .arg(inMonth)
                       .arg(key.size() + 1),
                   key + db::Params{p.after});
    if (first.isEmpty()) {
      p.inMonth = false;
      continue;
    }
    qint64 last = first.toLongLong();
    for (;;) {
      const QString further = db_.scalar(
          QStringLiteral("select max(rowid) from shdmx where %1 and rowid between ?%2 and ?%3")
              .arg(inMonth)
              .arg(key.size() + 1)
              .arg(key.size() + 2),
          key + db::Params{last + 1, last + kStretchGap});
      if (further.isEmpty()) break;
      last = further.toLongLong();
    }
    p.stretches.emplace_back(first.toLongLong(), last);
    p.after = last;
  }
  return true;
}

// The stretches in table order, those that overlap or touch joined.
void StatisticsQuery::orderStretches() {
  Plan& p = *plan_;
  std::sort(p.stretches.begin(), p.stretches.end());
  std::vector<std::pair<qint64, qint64>> joined;
  for (const auto& s : p.stretches) {
    if (!joined.empty() && s.first <= joined.back().second + 1)
      joined.back().second = std::max(joined.back().second, s.second);
    else
      joined.push_back(s);
  }
  p.stretches = std::move(joined);
  p.spanned = 0;
  for (const auto& [first, last] : p.stretches) p.spanned += last - first + 1;
  p.nextStretch = 0;
  p.nextRowid = p.stretches.empty() ? 0 : p.stretches.front().first;
}

// The next lines of the stretches, read in table order: a few runs of
// neighbouring lines by their ranges, scattered lines by their rowids. As
// many as the step before read in a step's time.
bool StatisticsQuery::stepLines() {
  Plan& p = *plan_;
  if (p.nextStretch >= p.stretches.size()) return false;
  std::vector<std::pair<qint64, qint64>> runs;
  qint64 taken = 0;
  while (p.nextStretch < p.stretches.size()) {
    // One run more than a few, and they are read by their rowids.
    const qint64 limit =
        runs.size() >= kRunsPerStatement ? std::min(p.linesPerStep, kMostRowids) : p.linesPerStep;
    if (taken >= limit) break;
    const qint64 last = p.stretches[p.nextStretch].second;
    const qint64 end = std::min(last, p.nextRowid + (limit - taken) - 1);
    runs.emplace_back(p.nextRowid, end);
    taken += end - p.nextRowid + 1;
    if (end == last && ++p.nextStretch < p.stretches.size())
      p.nextRowid = p.stretches[p.nextStretch].first;
    else
      p.nextRowid = end + 1;
  }
  QElapsedTimer spent;
  spent.start();
  db::PassingReads passing(db_);  // read once
  if (runs.size() <= kRunsPerStatement) {
    for (const auto& [first, last] : runs)
      tally(QStringLiteral("where rowid between ?8 and ?9 and %1").arg(p.tests), {first, last});
  } else {
    db::Params params;
    for (const auto& [first, last] : runs)
      for (qint64 id = first; id <= last; ++id) params << id;
    // Unnumbered, after the tests: they take the numbers from ?8 on (the
    // engine looks every numbered one up among those before it).
    const QStringList marks(params.size(), QStringLiteral("?"));
    tally(QStringLiteral("where %1 and rowid in (%2)").arg(p.tests, marks.join(u',')), params);
  }
  p.read += taken;
  const qint64 ms = std::max<qint64>(1, spent.elapsed());
  p.linesPerStep = std::clamp(taken * kStepMs / ms, kFewestLines, 4 * p.linesPerStep);
  return true;
}

bool StatisticsQuery::step() {
  Plan& p = *plan_;
  switch (p.phase) {
    case Plan::Phase::Names:
      stepNames();
      return true;
    case Plan::Phase::Candidates:
      if (stepCandidates()) return true;
      p.stretches = p.collecting->takeRowids()->ranges();
      p.collecting.reset();
      startLines();
      return true;
    case Plan::Phase::Stretches:
      if (stepStretches()) return true;
      startLines();
      return true;
    case Plan::Phase::Lines:
      if (stepLines()) return true;
      break;
    case Plan::Phase::AddUp:
      if (addUpInTableOrder()) return true;
      p.phase = Plan::Phase::Done;
      return false;
    case Plan::Phase::Done:
      return false;
  }
  // Every line is found.
  p.found = {tally_->count(), tally_->total(), tally_->lastRowid(), tally_->takeRowids()};
  const bool inOrder = tally_->totalIsInRowidOrder();
  tally_.reset();
  p.stretches.clear();
  if (inOrder) {
    p.phase = Plan::Phase::Done;
    return false;
  }
  // The total is that of the lines one by one in table order.
  p.phase = Plan::Phase::AddUp;
  p.walk = std::make_unique<ResultWalk>(db_, p.found.rows, QStringList{QStringLiteral("je")});
  return true;
}

void StatisticsQuery::startLines() {
  Plan& p = *plan_;
  orderStretches();
  tally_ = std::make_unique<db::LineTally>(db_);
  p.phase = Plan::Phase::Lines;
}

bool StatisticsQuery::addUpInTableOrder() {
  Plan& p = *plan_;
  const bool more = p.walk->next([&](qint64, const QStringList& values) {
    p.inOrder.add(values.front().toUtf8().toStdString());
    return true;
  });
  if (!more) p.found.total = p.found.count > 0 ? p.inOrder.text() : QString();
  return more;
}

double StatisticsQuery::progress() const {
  const Plan& p = *plan_;
  // The names and the index take the first part of the bar, reading the
  // lines the rest, each about as much as its share of the time: the box
  // judges from the bar whether the work takes long enough to be shown.
  const double linesFrom = p.byCustomer ? 0.4 : 0.02;
  switch (p.phase) {
    case Plan::Phase::Names:
      return 0.3 * std::min(1.0, double(p.namesSeen) / double(std::max<qint64>(p.namesBudget, 1)));
    case Plan::Phase::Candidates:
      return 0.3 + 0.1 * double(p.nextMatched) / double(std::max<size_t>(p.matched.size(), 1));
    case Plan::Phase::Stretches: {
      const qint64 months = p.lastIndex - p.firstIndex + 1;
      if (months <= 0 || p.nextKey > p.toKey) return linesFrom;
      return linesFrom *
             std::clamp(double(monthIndex(p.nextKey) - p.firstIndex) / double(months), 0.0, 1.0);
    }
    case Plan::Phase::Lines:
      return linesFrom + (1 - linesFrom) * double(p.read) / double(std::max<qint64>(p.spanned, 1));
    case Plan::Phase::AddUp:
    case Plan::Phase::Done:
      return 1;
  }
  return 1;
}

StatsTotals StatisticsQuery::result() { return plan_->found; }

StatsTotals keepStatisticsResult(db::Database& db, const StatsFilter& filter) {
  StatisticsQuery query(db, filter);
  while (query.step()) {
  }
  return query.result();
}

}  // namespace hd
