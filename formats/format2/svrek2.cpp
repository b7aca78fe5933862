#include "formats/format2/svrek2.h"

#include "formats/format2/format2.h"

namespace hd {

Svrek2::Svrek2(AppContext& context, QWidget* parent)
    : GridNoteWindow(context, parent, formatTwoGrid()) {}

}  // namespace hd
