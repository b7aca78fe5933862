/*
 * Tests the Hdxg2 window, a grid in which every one of the eight columns can be edited. Typed
 * cells are held back until another line becomes current, or until the window closes through
 * Command1 or the close box. Then all changed cells of that line go out as typed in one update,
 * and the amount and state columns are left alone. A refused update is reported and the stored
 * value is shown again. A separate test stores 200000 lines and checks that the model fetches only
 * the rows it shows, reaching far rows through placeWindow.
 */
#include "search/hdxg2.h"

#include <gtest/gtest.h>

#include "tests/search/hdxgfixture.h"

namespace hd {
namespace {

struct Hdxg2Test : ::testing::Test, test::hdxg::StoredLinesFixture {
  void SetUp() override {
    // Two lines share number 12 and one of them is voided. The test at 441 uses this to prove
    // which line moved.
    setLines({{"11", "A1"}, {"12", "B1", "2", kStateVoided}, {"12", "B2"}});
    w = open<Hdxg2>();
    g = w->grid();
  }
  std::unique_ptr<Hdxg2> w;
  RecordGrid* g = nullptr;
};

TEST_F(Hdxg2Test, ShowsEveryLineInEightEditableColumns) {
  EXPECT_EQ(w->windowTitle(), "货单修改");
  EXPECT_EQ(g->model()->rowCount(), 3);
  QStringList headings;
  for (int c = 0; c < g->model()->columnCount(); ++c) {
    headings << g->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_TRUE(g->model()->flags(g->model()->index(0, c)) & Qt::ItemIsEditable);
  }
  EXPECT_EQ(headings, (QStringList{"送货单编号", "客户名称", "货号", "品名", "规格", "单位", "数量",
                                   "单价"}));
  EXPECT_EQ(gridColumn(g, 2), (QStringList{"A1", "B1", "B2"}));
}

TEST_F(Hdxg2Test, AChangedLineIsWrittenAsTypedWhenAnotherLineBecomesCurrent) {
  const QStringList before = table();
  typeIntoCell(g, 1, 6, " 3 ");
  typeIntoCell(g, 1, 0, "13");  // two cells of one line, one update
  // Two cells of the same line changed, and nothing is written while that line stays current.
  EXPECT_EQ(table(), before);
  keyDown(g);
  EXPECT_EQ(column("sl"), (QStringList{"2", " 3 ", "2"}));
  EXPECT_EQ(column("shdhm"), (QStringList{"11", "13", "12"}));
  // The amount and the state stay as stored.
  EXPECT_EQ(column("je"), (QStringList{"3", "3", "3"}));
  EXPECT_EQ(column("shdzt"), (QStringList{kStatePrinted, kStateVoided, kStatePrinted}));
  // Only B2 still has number 12 once B1 became 13. Comparing through val() counts the number
  // however it was typed.
  EXPECT_EQ(db->scalar("select count(*) from shdmx where val(shdhm) = ?", {12.0}), "1");
  EXPECT_TRUE(t.dialogs().shown().empty());
}

TEST_F(Hdxg2Test, TheCurrentLinesChangeIsWrittenByExitAndByTheCloseBox) {
  typeIntoCell(g, 2, 3, "螺母");
  w->button("Command1")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(column("pm"), (QStringList{"螺丝", "螺丝", "螺母"}));

  auto again = open<Hdxg2>();
  typeIntoCell(again->grid(), 0, 4, "M4");
  again->close();
  EXPECT_EQ(column("gg"), (QStringList{"M4", "M3", "M3"}));
}

TEST_F(Hdxg2Test, OpeningAndClosingChangesNothing) {
  const QStringList before = table();
  clickRow(g, 2);
  clickRow(g, 0);
  w->button("Command1")->click();
  EXPECT_EQ(table(), before);
}

TEST_F(Hdxg2Test, ARefusedChangeIsReportedAndTheStoredValueShownAgain) {
  db->exec(
      "create trigger refuse before update on shdmx when new.sl = 'bad' "
      "begin select raise(abort, 'refused'); end");
  // The trigger refuses the update, yet the move to the next line still happens, as the check at
  // 475 shows.
  typeIntoCell(g, 0, 6, "bad");
  keyDown(g);
  ASSERT_EQ(t.dialogs().shown().size(), 1u);
  EXPECT_TRUE(t.dialogs().lastText().contains("refused"));
  EXPECT_EQ(column("sl"), (QStringList{"2", "2", "2"}));
  EXPECT_EQ(gridColumn(g, 6), (QStringList{"2", "2", "2"}));
  EXPECT_EQ(g->currentIndex().row(), 1);

  // Refused at 退出: told, the window stays open on the stored value; the
  // next 退出 closes it.
  typeIntoCell(g, 1, 6, "bad");
  // A refused write at exit keeps the window open on the stored value. The second click has
  // nothing left to write, so it closes the window without another message.
  w->button("Command1")->click();
  EXPECT_EQ(t.dialogs().shown().size(), 2u);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(gridColumn(g, 6), (QStringList{"2", "2", "2"}));
  w->button("Command1")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(t.dialogs().shown().size(), 2u);
}

// Rows are read as they are shown, never the whole table.
TEST(Hdxg2ManyLines, ReadsOnlyTheLinesItShows) {
  test::hdxg::StoredLinesFixture f;
  constexpr int kLines = 200000;
  {
    db::Transaction tx(*f.db);
    f.db->exec(
        "with recursive c(x) as (select 1 union all select x + 1 from c where x < ?) "
        "insert into shdmx (shdhm, khmc, hh, sl, shdzt) select x / 5, '客户', 'H' || x, '1', "
        "'已打印' from c",
        {kLines});
    tx.commit();
  }
  auto w = f.open<Hdxg2>();
  RecordGrid* g = w->grid();
  auto fetched = [g] { return g->recordModel()->records()->rowsFetched(); };
  // The total has one line more than the kLines inserted here, because the fixture's database
  // already holds one.
  EXPECT_EQ(g->recordModel()->total(), kLines + 1);
  g->grab();
  // Painting the first screen must fetch only a small part of the 200000 rows.
  EXPECT_LT(fetched(), 1000);
  g->setFocus();
  // Ctrl+End goes to the last line. Its number column shows x / 5 for x = 200000, which is 40000.
  QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
  g->grab();
  // The set's row r, through the window of rows the view is given.
  RecordSetModel* m = g->recordModel();
  // Moves the model's window so that set row r falls inside it. Set row r holds item H r, because
  // row 0 is the fixture's line.
  auto at = [m](qint64 r) {
    m->placeWindow(r);
    return m->index(int(r - m->base()), 2).data().toString();
  };
  EXPECT_EQ(g->currentIndex().data().toString(), QString("%1").arg(kLines / 5));
  EXPECT_EQ(at(kLines), QString("H%1").arg(kLines));
  EXPECT_LT(fetched(), 2000);

  // Pages next to the ones read are reached by walking from them, in
  // either direction, and hold the same rows an offset gives.
  for (int r = kLines; r > kLines - 700; --r) ASSERT_EQ(at(r), QString("H%1").arg(r)) << r;
  for (int r = 100000; r < 100700; ++r) ASSERT_EQ(at(r), QString("H%1").arg(r)) << r;
}

}  // namespace
}  // namespace hd
