/*
 * Format 3's reprint window, built from its description and grid reprint layout.
 */
#include "formats/format3/hdcd3.h"

#include "formats/format3/format3.h"

namespace hd {

Hdcd3::Hdcd3(AppContext& context, QWidget* parent)
    : ReprintWindow(context, parent, describeFormatThree(), gridReprintLayout(formatThreeGrid())) {}

}  // namespace hd
