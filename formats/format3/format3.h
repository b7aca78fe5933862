#pragma once
#include "formats/shared/gridnote.h"

namespace hd {

// Note format 3: the five-line grid note printed complete on the top third
// of a blank sheet, one copy per job.
const GridNoteFormat& formatThreeGrid();
NoteDescription describeFormatThree();

}  // namespace hd
