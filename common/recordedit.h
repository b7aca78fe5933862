#pragma once
// The record-editing pattern of the record windows (own company, customers,
// products, stored lines): boxes locked while viewing, 修改 unlocks, 取消
// locks and shows the stored row again, 保存 runs the window's validation
// ladder and writes, 退出 closes. The ladder is data, one entry per box.
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

namespace hd {

class Form;
class Dialogs;

namespace db {
class RecordSet;
}

// One step of a validation ladder.
struct FieldCheck {
  enum class WhenEmpty {
    Message,      // show emptyMessage and stop
    Ask,          // optional box: ask; Yes fills "暂无" and stops, No focuses the box
    FillAndGoOn,  // optional box: fill "暂无" silently and test the next box
    Accept,       // an empty box passes
  };
  QString box;
  int limit = -1;  // characters, blanks included; -1: no length test
  QString tooLongMessage;
  QString tooLongTitle;
  WhenEmpty whenEmpty = WhenEmpty::Message;
  QString emptyMessage;  // the message, or the question for Ask
  QString emptyTitle;
};

inline const QString kNotGiven = QStringLiteral("暂无");

// Deletes the current row of a record window's record set and returns the
// rowid of the row to show next: the one that followed, or the first when
// the last one went (0 when none is left).
qint64 removeCurrentRow(db::RecordSet& records);

// Runs the ladder over the form's boxes in order. Returns true when every
// box passed; otherwise the first failure was shown, its box has the focus
// (when it can take it) and false is returned.
bool runLadder(Form& form, Dialogs& dialogs, const std::vector<FieldCheck>& ladder);

// A box and the column it shows and writes.
struct BoxColumn {
  QString box;
  QString column;
};

// Copies the record set's current row into the boxes, column by name.
void showRow(Form& form, const db::RecordSet& records, const std::vector<BoxColumn>& boxes);
// The boxes' texts without leading and trailing blanks, by column, ready
// for one update of the row.
QList<QPair<QString, QString>> rowFromBoxes(const Form& form, const std::vector<BoxColumn>& boxes);
// Removes leading and trailing blanks (spaces only: line breaks and tabs
// typed in a remark are the user's text).
QString trimBlanks(const QString& text);

// The two states of a record window and which controls each enables.
class RecordEditing {
 public:
  struct Controls {
    QStringList entryBoxes;
    QString modify = QStringLiteral("Command1");
    QString save;
    QString cancel;
    QString exit;
    QString remove;  // optional 删除 button
  };
  RecordEditing(Form& form, Controls controls);

  void view();  // boxes locked; every button enabled
  void edit();  // boxes unlocked; 修改, 退出 and 删除 disabled
  bool editing() const { return editing_; }

 private:
  void setBoxesEnabled(bool on);
  Form& form_;
  Controls c_;
  bool editing_ = false;
};

}  // namespace hd
