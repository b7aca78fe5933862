#include "common/recordgrid.h"

#include <gtest/gtest.h>

#include <QTest>

#include "common/recordedit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "tests/support/printers.h"
#include "tests/support/tempfolder.h"
#include "tests/support/thumbdrag.h"

namespace hd {
namespace {

struct RecordGridTest : ::testing::Test {
  void SetUp() override {
    db = db::Database::open(folder.file("t.db"), true);
    db->exec("create table t (a text, b text)");
    for (int i = 1; i <= 500; ++i)
      db->exec("insert into t values (?, ?)", {QString::number(i), "same"});
    records = std::make_unique<db::RecordSet>(*db, "t");
    grid.bind(records.get(), {{"a", "A"}, {"b", "B"}});
    grid.onRowChosen([&] { shown << records->field("a"); });
    grid.resize(300, 200);
    grid.show();
  }
  test::TempFolder folder;
  std::unique_ptr<db::Database> db;
  std::unique_ptr<db::RecordSet> records;
  RecordGrid grid;
  QStringList shown;
};

TEST_F(RecordGridTest, KeyboardAndMouseMoveTheRecordSetLikeAClick) {
  EXPECT_EQ(grid.currentIndex().row(), 0);
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Down);
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(shown, (QStringList{"2", "3"}));
  EXPECT_EQ(records->field("a"), "3");
  QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(records->field("a"), "500");
  EXPECT_LT(records->rowsFetched(), 450);  // only the pages shown were read
}

TEST_F(RecordGridTest, RebindShowsANarrowedSetAndItsCurrentRow) {
  records->setFilter("cast(a as integer) % 100 = 0");
  grid.rebind();
  EXPECT_EQ(grid.model()->rowCount(), 5);
  EXPECT_EQ(grid.currentIndex().row(), 0);
  records->moveLast();
  grid.showCurrent();
  EXPECT_EQ(grid.currentIndex().row(), 4);
  EXPECT_TRUE(shown.isEmpty());  // the program moving the set is not a user's choice
}

// A set larger than the rows the view is given: the grid shows it through a
// window that moves with the keys and the scroll bar.
TEST_F(RecordGridTest, ALargeSetIsShownThroughAMovingWindow) {
  grid.recordModel()->setWindowRows(50);
  grid.rebind();
  RecordSetModel* m = grid.recordModel();
  EXPECT_EQ(m->rowCount(), 50);
  EXPECT_EQ(m->total(), 500);
  ASSERT_TRUE(grid.setScrollBar()->isVisible());
  // It is the bar at the grid's edge, where the mouse finds it.
  EXPECT_EQ(test::scrollBarAtRightEdge(&grid).bar, grid.setScrollBar());
  EXPECT_GT(grid.setScrollBar()->height(), 100);
  auto shownA = [&] { return grid.currentIndex().data().toString(); };

  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(records->field("a"), "500");
  EXPECT_EQ(shownA(), "500");
  EXPECT_EQ(m->base() + grid.currentIndex().row(), 499);
  EXPECT_EQ(grid.setScrollBar()->value(), grid.setScrollBar()->maximum());

  QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(records->field("a"), "1");
  for (int i = 0; i < 60; ++i) QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(records->field("a"), "61");
  EXPECT_EQ(shownA(), "61");
  EXPECT_EQ(shown.last(), "61");
  EXPECT_EQ(shown.size(), 62);  // every row on the way was chosen, across the window's end
  QTest::keyClick(&grid, Qt::Key_PageDown);
  EXPECT_EQ(shownA(), records->field("a"));
  EXPECT_GT(records->field("a").toInt(), 61);
  for (int i = 0; i < 70; ++i) QTest::keyClick(&grid, Qt::Key_Up);
  EXPECT_EQ(shownA(), records->field("a"));

  // The program moving the set deep into it, and the user dragging the bar.
  records->moveToRowid(400);
  grid.showCurrent();
  EXPECT_EQ(shownA(), "400");
  grid.setScrollBar()->setValue(200);
  EXPECT_EQ(grid.indexAt(QPoint(1, 1)).data().toString(), "201");
  for (int top : {230, 20, 3, 440}) {  // just past the window's ends, and back
    grid.setScrollBar()->setValue(top);
    EXPECT_EQ(grid.indexAt(QPoint(1, 1)).data().toString(), QString::number(top + 1));
  }
  EXPECT_EQ(records->field("a"), "400");  // scrolling chooses no row

  // A narrowed set that fits is shown whole again, without the window,
  // and the view's own bar scrolls it when it is longer than the grid.
  records->setFilter("cast(a as integer) % 100 = 0");
  grid.rebind();
  EXPECT_EQ(m->rowCount(), 5);
  EXPECT_FALSE(grid.setScrollBar()->isVisible());
  records->setFilter("cast(a as integer) % 10 = 0");
  grid.rebind();
  QApplication::processEvents();
  EXPECT_EQ(m->rowCount(), 50);
  const test::ScrollBarOnScreen own = test::scrollBarAtRightEdge(&grid);
  ASSERT_EQ(own.bar, grid.verticalScrollBar());
  EXPECT_EQ(own.bar->maximum() + own.bar->pageStep(), 50);
}

// The bar over the whole set as the user meets it: a click in its track
// below or above the thumb turns a page, the wheel over the rows moves a
// few rows, also past the ends of the rows the grid holds at once.
TEST_F(RecordGridTest, TheScrollBarPagesOnATrackClickAndFollowsTheWheel) {
  grid.recordModel()->setWindowRows(50);
  grid.rebind();
  QApplication::processEvents();
  auto topRow = [&] { return test::scrollBarAtRightEdge(&grid).bar->value(); };
  auto showsTheTableFromTheTop = [&] {
    const QStringList rows = test::shownRows(&grid, 0);
    return rows == test::tableRows(*db, "t", "a", topRow(), rows.size());
  };
  ASSERT_TRUE(test::scrollBarAtRightEdge(&grid).bar);
  const int page = test::scrollBarAtRightEdge(&grid).bar->pageStep();
  EXPECT_GT(page, 3);
  test::UserMouse mouse(&grid);
  auto clickTrack = [&](bool below) {
    const test::ScrollBarOnScreen s = test::scrollBarAtRightEdge(&grid);
    const int y =
        below ? (s.thumb.bottom() + s.groove.bottom()) / 2 : (s.groove.top() + s.thumb.top()) / 2;
    mouse.click(QPoint(s.groove.center().x(), y));
    QApplication::processEvents();
  };
  for (int k = 1; k <= 14; ++k) {  // a page at a time, well past the window's 50 rows
    clickTrack(true);
    EXPECT_EQ(topRow(), k * page);
    EXPECT_TRUE(showsTheTableFromTheTop());
  }
  clickTrack(false);
  EXPECT_EQ(topRow(), 13 * page);
  EXPECT_TRUE(showsTheTableFromTheTop());

  auto wheel = [&](int notches) {
    mouse.turnWheel(grid.viewport()->mapToGlobal(grid.viewport()->rect().center()), notches);
    QApplication::processEvents();
  };
  const int lines = QApplication::wheelScrollLines();
  for (int k = 1; k <= 40; ++k) {
    wheel(1);
    EXPECT_EQ(topRow(), 13 * page + k * lines);
    EXPECT_TRUE(showsTheTableFromTheTop());
  }
  for (int k = 0; k < 40; ++k) wheel(-1);
  EXPECT_EQ(topRow(), 13 * page);
  EXPECT_TRUE(showsTheTableFromTheTop());
  EXPECT_EQ(records->field("a"), "1");  // paging and the wheel choose no row
  EXPECT_TRUE(shown.isEmpty());
}

// Columns wider than the grid, over a set that fits and one larger than
// the rows the grid holds: the horizontal bar is the user's way to the
// columns on the right, whichever way it is moved. Its thumb dragged, the
// arrows, a click in the track, Shift with the wheel and the keys each
// move the columns and the thumb together, and choose no row.
TEST_F(RecordGridTest, TheHorizontalBarMovesTheColumnsAndTheThumbTogether) {
  for (const int windowRows : {2000, 50}) {
    SCOPED_TRACE(windowRows == 50 ? "a set larger than the grid holds" : "a set that fits");
    grid.recordModel()->setWindowRows(windowRows);
    grid.bind(records.get(), {{"a", "A", 2400},
                              {"b", "B", 3000},
                              {"a", "A2", 1800},
                              {"b", "B2", 2600},
                              {"a", "A3", 2000}});
    QApplication::processEvents();
    ASSERT_EQ(grid.setScrollBar()->isVisible(), windowRows == 50);
    test::expectSidewaysThumbDragShowsTheColumns(&grid);

    QScrollBar* bar = grid.horizontalScrollBar();
    auto offset = [&] { return bar->value(); };
    auto columnsFollow = [&](const char* after) {
      SCOPED_TRACE(after);
      test::expectColumnsFrom(&grid, offset());
    };
    test::UserMouse mouse(&grid);
    auto clickAt = [&](auto where) {
      const test::ScrollBarOnScreen s = test::scrollBarAtBottomEdge(&grid);
      ASSERT_TRUE(s.bar);
      mouse.click(where(s));
      QApplication::processEvents();
    };
    const QRect barOnScreen(bar->mapToGlobal(QPoint()), bar->size());
    auto rightArrow = [&](const test::ScrollBarOnScreen& s) {
      return QPoint((s.groove.right() + barOnScreen.right()) / 2, s.groove.center().y());
    };
    auto leftArrow = [&](const test::ScrollBarOnScreen& s) {
      return QPoint((barOnScreen.left() + s.groove.left()) / 2, s.groove.center().y());
    };
    auto trackRightOfThumb = [&](const test::ScrollBarOnScreen& s) {
      return QPoint((s.thumb.right() + s.groove.right()) / 2, s.groove.center().y());
    };
    auto trackLeftOfThumb = [&](const test::ScrollBarOnScreen& s) {
      return QPoint((s.groove.left() + s.thumb.left()) / 2, s.groove.center().y());
    };

    ASSERT_EQ(offset(), 0);
    clickAt(rightArrow);
    EXPECT_EQ(offset(), bar->singleStep());
    columnsFollow("the right arrow");
    clickAt(leftArrow);
    EXPECT_EQ(offset(), 0);
    columnsFollow("the left arrow");
    clickAt(trackRightOfThumb);
    EXPECT_EQ(offset(), std::min(bar->pageStep(), bar->maximum()));
    columnsFollow("the track right of the thumb");
    clickAt(trackLeftOfThumb);
    EXPECT_EQ(offset(), 0);
    columnsFollow("the track left of the thumb");

    auto shiftWheel = [&](int notches) {
      mouse.turnWheel(grid.viewport()->mapToGlobal(grid.viewport()->rect().center()), notches,
                      Qt::ShiftModifier);
      QApplication::processEvents();
    };
    // A notch moves a few steps, never more than a page.
    const int notch =
        std::min(QApplication::wheelScrollLines() * bar->singleStep(), bar->pageStep());
    shiftWheel(1);
    EXPECT_EQ(offset(), std::min(notch, bar->maximum()));
    columnsFollow("Shift and the wheel turned down");
    shiftWheel(-1);
    EXPECT_EQ(offset(), 0);
    columnsFollow("Shift and the wheel turned up");

    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_End);
    EXPECT_EQ(offset(), bar->maximum());
    columnsFollow("End");
    QTest::keyClick(&grid, Qt::Key_Home);
    EXPECT_EQ(offset(), 0);
    columnsFollow("Home");
    // Right goes on from column to column; past the grid's right edge the
    // columns move so that the current one shows whole.
    for (int c = 1; c < 5; ++c) {
      QTest::keyClick(&grid, Qt::Key_Right);
      ASSERT_EQ(grid.currentIndex().column(), c);
      const int right = grid.columnViewportPosition(c) + grid.columnWidth(c);
      EXPECT_LE(right, grid.viewport()->width()) << "column " << c << " shows whole";
      columnsFollow("Right");
    }
    EXPECT_EQ(offset(), bar->maximum());
    for (int c = 3; c >= 0; --c) {
      QTest::keyClick(&grid, Qt::Key_Left);
      ASSERT_EQ(grid.currentIndex().column(), c);
      EXPECT_GE(grid.columnViewportPosition(c), 0) << "column " << c << " shows whole";
      columnsFollow("Left");
    }
    EXPECT_EQ(offset(), 0);
    EXPECT_EQ(records->field("a"), "1");
    EXPECT_TRUE(shown.isEmpty());
  }
}

// A large table with gaps in its rowids, its scroll bar moved from end to
// end and back in many steps, far beyond the rows the grid keeps: the top
// row is always the row the bar points at, also after another connection
// deleted rows.
TEST(RecordGridOverGaps, TheTopRowIsTheRowTheScrollBarPointsAt) {
  test::TempFolder folder;
  auto db = db::Database::open(folder.file("t.db"), true);
  db->exec(
      "create table t (a text);"
      "with recursive c(x) as (select 1 union all select x + 1 from c where x < 40000) "
      "insert into t select x from c where x % 10 <> 0 and x not between 20000 and 20600");
  db::RecordSet records(*db, "t");
  RecordGrid grid;
  grid.bind(&records, {{"a", "A"}});
  grid.resize(300, 200);
  grid.show();
  QScrollBar* bar = grid.setScrollBar();
  auto expectRows = [&] {
    QStringList stored;
    for (const db::Row& r : db->query("select a from t order by rowid")) stored << r.values[0];
    ASSERT_EQ(grid.recordModel()->total(), stored.size());
    std::vector<int> values;
    for (int v = 0; v <= bar->maximum(); v += bar->maximum() / 97 + 1) values.push_back(v);
    values.push_back(bar->maximum());
    values.insert(values.end(), values.rbegin(), values.rend());
    for (const int v : values) {
      bar->setValue(v);
      const int top = grid.verticalScrollBar()->value();
      ASSERT_EQ(grid.recordModel()->base() + top, v);
      ASSERT_EQ(grid.model()->index(top, 0).data().toString(), stored[v]) << "bar at " << v;
    }
  };
  expectRows();
  db::Database::open(folder.file("t.db"))->exec("delete from t where rowid between 100 and 3000");
  grid.rebind();
  expectRows();
}

TEST(Ladder, FirstFailureStopsWithItsMessageAndFocus) {
  Form f;
  f.build({{Kind::TextBox, "Text1", "", 0, 0, 900, 300},
           {Kind::TextBox, "Text2", "", 0, 400, 900, 300},
           {Kind::TextBox, "Text3", "", 0, 800, 900, 300}});
  f.show();
  QApplication::setActiveWindow(&f);
  const std::vector<FieldCheck> ladder{
      {"Text1", 2, "太长1", "T", FieldCheck::WhenEmpty::Message, "请输入1", "T"},
      {"Text2", -1, "", "", FieldCheck::WhenEmpty::FillAndGoOn, "", ""},
      {"Text3", 3, "太长3", "T", FieldCheck::WhenEmpty::Ask, "三暂不输入？", "警告"},
  };
  ScriptedDialogs d;
  EXPECT_FALSE(runLadder(f, d, ladder));
  EXPECT_EQ(d.lastText(), "请输入1");
  EXPECT_EQ(f.focusedName(), "Text1");

  f.setText("Text1", "abc");
  EXPECT_FALSE(runLadder(f, d, ladder));
  EXPECT_EQ(d.lastText(), "太长1");

  f.setText("Text1", "ab");
  d.answer(Answer::No);
  EXPECT_FALSE(runLadder(f, d, ladder));
  EXPECT_EQ(f.text("Text2"), "暂无");  // filled silently, and the ladder went on
  EXPECT_EQ(d.lastText(), "三暂不输入？");
  EXPECT_EQ(f.text("Text3"), "");
  EXPECT_EQ(f.focusedName(), "Text3");

  EXPECT_FALSE(runLadder(f, d, ladder));  // Yes (the default) fills and still stops
  EXPECT_EQ(f.text("Text3"), "暂无");
  EXPECT_TRUE(runLadder(f, d, ladder));

  f.setText("Text1", QStringLiteral("a𠮷"));  // a character beyond the basic plane counts one
  EXPECT_TRUE(runLadder(f, d, ladder));
}

}  // namespace
}  // namespace hd
