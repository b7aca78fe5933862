#pragma once
// The controls and header boxes every note window has under the same names:
// the customer search, the print and exit buttons, the number lookup of the
// reprints, the company name, note number, customer and date.
#include "formats/shared/description.h"

namespace hd {

// The entry window's search, its buttons, the last number and the print
// questions' title.
EntryControls standardEntryControls();
// The reprint's lookup, its buttons, count and messages, and the columns of
// its note grid.
void useStandardReprint(NoteReprintDescription& reprint);
// The company name, note number, customer and date.
HeaderBoxes standardHeader();
// The stored columns the entry window's header fills, by its roles: the
// system number (where the window keeps one), note number, customer, date
// and preparer. Address and phone differ by format and are the format's.
void storeEntryHeader(NoteDescription& d);
// How a question about the paper names the settings of the title, the
// company name the page prints at the top.
extern const QString kTitleSizeName, kTitleShiftName;

}  // namespace hd
