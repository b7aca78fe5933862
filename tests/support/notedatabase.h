#pragma once
// A database file with the program's tables and note lookup indexes, in a
// temporary folder, for tests of the queries over stored note lines.
#include <QProcess>
#include <QStandardPaths>
#include <memory>

#include "common/notelookup.h"
#include "common/tables.h"
#include "platform/db/database.h"
#include "tests/support/tempfolder.h"

namespace hd::test {

struct NoteDatabase {
  NoteDatabase() : db(db::Database::open(path(), true)) {
    for (const TableDef& t : allTables()) db->exec(createTableSql(t));
    ensureNoteLookup(*db);
  }
  QString path() const { return folder.file(QStringLiteral("vreksjk.mdb")); }

  // Runs the standard sqlite3 tool on the file, with this program's
  // connection closed; false when the tool is not installed.
  bool sqliteTool(const QString& sql, QString* error = nullptr) {
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) return false;
    db.reset();
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {path(), sql});
    p.waitForFinished(30000);
    if (error) *error = QString::fromUtf8(p.readAllStandardError());
    db = db::Database::open(path());
    return true;
  }

  TempFolder folder;
  std::unique_ptr<db::Database> db;
};

}  // namespace hd::test
