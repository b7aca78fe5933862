#pragma once
// Note format 8, the seven-line note with the customer's address and the
// sender's line, as the tables both its windows read.
#include "formats/shared/description.h"

namespace hd {

NoteDescription describeFormatEight();

}  // namespace hd
