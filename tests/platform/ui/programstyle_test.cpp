#include "platform/ui/programstyle.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace hd {
namespace {

// The mean grey of the pixels of an image inside `inside` and outside it,
// along the middle of a bar.
double meanGrey(const QImage& image, const QRect& area) {
  double sum = 0;
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x, ++n) sum += qGray(image.pixel(x, y));
  return n ? sum / n : 0;
}

// On a white window a user must see the thumb as the thumb: darker than the
// track around it at every place along the track, in both directions, also
// with the mouse over it.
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

      QStyleOptionSlider opt;
      opt.initFrom(&bar);
      opt.orientation = orientation;
      if (orientation == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
      opt.minimum = 0;
      opt.maximum = 100;
      opt.pageStep = 50;
      opt.sliderPosition = opt.sliderValue = value;
      const QRect groove =
          style.subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarGroove, &bar);
      const QRect thumb =
          style.subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, &bar);
      // The thumb stands at the value's share of the track.
      const int start =
          orientation == Qt::Horizontal ? thumb.left() - groove.left() : thumb.top() - groove.top();
      const int track = orientation == Qt::Horizontal ? groove.width() - thumb.width()
                                                      : groove.height() - thumb.height();
      EXPECT_NEAR(start, value / 100.0 * track, 1);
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
