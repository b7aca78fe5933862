/*
 * Implements the record windows' editing helpers: removing a row while choosing the next one to
 * show, the validation ladder run before a save, copying a row into boxes and back with blanks
 * trimmed, and the view and edit states that enable boxes and buttons. showRow and rowFromBoxes
 * take the same BoxColumn list, so one list drives both showing and writing a row.
 */
#include "common/recordedit.h"

#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"

namespace hd {

qint64 removeCurrentRow(db::RecordSet& records) {
  const qint64 current = records.rowid();
  records.moveNext();
  if (records.eof()) records.moveFirst();
  // With rows 5, 7 and 9 and 9 current, moveNext reaches eof and moveFirst lands on 5, so 5 is
  // returned; with one row the wrap comes back to it, giving 0.
  const qint64 next = records.rowid() == current ? 0 : records.rowid();
  // remove deletes the current row, so the cursor must be back on the row being removed.
  records.moveToRowid(current);
  records.remove();
  return next;
}

bool runLadder(Form& form, Dialogs& dialogs, const std::vector<FieldCheck>& ladder) {
  for (const FieldCheck& c : ladder) {
    const QString text = form.text(c.box);
    // Characters, not UTF-16 units: a character beyond the basic plane is one.
    if (c.limit >= 0 && text.toUcs4().size() > c.limit) {
      dialogs.info(&form, c.tooLongMessage, c.tooLongTitle);
      form.focus(c.box);
      return false;
    }
    // A filled box has passed its length test and needs nothing more.
    if (!text.isEmpty()) continue;
    switch (c.whenEmpty) {
      case FieldCheck::WhenEmpty::Accept:
        break;
      case FieldCheck::WhenEmpty::FillAndGoOn:
        form.setText(c.box, kNotGiven);
        break;
      case FieldCheck::WhenEmpty::Message:
        dialogs.info(&form, c.emptyMessage, c.emptyTitle);
        form.focus(c.box);
        return false;
      // A Yes fills the box but still stops the save, so the user sees the filled text before
      // saving again.
      case FieldCheck::WhenEmpty::Ask:
        if (dialogs.askYesNo(&form, c.emptyMessage, c.emptyTitle))
          form.setText(c.box, kNotGiven);
        else
          form.focus(c.box);
        return false;
    }
  }
  return true;
}

void showRow(Form& form, const db::RecordSet& records, const std::vector<BoxColumn>& boxes) {
  for (const BoxColumn& b : boxes) form.setText(b.box, records.field(b.column));
}

QList<QPair<QString, QString>> rowFromBoxes(const Form& form, const std::vector<BoxColumn>& boxes) {
  QList<QPair<QString, QString>> values;
  for (const BoxColumn& b : boxes) values.append({b.column, trimBlanks(form.text(b.box))});
  return values;
}

// "  a b  " gives "a b"; inner blanks stay.
QString trimBlanks(const QString& text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && text[begin] == u' ') ++begin;
  while (end > begin && text[end - 1] == u' ') --end;
  return text.mid(begin, end - begin);
}

RecordEditing::RecordEditing(Form& form, Controls controls)
    : form_(form), c_(std::move(controls)) {}

void RecordEditing::setBoxesEnabled(bool on) {
  for (const QString& b : c_.entryBoxes)
    if (QWidget* w = form_.control(b)) w->setEnabled(on);
}

void RecordEditing::view() {
  editing_ = false;
  setBoxesEnabled(false);
  for (const QString& b : {c_.modify, c_.save, c_.cancel, c_.exit, c_.remove})
    if (QWidget* w = form_.control(b)) w->setEnabled(true);
}

void RecordEditing::edit() {
  editing_ = true;
  setBoxesEnabled(true);
  for (const QString& b : {c_.modify, c_.exit, c_.remove})
    if (QWidget* w = form_.control(b)) w->setEnabled(false);
}

}  // namespace hd
