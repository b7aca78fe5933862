/*
 * Tests format two's note window and its reprint window: a two-copy job whose lower copy repeats
 * the upper one 7980 twips down, totals in figures and words, where focus lands, and the line that
 * gets stored. Each test builds a fresh TestContext. It supplies the window's context, the
 * settings folder, queued dialog answers, a recording printer and the database. The helper
 * compares the two halves of a recorded job op by op.
 */
#include "formats/format2/svrek2.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "formats/format2/hdcd2.h"
#include "platform/ini/inifile.h"
#include "tests/support/printers.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// Every op of the second half of a two-copy job is its twin of the first
// half moved 7980 twips down.
void expectLowerCopyIsUpperMovedDown(const std::vector<print::Op>& ops) {
  // For format two a job holds 2 × (22 + 94) + 1 = 233 ops, so half is 116 and the loop stops at
  // 231, never reaching the end op at 232.
  ASSERT_EQ(ops.size() % 2, 1u);  // two copies and the end of the job
  const size_t half = ops.size() / 2;
  for (size_t i = 0; i < half; ++i) {
    const print::Op& up = ops[i];
    const print::Op& low = ops[half + i];
    EXPECT_EQ(low.kind, up.kind) << i;
    EXPECT_EQ(low.x, up.x) << i;
    EXPECT_EQ(low.y, up.y + 7980) << i;
    // Only rules carry a second y, so y2 is compared for them alone; texts are never compared, so
    // the two copies may print different labels.
    if (up.kind == print::Op::Line) {
      EXPECT_EQ(low.y2, up.y2 + 7980) << i;
    }
    EXPECT_EQ(low.font.size, up.font.size) << i;
  }
}

struct Svrek2Test : ::testing::Test {
  test::TestContext t;
};

TEST_F(Svrek2Test, PrintsTwoCopiesOnOneSheetAndStoresLikeFormatOne) {
  // A y setting of -114 twips lifts every op, so the first rule lands at 2109 - 114 = 1995 and the
  // lower preparer at 15390 - 114.
  IniFile::write(t.folder().file("vrek2.ini"), "MyApp", "gs4text39", "-114");
  Svrek2 w(t.context());
  w.show();
  ASSERT_TRUE(w.loaded());
  EXPECT_EQ(w.windowTitle(), "货单打印二(1/2)");
  EXPECT_EQ(w.lines()[9].tag, "货单格式二十");
  EXPECT_EQ(t.context().pickerReceiverFor("货单格式二十"), &w);
  // Quantity 4 at price 0.5 gives 2, which the recalculation writes in words into Text98.
  w.receiveProduct("货单格式二1", {"0001", "螺丝", "M6", "个", "0.5", ""});
  w.setText("Text9", "4");
  w.recalcLine(0);
  EXPECT_EQ(w.text("Text98"), "贰元整");
  t.dialogs().answer(Answer::Yes);
  w.printAndStoreNote();

  ASSERT_EQ(t.printing().jobs().size(), 1u);
  const auto ops = t.printing().lastJob();
  EXPECT_EQ(ops.size(), 2u * (22 + 94) + 1);
  expectLowerCopyIsUpperMovedDown(ops);
  EXPECT_EQ(ops[0].y, 2109 - 114);
  // The last op ends the job, so size - 3 is the lower copy's second-to-last op, the preparer's
  // name.
  const print::Op& lowerPreparer = ops[ops.size() - 3];
  EXPECT_EQ(lowerPreparer.text, "张三");
  EXPECT_EQ(lowerPreparer.y, 15390 - 114);

  // rowid > 1 skips the table's first row, so only the line this print stored is counted.
  auto rows = t.db()->query("select shdhm, pm, gg, sl, je, shdzt, dz from shdmx where rowid > 1");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].values, (QStringList{"1", "螺丝", "M6", "4", "2", "已打印", "无"}));
  // After storing, the counter reads 2 and the total in words is cleared to 整.
  EXPECT_EQ(w.text("Text42"), "2");
  EXPECT_EQ(w.text("Text98"), "整");
}

TEST_F(Svrek2Test, TotalsAndFocusFollowTheFormatsOwnRules) {
  Svrek2 w(t.context());
  w.show();
  QApplication::setActiveWindow(&w);
  EXPECT_EQ(w.focusedName(), "Text29");  // each activation focuses the search box
  w.setText("Text10", "3");
  w.setText("Text9", "2");
  w.recalcLine(0);
  w.setText("Text5", "typed");
  EXPECT_EQ(w.text("Text5"), "typed");  // the figure keeps what is typed into it
  w.setText("Text98", "typed");
  // 2 × 3 = 6; recalculating overwrites both typed boxes even though the total itself did not
  // change.
  w.recalcLine(0);  // the same total written again still rewrites both
  EXPECT_EQ(w.text("Text98"), "陆元整");
  EXPECT_EQ(w.text("Text5"), "￥6.00");

  // After a pick the focus ends on the picked line's quantity, although the
  // activation focuses the search box.
  t.context().openProductPicker = [&](QWidget*, const QString& tag) {
    // The picker hook answers at once by sending a product to the window registered for the tag,
    // so Command3's click runs the whole pick before it returns.
    t.context().pickerReceiverFor(tag)->receiveProduct(tag, {"1", "a", "b", "个", "2", ""});
  };
  w.button("Command3")->click();
  // Name a and spec b are shown joined in Text15.
  EXPECT_EQ(w.text("Text15"), "ab");
  EXPECT_EQ(w.focusedName(), "Text16");
}

TEST_F(Svrek2Test, ReprintPrintsBothCopiesWithTheirOwnLabels) {
  {
    // The handle lives only in this block, so it is released before the window opens.
    auto db = t.db();
    // Every stored row gets number 9 and amount 6, which the lookup shows as ￥6.00.
    db->exec("update shdmx set shdhm = '9', sl = '2', dj = '3', je = '6', pm = '钢管', gg = 'Φ20'");
  }
  Hdcd2 w(t.context());
  w.show();
  ASSERT_TRUE(w.loaded());
  w.setText("Text29", "9");
  w.findNoteByNumber();
  EXPECT_EQ(w.text("Text1"), "￥6.00");
  t.dialogs().answer(Answer::Yes);
  w.reprintNote();
  const auto ops = t.printing().lastJob();
  expectLowerCopyIsUpperMovedDown(ops);
  const QStringList page = print::describe(ops);
  // The upper totals row is at y 6555 and the lower one at 6555 + 7980 = 14535; at x 7980 the
  // upper copy prints 合计： while the lower prints (小写) and then the amount at 8835.
  EXPECT_TRUE(page.contains("text 456,6555 宋体 12 合计金额(大写)"));
  EXPECT_TRUE(page.contains("text 7980,6555 宋体 12 合计："));
  EXPECT_TRUE(page.contains("text 456,14535 宋体 12 合计金额(大写)"));
  EXPECT_TRUE(page.contains("text 7980,14535 宋体 12 (小写)"));
  EXPECT_TRUE(page.contains("text 8835,14535 宋体 12 ￥6.00"));
  // The goods cell joins name and spec, here in the lower copy at 2565 + 7980 = 10545.
  EXPECT_TRUE(page.contains("text 2109,10545 宋体 12 钢管Φ20"));
}

}  // namespace
}  // namespace hd
