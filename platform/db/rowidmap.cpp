#include "platform/db/rowidmap.h"

#include <sqlite3.h>

#include <QByteArrayList>
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <future>
#include <thread>

namespace hd::db {

// ---- RowidBlocks ----

RowidBlocks RowidBlocks::dense(qint64 first, qint64 count) {
  RowidBlocks blocks;
  if (count <= 0) return blocks;
  blocks.dense_ = true;
  blocks.first_ = first;
  blocks.size_ = count;
  blocks.last_ = first + count - 1;
  return blocks;
}

void RowidBlocks::spell() {
  if (!dense_) return;
  dense_ = false;
  const size_t blocks = size_t((size_ + kRows - 1) / kRows);
  from_.reserve(blocks);
  start_.reserve(blocks);
  for (qint64 start = 0; start < size_; start += kRows) {
    from_.push_back(first_ + start);
    start_.push_back(start);
  }
}

void RowidBlocks::append(qint64 rowid) {
  if (dense_ && rowid == last_ + 1) {
    ++size_;
    last_ = rowid;
    return;
  }
  spell();
  // A new block once the last one is full (while the map is read, every
  // block is).
  if (from_.empty() || size_ - start_.back() >= kRows) {
    from_.push_back(rowid);
    start_.push_back(size_);
  }
  ++size_;
  last_ = rowid;
}

RowidBlocks RowidBlocks::marked(qint64 first, const std::vector<quint64>& bits) {
  RowidBlocks blocks;
  for (size_t w = 0; w < bits.size(); ++w) {
    const qint64 base = first + qint64(w) * 64;
    // A word's rows at once, but for the one that begins a new block.
    for (quint64 word = bits[w]; word != 0;) {
      if (blocks.from_.empty() || blocks.size_ - blocks.start_.back() >= kRows) {
        blocks.from_.push_back(base + std::countr_zero(word));
        blocks.start_.push_back(blocks.size_);
      }
      const qint64 room = kRows - (blocks.size_ - blocks.start_.back());
      const int rows = std::popcount(word);
      if (rows <= room) {
        blocks.size_ += rows;
        blocks.last_ = base + 63 - std::countl_zero(word);
        word = 0;
      } else {
        for (qint64 k = 0; k < room; ++k) word &= word - 1;
        blocks.size_ += room;
      }
    }
  }
  return blocks;
}

size_t RowidBlocks::blockOf(qint64 rowid) const {
  if (dense_)
    return rowid <= first_ ? 0 : size_t(std::min(rowid - first_, size_ - 1) / kRows);
  auto it = std::upper_bound(from_.begin(), from_.end(), rowid);
  return it == from_.begin() ? 0 : size_t(it - from_.begin()) - 1;
}

RowidBlocks::Block RowidBlocks::atPosition(qint64 index) const {
  if (dense_) {
    const qint64 start = index / kRows * kRows;
    return {first_ + start, start};
  }
  // The last block starting at or before the index: an emptied block
  // starts where the next one does, so it is never the one found.
  auto it = std::upper_bound(start_.begin(), start_.end(), index);
  const size_t k = size_t(it - start_.begin()) - 1;
  return {from_[k], start_[k]};
}

RowidBlocks::Block RowidBlocks::holding(qint64 rowid) const {
  const size_t k = blockOf(rowid);
  if (dense_) return {first_ + qint64(k) * kRows, qint64(k) * kRows};
  return {from_[k], start_[k]};
}

void RowidBlocks::added(qint64 rowid) {
  if ((from_.empty() && !dense_) || rowid > last_) {
    // A new row at the end, as the engine numbers them.
    append(rowid);
    return;
  }
  spell();
  const size_t k = blockOf(rowid);
  if (k == 0) from_[0] = std::min(from_[0], rowid);
  for (size_t j = k + 1; j < start_.size(); ++j) ++start_[j];
  ++size_;
}

void RowidBlocks::removed(qint64 rowid) {
  spell();
  if (from_.empty()) return;
  for (size_t j = blockOf(rowid) + 1; j < start_.size(); ++j) --start_[j];
  --size_;
}

// ---- reading ----

namespace {

// Every rowid of a table between the lowest and the highest, one bit each:
// what the smallest index holds in its own order comes out in table order.
struct Bitmap {
  qint64 first = 0;
  qint64 last = 0;
  std::vector<quint64> words;
  qint64 marked = 0;
  bool strayed = false;  // a rowid outside first..last came
};
constexpr qint64 kMostRowidsApart = qint64(1) << 25;  // a 4 MB bitmap

// rowidbits(rowid), an aggregate, marks each rowid in the bitmap of the
// read under way, which the function is made with for that read alone, and
// gives how many it marked. In the statement's own loop it takes a third
// less time than handing every rowid out of the engine.
void rowidBitsStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  auto* bitmap = static_cast<Bitmap*>(sqlite3_user_data(ctx));
  const qint64 bit = sqlite3_value_int64(argv[0]) - bitmap->first;
  if (bit < 0 || bit > bitmap->last - bitmap->first) {
    bitmap->strayed = true;
    return;
  }
  bitmap->words[size_t(bit / 64)] |= quint64(1) << (bit % 64);
  ++bitmap->marked;
}

void rowidBitsFinal(sqlite3_context* ctx) {
  sqlite3_result_int64(ctx, static_cast<Bitmap*>(sqlite3_user_data(ctx))->marked);
}

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

bool execSql(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<RowidBlocks> readWithin(sqlite3* db, const QByteArray& table, bool countFirst) {
  // Each of count, min and max alone is quick; together they would scan.
  const QByteArray ends =
      "SELECT " + (countFirst ? "(SELECT count(*) FROM " + table + ")" : QByteArray("-1")) +
      ", (SELECT min(rowid) FROM " + table + "), (SELECT max(rowid) FROM " + table + ")";
  Statement st;
  if (sqlite3_prepare_v2(db, ends.constData(), int(ends.size()), &st.stmt, nullptr) != SQLITE_OK ||
      sqlite3_step(st.stmt) != SQLITE_ROW)
    return std::nullopt;
  const qint64 count = sqlite3_column_int64(st.stmt, 0);
  Bitmap bitmap;
  bitmap.first = sqlite3_column_int64(st.stmt, 1);
  bitmap.last = sqlite3_column_int64(st.stmt, 2);
  if (count == 0 || sqlite3_column_type(st.stmt, 1) == SQLITE_NULL) return RowidBlocks();
  if (bitmap.last - bitmap.first + 1 == count) return RowidBlocks::dense(bitmap.first, count);
  if (bitmap.last - bitmap.first >= kMostRowidsApart) return std::nullopt;

  bitmap.words.resize(size_t((bitmap.last - bitmap.first) / 64 + 1));
  // Gone again with the read; the scan ends first.
  if (sqlite3_create_function_v2(db, "rowidbits", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, &bitmap,
                                 nullptr, rowidBitsStep, rowidBitsFinal, nullptr) != SQLITE_OK)
    return std::nullopt;
  struct Drop {
    sqlite3* db;
    ~Drop() {
      sqlite3_create_function_v2(db, "rowidbits", 1, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                 nullptr, nullptr);
    }
  } drop{db};
  // With no order asked for, the engine reads the rowids from the
  // smallest index that holds them.
  const QByteArray all = "SELECT rowidbits(rowid) FROM " + table;
  Statement scan;
  if (sqlite3_prepare_v2(db, all.constData(), int(all.size()), &scan.stmt, nullptr) != SQLITE_OK ||
      sqlite3_step(scan.stmt) != SQLITE_ROW || bitmap.strayed)
    return std::nullopt;
  RowidBlocks blocks = RowidBlocks::marked(bitmap.first, bitmap.words);
  if (count >= 0 && blocks.size() != count) return std::nullopt;
  return blocks;
}

}  // namespace

std::optional<RowidBlocks> readRowidBlocks(sqlite3* db, const QString& table, bool countFirst) {
  const bool own = sqlite3_get_autocommit(db);
  if (own && !execSql(db, "BEGIN")) return std::nullopt;
  auto blocks = readWithin(db, table.toUtf8(), countFirst);
  // It only read: ending it either way loses nothing.
  if (own && !execSql(db, "COMMIT")) execSql(db, "ROLLBACK");
  return blocks;
}

BesideRowidRead::BesideRowidRead(const QString& path, const QString& table)
    : stop_(std::make_shared<std::atomic<bool>>(false)) {
  result_ = std::async(
      std::launch::async,
      [path = path.toUtf8(), table, stop = stop_]() -> std::optional<RowidBlocks> {
        sqlite3* db = nullptr;
        std::optional<RowidBlocks> blocks;
        // Only this thread uses the connection: it needs no locking of its own.
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK) {
          sqlite3_busy_timeout(db, 2000);
          // One pass over the pages: keeping them would only take memory.
          execSql(db, "PRAGMA cache_size = -64");
          sqlite3_progress_handler(
              db, 10000,
              [](void* flag) { return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0; },
              stop.get());
          // The window thread counts the rows itself meanwhile, and drops
          // the read when they have no gaps.
          blocks = readRowidBlocks(db, table, false);
        }
        sqlite3_close_v2(db);
        return blocks;
      });
}

BesideRowidRead::~BesideRowidRead() {
  stop_->store(true);
  if (result_.valid()) result_.wait();
}

bool BesideRowidRead::done() const {
  return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::optional<RowidBlocks> BesideRowidRead::take() { return result_.get(); }

}  // namespace hd::db
