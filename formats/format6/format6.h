#pragma once
#include "formats/shared/description.h"

namespace hd {

// Note format 6: twelve lines with the name and the 规格 apart,
// the customer's phone or mobile, and the total in eight capital-digit
// cells, printed as values onto pre-printed stationery or complete on
// blank paper.
NoteDescription describeFormatSix();

}  // namespace hd
