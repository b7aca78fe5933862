#include "formats/spare/svrekten.h"

#include "formats/spare/formatten.h"

namespace hd {

Svrekten::Svrekten(AppContext& context, QWidget* parent)
    : GridNoteWindow(context, parent, formatTenGrid()) {}

}  // namespace hd
