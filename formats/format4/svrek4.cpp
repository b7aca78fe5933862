/*
 * Format 4's entry window, built from its description and grid entry layout.
 */
#include "formats/format4/svrek4.h"

#include "formats/format4/format4.h"

namespace hd {

Svrek4::Svrek4(AppContext& context, QWidget* parent)
    : NoteWindow(context, parent, describeFormatFour(), gridEntryLayout(formatFourGrid())) {}

}  // namespace hd
