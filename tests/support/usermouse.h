#pragma once
// The mouse as a user moves it: a press goes to the widget under the point
// on screen, whichever that is; the moves and the release of a drag go to
// the widget that took the press, as Qt's own mouse does. Used by the tests
// and by the benchmark, which drag scroll bars the same way.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace hd::test {

// The widget of w's window under a point on screen.
inline QWidget* widgetUnder(QWidget* w, QPoint global) {
  QWidget* window = w->window();
  QWidget* under = window->childAt(window->mapFromGlobal(global));
  return under ? under : window;
}

class UserMouse {
 public:
  explicit UserMouse(QWidget* w) : window_(w->window()) {}
  ~UserMouse() {
    if (pressed_) release(at_);
  }
  UserMouse(const UserMouse&) = delete;
  UserMouse& operator=(const UserMouse&) = delete;

  // Returns the widget that took the press.
  QWidget* press(QPoint global) {
    pressed_ = widgetUnder(window_, global);
    send(pressed_, QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
    return pressed_;
  }
  void moveTo(QPoint global) {
    if (pressed_) send(pressed_, QEvent::MouseMove, global, Qt::NoButton, Qt::LeftButton);
  }
  void release(QPoint global) {
    if (!pressed_) return;
    QPointer<QWidget> target = pressed_;
    pressed_ = nullptr;
    if (target) send(target, QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
  }
  void click(QPoint global) {
    press(global);
    release(global);
  }
  QPoint position() const { return at_; }

 private:
  void send(QWidget* to, QEvent::Type type, QPoint global, Qt::MouseButton button,
            Qt::MouseButtons buttons) {
    at_ = global;
    QMouseEvent e(type, to->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(to, &e);
  }
  QWidget* window_;
  QPointer<QWidget> pressed_;
  QPoint at_;
};

// The vertical scroll bar a user sees at the right edge of a scroll area
// (null when none is there), with its track and thumb on screen.
struct ScrollBarOnScreen {
  QScrollBar* bar = nullptr;
  QRect groove, thumb;  // global
  // The pixels the thumb moves from the top of its track to the bottom.
  int track() const { return groove.height() - thumb.height(); }
};

inline ScrollBarOnScreen scrollBarAtRightEdge(QAbstractScrollArea* area) {
  const int extent = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
  const QPoint edge = area->mapToGlobal(
      QPoint(area->width() - area->frameWidth() - extent / 2 - 1, area->height() / 2));
  ScrollBarOnScreen s;
  s.bar = qobject_cast<QScrollBar*>(widgetUnder(area, edge));
  if (!s.bar || s.bar->orientation() != Qt::Vertical) return {};
  QStyleOptionSlider opt;
  opt.initFrom(s.bar);
  opt.orientation = Qt::Vertical;
  opt.minimum = s.bar->minimum();
  opt.maximum = s.bar->maximum();
  opt.sliderPosition = s.bar->sliderPosition();
  opt.sliderValue = s.bar->value();
  opt.singleStep = s.bar->singleStep();
  opt.pageStep = s.bar->pageStep();
  opt.upsideDown = s.bar->invertedAppearance();
  auto onScreen = [&](QStyle::SubControl part) {
    const QRect r = s.bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, s.bar);
    return QRect(s.bar->mapToGlobal(r.topLeft()), r.size());
  };
  s.groove = onScreen(QStyle::SC_ScrollBarGroove);
  s.thumb = onScreen(QStyle::SC_ScrollBarSlider);
  return s;
}

// The user takes the thumb of the scroll bar at the right edge of an area
// and moves it along its track.
class ThumbDrag {
 public:
  explicit ThumbDrag(QAbstractScrollArea* area) : mouse_(area), shown_(scrollBarAtRightEdge(area)) {
    if (!shown_.bar) return;
    grip_ = shown_.thumb.center();
    taken_ = mouse_.press(grip_);
  }
  // The widget that took the press: the scroll bar the user sees, or null
  // when no thumb was there.
  QWidget* taken() const { return shown_.bar ? taken_ : nullptr; }
  int track() const { return shown_.track(); }
  // Moves the thumb's top to `pixel` pixels below the top of its track.
  void moveTo(int pixel) {
    const int top = shown_.groove.top() + pixel;
    mouse_.moveTo(QPoint(grip_.x(), grip_.y() - shown_.thumb.top() + top));
  }
  // To a share of the track: 0 its top, 0.5 its middle, 1 its bottom.
  void moveToShare(double share) { moveTo(qRound(share * track())); }
  void moveBy(int pixels) { mouse_.moveTo(mouse_.position() + QPoint(0, pixels)); }
  void release() { mouse_.release(mouse_.position()); }

 private:
  UserMouse mouse_;
  ScrollBarOnScreen shown_;
  QPoint grip_;
  QWidget* taken_ = nullptr;
};

}  // namespace hd::test
