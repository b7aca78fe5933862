#pragma once
// The old one-row-per-note table `shb` and the note-shaped display that
// `shdcx` and `abhcx` show one of its rows in, under the own company's
// letterhead; also the settings file `pelmor.ini` both windows read.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/database.h"
#include "platform/ui/form.h"

namespace hd {

inline const QString kOldNoteTable = QStringLiteral("shb");
inline const QString kOldNoteSettings = QStringLiteral("pelmor.ini");

// Where a window puts the display: the note area (with the legend boxes
// beside its rows) is moved by dx, dy from the places of `shdcx`; the
// state label and the letterhead stand where the window says.
struct OldNoteLayout {
  double dx = 0, dy = 0;
  double stateLeft = 7560, stateTop = 1800, stateWidth = 1335, stateHeight = 615;
  bool letterheadShown = false;
};

std::vector<ControlSpec> oldNoteDisplay(const OldNoteLayout& layout);

// The box of a goods line (0 to 6) and column (0 to 6: hh, pmgg, dw, sl,
// dj, je, bz).
QString oldNoteLineBox(int line, int column);

// Shows the current row of notes with the current row of company (the first
// `bssz` row) in the display: every value as stored, nothing computed; the
// note date in the short date form when it reads as a date.
void fillOldNote(Form& form, const db::RecordSet& notes, const db::RecordSet& company);

// An amount typed over in the display makes the total and the capitals the
// sum of the seven amounts shown, so that the page adds up; a fill shows
// them as stored.
void sumAmountsWhenTyped(Form& form);

// The margin legend's eight keys of `pelmor.ini`, in the order they print.
QStringList oldNoteLegendKeys();
// The box that shows a key: key "text41" into `Text41`.
QString boxOfKey(const QString& key);
// Reads the keys of `pelmor.ini` into their boxes; a missing file or key
// leaves the key's own name in its box.
void readOldNoteSettings(Form& form, const QString& folder, const QStringList& keys);
// Hidden boxes, one per key, for the keys that are only held.
std::vector<ControlSpec> hiddenSettingsBoxes(const QStringList& keys);

// The record-set filter over `shb` for the printed notes whose customer
// contains a text and whose date lies in a range, both days included, and
// its parameters.
QString printedOldNotesFilter();
db::Params printedOldNotesParams(const QString& customer, const QDate& from, const QDate& to);

// The printed notes of a customer and range (the filter above), columns
// shdhm, khmc, rq, hj, shrqm, in table order; and their totals added up as
// a total box adds them ("" when none is found).
std::vector<QStringList> printedOldNotes(db::Database& db, const QString& customer,
                                         const QDate& from, const QDate& to);
QString printedOldNotesTotal(db::Database& db, const QString& customer, const QDate& from,
                             const QDate& to);
// Every row of `shbmx` through the same five columns.
std::vector<QStringList> oldNoteListRows(db::Database& db);
inline const QStringList kOldNoteListColumns{"shdhm", "khmc", "rq", "hj", "shrqm"};

// Writes the state of one old note, by its rowid.
void setOldNoteState(db::Database& db, qint64 rowid, const QString& state);

}  // namespace hd
