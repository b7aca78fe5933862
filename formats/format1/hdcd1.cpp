/*
 * Format 1's reprint window, built from its description and grid reprint layout.
 */
#include "formats/format1/hdcd1.h"

#include "formats/format1/format1.h"

namespace hd {

Hdcd1::Hdcd1(AppContext& context, QWidget* parent)
    : ReprintWindow(context, parent, describeFormatOne(), gridReprintLayout(formatOneGrid())) {}

}  // namespace hd
