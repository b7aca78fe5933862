#pragma once
// A grid's scroll bars dragged by their thumbs as a user drags them: the
// vertical one over a set larger than the rows the grid holds at once, the
// rows shown checked against the table; the horizontal one over columns
// wider than the grid, the columns shown checked against their widths.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

#include "common/recordgrid.h"
#include "platform/db/database.h"
#include "tests/support/usermouse.h"

namespace hd::test {

// The texts of a column in the rows the grid shows, top to bottom, those
// shown in part included.
inline QStringList shownRows(QTableView* grid, int column) {
  QStringList out;
  const int height = grid->viewport()->height();
  for (int y = 0; y < height;) {
    const QModelIndex index = grid->indexAt(QPoint(1, y));
    if (!index.isValid()) break;
    out << grid->model()->index(index.row(), column).data().toString();
    y = std::max(y + 1, grid->rowViewportPosition(index.row()) + grid->rowHeight(index.row()));
  }
  return out;
}

// A column of the table's rows from a position on, in table order.
inline QStringList tableRows(db::Database& db, const QString& table, const QString& column,
                             qint64 position, qint64 count) {
  QStringList out;
  for (const db::Row& r : db.query(
           QStringLiteral("select %1 from %2 order by rowid limit ? offset ?").arg(column, table),
           {count, position}))
    out << r.values.value(0);
  return out;
}

// Takes the thumb at the grid's right edge, moves it to the middle of its
// track and then to the bottom, and lets it go there: the grid shows the
// rows of the table at the thumb's place, the last ones at the bottom, and
// the thumb stays where it was let go.
inline void expectThumbDragShowsTheTable(RecordGrid* grid, db::Database& db, const QString& table,
                                         const QString& field) {
  QApplication::processEvents();
  int column = 0;
  const auto& columns = grid->recordModel()->columns();
  while (column < int(columns.size()) && columns[size_t(column)].field != field) ++column;
  ASSERT_LT(column, int(columns.size())) << "the grid shows " << field.toStdString();
  const qint64 total = db.scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong();
  ASSERT_GT(total, grid->model()->rowCount()) << "more rows than the grid holds at once";

  ThumbDrag drag(grid);
  ASSERT_TRUE(qobject_cast<QScrollBar*>(drag.taken())) << "the press took a scroll bar's thumb";
  ASSERT_GT(drag.track(), 20);
  auto thumbAt = [&](double share, const char* where) {
    SCOPED_TRACE(where);
    QApplication::processEvents();
    const ScrollBarOnScreen shown = scrollBarAtRightEdge(grid);
    ASSERT_TRUE(shown.bar);
    const int last = shown.bar->maximum();
    // The bar spans the whole set, less the rows of one screen.
    EXPECT_GT(last, total - 100);
    const double rowsPerPixel = double(last) / drag.track();
    EXPECT_NEAR(shown.bar->value(), share * last, rowsPerPixel + 1);
    EXPECT_NEAR(shown.thumb.top() - shown.groove.top(), share * drag.track(), 1);
    const QStringList rows = shownRows(grid, column);
    ASSERT_GT(rows.size(), 3);
    if (share < 1) {
      EXPECT_EQ(rows, tableRows(db, table, field, shown.bar->value(), rows.size()));
    } else {
      EXPECT_EQ(rows, tableRows(db, table, field, total - rows.size(), rows.size()));
    }
  };
  drag.moveToShare(0.5);
  thumbAt(0.5, "dragged to the middle");
  drag.moveToShare(1);
  thumbAt(1, "dragged to the bottom");
  drag.release();
  thumbAt(1, "let go at the bottom");
}

// The grid shows its columns from `offset` pixels of their row on: each
// column stands at its place in the row less the offset, so the column at
// the left edge is the one that holds that pixel; and the horizontal
// thumb stands at the same share of its track.
inline void expectColumnsFrom(QTableView* grid, int offset) {
  const ScrollBarOnScreen shown = scrollBarAtBottomEdge(grid);
  ASSERT_TRUE(shown.bar) << "a horizontal scroll bar at the bottom edge";
  int at = 0, left = -1;
  for (int c = 0; c < grid->model()->columnCount(); ++c) {
    if (grid->isColumnHidden(c)) continue;
    EXPECT_EQ(grid->columnViewportPosition(c), at - offset) << "column " << c;
    if (left < 0 && at + grid->columnWidth(c) > offset) left = c;
    at += grid->columnWidth(c);
  }
  EXPECT_EQ(grid->columnAt(0), left) << "the column at the left edge";
  const int last = shown.bar->maximum();
  ASSERT_GT(last, 0);
  EXPECT_EQ(last, at - grid->viewport()->width()) << "the bar spans the row of columns";
  EXPECT_NEAR(shown.thumbStart(), double(offset) / last * shown.track(), 1) << "the thumb's place";
}

// Takes the horizontal thumb at the grid's bottom edge, where it stands at
// the left end of its track while the first columns show, moves it to the
// middle, to the right end and back to the left, letting it go at the
// right end and taking it again: the grid shows the columns at the
// thumb's place, and the thumb stays where it was let go.
inline void expectSidewaysThumbDragShowsTheColumns(QTableView* grid) {
  QApplication::processEvents();
  {
    SCOPED_TRACE("as the grid opens");
    ASSERT_EQ(grid->horizontalScrollBar()->value(), 0);
    expectColumnsFrom(grid, 0);
  }
  const int last = grid->horizontalScrollBar()->maximum();
  auto columnsAt = [&](double share, const char* where) {
    SCOPED_TRACE(where);
    QApplication::processEvents();
    const int offset = grid->horizontalScrollBar()->value();
    const ScrollBarOnScreen shown = scrollBarAtBottomEdge(grid);
    const double columnsPerPixel = double(last) / shown.track();
    EXPECT_NEAR(offset, share * last, columnsPerPixel + 1);
    expectColumnsFrom(grid, offset);
  };
  {
    ThumbDrag drag(grid, Qt::Horizontal);
    ASSERT_TRUE(qobject_cast<QScrollBar*>(drag.taken())) << "the press took the thumb";
    ASSERT_GT(drag.track(), 10);
    drag.moveToShare(0.5);
    columnsAt(0.5, "dragged to the middle");
    drag.moveToShare(1);
    columnsAt(1, "dragged to the right end");
    drag.release();
    columnsAt(1, "let go at the right end");
  }
  ThumbDrag back(grid, Qt::Horizontal);
  ASSERT_TRUE(qobject_cast<QScrollBar*>(back.taken())) << "the thumb is taken at the right end";
  back.moveToShare(0);
  back.release();
  columnsAt(0, "dragged back to the left end");
}

}  // namespace hd::test
