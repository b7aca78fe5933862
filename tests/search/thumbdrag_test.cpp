// The scroll bar of the stored-line grids dragged by its thumb as a user
// drags it, over more lines than a grid holds at once: the rows shown are
// the rows of the table at the thumb's place.
#include "tests/support/thumbdrag.h"

#include <gtest/gtest.h>

#include "search/hdxg.h"
#include "search/hdxg2.h"
#include "tests/search/hdxgfixture.h"

namespace hd {
namespace {

template <class W>
struct ThumbDragTest : ::testing::Test, test::hdxg::StoredLinesFixture {
  void SetUp() override {
    // Numbered lines with every tenth deleted, as a long-used table has gaps.
    db->exec(
        "with recursive c(x) as (select 1 union all select x + 1 from c where x < 6000) "
        "insert into shdmx (shdhm, khmc, pm, shdzt) select x, '甲公司', '螺丝', ? from c",
        {kStatePrinted});
    db->exec("delete from shdmx where rowid % 10 = 0");
    w = open<W>();
  }
  std::unique_ptr<W> w;
};

using Windows = ::testing::Types<Hdxg2, Hdxg>;
TYPED_TEST_SUITE(ThumbDragTest, Windows);

TYPED_TEST(ThumbDragTest, TheThumbDraggedToTheMiddleAndTheBottomShowsThoseRowsOfTheTable) {
  test::expectThumbDragShowsTheTable(this->w->grid(), *this->db, "shdmx", "shdhm");
}

}  // namespace
}  // namespace hd
