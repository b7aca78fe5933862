#pragma once
// Stored notes: the numbering that all note windows share, and writing a
// note's rows.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace hd {

namespace db {
class Database;
class Transaction;
}  // namespace db

// The storing moment as yyyyMMddhhmmss, the same on every row of a note.
QString makeSystemNumber(const QDateTime& now);

// shdhm of the last stored row in table order; empty when there is none.
QString lastStoredNoteNumber(db::Database& db);
// The number a note window proposes on opening: the leading number of the
// last row's number plus one ("0012" -> "13", "" -> "1").
QString nextNoteNumber(const QString& lastNumber);
// The number after a stored note. A box that is not a number as a whole is
// read like the proposal reads it, so this never fails.
QString advanceNoteNumber(const QString& numberBox);

// How many lines of a note are stored: line 1 always, then each line whose
// test text counts non-zero, up to the first that counts zero. testTexts[i]
// is line i+1's test box (the first entry is not looked at).
int storedLineCount(const QStringList& testTexts);

// pm and gg stored for a line: the picked product's name and spec
// while the visible text is exactly both joined; otherwise the visible text
// as pm and an empty gg, so a typed or edited line is stored as printed.
std::pair<QString, QString> storedNameAndSpec(const QString& visible, const QString& holderName,
                                              const QString& holderSpec);

// Writing one note. The constructor takes the write lock; append() writes the
// rows in line order; commit() makes them permanent. Append before the page
// is printed and commit after it: a database that cannot be written (a
// read-only file or folder) is found by append, before paper is used, and
// only a disk that fills meanwhile is left for commit. Destroyed without
// commit, nothing is stored. Each row holds the 34 values by position.
class NoteWriter {
 public:
  explicit NoteWriter(db::Database& db);
  ~NoteWriter();
  void append(const std::vector<QStringList>& rows);
  void commit();
  // What tells the rows appended from any others: their rowids and a digest
  // of their values. Empty before anything was appended.
  QString rowsWritten() const;

 private:
  db::Database& db_;
  db::Transaction* tx_;
  qint64 first_ = 0;  // the rowid of the first row appended
  qint64 count_ = 0;
  bool consecutive_ = true;
  QByteArray digest_;
};

// Whether the rows that `written` (NoteWriter::rowsWritten) names are stored
// as they were written: their note was committed.
bool rowsStored(db::Database& db, const QString& written);

}  // namespace hd
