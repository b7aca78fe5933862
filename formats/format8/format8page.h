#pragma once
// The page of note format 8, printed whole on blank paper: the delivery
// note with seven lines, the sender's row and the margin legend. The entry
// window and the reprint print it from boxes of the same names.
#include <vector>

#include "formats/shared/description.h"
#include "formats/shared/page.h"

namespace hd {

// The rules, then the texts, in drawing order; the goods come from the
// lines' shown boxes.
std::vector<PageItem> format8Page(const std::vector<NoteLine>& lines);

}  // namespace hd
