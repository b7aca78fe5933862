#pragma once
// The engine's own recovery of a damaged database file: the sqlite3 tool's
// ".recover" reads every page that is still intact, also those that the
// damaged file's own tree no longer reaches, and writes what it finds as SQL.
#include <QString>

namespace hd::db {

// Recovers the database at `damaged` (left unchanged) into the empty or
// missing file at `into`. Rows whose table could not be told are put into
// the table "lost_and_found" (rootpgno, pgno, nfield, id, c0, c1, ...), id
// being the row's rowid. Rows of deleted data are not brought back. Empty on
// success, else why the recovery could not run.
QString recoverDatabase(const QString& damaged, const QString& into);

}  // namespace hd::db
