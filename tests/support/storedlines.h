#pragma once
// Stored note lines written straight into shdmx for a test.
#include <QHash>
#include <QStringList>

#include "common/tables.h"
#include "platform/db/database.h"

namespace hd::test {

// Appends one line: the given columns by name; every other column empty, or
// holding its own name (the placeholders a note window writes).
inline void insertStoredLine(db::Database& db, const QHash<QString, QString>& columns,
                             bool namesInOtherColumns = false) {
  QStringList marks;
  db::Params values;
  for (const QString& c : kShdmxColumns) {
    marks << QStringLiteral("?");
    values << columns.value(c, namesInOtherColumns ? c : QString());
  }
  db.exec(QStringLiteral("insert into shdmx values (%1)").arg(marks.join(',')), values);
}

}  // namespace hd::test
