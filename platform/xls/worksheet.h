#pragma once
// One worksheet of an Excel 97-2003 workbook (.xls), read in a separate
// process: the reading library has memory faults on malformed files, and a
// crash, a hang or a wild write there must never reach the program or its
// data. The reader program is "huodan-xls" beside the program's executable.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace hd {

struct Worksheet {
  enum Status : quint8 {
    Read,
    NoSuchSheet,
    Unreadable,         // not a workbook, damaged, or the reader failed or ran out of time
    PasswordProtected,  // saved with a password: its records are encrypted
    NoReader,           // the reader program could not be started
  };
  Status status = Unreadable;
  quint32 rows = 0;  // the sheet's size
  quint32 columns = 0;
  std::vector<QStringList> cells;  // every row, its first columns only; numbers as number text

  // A cell of those columns whose value cannot be read: an error value, or a
  // formula whose result the workbook does not keep whole. Its text in
  // `cells` is empty.
  struct UnreadableCell {
    quint32 row = 0;  // from 0, as `cells`
    quint32 column = 0;
    QString error;  // the error value as the sheet shows it ("#DIV/0!"); empty when not known
    bool operator==(const UnreadableCell&) const = default;
  };
  std::vector<UnreadableCell> unreadable;  // by row, then column
};

struct WorksheetReader {
  QString program = defaultProgram();
  int timeoutMs = 30000;

  static QString defaultProgram();
};

// The sheet of that name (in any letter case) with at most maxColumns cells
// of each row.
Worksheet readWorksheet(const QString& path, const QString& sheetName, int maxColumns,
                        const WorksheetReader& reader = {});

// What the reader program hands back on its standard output, and how the
// program takes it; anything malformed reads as Unreadable.
QByteArray encodeWorksheet(const Worksheet& sheet);
Worksheet decodeWorksheet(const QByteArray& data);

}  // namespace hd
