#pragma once
#include "formats/shared/gridnote.h"

namespace hd {

// Note format 2: the ten-line grid note printed twice on one A4 sheet.
const GridNoteFormat& formatTwoGrid();
NoteDescription describeFormatTwo();

}  // namespace hd
