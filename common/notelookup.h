#pragma once
// Reaching stored note lines by note number, by note date and by customer
// without reading the whole of shdmx.
//
// The matching itself stays the program's own rules (val() on shdhm,
// textdate() on rq), which only this program's connections know. The file
// must stay readable and writable with any SQLite tool, so nothing stored
// may depend on those functions: the indexes are on built-in
// expressions only, kept by the engine itself whoever writes a row, and
// serve as a prefilter that every matching row passes. The exact test runs
// after it on the few rows it lets through.
#include <QDate>
#include <QString>
#include <vector>

#include "platform/db/database.h"

class QWidget;

namespace hd {

class AppContext;
class Progress;

// shdhm as a whole number when it is nothing but up to 15 digits (the
// numbers the program writes itself), where it reads as the same number
// as val(shdhm); NULL for every other text.
extern const QString kNoteNumberKey;
// year * 100 + month of rq when it starts with a four-digit year, a
// separator and a digit, the only way a date textdate() accepts can start
// without a blank; NULL otherwise. The lines of a customer (khmc) are also
// ordered by it.
extern const QString kNoteMonthKey;

// Creates the indexes when they are missing, and replaces one whose
// definition is not ours (changed by another program). A file that cannot
// be written is left as it is: every lookup stays right without the
// indexes, only slower. Over a large table this takes seconds; `progress`
// (may be null) shows how far it is.
void ensureNoteLookup(db::Database& db, Progress* progress = nullptr);
// The same on a connection of its own to the file at path, saying so on
// `progress` (for work beside the window thread).
void ensureNoteLookup(const QString& path, Progress& progress);
// Whether every index stands as ensureNoteLookup makes it.
bool noteLookupInPlace(db::Database& db);

// What the progress box says while the indexes are built.
extern const QString kBuildingNoteLookup;

// At start and after the program's database was replaced (restore, repair):
// builds what ensureNoteLookup builds on a connection of its own beside the
// window thread, behind the progress box. Nothing shows when the indexes
// are in place; windows never build them.
void prepareNoteLookup(const AppContext& context, QWidget* parent);

// Whether shdmx_kh_key is there as ensureNoteLookup makes it (a file that
// could not be written may lack it).
bool customerLookupReady(db::Database& db);

// A record-set filter over shdmx for the lines of note number `number`
// (val(shdhm) = number), with its parameters.
QString noteNumberFilter();
db::Params noteNumberParams(double number);

// One note among the rows stored under a note number. The rows a note
// window stores together carry one system number (the storing moment);
// rows of another system number belong to another note, such as one stored
// later under a number typed again. A note that stores its number in place
// of the moment is told from another of that number by its customer and
// date too.
struct StoredNote {
  QString systemNumber, number, customer, date;  // as its last row holds them
  std::vector<qint64> rowids;                    // in table order
};
// The notes stored under note number `number` (val(shdhm) = number), the
// one stored last (holding the last row in table order) at the back.
std::vector<StoredNote> storedNotes(db::Database& db, double number);
// The note the row with this rowid belongs to; no rowids when the row is
// gone.
StoredNote storedNoteOf(db::Database& db, qint64 rowid);

// Said when a note number box holds something that is not a number.
extern const QString kNoteNumberDigitsOnly;

// The month key of a date, as kNoteMonthKey computes it from the stored text.
int monthKeyOf(const QDate& date);

}  // namespace hd
