#pragma once
// A grid's cells read from its picture on screen, as a user reads them: a
// cell whose text the model holds shows some of it where it stands.
#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <cstdlib>

namespace hd::test {

// The grid's viewport as the window last drew it on screen, so that a part
// left unpainted shows too; drawn afresh where the platform keeps no picture.
inline QImage viewportOnScreen(QTableView* grid) {
  QApplication::processEvents();
  QWidget* viewport = grid->viewport();
  QWidget* window = viewport->window();
  const QPoint at = viewport->mapTo(window, QPoint());
  QPixmap shot;
  if (QScreen* screen = window->screen())
    shot =
        screen->grabWindow(window->winId(), at.x(), at.y(), viewport->width(), viewport->height());
  if (shot.isNull() || shot.size() != viewport->size()) shot = viewport->grab();
  return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels of an area that stand out from its most common colour: a
// blank cell has none, a cell with text has the strokes of its letters.
inline int inkIn(const QImage& picture, const QRect& area) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ++counts[picture.pixel(x, y)];
  if (counts.isEmpty()) return 0;
  const QRgb background =
      std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
        return a.second < b.second;
      })->first;
  int ink = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    const QRgb c = it.key();
    const int distance = std::abs(qRed(c) - qRed(background)) +
                         std::abs(qGreen(c) - qGreen(background)) +
                         std::abs(qBlue(c) - qBlue(background));
    if (distance > 120) ink += it.value();
  }
  return ink;
}

// The cells of the rows the grid shows whose text should be seen, at least
// in part, yet shows not a stroke of it, as "row 3, column 0: 2". A cell's
// text starts a margin from its left edge; a cell is counted where enough of
// its text lies inside the grid to be seen.
inline QStringList cellsShownBlank(QTableView* grid) {
  const QImage picture = viewportOnScreen(grid);
  const QRect inside = grid->viewport()->rect();
  const QFontMetrics metrics(grid->font());
  const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
  QStringList blank;
  for (int row = std::max(0, grid->rowAt(0));
       row < grid->model()->rowCount() && grid->rowViewportPosition(row) < inside.height(); ++row) {
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
      const QString text = grid->model()->index(row, column).data().toString();
      if (text.isEmpty() || grid->isColumnHidden(column)) continue;
      const int left = grid->columnViewportPosition(column);
      const int textLeft = left + margin;
      const int textRight = textLeft + std::min(metrics.horizontalAdvance(text),
                                                grid->columnWidth(column) - 2 * margin);
      // Two pixels in from the cell's edges: its grid lines and the frame of
      // the current cell lie there.
      const QRect seen =
          QRect(QPoint(std::max(textLeft, left + 2), grid->rowViewportPosition(row) + 2),
                QPoint(std::min(textRight, left + grid->columnWidth(column) - 3),
                       grid->rowViewportPosition(row) + grid->rowHeight(row) - 3))
              .intersected(inside);
      if (seen.width() < 8) continue;
      if (inkIn(picture, seen) < 3)
        blank << QStringLiteral("row %1, column %2: %3").arg(row).arg(column).arg(text);
    }
  }
  return blank;
}

}  // namespace hd::test
