#pragma once
#include "formats/shared/gridnote.h"

namespace hd {

// Note format 1: the ten-line grid note printed complete on the upper half
// of a blank sheet.
const GridNoteFormat& formatOneGrid();
NoteDescription describeFormatOne();

}  // namespace hd
