#include "platform/ui/programstyle.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>

#include "tests/support/usermouse.h"

namespace hd {
namespace {

// The mean grey of an image's pixels in an area.
double meanGrey(const QImage& image, const QRect& area) {
  double sum = 0;
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x, ++n) sum += qGray(image.pixel(x, y));
  return n ? sum / n : 0;
}

// On a white window a user must see the thumb as the thumb: darker than the
// track around it at every place along the track, in both directions.
TEST(ProgramStyle, AScrollBarsThumbIsDrawnDarkerThanItsTrack) {
  ProgramStyle style;
  for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
    for (const int value : {0, 50, 100}) {
      SCOPED_TRACE(orientation == Qt::Horizontal ? "horizontal" : "vertical");
      SCOPED_TRACE(value);
      QWidget window;
      QPalette p = window.palette();
      p.setColor(QPalette::Window, Qt::white);
      window.setPalette(p);
      QScrollBar bar(orientation, &window);
      bar.setStyle(&style);
      bar.resize(orientation == Qt::Horizontal ? QSize(400, 16) : QSize(16, 400));
      bar.setRange(0, 100);
      bar.setPageStep(50);
      bar.setValue(value);
      window.show();
      const QImage image = bar.grab().toImage();

      // Where the thumb and the track are, in the bar's own pixels.
      const test::ScrollBarOnScreen shown = test::scrollBarShown(&bar);
      const QPoint origin = bar.mapToGlobal(QPoint());
      const QRect groove = shown.groove.translated(-origin);
      const QRect thumb = shown.thumb.translated(-origin);
      // The thumb stands at the value's share of the track.
      EXPECT_NEAR(shown.thumbStart(), value / 100.0 * shown.track(), 1);
      // The middle of the thumb against the middle of the track beside it.
      const QRect inThumb = thumb.adjusted(4, 4, -4, -4);
      QRect besideThumb =
          orientation == Qt::Horizontal
              ? QRect(value < 50 ? thumb.right() + 4 : groove.left() + 4, inThumb.top(), 20,
                      inThumb.height())
              : QRect(inThumb.left(), value < 50 ? thumb.bottom() + 4 : groove.top() + 4,
                      inThumb.width(), 20);
      ASSERT_TRUE(groove.contains(besideThumb));
      EXPECT_LT(meanGrey(image, inThumb) + 30, meanGrey(image, besideThumb))
          << "the thumb is drawn darker than its track";
    }
  }
}

}  // namespace
}  // namespace hd
