/*
 * Lists each table's name and columns in their stored order and builds the SQL that creates one
 * table, with every column typed TEXT. allTables builds its list once, on its first call, and
 * hands out the same vector afterwards.
 */
#include "common/tables.h"

namespace hd {

namespace {

// Both ends are included: ("by", 1, 10) gives by1 to by10.
QStringList numbered(const QString& prefix, int from, int to) {
  QStringList out;
  for (int i = from; i <= to; ++i) out << prefix + QString::number(i);
  return out;
}

}  // namespace

const QStringList kShdmxColumns =
    QStringList{"shdxtbh", "shdhm", "khmc", "rq",  "dz", "shch", "fkfs", "lxr",
                "hthm",    "shfs",  "lxdh", "hh",  "pm", "gg",   "dw",   "sl",
                "dj",      "je",    "bz",   "cbj", "ys", "zk",   "shr",  "shdzt"} +
    numbered("by", 1, 10);

const QStringList kKhbColumns =
    QStringList{"gsmc", "dhqh", "dh", "dzh", "sheng", "shi", "lxr", "chzh", "sj"} +
    numbered("yb", 1, 6) + QStringList{"dzyj", "bzh", "dhhqh", "gsmczmjc"};

// The ten spare columns are addressed by no window; they are named like the
// spare columns of the note lines.
const QStringList kPmggColumns =
    QStringList{"pmggbh", "hh", "pm", "gg", "dw", "dj", "bz", "lrr", "lrsj", "pmzjm"} +
    numbered("by", 1, 10);

const QStringList kBsszColumns =
    QStringList{"gsmc", "dzh", "hp", "hc", "lxr", "dhqh", "dh", "chzh", "sj"} +
    numbered("yb", 1, 6) + QStringList{"bzh", "dzyj", "dhhqh"};

const std::vector<TableDef>& allTables() {
  static const std::vector<TableDef> tables = [] {
    QStringList shb{"khmc", "dz", "shdhm", "rq"};
    // Seven numbered groups of seven, grouped by prefix (hh1..hh7, then pmgg1..pmgg7, and so on),
    // so the table has 4 + 49 + 7 = 60 columns.
    for (const char* g : {"hh", "pmgg", "dw", "sl", "dj", "je", "bz"}) shb += numbered(g, 1, 7);
    shb += QStringList{"jedx", "hj", "ly1", "ly2", "ly3", "shrqm", "shdzt"};
    return std::vector<TableDef>{
        {"bssz", kBsszColumns},
        {"khb", kKhbColumns},
        {"pmgg", kPmggColumns},
        {"shdmx", kShdmxColumns},
        {"dytj", {"djpzup", "djpzleft"}},
        {"shb", shb},
        {"shbmx", {"shdhm", "khmc", "rq", "hj", "shrqm"}},
    };
  }();
  return tables;
}

QStringList requiredTables() { return {"bssz", "khb", "pmgg", "shdmx"}; }

QString createTableSql(const TableDef& t) {
  QStringList cols;
  // Names go inside double quotes as they stand: {"dytj", {"djpzup", "djpzleft"}} gives CREATE
  // TABLE "dytj" ("djpzup" TEXT, "djpzleft" TEXT).
  for (const QString& c : t.columns) cols << QStringLiteral("\"%1\" TEXT").arg(c);
  return QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(t.name, cols.join(", "));
}

}  // namespace hd
