#pragma once
// Note format 5: the five-line note whose values alone are printed onto
// pre-printed stationery, each at its own adjustable position, as the
// tables both its windows read.
#include "formats/shared/description.h"

namespace hd {

NoteDescription describeFormatFive();

// The values of a note at their own positions on the stationery, from the
// part's boxes: the number (when withNumber), customer, date, the five lines
// cell by cell, the total in capitals and in figures, the remark and the
// preparer. Each moves with the page offsets and its own shift boxes.
std::vector<PageItem> formatFivePage(const NotePart& part, bool withNumber);

}  // namespace hd
