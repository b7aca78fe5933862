#include "common/notes.h"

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
  if (visible == holderName + holderSpec) return {holderName, holderSpec};
  return {visible, QString()};
}

NoteWriter::NoteWriter(db::Database& db) : db_(db), tx_(new db::Transaction(db)) {}

NoteWriter::~NoteWriter() { delete tx_; }

void NoteWriter::append(const std::vector<QStringList>& rows) {
  QStringList marks;
  for (int i = 0; i < kShdmxColumns.size(); ++i) marks << QStringLiteral("?");
  const QString sql = QStringLiteral("insert into shdmx values (%1)").arg(marks.join(','));
  for (const QStringList& r : rows) {
    db::Params p;
    for (int i = 0; i < kShdmxColumns.size(); ++i) p << (i < r.size() ? r[i] : QString());
    db_.exec(sql, p);
  }
}

void NoteWriter::commit() { tx_->commit(); }

}  // namespace hd
