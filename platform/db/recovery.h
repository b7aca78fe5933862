#pragma once
// The engine's own recovery of a damaged database file: the sqlite3 tool's
// ".recover" reads every page that is still intact, also those that the
// damaged file's own tree no longer reaches, and writes what it finds as SQL.
#include <QByteArray>
#include <QString>

namespace hd::db {

// Recovers the database at `damaged` (left unchanged) into the empty or
// missing file at `into`. The file is read as it is: it need not open as a
// database (a file cut short, a damaged first page), and a file whose header
// was wiped or overwritten is read with a header made for it from its pages.
// Rows whose table could not be told are put into the table
// "lost_and_found" (rootpgno, pgno, nfield, id, c0, c1, ...), id being the
// row's rowid. Rows of deleted data are not brought back, and a file without
// a page of a database recovers to nothing. Empty on success, else why the
// recovery could not run.
QString recoverDatabase(const QString& damaged, const QString& into);

// The page size of a database whose 100-byte header is lost, told from the
// first page's own structure, which follows the header: 0 when the bytes
// after it are no page of any size. `start` is the file's beginning, up to
// the largest page size.
int pageSizeWithoutHeader(const QByteArray& start);

// Whether the bytes start with a database header the engine can read the
// page size from.
bool hasDatabaseHeader(const QByteArray& start);

}  // namespace hd::db
