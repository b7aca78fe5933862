/*
 * Note numbering and note writing. The proposed number comes from the shdhm of the last row in
 * table order. NoteWriter appends a note's rows inside one transaction and records their first
 * rowid, their count, whether the rowids ran without a gap, and a chained SHA-256 digest of their
 * values. rowsWritten() turns that record into a label. rowsStored() later reads the same rowid
 * range back and recomputes the digest from the label.
 */
#include "common/notes.h"

#include <QCryptographicHash>

#include "common/tables.h"
#include "platform/db/database.h"
#include "platform/text/numbers.h"

namespace hd {

QString makeSystemNumber(const QDateTime& now) {
  return now.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString lastStoredNoteNumber(db::Database& db) {
  return db.scalar(QStringLiteral("select shdhm from shdmx order by rowid desc limit 1"));
}

QString nextNoteNumber(const QString& lastNumber) {
  return numberText(leadingNumber(lastNumber) + 1);
}

QString advanceNoteNumber(const QString& numberBox) {
  double n = wholeNumber(numberBox).value_or(leadingNumber(numberBox));
  return numberText(n + 1);
}

int storedLineCount(const QStringList& testTexts) {
  int n = testTexts.isEmpty() ? 0 : 1;
  while (n < testTexts.size() && leadingNumber(testTexts[n]) != 0) ++n;
  return n;
}

std::pair<QString, QString> storedNameAndSpec(const QString& visible, const QString& holderName,
                                              const QString& holderSpec) {
  // Only an exact join keeps the picked pair: name "Bolt" with spec "M6" and visible "Bolt M6"
  // differs from "BoltM6", so it is stored as pm "Bolt M6" with an empty gg.
  if (visible == holderName + holderSpec) return {holderName, holderSpec};
  return {visible, QString()};
}

namespace {

// A digest of rows of note lines, each as its 34 values read back as text.
QByteArray linesDigest(const QByteArray& before, const QStringList& values) {
  // The previous digest goes in first, so the result covers every earlier row and their order.
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(before);
  for (int i = 0; i < kShdmxColumns.size(); ++i) {
    // values.value(i) gives empty text past the end of the list, so a short row digests as if
    // padded to kShdmxColumns.size() values. This matches what append inserts and what rowsStored
    // reads back.
    hash.addData(values.value(i).toUtf8());
    // The 0x1f after each value keeps ("ab","c") and ("a","bc") from hashing alike.
    hash.addData(QByteArrayView("\x1f"));
  }
  return hash.result();
}

}  // namespace

NoteWriter::NoteWriter(db::Database& db) : db_(db), tx_(new db::Transaction(db)) {}

NoteWriter::~NoteWriter() { delete tx_; }

void NoteWriter::append(const std::vector<QStringList>& rows) {
  QStringList marks;
  for (int i = 0; i < kShdmxColumns.size(); ++i) marks << QStringLiteral("?");
  const QString sql = QStringLiteral("insert into shdmx values (%1)").arg(marks.join(','));
  for (const QStringList& r : rows) {
    db::Params p;
    // A short row is padded with empty texts and values past the column count are dropped, so the
    // insert always binds one value per placeholder.
    for (int i = 0; i < kShdmxColumns.size(); ++i) p << (i < r.size() ? r[i] : QString());
    db_.exec(sql, p);
    const qint64 rowid = db_.lastInsertRowid();
    if (count_ == 0) first_ = rowid;
    // consecutive_ stays true only while each rowid equals first_ plus the rows before it. With
    // first_ 40, the rowids 41 and 42 keep it true; 44 in place of 42 makes it false for good.
    consecutive_ = consecutive_ && rowid == first_ + count_;
    ++count_;
    digest_ = linesDigest(digest_, r);
  }
}

QString NoteWriter::rowsWritten() const {
  // rowsStored can check only one unbroken rowid range, so rows with a gap give no label at all.
  if (count_ == 0 || !consecutive_) return {};
  // The label reads "first count hex-digest", for example "40 3 " followed by 64 hex digits.
  return QStringLiteral("%1 %2 %3")
      .arg(first_)
      .arg(count_)
      .arg(QString::fromLatin1(digest_.toHex()));
}

bool rowsStored(db::Database& db, const QString& written) {
  const QStringList parts = written.split(u' ');
  bool firstOk = false, countOk = false;
  const qint64 first = parts.value(0).toLongLong(&firstOk);
  const qint64 count = parts.value(1).toLongLong(&countOk);
  // A label that does not split into exactly three parts, or whose count is not positive, names no
  // rows.
  if (parts.size() != 3 || !firstOk || !countOk || count <= 0) return false;
  const std::vector<db::Row> rows =
      db.query(QStringLiteral("select * from shdmx where rowid between ? and ? order by rowid"),
               {first, first + count - 1});
  // Fewer rows in the range than were written means they were never committed or have since been
  // removed.
  if (qint64(rows.size()) != count) return false;
  QByteArray digest;
  // The rows are read in rowid order, so the digest chains in the same order append built it. It
  // can only match if each value reads back as the same text that was written.
  for (const db::Row& r : rows) digest = linesDigest(digest, r.values);
  return QString::fromLatin1(digest.toHex()) == parts[2];
}

void NoteWriter::commit() { tx_->commit(); }

}  // namespace hd
