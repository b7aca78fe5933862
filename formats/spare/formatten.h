#pragma once
#include "formats/shared/gridnote.h"

namespace hd {

// The spare note: format 1's ten-line note in one copy with eight margin
// legend lines beside the lines, its settings kept in format 2's file. No
// control of the program opens its window.
const GridNoteFormat& formatTenGrid();
NoteDescription describeFormatTen();

}  // namespace hd
