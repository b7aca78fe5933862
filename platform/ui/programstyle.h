#pragma once
// The look of the program's controls on top of the desktop's own style.
//
// The default style draws a scroll bar's thumb lighter than its track. On
// the program's white windows the light thumb reads as empty track and the
// darker rest of the track as the thumb: a user sees the thumb at the wrong
// end and drags the track, which pages the other way. Here the thumb is
// drawn darker than its track, with an edge, as desktop scroll bars draw
// it; where the thumb is, what it measures and what the mouse does with it
// stay the base style's.
#include <QProxyStyle>

class QApplication;

namespace hd {

class ProgramStyle : public QProxyStyle {
 public:
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
};

// Gives the whole program that look.
void useProgramStyle(QApplication& app);

}  // namespace hd
