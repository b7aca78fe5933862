#pragma once
// The tables of the program's database, every column text, in their stored
// order (rows are written by position, so the order is part of the format).
#include <QString>
#include <QStringList>
#include <vector>

namespace hd {

struct TableDef {
  QString name;
  QStringList columns;
};

// Stored note lines: one row per stored goods line of a printed note.
extern const QStringList kShdmxColumns;  // 34 columns
extern const QStringList kKhbColumns;    // customers, 19 columns
extern const QStringList kPmggColumns;   // products, 20 columns
extern const QStringList kBsszColumns;   // own company, 18 columns

// Every table of the database, the old one-row-per-note tables included.
const std::vector<TableDef>& allTables();
// The tables the program cannot work without.
QStringList requiredTables();

QString createTableSql(const TableDef& t);

inline const QString kDatabaseFileName = QStringLiteral("vreksjk.mdb");
inline const QString kStatePrinted = QStringLiteral("已打印");
inline const QString kStateVoided = QStringLiteral("已作废");

}  // namespace hd
