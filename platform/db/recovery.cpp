#include "platform/db/recovery.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/fileheader.h"
#include "platform/files/temporaries.h"

namespace hd::db {

namespace {

// The page table the recovery reads through, for engines built without it;
// built beside the program (platform/db/pages).
QString pageTableExtension() {
  return QDir(QCoreApplication::applicationDirPath())
      .filePath(QStringLiteral("huodan-pagetable.so"));
}

// The kinds of page of a tree, as the first byte of its page header says.
constexpr quint8 kIndexInterior = 0x02;
constexpr quint8 kTableInterior = 0x05;
constexpr quint8 kIndexLeaf = 0x0A;
constexpr quint8 kTableLeaf = 0x0D;

// A varint of the file format at `at`, and where it ends; false past `end`.
bool varint(const uchar* b, int& at, int end, quint64* value) {
  quint64 v = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= end) return false;
    const quint8 byte = b[at++];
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

// A cell of a page of a tree, as the file format lays it out.
struct Cell {
  int payloadAt = 0;    // where its payload starts
  quint64 payload = 0;  // the payload's length
  quint64 local = 0;    // how much of it the page holds; the rest is on overflow pages
  int end = 0;          // where the cell ends; 0 when it does not fit in the page
};

// The cell at `cell` of a page of `size` bytes and of `kind`.
Cell readCell(const uchar* page, int size, quint8 kind, int cell) {
  Cell c;
  int at = cell;
  quint64 rowid = 0;
  if (kind == kTableInterior) {
    at += 4;  // the child page
    if (varint(page, at, size, &rowid)) c.end = at;
    return c;
  }
  if (kind == kIndexInterior) at += 4;
  if (!varint(page, at, size, &c.payload)) return c;
  if (kind == kTableLeaf && !varint(page, at, size, &rowid)) return c;
  c.payloadAt = at;
  // The part of the payload kept on the page, as the file format counts it.
  const quint64 usable = quint64(size);
  const quint64 most = kind == kTableLeaf ? usable - 35 : (usable - 12) * 64 / 255 - 23;
  const quint64 least = (usable - 12) * 32 / 255 - 23;
  c.local = c.payload;
  quint64 end = quint64(at) + c.payload;
  if (c.payload > most) {
    const quint64 k = least + (c.payload - least) % (usable - 4);
    c.local = k <= most ? k : least;
    end = quint64(at) + c.local + 4;  // and the first overflow page
  }
  if (end <= usable) c.end = int(end);
  return c;
}

// Whether `page`, read as `size` bytes long with its page header at `at`
// (after the file header on the first page), is a page of a tree whose cells
// and free blocks fill its content area to its end. Read at another size
// than its own, a page's cells run past its end or stop short of it.
bool soundPage(const uchar* page, int size, int at) {
  const quint8 kind = page[at];
  if (kind != kIndexInterior && kind != kTableInterior && kind != kIndexLeaf && kind != kTableLeaf)
    return false;
  const bool leaf = kind == kIndexLeaf || kind == kTableLeaf;
  const int cells = int(bigEndian(page + at + 3, 2));
  int content = int(bigEndian(page + at + 5, 2));
  if (content == 0) content = kLargestPage;
  const int fragments = page[at + 7];
  const int pointers = at + (leaf ? 8 : 12);
  if (fragments > 60 || pointers + 2 * cells > content || content > size) return false;
  int reached = content;
  for (int i = 0; i < cells; ++i) {
    const int cell = int(bigEndian(page + pointers + 2 * i, 2));
    if (cell < content) return false;
    const int end = readCell(page, size, kind, cell).end;
    if (end == 0) return false;
    reached = std::max(reached, end);
  }
  for (int block = int(bigEndian(page + at + 1, 2)), n = 0; block != 0; ++n) {
    if (block < content || block + 4 > size || n > size / 4) return false;
    const int end = block + int(bigEndian(page + block + 2, 2));
    if (end > size) return false;
    reached = std::max(reached, end);
    const int next = int(bigEndian(page + block, 2));
    if (next != 0 && next <= block) return false;
    block = next;
  }
  return reached >= size - fragments;
}

bool hasMagic(const QByteArray& start) {
  return start.startsWith(QByteArray("SQLite format 3", 16));
}

// The page size of an open file (see pageSizeOf). The pages are looked at
// in up to kSamples stretches of the largest page size spread over the file,
// which hold whole pages of every size.
int pageSizeOf(QFile& file, const QByteArray& start) {
  constexpr int kSamples = 64;
  constexpr int kSizes = 8;  // 512 … 65536
  std::array<qint64, kSizes> sound{};
  const qint64 stretches = (file.size() + kLargestPage - 1) / kLargestPage;
  const qint64 samples = std::min<qint64>(stretches, kSamples);
  qint64 last = -1;
  for (qint64 i = 0; i < samples; ++i) {
    const qint64 stretch = samples == 1 ? 0 : i * (stretches - 1) / (samples - 1);
    if (stretch == last) continue;
    last = stretch;
    const qint64 offset = stretch * kLargestPage;
    if (!file.seek(offset)) break;
    const QByteArray bytes = file.read(kLargestPage);
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    for (int s = 0, size = kSmallestPage; s < kSizes; ++s, size *= 2)
      for (int at = 0; at + size <= bytes.size(); at += size)
        if (soundPage(data + at, size, offset + at == 0 ? kFileHeaderSize : 0)) ++sound[s];
  }
  int best = 0;
  qint64 most = 0;
  for (int s = 0, size = kSmallestPage; s < kSizes; ++s, size *= 2)
    if (sound[s] > most) most = sound[s], best = size;
  const int named = readFileHeader(start).pageSize;
  const int namedAt = std::countr_zero(unsigned(named)) - std::countr_zero(unsigned(kSmallestPage));
  if (named && most > 0 && sound[namedAt] == most) return named;
  return best;
}

// A header for a file of `pages` pages of `size` bytes, in UTF-8, without
// free pages: what the engine needs to read the pages as they are.
QByteArray madeHeader(int size, quint32 pages) {
  QByteArray h(kFileHeaderSize, '\0');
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

// The header the recovery reads the file with: one made for its pages as
// they are (a last page the file ends within counted too), keeping what the
// damaged header still tells soundly: the text encoding, and the list of
// free pages (whose old rows are not brought back) when the first page of
// the list reads as one.
QByteArray headerFor(QFile& file, const QByteArray& start, int size) {
  const quint32 pages = quint32((file.size() + size - 1) / size);
  QByteArray h = madeHeader(size, pages);
  if (!hasMagic(start) || start.size() < kFileHeaderSize) return h;
  const auto* old = reinterpret_cast<const uchar*>(start.constData());
  if (const quint32 encoding = bigEndian(old + 56, 4); encoding >= 1 && encoding <= 3)
    h.replace(56, 4, start.mid(56, 4));
  const quint32 trunk = bigEndian(old + 32, 4);
  const quint32 free = bigEndian(old + 36, 4);
  if (trunk < 2 || trunk > pages || free == 0 || free >= pages) return h;
  if (!file.seek(qint64(trunk - 1) * size)) return h;
  const QByteArray page = file.read(size);
  if (page.size() < size) return h;
  const auto* t = reinterpret_cast<const uchar*>(page.constData());
  const quint32 next = bigEndian(t, 4), listed = bigEndian(t + 4, 4);
  if (next > pages || listed > quint32(size / 4 - 2) || listed >= free) return h;
  for (quint32 i = 0; i < listed; ++i)
    if (const quint32 leaf = bigEndian(t + 8 + 4 * i, 4); leaf < 2 || leaf > pages) return h;
  h.replace(32, 8, start.mid(32, 8));
  return h;
}

// Whether every overflow page that the payload of the cell `c` on `page`, a
// page of rows, goes on to lies whole in `file`, read at `size`: the first
// is named after the cell's local part, each names the next in its first
// four bytes, and there are as many as the rest of the payload fills.
bool overflowInFile(QFile& file, int size, const uchar* page, const Cell& c) {
  const quint64 whole = quint64(file.size() / size);
  const quint64 perPage = quint64(size - 4);
  quint64 left = (c.payload - c.local + perPage - 1) / perPage;
  if (left > whole) return false;  // longer than the file: not a chain of its pages
  quint32 next = bigEndian(page + c.payloadAt + c.local, 4);
  for (;;) {
    if (next == 0 || next > whole) return false;
    if (--left == 0) return true;
    uchar link[4];
    if (!file.seek(qint64(next - 1) * size) ||
        file.read(reinterpret_cast<char*>(link), sizeof link) != sizeof link)
      return false;
    next = bigEndian(link, 4);
  }
}

// Drops from a page of a file that was cut short the cells that would bring
// back bytes the file no longer has (the recovery would read them as
// zeros): on the page the file ends within, of which it holds the first
// `have` bytes, each cell that does not lie whole in those; on a page of
// rows, each cell whose overflow pages do not all lie whole in `file`. The
// page header is at `at` (after the file header on the first page).
void dropCutCells(uchar* page, int size, int at, int have, QFile& file) {
  const quint8 kind = page[at];
  if (kind != kTableInterior && kind != kTableLeaf) return;
  const int pointers = at + (kind == kTableLeaf ? 8 : 12);
  const int cells = have < pointers ? 0 : int(bigEndian(page + at + 3, 2));
  if (pointers + 2 * cells > size) return;  // not a page of a tree
  int kept = 0;
  for (int i = 0; i < cells; ++i) {
    const int pointer = pointers + 2 * i;
    const Cell c = readCell(page, size, kind, int(bigEndian(page + pointer, 2)));
    if (have < size && (pointer + 2 > have || c.end == 0 || c.end > have)) continue;
    if (kind == kTableLeaf && c.end != 0 && c.local < c.payload &&
        !overflowInFile(file, size, page, c))
      continue;
    std::copy_n(page + pointer, 2, page + pointers + 2 * kept++);
  }
  page[at + 3] = uchar(kept >> 8);
  page[at + 4] = uchar(kept & 0xff);
}

// An empty page of the table of tables, after the file header.
QByteArray emptySchemaPage(int size) {
  QByteArray page(size - kFileHeaderSize, '\0');
  page[0] = char(kTableLeaf);
  page[5] = char((size >> 8) & 0xff);  // the content starts at the page's end
  page[6] = char(size & 0xff);
  return page;
}

// The tables the copy's own schema names; false when it cannot be read.
bool readSchema(const QString& copy, std::vector<SchemaTable>* tables) {
  try {
    auto db = Database::open(copy);
    for (const Row& r :
         db->query(QStringLiteral("SELECT name, rootpage FROM sqlite_master WHERE type = 'table' "
                                  "AND name NOT LIKE 'sqlite%' ORDER BY rowid")))
      tables->push_back({r.values.value(0), r.values.value(1).toLongLong(), {}});
    for (SchemaTable& t : *tables) t.columns = db->columns(t.name);
    return true;
  } catch (const DbError&) {
    tables->clear();
    return false;
  }
}

// How many rows of each number of values the tree of a table from `root`
// holds, read at `size`; a page that does not read as a page of a table's
// tree is passed over.
std::map<quint64, qint64> rowShapes(QFile& file, int size, quint32 root) {
  const quint32 pages = quint32(std::min<qint64>(file.size() / size, UINT32_MAX));
  std::map<quint64, qint64> shapes;
  std::vector<bool> seen(size_t(pages) + 1);
  std::vector<quint32> todo{root};
  while (!todo.empty()) {
    const quint32 pgno = todo.back();
    todo.pop_back();
    if (pgno < 2 || pgno > pages || seen[pgno]) continue;
    seen[pgno] = true;
    if (!file.seek(qint64(pgno - 1) * size)) continue;
    const QByteArray bytes = file.read(size);
    const auto* page = reinterpret_cast<const uchar*>(bytes.constData());
    if (bytes.size() < size || !soundPage(page, size, 0)) continue;
    const quint8 kind = page[0];
    const int cells = int(bigEndian(page + 3, 2));
    if (kind == kTableInterior) {
      todo.push_back(bigEndian(page + 8, 4));
      for (int i = 0; i < cells; ++i)
        todo.push_back(bigEndian(page + bigEndian(page + 12 + 2 * i, 2), 4));
    } else if (kind == kTableLeaf) {
      for (int i = 0; i < cells; ++i) {
        int at = int(bigEndian(page + 8 + 2 * i, 2));
        quint64 payload = 0, rowid = 0, header = 0, type = 0, values = 0;
        if (!varint(page, at, size, &payload) || !varint(page, at, size, &rowid)) continue;
        const int start = at;
        if (!varint(page, at, size, &header) || header > quint64(size - start)) continue;
        while (at < start + int(header) && varint(page, at, start + int(header), &type)) ++values;
        ++shapes[values];
      }
    }
  }
  return shapes;
}

// Whether the tree of each table the schema names holds rows of that
// table: more than half of them have as many values as it has columns.
// Where one does not (its first page named wrongly, another table's pages
// in its place), the schema is not to be trusted.
bool treesFitSchema(QFile& file, int size, const std::vector<SchemaTable>& tables) {
  for (const SchemaTable& t : tables) {
    if (t.rootPage < 2 || t.rootPage > UINT32_MAX) return false;
    qint64 rows = 0;
    const auto shapes = rowShapes(file, size, quint32(t.rootPage));
    for (const auto& [values, n] : shapes) rows += n;
    const auto fit = shapes.find(quint64(t.columns.size()));
    if (rows > 0 && 2 * (fit == shapes.end() ? 0 : fit->second) <= rows) return false;
  }
  return true;
}

QString failure(const QProcess& p) {
  if (p.error() == QProcess::FailedToStart) return p.errorString();
  if (p.exitStatus() != QProcess::NormalExit) return QStringLiteral("sqlite3 异常结束");
  return QStringLiteral("sqlite3 结束代码 %1").arg(p.exitCode());
}

// Runs the tool's recovery of `source` into `into`. Empty on success.
QString runRecovery(const QString& tool, const QString& source, const QString& into) {
  // Absolute paths: a name starting with '-' would be read as an option.
  QStringList readArgs{QStringLiteral("-readonly"), QFileInfo(source).absoluteFilePath()};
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

}  // namespace

int pageSizeOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  return pageSizeOf(f, f.read(kFileHeaderSize));
}

qint64 unreadablePages(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QByteArray start = file.read(kFileHeaderSize);
  const int size = pageSizeOf(file, start);
  if (size == 0) return 0;
  // Whole pages only: what a page the file ends within lacks is counted in
  // bytes (see bytesMissing); pages after those a valid header counts are
  // none of the database's.
  const FileHeader header = readFileHeader(start);
  const bool headerSound = header.pageSize == size;
  qint64 pages = std::min<qint64>(file.size() / size, UINT32_MAX);
  if (headerSound && header.pages > 0) pages = std::min<qint64>(pages, header.pages);
  std::vector<bool> read(size_t(pages) + 1);
  auto mark = [&](quint32 pgno) {
    if (pgno >= 1 && pgno <= pages) read[pgno] = true;
  };
  // The first page holds the schema, no rows; the page at the lock byte is
  // never written.
  mark(1);
  mark(quint32(0x40000000 / size + 1));

  // The pages of trees, and the overflow pages their cells go on to.
  struct Chain {
    quint32 first;
    quint64 pages;
  };
  std::vector<Chain> chains;
  const quint64 perOverflowPage = quint64(size - 4);
  for (qint64 offset = qint64(size); offset < pages * size;) {
    if (!file.seek(offset)) break;
    const QByteArray chunk = file.read(std::min<qint64>(1 << 20, pages * size - offset));
    if (chunk.isEmpty()) break;
    for (qsizetype at = 0; at + size <= chunk.size(); at += size) {
      const auto* page = reinterpret_cast<const uchar*>(chunk.constData() + at);
      if (!soundPage(page, size, 0)) continue;
      mark(quint32((offset + at) / size + 1));
      const quint8 kind = page[0];
      if (kind == kTableInterior) continue;
      const int pointers = kind == kTableLeaf || kind == kIndexLeaf ? 8 : 12;
      for (int i = 0, cells = int(bigEndian(page + 3, 2)); i < cells; ++i) {
        const Cell c = readCell(page, size, kind, int(bigEndian(page + pointers + 2 * i, 2)));
        if (c.end != 0 && c.local < c.payload)
          chains.push_back({bigEndian(page + c.payloadAt + c.local, 4),
                            (c.payload - c.local + perOverflowPage - 1) / perOverflowPage});
      }
    }
    offset += chunk.size();
  }
  for (const Chain& chain : chains) {
    quint32 next = chain.first;
    for (quint64 left = chain.pages; left > 0 && next >= 2 && next <= pages; --left) {
      mark(next);
      uchar link[4];
      if (left == 1 || !file.seek(qint64(next - 1) * size) ||
          file.read(reinterpret_cast<char*>(link), sizeof link) != sizeof link)
        break;
      next = bigEndian(link, 4);
    }
  }
  // The list of free pages, when the header can be trusted: its trunk
  // pages, each naming the next and the free pages it holds.
  if (headerSound) {
    const auto* h = reinterpret_cast<const uchar*>(start.constData());
    quint32 trunk = bigEndian(h + 32, 4);
    for (qint64 n = 0; trunk >= 2 && trunk <= pages && !read[trunk] && n < pages; ++n) {
      mark(trunk);
      if (!file.seek(qint64(trunk - 1) * size)) break;
      const QByteArray bytes = file.read(size);
      if (bytes.size() < size) break;
      const auto* t = reinterpret_cast<const uchar*>(bytes.constData());
      const quint32 leaves = bigEndian(t + 4, 4);
      if (leaves > quint32(size / 4 - 2)) break;
      for (quint32 i = 0; i < leaves; ++i) mark(bigEndian(t + 8 + 4 * i, 4));
      trunk = bigEndian(t, 4);
    }
  }
  return std::count(read.begin() + 1, read.end(), false);
}

Recovery recoverDatabase(const QString& damaged, const QString& into, const QString& records) {
  Recovery r;
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  if (tool.isEmpty()) {
    r.error = QStringLiteral("找不到 sqlite3 程序");
    return r;
  }
  QFile in(damaged);
  if (!in.open(QIODevice::ReadOnly)) {
    r.error = in.errorString();
    return r;
  }
  const QByteArray start = in.read(kFileHeaderSize);
  r.pageSize = pageSizeOf(in, start);
  if (r.pageSize == 0) return r;  // no page to read: nothing is recovered

  // The recovery reads a copy with a header made for the pages as they are.
  // The pages of indexes are left empty: they hold only what their tables
  // hold. A file that ends within a page was cut short: its last page is
  // read padded with zeros, and no cell is left that would bring back bytes
  // the file no longer has (see dropCutCells).
  files::TemporaryFile made;
  if (QString error = made.create(into, records); !error.isEmpty()) {
    r.error = error;
    return r;
  }
  QFile copy(made.path());
  auto copyFailed = [&r](const QFileDevice& f) {
    r.error = f.errorString();
    return r;
  };
  if (!copy.open(QIODevice::ReadWrite)) return copyFailed(copy);
  const QByteArray header = headerFor(in, start, r.pageSize);
  const qint64 fileSize = in.size();
  const bool cut = fileSize % r.pageSize != 0;
  for (qint64 offset = 0; offset < fileSize;) {
    // Read from where the copy has come to: dropCutCells reads elsewhere.
    if (!in.seek(offset)) return copyFailed(in);
    QByteArray chunk = in.read(1 << 20);  // whole pages of every size
    if (chunk.isEmpty()) return copyFailed(in);
    const qsizetype have = chunk.size();
    chunk.append(QByteArray((r.pageSize - have % r.pageSize) % r.pageSize, '\0'));
    if (offset == 0) chunk.replace(0, kFileHeaderSize, header);
    for (qsizetype at = 0; at < chunk.size(); at += r.pageSize) {
      auto* page = reinterpret_cast<uchar*>(chunk.data() + at);
      const int pageHeader = offset + at == 0 ? kFileHeaderSize : 0;
      if (pageHeader == 0 && (page[0] == kIndexLeaf || page[0] == kIndexInterior))
        std::fill_n(page, r.pageSize, uchar(0));
      else if (cut)
        dropCutCells(page, r.pageSize, pageHeader, int(std::min<qsizetype>(r.pageSize, have - at)),
                     in);
    }
    if (copy.write(chunk) != chunk.size()) return copyFailed(copy);
    offset += have;
  }
  if (!copy.flush()) return copyFailed(copy);

  QByteArray firstPage = header;
  if (in.seek(kFileHeaderSize)) firstPage += in.read(r.pageSize - kFileHeaderSize);
  if (firstPage.size() == r.pageSize &&
      soundPage(reinterpret_cast<const uchar*>(firstPage.constData()), r.pageSize, kFileHeaderSize))
    r.schemaRead = readSchema(copy.fileName(), &r.tables);
  // Where the schema is lost or not to be trusted, the table of tables is
  // emptied: the recovery then finds every row on the page it is on, and
  // the caller decides which table a tree of pages belongs to.
  if (!r.schemaRead || !treesFitSchema(in, r.pageSize, r.tables))
    if (!copy.seek(kFileHeaderSize) || copy.write(emptySchemaPage(r.pageSize)) < 0 || !copy.flush())
      return copyFailed(copy);
  r.error = runRecovery(tool, copy.fileName(), into);
  return r;
}

}  // namespace hd::db
