#include "formats/shared/legend.h"

namespace hd {

std::vector<PageItem> marginLegend(const QStringList& boxes, double startY) {
  constexpr double kX = 10887, kPitch = 285, kSize = 9;
  std::vector<PageItem> items;
  for (int i = 0; i < boxes.size(); ++i)
    items.push_back(PageItem::value(kX, startY + kPitch * i, kSize, boxes[i]));
  return items;
}

}  // namespace hd
