#pragma once
// The five-line reprint that formats 3 and 4 share.
#include "formats/shared/notelayout.h"

namespace hd {

// The five-line reprint window's controls: the number search and note grid
// above an on-screen copy of the five-line note, with the total visible
// below it.
std::vector<ControlSpec> fiveLineReprintControls(const NoteReprintDescription& reprint);

// What every five-line reprint does alike: its lookup messages and boxes,
// the stored row's boxes, the preparer taken after a lookup only, the total
// and its capitals, and Enter running within a line. The page is the
// format's own.
void describeFiveLineReprint(NoteDescription& d);

}  // namespace hd
