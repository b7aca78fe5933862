#pragma once
// The engine's own recovery of a damaged database file: the sqlite3 tool's
// ".recover" reads every page that is still intact, also those that the
// damaged file's own tree no longer reaches, and writes what it finds as SQL.
#include <QString>
#include <QStringList>
#include <vector>

namespace hd::db {

// A table as the damaged file's own schema names it.
struct SchemaTable {
  QString name;
  qint64 rootPage = 0;  // the first page of its tree
  QStringList columns;
};

struct Recovery {
  QString error;     // why the recovery could not run; empty when it ran
  int pageSize = 0;  // the size the pages were read at; 0 when no page was found
  // The tables of the file's own schema, when its first page could be read.
  bool schemaRead = false;
  std::vector<SchemaTable> tables;
};

// Recovers the database at `damaged` (left unchanged) into the empty or
// missing file at `into`. The file is read as it is: it need not open as a
// database (a file cut short, a damaged first page), its pages are read at
// the size they are written at whatever its header says, and a lost header
// or first page is made anew.
//
// The rows of the trees the file's own schema names go into tables of
// `into` made as the schema has them, as long as each of those trees holds
// rows of its table's number of columns. Every other row found on a page of
// a table goes into the table "lost_and_found" (rootpgno, pgno, nfield, id,
// c0, c1, ...): the first page of the tree its page belongs to, that page,
// its number of values, its rowid and its values; where the schema is lost
// or a tree does not fit it, that is every row. Placing those rows is left
// to the caller, who knows which shapes of row each table takes. The pages
// of indexes are passed over (they hold nothing their tables do not; a table
// without rowids, kept as an index is, is not recovered), rows of deleted
// data are not brought back, and a file without a page of a database
// recovers to nothing.
// A copy of the file is made beside `into` and written down in the program
// folder `records` while it exists (see files::TemporaryFile).
Recovery recoverDatabase(const QString& damaged, const QString& into, const QString& records);

// The size the pages of the database file at `path` are written at: the
// size, from 512 to 65536 bytes, under which the most of them read as pages
// of a tree whose cells fill the page to its end, found from a sample of the
// file. The header's page size is taken when it does as well as any. 0 when
// no page of any size is found (random bytes, no database).
int pageSizeOf(const QString& path);

// How many pages of the database file at `path`, read at the size its pages
// are written at, hold nothing that the file's trees reach: no page of a
// tree (that reads soundly), no overflow page of a row on one, no page of
// the list of free pages, none the engine keeps for itself (the first page,
// which holds the schema and no rows, and the page at the lock byte). In a
// damaged file these are the pages that could not be read: the rows they
// held are lost. 0 for a file without pages of a database.
qint64 unreadablePages(const QString& path);

}  // namespace hd::db
