#pragma once
// Typing into a note window's goods lines as a user does.
#include <QTest>

#include "formats/shared/notewindow.h"

namespace hd::test {

inline void typeInto(Form& w, const QString& box, const QString& text) {
  w.focus(box);
  QTest::keyClicks(w.control(box), text);
}

// Types over what a box shows, as a user who selects it all first.
inline void typeOver(Form& w, const QString& box, const QString& text) {
  w.focus(box);
  QTest::keyClick(w.control(box), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(w.control(box), text);
}

// Names line k, types its quantity and price, and leaves the price box for
// the number box, which recomputes the line.
inline void fillLine(NoteWindow& w, int k, const QString& qty, const QString& price,
                     const QString& name = "货物") {
  const NoteLine& l = w.lines()[k];
  w.setText(l.name, name);
  typeInto(w, l.sl, qty);
  typeInto(w, l.dj, price);
  w.focus(w.description().entry.header.number);
}

}  // namespace hd::test
