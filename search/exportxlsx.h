#pragma once
// A spreadsheet workbook (.xlsx), written row after row: text cells, and
// numbers in the columns of amounts and quantities, so that a spreadsheet can
// add them up. It goes into a temporary file beside the target and takes the
// target's name only when complete, so a failure never leaves half a file
// under that name.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/files/temporaries.h"

namespace hd {

class XlsxExport {
 public:
  // The most rows a sheet holds.
  static constexpr qint64 kMaxRows = 1048576;

  // records: the program folder, where the temporary file is written down
  // while it exists, so that a start after a kill removes it (see
  // files::TemporaryFile). numberColumns: the columns (from 0) whose values
  // go out as numbers where they are a number as a whole; anything else
  // stays text.
  XlsxExport(QString path, QString records, QList<int> numberColumns = {});
  ~XlsxExport();  // removes the temporary file unless committed
  XlsxExport(const XlsxExport&) = delete;
  XlsxExport& operator=(const XlsxExport&) = delete;

  // Each returns false and sets error() on failure; later calls then fail too.
  bool open();
  // The next row; outside the number columns every value is text ("0012"
  // stays "0012").
  bool addRow(const QStringList& values);
  // Finishes the workbook and moves it to the target, replacing a file there.
  // When `wanted` says no once the workbook is finished, it is dropped and
  // the target left as it was: false with no error().
  bool commit(const std::function<bool()>& wanted = {});

  QString error() const { return error_; }

 private:
  bool fail(const QString& error);
  void discard();

  QString path_;
  QString records_;
  QList<int> numberColumns_;
  files::TemporaryFile temp_;
  struct Book;
  std::unique_ptr<Book> book_;
  qint64 row_ = 0;
  QString error_;
  bool committed_ = false;
};

}  // namespace hd
