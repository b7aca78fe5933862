/*
 * Format 2's entry window, built from its description and grid entry layout.
 */
#include "formats/format2/svrek2.h"

#include "formats/format2/format2.h"

namespace hd {

Svrek2::Svrek2(AppContext& context, QWidget* parent)
    : NoteWindow(context, parent, describeFormatTwo(), gridEntryLayout(formatTwoGrid())) {}

}  // namespace hd
