#pragma once
// A grid's scroll bar dragged by its thumb as a user drags it, over a set
// larger than the rows the grid holds at once, the rows shown checked
// against the table.
#include <gtest/gtest.h>

#include <QApplication>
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

}  // namespace hd::test
