#pragma once
// The margin legend: short lines printed one under another down the right
// edge of a page, each from a box of the note.
#include <QStringList>
#include <vector>

#include "formats/shared/page.h"

namespace hd {

// The legend's lines from startY, one per box, in 9 points.
std::vector<PageItem> marginLegend(const QStringList& boxes, double startY);

}  // namespace hd
