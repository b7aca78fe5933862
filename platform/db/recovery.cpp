#include "platform/db/recovery.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>

namespace hd::db {

namespace {

// The page table the recovery reads through, for engines built without it;
// built beside the program (platform/db/pages).
QString pageTableExtension() {
  return QDir(QCoreApplication::applicationDirPath())
      .filePath(QStringLiteral("huodan-pagetable.so"));
}

constexpr int kHeaderSize = 100;
constexpr int kLargestPage = 65536;

quint32 be(const QByteArray& b, qsizetype at, int bytes) {
  quint32 v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | quint8(b[at + i]);
  return v;
}

// A varint of the file format at `at`, and where it ends; false past `end`.
bool varint(const QByteArray& b, qsizetype& at, qsizetype end, quint64* value) {
  quint64 v = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= end) return false;
    const quint8 byte = quint8(b[at++]);
    if (i == 8) {
      *value = (v << 8) | byte;
      return true;
    }
    v = (v << 7) | (byte & 0x7f);
    if (!(byte & 0x80)) break;
  }
  *value = v;
  return true;
}

// Where the cell at `cell` of a table page of `size` bytes ends; 0 when it
// does not fit in the page.
qsizetype cellEnd(const QByteArray& b, bool leaf, qsizetype cell, int size) {
  qsizetype at = cell;
  quint64 payload = 0, rowid = 0;
  if (!leaf) {
    at += 4;  // the child page
    return varint(b, at, size, &rowid) ? at : 0;
  }
  if (!varint(b, at, size, &payload) || !varint(b, at, size, &rowid)) return 0;
  // The part of the payload kept on the page, as the file format counts it.
  const quint64 most = quint64(size) - 35;
  quint64 local = payload;
  if (payload > most) {
    const quint64 least = (quint64(size) - 12) * 32 / 255 - 23;
    const quint64 k = least + (payload - least) % (quint64(size) - 4);
    local = (k <= most ? k : least) + 4;  // and the first overflow page
  }
  const quint64 end = quint64(at) + local;
  return end <= quint64(size) ? qsizetype(end) : 0;
}

// Whether the first page, read as `size` bytes long, is a page of the table
// of tables whose cells and free blocks fill its content area to its end.
bool firstPageFits(const QByteArray& b, int size) {
  if (b.size() < size) return false;
  const quint8 kind = quint8(b[kHeaderSize]);
  if (kind != 0x0D && kind != 0x05) return false;
  const bool leaf = kind == 0x0D;
  const qsizetype cells = be(b, kHeaderSize + 3, 2);
  qsizetype content = be(b, kHeaderSize + 5, 2);
  if (content == 0) content = kLargestPage;
  const int fragments = quint8(b[kHeaderSize + 7]);
  const qsizetype pointers = kHeaderSize + (leaf ? 8 : 12);
  if (fragments > 60 || pointers + 2 * cells > content || content > size) return false;
  qsizetype reached = content;
  for (qsizetype i = 0; i < cells; ++i) {
    const qsizetype cell = be(b, pointers + 2 * i, 2);
    if (cell < content) return false;
    const qsizetype end = cellEnd(b, leaf, cell, size);
    if (end == 0) return false;
    reached = std::max(reached, end);
  }
  for (qsizetype block = be(b, kHeaderSize + 1, 2), n = 0; block != 0; ++n) {
    if (block < content || block + 4 > size || n > size / 4) return false;
    const qsizetype end = block + be(b, block + 2, 2);
    if (end > size) return false;
    reached = std::max(reached, end);
    const qsizetype next = be(b, block, 2);
    if (next != 0 && next <= block) return false;
    block = next;
  }
  return reached >= size - fragments;
}

// A header for a file of `pages` pages of `size` bytes, in UTF-8, without
// free pages: what the engine needs to read the pages as they are.
QByteArray madeHeader(int size, quint32 pages) {
  QByteArray h(kHeaderSize, '\0');
  auto put = [&h](int at, quint32 v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i, v >>= 8) h[at + i] = char(v & 0xff);
  };
  h.replace(0, 16, QByteArray("SQLite format 3", 16));
  put(16, size == kLargestPage ? 1 : quint32(size), 2);
  h[18] = h[19] = 1;
  h[21] = 64;
  h[22] = h[23] = 32;
  put(24, 1, 4);  // the change counter, which the page count below is valid for
  put(28, pages, 4);
  put(40, 1, 4);
  put(44, 4, 4);
  put(56, 1, 4);
  put(92, 1, 4);
  put(96, SQLITE_VERSION_NUMBER, 4);
  return h;
}

// A copy of `path` with a header made from its pages, in `copy`. Empty on
// success.
QString copyWithHeader(const QString& path, int pageSize, QFile& copy) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return in.errorString();
  bool first = true;
  while (!in.atEnd()) {
    QByteArray chunk = in.read(1 << 20);
    if (chunk.isEmpty()) return in.errorString();
    if (first) chunk.replace(0, kHeaderSize, madeHeader(pageSize, quint32(in.size() / pageSize)));
    first = false;
    if (copy.write(chunk) != chunk.size()) return copy.errorString();
  }
  return copy.flush() ? QString() : copy.errorString();
}

QString failure(const QProcess& p) {
  if (p.error() == QProcess::FailedToStart) return p.errorString();
  if (p.exitStatus() != QProcess::NormalExit) return QStringLiteral("sqlite3 异常结束");
  return QStringLiteral("sqlite3 结束代码 %1").arg(p.exitCode());
}

}  // namespace

bool hasDatabaseHeader(const QByteArray& start) {
  if (!start.startsWith(QByteArray("SQLite format 3", 16))) return false;
  const quint32 size = start.size() >= 18 ? be(start, 16, 2) : 0;
  return size == 1 || (size >= 512 && size <= 32768 && (size & (size - 1)) == 0);
}

int pageSizeWithoutHeader(const QByteArray& start) {
  // The smallest size that fits: a larger one leaves the end of its page
  // unfilled, a smaller one cuts cells off.
  for (int size = 512; size <= kLargestPage; size *= 2)
    if (firstPageFits(start, size)) return size;
  return 0;
}

QString recoverDatabase(const QString& damaged, const QString& into) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  if (tool.isEmpty()) return QStringLiteral("找不到 sqlite3 程序");

  QString source = QFileInfo(damaged).absoluteFilePath();
  QTemporaryFile withHeader(
      QFileInfo(into).absoluteDir().filePath(QStringLiteral(".header.XXXXXX")));
  {
    QFile f(damaged);
    if (!f.open(QIODevice::ReadOnly)) return f.errorString();
    const QByteArray start = f.read(kLargestPage);
    if (!hasDatabaseHeader(start)) {
      const int pageSize = pageSizeWithoutHeader(start);
      if (pageSize == 0) return {};  // no page to read: nothing is recovered
      if (!withHeader.open()) return withHeader.errorString();
      if (QString error = copyWithHeader(damaged, pageSize, withHeader); !error.isEmpty())
        return error;
      source = withHeader.fileName();
    }
  }

  // Absolute paths: a name starting with '-' would be read as an option.
  QStringList readArgs{QStringLiteral("-readonly"), source};
  if (const QString ext = pageTableExtension(); QFileInfo::exists(ext))
    readArgs << QStringLiteral(".load '%1' sqlite3_pagetable_init").arg(ext);
  readArgs << QStringLiteral(".recover --ignore-freelist");

  QProcess reader, writer;
  reader.setStandardOutputProcess(&writer);
  reader.setStandardErrorFile(QProcess::nullDevice());
  reader.setStandardInputFile(QProcess::nullDevice());
  writer.setStandardOutputFile(QProcess::nullDevice());
  writer.setStandardErrorFile(QProcess::nullDevice());
  writer.start(tool, {QStringLiteral("-batch"), QFileInfo(into).absoluteFilePath()});
  reader.start(tool, readArgs);
  reader.waitForFinished(-1);
  writer.waitForFinished(-1);
  for (const QProcess* p : {&reader, &writer})
    if (p->error() == QProcess::FailedToStart || p->exitStatus() != QProcess::NormalExit ||
        p->exitCode() != 0)
      return QStringLiteral("数据恢复未能完成（%1）").arg(failure(*p));
  return {};
}

}  // namespace hd::db
