#pragma once
// Where each row of a whole table stands in table order, so that row i and
// the position of a row are found at once however many gaps the rowids
// have (deleted rows, rows renumbered by a repair). Counting the rows below
// one makes the engine step over them all.
#include <QString>
#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace hd::db {

// The rows of a table in blocks of about kRows rows in rowid order: a block
// is a range of rowids, up to the next block's first one, with the number
// of rows in it. Row i is reached by seeking its block's first rowid and
// stepping over fewer than a block of rows; the position of a rowid by
// counting the rows of its block below it. 16 bytes for every kRows rows,
// and nothing while the rowids have no gaps: a window holds a map of each
// table it shows, and the tables are mostly whole.
class RowidBlocks {
 public:
  static constexpr qint64 kRows = 256;

  // The rows first, first + 1, ... first + count - 1: a table without gaps.
  static RowidBlocks dense(qint64 first, qint64 count);
  // Rowids in ascending order, one after the other.
  void append(qint64 rowid);
  // The rowids first + i for every bit i set in bits (64 a word, the
  // lowest bit first).
  static RowidBlocks marked(qint64 first, const std::vector<quint64>& bits);

  qint64 size() const { return size_; }
  struct Block {
    qint64 fromRowid;  // no row of the block has a lower rowid
    qint64 start;      // the position of its first row
  };
  Block atPosition(qint64 index) const;  // 0 <= index < size()
  Block holding(qint64 rowid) const;

  // In step with a row the connection added or deleted.
  void added(qint64 rowid);
  void removed(qint64 rowid);

 private:
  size_t blockOf(qint64 rowid) const;
  // Writes out the blocks of a map without gaps, before a change that
  // makes one.
  void spell();
  bool dense_ = false;  // the rows first_ .. last_, the blocks not written out
  qint64 first_ = 0;
  std::vector<qint64> from_;
  std::vector<qint64> start_;
  qint64 size_ = 0;
  qint64 last_ = 0;  // no row has a higher rowid
};

// Reads the blocks of a table through a connection: every rowid once, from
// the table's smallest index (or the table itself). Without a value when
// the rowids lie too thinly for it (more than 2^25 apart from lowest to
// highest) or when the read was stopped or failed. Reads inside a
// transaction of its own unless the connection is in one. table: its name
// as SQL text, quoted. countFirst: a table counted without gaps is mapped
// without passing over its rows.
std::optional<RowidBlocks> readRowidBlocks(sqlite3* db, const QString& table,
                                           bool countFirst = true);

// The same read on a connection of its own beside the window thread: over
// millions of rows it takes a few hundred milliseconds. It sees the rows
// other connections committed, from the moment it starts.
class BesideRowidRead {
 public:
  BesideRowidRead(const QString& path, const QString& table);
  ~BesideRowidRead();  // stops the read and waits for it
  BesideRowidRead(const BesideRowidRead&) = delete;
  BesideRowidRead& operator=(const BesideRowidRead&) = delete;

  bool done() const;
  std::optional<RowidBlocks> take();  // waits for it; once

 private:
  std::shared_ptr<std::atomic<bool>> stop_;
  std::future<std::optional<RowidBlocks>> result_;
};

}  // namespace hd::db
