#pragma once
// The twelve-line note: a customer header with the printed phone, twelve
// goods lines whose item number is hidden, the total in eight capital-digit
// cells and a settings page with the offsets, the phone choice and the
// printer face. Formats 6 and 9 are this note with their own line columns,
// keys, Enter chain and buttons.
#include "formats/shared/notelayout.h"

namespace hd {

struct TwelveLineFormat {
  QString caption;
  QString noteTab, settingsTab;
  // The boxes a row shows right of its picker button, left to right; the
  // line's other boxes are hidden.
  std::vector<GoodsColumn> columns;
  double rowHeight = 360;
  // The print buttons beside the lines, above "退出(&X)".
  std::vector<ControlSpec> buttons;
  // The format's own further controls of each page.
  std::vector<ControlSpec> noteExtras, settingsExtras;
};

// The values printed onto the twelve-line stationery, 97 items at 12 pt:
// the header, each line's name, 规格, unit, quantity, unit price, amount and
// remark, the eight amount cells and the figure, from the part's boxes: the
// entry windows and the reprint print one overlay.
std::vector<PageItem> twelveLineOverlay(const NotePart& part);

// The complete twelve-line page on blank paper: the 24 rules of the table,
// then 135 texts (title at 16 pt, "送货单" at 14 pt, the rest at 12 pt): the
// header, the column heads, each line's number and seven values, the amount
// row with its unit characters and the figure, from the part's boxes like
// the overlay.
std::vector<PageItem> twelveLineFullPage(const NotePart& part);

// What the twelve-line notes share: the twelve lines, whose tags carry the
// numeral ("六" gives "货单格式六1"…"货单格式六B") and whose storing test is
// the quantity on lines 1 to 5 and the unit price from line 6 on; the
// header, the four keys of the settings file (offsets, phone choice, face,
// which every item prints in), the amount cells, the printed phone, the
// overlay page and the stored layout with address, phone and preparer. Left
// to the format: the Enter chain, its print commands and the boxes of the
// system number.
NoteDescription describeTwelveLineNote(const QString& numeral, const QString& settingsFile);

// The entry window of a twelve-line format, laid out from its description.
EntryLayoutOf twelveLineLayout(const TwelveLineFormat& format);

}  // namespace hd
