#include "platform/ui/programstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionSlider>

namespace hd {

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarSlider) ||
      !(bar->state & State_Enabled)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // The track and the arrows as the base style draws them, then the thumb.
  QStyleOptionSlider rest = *bar;
  rest.subControls &= ~SC_ScrollBarSlider;
  QProxyStyle::drawComplexControl(control, &rest, painter, widget);

  const QRect thumb = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
  if (!thumb.isValid()) return;
  const bool taken = (bar->state & State_Sunken) && (bar->activeSubControls & SC_ScrollBarSlider);
  const bool under =
      (bar->state & State_MouseOver) && (bar->activeSubControls & SC_ScrollBarSlider);
  const QColor fill = taken   ? QColor(0x80, 0x80, 0x80)
                      : under ? QColor(0x9c, 0x9c, 0x9c)
                              : QColor(0xb0, 0xb0, 0xb0);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(QColor(0x70, 0x70, 0x70));
  painter->setBrush(fill);
  const bool horizontal = bar->orientation == Qt::Horizontal;
  // A pixel of track shows on each long side, so the thumb stands out as a
  // part of its own.
  const QRectF body = QRectF(thumb).adjusted(horizontal ? 0.5 : 1.5, horizontal ? 1.5 : 0.5,
                                             horizontal ? -0.5 : -1.5, horizontal ? -1.5 : -0.5);
  painter->drawRoundedRect(body, 2, 2);
  painter->restore();
}

void useProgramStyle(QApplication& app) { app.setStyle(new ProgramStyle); }

}  // namespace hd
