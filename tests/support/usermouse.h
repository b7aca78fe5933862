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
#include <QWheelEvent>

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
  // Turns the wheel towards the user by `notches` (away when negative) with
  // the mouse at a point, over whatever widget is under it.
  void turnWheel(QPoint global, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* under = widgetUnder(window_, global);
    QWheelEvent e(under->mapFromGlobal(global), global, {}, QPoint(0, -120 * notches), Qt::NoButton,
                  modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &e);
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

// A click on the middle of a widget as the screen shows it: whatever is
// there takes it, as from the user's mouse.
inline void clickOnScreen(QWidget* w) { UserMouse(w).click(w->mapToGlobal(w->rect().center())); }

// The scroll bar a user sees at an edge of a scroll area (null when none is
// there), with its track and thumb on screen: the vertical one at the right
// edge, the horizontal one at the bottom.
struct ScrollBarOnScreen {
  QScrollBar* bar = nullptr;
  QRect groove, thumb;  // global
  Qt::Orientation orientation = Qt::Vertical;
  // Where the thumb starts along its track, and the pixels it moves from
  // one end of the track to the other.
  int thumbStart() const {
    return orientation == Qt::Vertical ? thumb.top() - groove.top() : thumb.left() - groove.left();
  }
  int track() const {
    return orientation == Qt::Vertical ? groove.height() - thumb.height()
                                       : groove.width() - thumb.width();
  }
};

// Where a scroll bar's style draws its track and thumb on screen.
inline ScrollBarOnScreen scrollBarShown(QScrollBar* bar) {
  ScrollBarOnScreen s;
  s.bar = bar;
  s.orientation = bar->orientation();
  QStyleOptionSlider opt;
  opt.initFrom(bar);
  opt.orientation = s.orientation;
  if (s.orientation == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
  opt.minimum = bar->minimum();
  opt.maximum = bar->maximum();
  opt.sliderPosition = bar->sliderPosition();
  opt.sliderValue = bar->value();
  opt.singleStep = bar->singleStep();
  opt.pageStep = bar->pageStep();
  opt.upsideDown = bar->invertedAppearance();
  auto onScreen = [&](QStyle::SubControl part) {
    const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
    return QRect(bar->mapToGlobal(r.topLeft()), r.size());
  };
  s.groove = onScreen(QStyle::SC_ScrollBarGroove);
  s.thumb = onScreen(QStyle::SC_ScrollBarSlider);
  return s;
}

inline ScrollBarOnScreen scrollBarAtEdge(QAbstractScrollArea* area, Qt::Orientation orientation) {
  const int extent = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
  const int inset = area->frameWidth() + extent / 2 + 1;
  const QPoint edge = area->mapToGlobal(orientation == Qt::Vertical
                                            ? QPoint(area->width() - inset, area->height() / 2)
                                            : QPoint(area->width() / 2, area->height() - inset));
  auto* bar = qobject_cast<QScrollBar*>(widgetUnder(area, edge));
  if (!bar || bar->orientation() != orientation) return {};
  return scrollBarShown(bar);
}

inline ScrollBarOnScreen scrollBarAtRightEdge(QAbstractScrollArea* area) {
  return scrollBarAtEdge(area, Qt::Vertical);
}

inline ScrollBarOnScreen scrollBarAtBottomEdge(QAbstractScrollArea* area) {
  return scrollBarAtEdge(area, Qt::Horizontal);
}

// The user takes the thumb of the scroll bar at an edge of an area (the
// right edge unless told) and moves it along its track.
class ThumbDrag {
 public:
  explicit ThumbDrag(QAbstractScrollArea* area, Qt::Orientation orientation = Qt::Vertical)
      : mouse_(area), shown_(scrollBarAtEdge(area, orientation)) {
    if (!shown_.bar) return;
    grip_ = shown_.thumb.center();
    taken_ = mouse_.press(grip_);
  }
  // The widget that took the press: the scroll bar the user sees, or null
  // when no thumb was there.
  QWidget* taken() const { return shown_.bar ? taken_ : nullptr; }
  int track() const { return shown_.track(); }
  // Moves the thumb's start to `pixel` pixels from the start of its track.
  void moveTo(int pixel) { moveBy(pixel - shown_.thumbStart() - moved_); }
  // To a share of the track: 0 its start, 0.5 its middle, 1 its end.
  void moveToShare(double share) { moveTo(qRound(share * track())); }
  void moveBy(int pixels) {
    moved_ += pixels;
    mouse_.moveTo(grip_ +
                  (shown_.orientation == Qt::Vertical ? QPoint(0, moved_) : QPoint(moved_, 0)));
  }
  void release() { mouse_.release(mouse_.position()); }

 private:
  UserMouse mouse_;
  ScrollBarOnScreen shown_;
  QPoint grip_;
  int moved_ = 0;  // pixels from where the thumb was taken
  QWidget* taken_ = nullptr;
};

}  // namespace hd::test
