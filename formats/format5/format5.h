#pragma once
// Note format 5: the five-line note whose values alone are printed onto
// pre-printed stationery, each at its own adjustable position, as the
// tables both its windows read.
#include "formats/shared/description.h"

namespace hd {

NoteDescription formatFive();

}  // namespace hd
