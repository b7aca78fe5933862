#include "platform/db/rowidmap.h"

#include <gtest/gtest.h>

namespace hd::db {
namespace {

// A map of a table without gaps keeps no blocks; it must answer exactly as
// the blocks of the same rowids read one by one, before and after rows come
// and go.
void expectSameAnswers(const RowidBlocks& dense, const RowidBlocks& read, qint64 lowest,
                       qint64 highest, const char* when) {
  SCOPED_TRACE(when);
  ASSERT_EQ(dense.size(), read.size());
  for (qint64 i = 0; i < read.size(); ++i) {
    const auto a = dense.atPosition(i), b = read.atPosition(i);
    ASSERT_EQ(a.fromRowid, b.fromRowid) << "position " << i;
    ASSERT_EQ(a.start, b.start) << "position " << i;
  }
  for (qint64 rowid = lowest; rowid <= highest; ++rowid) {
    const auto a = dense.holding(rowid), b = read.holding(rowid);
    ASSERT_EQ(a.fromRowid, b.fromRowid) << "rowid " << rowid;
    ASSERT_EQ(a.start, b.start) << "rowid " << rowid;
  }
}

TEST(RowidBlocksTest, AMapWithoutGapsAnswersAsTheRowsReadOneByOne) {
  constexpr qint64 kRows = RowidBlocks::kRows;
  for (const qint64 count : {qint64(1), kRows - 1, kRows, kRows + 1, 5 * kRows + 17}) {
    SCOPED_TRACE(count);
    const qint64 first = 40;
    RowidBlocks dense = RowidBlocks::dense(first, count);
    RowidBlocks read;
    for (qint64 r = first; r < first + count; ++r) read.append(r);
    const qint64 last = first + count - 1;
    expectSameAnswers(dense, read, 1, last + 2 * kRows, "as read");

    // New rows at the end keep it without gaps; one past a gap does not.
    for (RowidBlocks* m : {&dense, &read}) m->added(last + 1);
    expectSameAnswers(dense, read, 1, last + 2 * kRows, "a row added at the end");
    for (RowidBlocks* m : {&dense, &read}) m->added(last + 5);
    expectSameAnswers(dense, read, 1, last + 2 * kRows, "a row added past a gap");

    RowidBlocks dense2 = RowidBlocks::dense(first, count), read2;
    for (qint64 r = first; r < first + count; ++r) read2.append(r);
    for (RowidBlocks* m : {&dense2, &read2}) m->removed(first + count / 2);
    expectSameAnswers(dense2, read2, 1, last + 2 * kRows, "a row removed");
  }
}

}  // namespace
}  // namespace hd::db
