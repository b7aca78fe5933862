#pragma once
// Note format 7, the four-line contract note, as the tables both its
// windows read.
#include "formats/shared/description.h"

namespace hd {

NoteDescription describeFormatSeven();

}  // namespace hd
