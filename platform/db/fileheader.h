#pragma once
// What the first bytes of a database file and of a journal beside it say,
// as the file format lays them out.
#include <QByteArrayView>
#include <QtGlobal>
#include <algorithm>

namespace hd::db {

constexpr int kFileHeaderSize = 100;
constexpr int kSmallestPage = 512;
constexpr int kLargestPage = 65536;

// A big-endian number of `bytes` bytes at `b`.
inline quint32 bigEndian(const uchar* b, int bytes) {
  quint32 v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | b[i];
  return v;
}

struct FileHeader {
  int pageSize = 0;     // 0: the bytes are no database header
  quint32 changes = 0;  // the change counter, one step for every write
  // The pages the file holds, when the header's count is valid (it was
  // written with the change counter it stands beside); else 0, and the
  // engine counts every page the file begins.
  quint32 pages = 0;
};

inline FileHeader readFileHeader(QByteArrayView bytes) {
  FileHeader h;
  if (bytes.size() < kFileHeaderSize || !bytes.startsWith(QByteArrayView("SQLite format 3", 16)))
    return h;
  const auto* b = reinterpret_cast<const uchar*>(bytes.data());
  const int size = int(bigEndian(b + 16, 2));
  if (size == 1)
    h.pageSize = kLargestPage;
  else if (size >= kSmallestPage && size <= 32768 && (size & (size - 1)) == 0)
    h.pageSize = size;
  else
    return h;
  h.changes = bigEndian(b + 24, 4);
  if (bigEndian(b + 92, 4) == h.changes) h.pages = bigEndian(b + 28, 4);
  return h;
}

// The bytes a file of `size` bytes with this header lacks to hold its pages
// at `pageSize` (0: the header's); see bytesMissing in database.h.
inline qint64 bytesMissing(const FileHeader& h, qint64 size, int pageSize = 0) {
  if (pageSize == 0) pageSize = h.pageSize;
  if (pageSize <= 0 || size <= 0) return 0;
  const qint64 pages =
      h.pageSize == pageSize && h.pages > 0 ? qint64(h.pages) : (size + pageSize - 1) / pageSize;
  return std::max<qint64>(0, pages * pageSize - size);
}

// A journal's header: the page size its pages were written at, at byte 24
// after its mark; 0 when the bytes are none.
constexpr int kJournalHeaderSize = 28;
inline int journalPageSize(QByteArrayView bytes) {
  static constexpr uchar kMark[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
  if (bytes.size() < kJournalHeaderSize ||
      !bytes.startsWith(QByteArrayView(reinterpret_cast<const char*>(kMark), sizeof kMark)))
    return 0;
  return int(bigEndian(reinterpret_cast<const uchar*>(bytes.data()) + 24, 4));
}

}  // namespace hd::db
