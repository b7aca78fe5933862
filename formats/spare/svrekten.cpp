/*
 * Builds the spare note's entry window from format ten's description and its grid entry layout.
 */
#include "formats/spare/svrekten.h"

#include "formats/spare/formatten.h"

namespace hd {

Svrekten::Svrekten(AppContext& context, QWidget* parent)
    : NoteWindow(context, parent, describeFormatTen(), gridEntryLayout(formatTenGrid())) {}

}  // namespace hd
