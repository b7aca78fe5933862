#pragma once
// The cursor moved through every box of a window as a user moves it: a click
// on each box the window shows, top to bottom and left to right, on
// whatever the screen shows at that point, then keys that type nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

namespace hd::test {

inline void passThroughEveryBox(QWidget& window, const QList<Qt::Key>& keys) {
  QList<QLineEdit*> boxes;
  for (QLineEdit* box : window.findChildren<QLineEdit*>())
    if (box->isVisible() && box->isEnabled()) boxes << box;
  auto onScreen = [](QWidget* w) { return w->mapToGlobal(w->rect().center()); };
  std::sort(boxes.begin(), boxes.end(), [&](QLineEdit* a, QLineEdit* b) {
    const QPoint p = onScreen(a), q = onScreen(b);
    return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
  });
  for (QLineEdit* box : boxes) {
    const QPoint global = onScreen(box);
    QWidget* under = QApplication::widgetAt(global);
    if (!under || under->window() != &window) {
      ADD_FAILURE() << box->objectName().toStdString() << " is not on the screen";
      continue;
    }
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFromGlobal(global));
    // Keys go to the box while it has the focus: a box that takes none, or
    // one an Enter left, would hand them to a button, which they press.
    for (Qt::Key key : keys)
      if (QApplication::focusWidget() == box) QTest::keyClick(box, key);
  }
}

}  // namespace hd::test
