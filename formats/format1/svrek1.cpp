/*
 * Format 1's entry window, built from its description and grid entry layout.
 */
#include "formats/format1/svrek1.h"

#include "formats/format1/format1.h"

namespace hd {

Svrek1::Svrek1(AppContext& context, QWidget* parent)
    : NoteWindow(context, parent, describeFormatOne(), gridEntryLayout(formatOneGrid())) {}

}  // namespace hd
