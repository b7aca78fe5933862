// The customer windows over 100,000 customers: the grids read the rows they
// show, never the whole table.
#include <gtest/gtest.h>

#include <QTest>

#include "common/recordgrid.h"
#include "customers/khsz2.h"
#include "customers/khsz3.h"
#include "tests/customers/customerfixture.h"
#include "tests/support/thumbdrag.h"

namespace hd {
namespace {

// SetUp adds this many rows after the fixture's one sample customer, so the grid's total is
// kCustomers + 1 and its first row is still 示例客户.
constexpr int kCustomers = 100000;

struct ManyCustomers : ::testing::Test, test::CustomerFixture {
  void SetUp() override {
    db::Transaction tx(*db);
    // The recursive CTE counts x from 1 to kCustomers in one statement, and every field comes from
    // x. For example, x = 42 gives the name 杭州42贸易公司, the phone 00000042, the contact 联系人42 and
    // the code HZ42MYGS, so each search below finds a countable number of rows.
    db->exec(
        "with recursive c(x) as (select 1 union all select x + 1 from c where x < ?) "
        "insert into khb select '杭州' || x || '贸易公司', '0571', printf('%08d', x), '地址', "
        "'浙江', '杭州', "
        "'联系人' || (x % 100), '暂无', printf('139%08d', x), '3', '1', '0', '0', '0', '0', "
        "'暂无', '暂无', "
        "'中国', 'HZ' || x || 'MYGS' from c",
        {kCustomers});
    // All the inserts commit once, at the end of the single transaction.
    tx.commit();
  }
  // This counts the rows the model has read from the database so far; tests compare it against a
  // bound to show that the model does not read the whole table.
  static qint64 fetched(RecordGrid* g) { return g->recordModel()->records()->rowsFetched(); }
};

TEST_F(ManyCustomers, ManagementWindowReadsOnlyWhatItShows) {
  auto w = open<Khsz2>();
  EXPECT_EQ(w->grid()->recordModel()->total(), kCustomers + 1);
  EXPECT_EQ(w->text("Text1"), "示例客户");
  w->grid()->grab();  // paints the rows in view
  EXPECT_LT(fetched(w->grid()), 1000);
  w->grid()->setFocus();
  // Ctrl+End moves to the last row, and Text1 follows the current row, so it shows the customer
  // with x = 100000.
  QTest::keyClick(w->grid(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(w->text("Text1"), "杭州100000贸易公司");
  w->grid()->grab();
  EXPECT_LT(fetched(w->grid()), 2000);
}

TEST_F(ManyCustomers, TheThumbDraggedToTheMiddleAndTheBottomShowsThoseCustomers) {
  auto w = open<Khsz2>();
  test::expectThumbDragShowsTheTable(w->grid(), *db, "khb", "gsmc");
}

TEST_F(ManyCustomers, SearchesReadOnlyWhatTheyShow) {
  auto w = open<Khsz3>();
  struct Case {
    QString field;
    QString typed;
    const char* button;
    int found;
  };
  // Here is a worked count for 9999 in the name: x = 9999, x = 99990 to 99999 (10 values) and x =
  // 19999 to 89999 in steps of 10000 (8 more) together give 19.
  const Case cases[] = {
      {"公司名称", "9999", "Command1", 19},         {"公司名称", "公司", "Command1", kCustomers},
      {"公司名称", "hz777m", "Command3", 1},        {"电话号码", "0042", "Command1", 10},
      {"联系人", "7", "Command1", kCustomers / 10}, {"手机号码", "x", "Command1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    const qint64 before = fetched(w->grid());
    w->setText("Combo1", c.field);
    w->setText("Text19", c.typed);
    w->button(c.button)->click();
    w->grid()->grab();
    // A search that finds nothing has its total left unchecked, but the bound on rows read still
    // applies.
    if (c.found > 0) {
      EXPECT_EQ(w->grid()->recordModel()->total(), c.found);
    }
    // Only the rows read by this search are counted, because the rows read before it are
    // subtracted.
    EXPECT_LT(fetched(w->grid()) - before, 1000);
  }
}

}  // namespace
}  // namespace hd
