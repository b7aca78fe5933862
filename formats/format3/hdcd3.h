#pragma once
#include "formats/shared/gridnote.h"

namespace hd {

// The five-line reprint window's controls: the number search and note grid
// above an on-screen copy of the five-line note, with the total visible
// below it.
std::vector<ControlSpec> fiveLineReprintControls(const std::vector<NoteLine>& lines);

// What every five-line reprint does alike: its lookup messages and boxes,
// the stored row's boxes, the preparer taken after a lookup only, the total
// and its capitals, and Enter running within a line. The page is the
// format's own.
void describeFiveLineReprint(NoteDescription& d);

// The format-3 reprint: a stored note found by its number, printed again on
// the format-3 page.
class Hdcd3 : public GridReprintWindow {
 public:
  explicit Hdcd3(AppContext& context, QWidget* parent = nullptr);
};

// The format-4 reprint: a stored note found by its number, printed again as
// the three-copy sheet.
class Hdcd4 : public GridReprintWindow {
 public:
  explicit Hdcd4(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
