#pragma once
// Work on the database file as a whole: copies for backup and restore, the
// dated copy before a repair, and the repair itself. A file is never written
// in place: every new file is made beside its target and renamed onto it, so
// the target holds either its old bytes or the whole new file.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/database.h"

namespace hd {

class Progress;

// True when both paths name one existing file (also through links).
bool isSameFile(const QString& a, const QString& b);

struct CopyOutcome {
  enum Kind {
    Copied,
    SameFile,            // source and target are one file: nothing was done
    NotProgramDatabase,  // restore only: the source is not this program's database
    Failed,
  };
  Kind kind = Failed;
  QString error;  // what failed, for the user (Failed, NotProgramDatabase)
};

// Each of these may run long on a large file; `progress` (may be null) is
// told what is being done and how far it is. Each writes its new files
// beside their targets first; `records` is the program folder, where those
// are written down while they exist, so that a start after a kill removes
// them (see files::TemporaryFile).

// Copies the program's database at `database` to `target` through the
// engine's backup interface, which copies a whole, consistent database.
CopyOutcome backupDatabase(const QString& database, const QString& target, const QString& records,
                           Progress* progress = nullptr);

// Replaces the program's database at `database` with a copy of `source`,
// which must be a sound database of this program. `source` and a journal
// beside it are only read: a journal of a write cut off is played back into
// the copy, and a source with one that is not its own is refused. A leftover
// journal of the replaced file is removed, so that it can never be played
// into the copy.
CopyOutcome restoreDatabase(const QString& source, const QString& database, const QString& records,
                            Progress* progress = nullptr);

// The dated copy made before a repair: beside the file, its name without the
// extension, then the date as a short date (no slashes), then ".mdb".
QString datedCopyPath(const QString& path, const QDate& date);

// Copies a file byte for byte, replacing target. Empty on success, else what
// failed; target is unchanged then.
QString copyFileReplacing(const QString& source, const QString& target, const QString& records,
                          Progress* progress = nullptr);

struct RepairOutcome {
  enum Kind {
    Compacted,  // the check found nothing wrong; the file was compacted
    Rebuilt,    // the file was damaged and was rebuilt from its readable rows
    Failed,     // nothing was changed
  };
  Kind kind = Failed;
  QString error;
  std::vector<std::pair<QString, qint64>> savedRows;  // Rebuilt: rows per table
  QStringList tablesLeftBehind;                       // Rebuilt: tables not of this program
  QString damagedCopy;                                // Rebuilt: where the damaged file is kept
  // Rebuilt: the file lacked this many bytes of the pages it holds (at
  // least that much was cut off it); 0 when it held them all. The rows of
  // what was cut off are lost.
  qint64 bytesCutOff = 0;
  // Rebuilt: the pages of the file that could not be read (see
  // db::unreadablePages); the rows they held are lost.
  qint64 pagesUnread = 0;
  // A journal beside the file that was not its own, kept aside before the
  // repair began.
  std::optional<db::KeptJournal> keptJournal;
};

// Checks the database at path (after a journal beside it is settled, see
// db::settleJournal); a sound file is compacted, a damaged one is rebuilt:
// every readable row of the program's tables is copied, in rowid order, into
// a fresh database that replaces it, and the damaged file is kept beside it
// under a dated name. A file that lacks some of its pages' bytes was cut
// short and counts as damaged, whatever the engine's check finds (it reads
// the missing bytes of a page the file ends within as zeros).
RepairOutcome repairDatabaseFile(const QString& path, const QDate& today, const QString& records,
                                 Progress* progress = nullptr);

}  // namespace hd
