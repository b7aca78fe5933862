#pragma once
// The Qt font behind a page font, shared by the metrics and the painting
// target so that what is measured is what is drawn.
#include <QFont>

#include "platform/print/printer.h"

namespace hd::print {

// Pixel size = points * 20, so one font unit is one twip.
QFont qtFont(const Font& font);

}  // namespace hd::print
