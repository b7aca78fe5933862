#pragma once
// The spreadsheet export of the search windows: the save dialog behind
// "选择保存位置" and the writing behind "确认导出", on a window's path box.
#include <QString>
#include <QStringList>
#include <functional>

namespace hd {

class AppContext;
class Form;

class SpreadsheetExport {
 public:
  SpreadsheetExport(Form& window, AppContext& context, QString pathBox);

  // Shows the save dialog; the path box gets the file chosen, or after a
  // cancel the last file chosen in this window (empty when none was).
  void chooseFile();

  // Calls each row in turn with a writer; stops when the writer or the rows
  // say so (false). It runs on a thread of its own: it touches no widget and
  // reads the rows through a database connection of its own.
  using Rows = std::function<void(const std::function<bool(const QStringList&)>& write)>;
  // Writes the header and rows (count of them) to the file of the path box,
  // the number columns' values as numbers, under a progress box whose 取消
  // leaves no file: an empty box asks for a place, no rows write nothing, a
  // folder opens the dialog there, an existing file is replaced only when
  // the user agrees. Failures and success are told. True when the rows were
  // read (all or until stopped).
  bool write(qint64 count, const QStringList& header, const Rows& rows,
             const QList<int>& numberColumns);

 private:
  QString askPath(const QString& folder);
  Form& window_;
  AppContext& context_;
  QString pathBox_;
  QString chosenFile_;  // the save dialog's last choice in this window
};

}  // namespace hd
