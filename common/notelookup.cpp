#include "common/notelookup.h"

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

}  // namespace

void ensureNoteLookup(db::Database& db) {
  for (const IndexDef& d : kIndexes) {
    const QString wanted = createIndexSql(d);
    try {
      if (inPlace(db, d)) continue;
      db::Transaction tx(db);
      db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(d.name)));
      db.exec(wanted);
      tx.commit();
    } catch (const db::DbError&) {
      // Read-only, locked or without the table: the lookups still match
      // the same rows, by reading more of them.
    }
  }
}

QString noteNumberFilter() {
  return QStringLiteral(
             "rowid IN (SELECT rowid FROM shdmx WHERE %1 = ? UNION ALL"
             " SELECT rowid FROM shdmx WHERE %1 IS NULL AND val(shdhm) = ?)")
      .arg(kNoteNumberKey);
}

db::Params noteNumberParams(double number) { return {number, number}; }

const QString kNoteNumberDigitsOnly = QStringLiteral("送货单单号只能是数字，请重新输入。");

bool customerLookupReady(db::Database& db) { return inPlace(db, kCustomerIndex); }

int monthKeyOf(const QDate& date) { return date.year() * 100 + date.month(); }

}  // namespace hd
