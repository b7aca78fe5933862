#pragma once
#include "formats/shared/description.h"

namespace hd {

// Note format 9: the twelve-line note whose unit prices may come from a
// width and a height, with the 规格 kept hidden, printed as
// values onto pre-printed stationery (or, behind a hidden button, complete on
// blank paper).
NoteDescription describeFormatNine();

// Where size pricing reads its allowance and its price per square metre.
inline const QString kSizeAllowanceBox = QStringLiteral("Text152");
inline const QString kSizePriceBox = QStringLiteral("Text153");

}  // namespace hd
