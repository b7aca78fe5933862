#pragma once
#include "formats/shared/gridnote.h"

namespace hd {

// Note format 3: the five-line grid note printed complete on the top third
// of a blank sheet, one copy per job.
const GridNoteFormat& formatThreeGrid();
NoteDescription describeFormatThree();

// The heading every format-3 page prints unless a caller gives another.
extern const QString kFormatThreeHeading;

// The page of the five-line note: its rules and texts, with the amount in
// figures from figureBox, heading printed as the heading and everything dy
// twips lower. The entry window, the five-line formats that share it and the
// reprints all print through this one routine.
std::vector<PageItem> formatThreePage(const std::vector<NoteLine>& lines, const QString& figureBox,
                                      const QString& heading = kFormatThreeHeading, double dy = 0);

}  // namespace hd
