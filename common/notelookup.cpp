#include "common/notelookup.h"

#include <algorithm>

#include "common/context.h"
#include "platform/text/numbers.h"
#include "platform/ui/dialogs.h"

namespace hd {

const QString kNoteNumberKey = QStringLiteral(
    "(CASE WHEN shdhm <> '' AND NOT shdhm GLOB '*[^0-9]*' AND length(shdhm) <= 15"
    " THEN CAST(shdhm AS INTEGER) END)");

// substr counts characters, so 年 takes one place like '-'; the month is one
// or two digits, and CAST reads only the digits ("3-" -> 3).
const QString kNoteMonthKey = QStringLiteral(
    "(CASE WHEN rq GLOB '[0-9][0-9][0-9][0-9][-/.年][0-9]*'"
    " THEN CAST(substr(rq, 1, 4) AS INTEGER) * 100 + CAST(substr(rq, 6, 2) AS INTEGER) END)");

namespace {

struct IndexDef {
  const char* name;
  const QString& expression;
};

// A customer's lines over many months: each customer name once, then its
// lines of those months.
const QString kCustomerMonthKey = QStringLiteral("khmc, ") + kNoteMonthKey;

const IndexDef kCustomerIndex{"shdmx_kh_key", kCustomerMonthKey};

const IndexDef kIndexes[] = {
    {"shdmx_hm_key", kNoteNumberKey}, {"shdmx_rq_key", kNoteMonthKey}, kCustomerIndex};

QString createIndexSql(const IndexDef& d) {
  return QStringLiteral("CREATE INDEX %1 ON shdmx(%2)").arg(QLatin1String(d.name), d.expression);
}

bool inPlace(db::Database& db, const IndexDef& d) {
  const auto rows =
      db.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"),
               {QLatin1String(d.name)});
  return !rows.empty() && rows.front().values.value(0) == createIndexSql(d);
}

// The engine steps that building each index will take: the steps it takes
// over the first rows of the table, scaled to the rowids the table spans (a
// table with gaps makes the bar end short, never run over). Zeros when they
// cannot be measured.
std::vector<qint64> estimatedSteps(db::Database& db, const std::vector<const IndexDef*>& build) {
  constexpr int kSample = 4096;
  std::vector<qint64> steps(build.size(), 0);
  try {
    const qint64 span = db.rowidRange(QStringLiteral("shdmx")).span();
    if (span <= 0) return steps;
    db.exec(QStringLiteral("CREATE TEMP TABLE hd_lookup_sample AS"
                           " SELECT shdhm, rq, khmc FROM shdmx ORDER BY rowid LIMIT %1")
                .arg(kSample));
    const qint64 sampled =
        db.scalar(QStringLiteral("SELECT count(*) FROM temp.hd_lookup_sample")).toLongLong();
    for (size_t i = 0; i < build.size() && sampled > 0; ++i) {
      db::EngineSteps counted(db);
      db.exec(QStringLiteral("CREATE INDEX temp.hd_lookup_sample_%1 ON hd_lookup_sample(%2)")
                  .arg(i)
                  .arg(build[i]->expression));
      steps[i] = std::max<qint64>(1, counted.steps() * span / sampled);
    }
    db.exec(QStringLiteral("DROP TABLE temp.hd_lookup_sample"));
  } catch (const db::DbError&) {
  }
  return steps;
}

}  // namespace

const QString kBuildingNoteLookup = QStringLiteral("正在整理数据，请稍候…");

bool noteLookupInPlace(db::Database& db) {
  for (const IndexDef& d : kIndexes)
    if (!inPlace(db, d)) return false;
  return true;
}

void ensureNoteLookup(db::Database& db, Progress* progress) {
  std::vector<const IndexDef*> build;
  try {
    for (const IndexDef& d : kIndexes)
      if (!inPlace(db, d)) build.push_back(&d);
  } catch (const db::DbError&) {
    return;  // not even the schema reads: a damaged file, for repair to mend
  }
  if (build.empty()) return;
  std::vector<qint64> steps(build.size(), 0);
  if (progress) {
    progress->setLabel(kBuildingNoteLookup);
    steps = estimatedSteps(db, build);
    qint64 total = 0;
    for (const qint64 s : steps) total += s;
    progress->setTotal(total);
  }
  qint64 before = 0;  // the steps of the indexes already built
  for (size_t i = 0; i < build.size(); ++i) {
    try {
      db::Transaction tx(db);
      db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(build[i]->name)));
      {
        db::EngineSteps counted(db, [&](qint64 done) {
          if (progress) progress->step(before + std::min(done, steps[i]));
        });
        db.exec(createIndexSql(*build[i]));
      }
      tx.commit();
    } catch (const db::DbError&) {
      // Read-only, locked or without the table: the lookups still match
      // the same rows, by reading more of them.
    }
    before += steps[i];
    if (progress) progress->step(before);
  }
}

void ensureNoteLookup(const QString& path, Progress& progress) {
  try {
    ensureNoteLookup(*db::Database::open(path), &progress);
  } catch (const db::DbError&) {
  }
}

void prepareNoteLookup(const AppContext& context, QWidget* parent) {
  const QString path = context.databasePath();
  try {
    if (noteLookupInPlace(*db::Database::open(path))) return;
  } catch (const db::DbError&) {
    return;  // a damaged file: restore or repair comes first
  }
  context.dialogs().runWithProgress(parent, {kBuildingNoteLookup}, [&path](Progress& progress) {
    ensureNoteLookup(path, progress);
  });
}

QString noteNumberFilter() {
  return QStringLiteral(
             "rowid IN (SELECT rowid FROM shdmx WHERE %1 = ? UNION ALL"
             " SELECT rowid FROM shdmx WHERE %1 IS NULL AND val(shdhm) = ?)")
      .arg(kNoteNumberKey);
}

db::Params noteNumberParams(double number) { return {number, number}; }

std::vector<StoredNote> storedNotes(db::Database& db, double number) {
  const std::vector<db::Row> rows = db.query(
      QStringLiteral("SELECT rowid, ifnull(shdxtbh, ''), ifnull(shdhm, ''), ifnull(khmc, ''),"
                     " ifnull(rq, '') FROM shdmx WHERE ") +
          noteNumberFilter() + QStringLiteral(" ORDER BY rowid"),
      noteNumberParams(number));
  std::vector<StoredNote> notes;
  for (const db::Row& r : rows) {
    const QStringList& v = r.values;
    // A note stored under its number in place of the storing moment tells
    // itself from another of that number by its customer and date.
    const bool byHeader = v[1] == v[2];
    auto same = [&](const StoredNote& n) {
      return n.systemNumber == v[1] && (!byHeader || (n.customer == v[3] && n.date == v[4]));
    };
    auto it = std::find_if(notes.begin(), notes.end(), same);
    if (it == notes.end()) it = notes.insert(notes.end(), {v[1], {}, v[3], v[4], {}});
    it->number = v[2];
    it->customer = v[3];
    it->date = v[4];
    it->rowids.push_back(v[0].toLongLong());
  }
  // The note holding the last row was stored last.
  std::stable_sort(notes.begin(), notes.end(), [](const StoredNote& a, const StoredNote& b) {
    return a.rowids.back() < b.rowids.back();
  });
  return notes;
}

StoredNote storedNoteOf(db::Database& db, qint64 rowid) {
  const std::vector<db::Row> rows =
      db.query(QStringLiteral("SELECT shdhm FROM shdmx WHERE rowid = ?"), {rowid});
  if (rows.empty()) return {};
  for (StoredNote& n : storedNotes(db, leadingNumber(rows.front().values.value(0))))
    if (std::ranges::count(n.rowids, rowid) > 0) return n;
  return {};
}

const QString kNoteNumberDigitsOnly = QStringLiteral("送货单单号只能是数字，请重新输入。");

bool customerLookupReady(db::Database& db) { return inPlace(db, kCustomerIndex); }

int monthKeyOf(const QDate& date) { return date.year() * 100 + date.month(); }

}  // namespace hd
