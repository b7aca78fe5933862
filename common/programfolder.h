#pragma once
// The program folder: where it is, and what the first start puts into it.
#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace hd {

namespace db {
class Database;
struct KeptJournal;
}  // namespace db

// --dir DIR on the command line, else $HUODAN_DIR, else ~/.local/share/huodan.
QString resolveProgramFolder(const QStringList& arguments);

// A settings file that the program delivers with its default keys.
struct DeliveredSettings {
  QString fileName;
  std::vector<std::pair<QString, QString>> keys;  // in file order
};
const std::vector<DeliveredSettings>& deliveredSettingsFiles();

// Creates the folder and whatever of the delivered files is missing (an
// existing file is never replaced), settles a journal beside an existing
// database (see db::settleJournal) and checks that the database is this
// program's. Returns an empty text on success, else a message for the user;
// in that case nothing was changed in an existing database. A damaged
// database does not stop the start when `notice` is given: the message goes
// there instead, so that the main window can open and offer restore and
// repair; so does the word that a journal was kept aside.
QString prepareProgramFolder(const QString& folder, const QDate& today, QString* notice = nullptr);

// What the user is told of a journal kept aside instead of being played
// back into the database file beside it, or of the file kept as it stood
// before a journal was played back into it.
QString keptJournalMessage(const db::KeptJournal& kept);

// Settles what a program killed in the middle of a job left behind: the
// temporary files it had written down in the program folder (a backup, a
// restore, an export or a repair under way) are removed, and a PDF in
// `pdfFolder` that waited for its note to be stored takes its name when the
// note's rows are stored, else goes. While the database cannot be read,
// such a PDF waits for a later start. Run at start, before any job.
void settleLeftovers(const QString& folder, const QString& pdfFolder);

// Writes the delivered database into a new file at path.
void createDeliveredDatabase(const QString& path, const QDate& today);

// Empty when the open database holds the program's tables, else what it lacks.
QString missingProgramTables(db::Database& db);

// What an existing database file is found to be.
struct DatabaseFinding {
  enum Kind {
    Ours,
    InUse,       // another program holds it locked
    Damaged,     // not readable as a database: damaged pages, a lost header, random bytes
    Foreign,     // a readable database without this program's tables
    Unreadable,  // cannot be opened at all (permissions, a read error)
  };
  Kind kind = Ours;
  QString why;  // the engine's or the check's reason, when not Ours
};
// `records`: the program folder, where temporary copies are written down
// (see db::Database::open).
DatabaseFinding examineProgramDatabase(const QString& path, const QString& records = {});

}  // namespace hd
