#pragma once
#include "formats/shared/gridnote.h"

namespace hd {

// Note format 4: format 3's note three times on one sheet, 5700 twips apart,
// in one job, with its own settings file and eight content texts that it
// carries through that file unchanged.
const GridNoteFormat& formatFourGrid();
NoteDescription describeFormatFour();

}  // namespace hd
