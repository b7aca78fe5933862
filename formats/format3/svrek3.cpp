/*
 * Format 3's entry window, built from its description and grid entry layout.
 */
#include "formats/format3/svrek3.h"

#include "formats/format3/format3.h"

namespace hd {

Svrek3::Svrek3(AppContext& context, QWidget* parent)
    : NoteWindow(context, parent, describeFormatThree(), gridEntryLayout(formatThreeGrid())) {}

}  // namespace hd
