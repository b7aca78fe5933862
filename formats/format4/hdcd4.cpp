/*
 * Format 4's reprint window, built from its description and grid reprint layout.
 */
#include "formats/format4/hdcd4.h"

#include "formats/format4/format4.h"

namespace hd {

Hdcd4::Hdcd4(AppContext& context, QWidget* parent)
    : ReprintWindow(context, parent, describeFormatFour(), gridReprintLayout(formatFourGrid())) {}

}  // namespace hd
