#pragma once
// The old seven-line note page, printed again from the note display of
// `shdcx` at the offsets, title sizes and legend texts of `pelmor.ini`.
#include <QString>
#include <vector>

#include "formats/shared/page.h"
#include "platform/print/printer.h"

namespace hd {

class Form;

// The keys `shdcx` reads of `pelmor.ini`, in their order: the legend, the
// four that only fill boxes, then the offsets and the two title sizes.
QStringList oldPageSettingsKeys();

// The page's items; title line 2 takes `line2Size` points.
std::vector<PageItem> oldNotePage(double line2Size);

// Draws the page from the form's boxes as they stand.
void drawOldNotePage(print::Printer& printer, const Form& form);

}  // namespace hd
