/*
 * Format 2's reprint window, built from its description and grid reprint layout.
 */
#include "formats/format2/hdcd2.h"

#include "formats/format2/format2.h"

namespace hd {

Hdcd2::Hdcd2(AppContext& context, QWidget* parent)
    : ReprintWindow(context, parent, describeFormatTwo(), gridReprintLayout(formatTwoGrid())) {}

}  // namespace hd
