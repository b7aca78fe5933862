/*
 * Turns a Worksheet into bytes and back, and runs the reader program to get one. encodeWorksheet
 * writes a magic line, then status, rows, columns, each row's cells and the unreadable cells,
 * every number as four big-endian bytes and every text as its byte length followed by UTF-8.
 * decodeWorksheet reads that same order through Input, which checks each length against what
 * remains. readWorksheet starts the reader with the path, sheet name and column limit, and decodes
 * its standard output only after a normal exit with code 0. Every failure yields a Worksheet that
 * carries only a status.
 */
#include "platform/xls/worksheet.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QtEndian>

namespace hd {

namespace {

const QByteArray kMagic("huodan-xls 2\n");

// Most significant byte first: 300 is written as 00 00 01 2C.
void putNumber(QByteArray& out, quint32 n) {
  char b[4];
  qToBigEndian(n, b);
  out.append(b, 4);
}

// The length counts UTF-8 bytes, not characters: "单位" is written as 6 followed by six bytes.
void putText(QByteArray& out, const QString& s) {
  const QByteArray utf8 = s.toUtf8();
  putNumber(out, quint32(utf8.size()));
  out += utf8;
}

// Reads the hand-over with every length checked against what is left, so a
// reader that wrote garbage can never make the program allocate or read
// beyond it.
class Input {
 public:
  explicit Input(const QByteArray& data) : data_(data) {}
  bool number(quint32& n) {
    if (left() < 4) return false;
    n = qFromBigEndian<quint32>(data_.constData() + at_);
    at_ += 4;
    return true;
  }
  bool text(QString& s) {
    quint32 n = 0;
    if (!number(n) || left() < n) return false;
    s = QString::fromUtf8(data_.constData() + at_, qsizetype(n));
    at_ += n;
    return true;
  }
  bool skip(const QByteArray& expected) {
    if (!data_.mid(at_).startsWith(expected)) return false;
    at_ += expected.size();
    return true;
  }
  qsizetype left() const { return data_.size() - at_; }

 private:
  // Held by reference: the array given to the constructor must outlive this Input, as it does in
  // decodeWorksheet.
  const QByteArray& data_;
  qsizetype at_ = 0;
};

Worksheet failed(Worksheet::Status status) {
  Worksheet w;
  w.status = status;
  return w;
}

}  // namespace

QString WorksheetReader::defaultProgram() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("huodan-xls"));
}

QByteArray encodeWorksheet(const Worksheet& sheet) {
  QByteArray out = kMagic;
  putNumber(out, sheet.status);
  putNumber(out, sheet.rows);
  putNumber(out, sheet.columns);
  putNumber(out, quint32(sheet.cells.size()));
  for (const QStringList& row : sheet.cells) {
    putNumber(out, quint32(row.size()));
    for (const QString& cell : row) putText(out, cell);
  }
  putNumber(out, quint32(sheet.unreadable.size()));
  for (const Worksheet::UnreadableCell& u : sheet.unreadable) {
    putNumber(out, u.row);
    putNumber(out, u.column);
    putText(out, u.error);
  }
  return out;
}

Worksheet decodeWorksheet(const QByteArray& data) {
  Input in(data);
  Worksheet w;
  quint32 status = 0, rows = 0;
  // Statuses above PasswordProtected, NoReader included, read as Unreadable. Each row needs at
  // least its four-byte cell count, so with 20 bytes left at most 5 rows can follow; this keeps
  // reserve from taking a count larger than the data.
  if (!in.skip(kMagic) || !in.number(status) || status > Worksheet::PasswordProtected ||
      !in.number(w.rows) || !in.number(w.columns) || !in.number(rows) || rows > in.left() / 4)
    return failed(Worksheet::Unreadable);
  w.status = Worksheet::Status(status);
  w.cells.reserve(rows);
  for (quint32 r = 0; r < rows; ++r) {
    quint32 cells = 0;
    if (!in.number(cells) || cells > in.left() / 4) return failed(Worksheet::Unreadable);
    QStringList row;
    row.reserve(cells);
    for (quint32 c = 0; c < cells; ++c) {
      QString s;
      if (!in.text(s)) return failed(Worksheet::Unreadable);
      row << s;
    }
    w.cells.push_back(std::move(row));
  }
  quint32 unreadable = 0;
  // Each entry needs at least 12 bytes: row, column and the error's length.
  if (!in.number(unreadable) || unreadable > in.left() / 12) return failed(Worksheet::Unreadable);
  for (quint32 i = 0; i < unreadable; ++i) {
    Worksheet::UnreadableCell u;
    // An entry must name a decoded cell: row 2, column 5 passes only if there are at least 3 rows
    // and the third has at least 6 cells.
    if (!in.number(u.row) || !in.number(u.column) || !in.text(u.error) || u.row >= w.cells.size() ||
        u.column >= w.cells[u.row].size())
      return failed(Worksheet::Unreadable);
    w.unreadable.push_back(std::move(u));
  }
  // Bytes left over after the last entry make the whole hand-over Unreadable.
  if (in.left() != 0) return failed(Worksheet::Unreadable);
  return w;
}

Worksheet readWorksheet(const QString& path, const QString& sheetName, int maxColumns,
                        const WorksheetReader& reader) {
  QProcess p;
  p.setProgram(reader.program);
  p.setArguments({path, sheetName, QString::number(maxColumns)});
  p.setStandardErrorFile(QProcess::nullDevice());
  p.setStandardInputFile(QProcess::nullDevice());
  // One deadline covers both start and finish: if starting takes 5 s of the default 30 s,
  // waitForFinished gets the remaining 25 s.
  const QDeadlineTimer deadline(reader.timeoutMs);
  p.start(QIODevice::ReadOnly);
  if (!p.waitForStarted(int(deadline.remainingTime()))) return failed(Worksheet::NoReader);
  if (!p.waitForFinished(int(deadline.remainingTime()))) {
    // Killed and then waited for without limit, so the process has ended before p goes out of
    // scope.
    p.kill();
    p.waitForFinished(-1);
    return failed(Worksheet::Unreadable);
  }
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return failed(Worksheet::Unreadable);
  return decodeWorksheet(p.readAllStandardOutput());
}

}  // namespace hd
