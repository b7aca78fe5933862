/*
 * Gives the control and box names shared by note windows. There is one set for the entry window's
 * search, buttons and last number, one for the reprint's lookup, messages and note grid columns,
 * and one for the header boxes. storeEntryHeader reads the entry part's controls and header, so
 * they must already be filled in when it is called.
 */
#include "formats/shared/notecontrols.h"

namespace hd {

const QString kTitleSizeName = QStringLiteral("本司名称的字体大小");
const QString kTitleShiftName = QStringLiteral("本司名称的左右位置");

EntryControls standardEntryControls() {
  EntryControls c;
  c.searchBox = QStringLiteral("Text29");
  c.initialsButton = QStringLiteral("Command8");
  c.nameButton = QStringLiteral("Command5");
  c.resetButton = QStringLiteral("Command4");
  c.printButton = QStringLiteral("Command14");
  c.exitButton = QStringLiteral("Command7");
  c.lastNumber = QStringLiteral("Text2");
  c.printTitle = QStringLiteral("货单打印");
  return c;
}

void useStandardReprint(NoteReprintDescription& r) {
  ReprintControls& c = r.controls;
  c.searchBox = QStringLiteral("Text29");
  c.findButton = QStringLiteral("Command5");
  c.printButton = QStringLiteral("Command14");
  c.exitButton = QStringLiteral("Command7");
  c.count = QStringLiteral("Text33");
  c.notFoundTitle = QStringLiteral("送货单重打");
  c.printTitle = QStringLiteral("货单打印");
  c.notANumberMessage = QStringLiteral("请输入送货单单号");
  c.notFoundQuestion = QStringLiteral("没有查询此送货单，是否重新查询？");
  // Each entry pairs a database column with its grid caption.
  r.gridColumns = {{QStringLiteral("shdhm"), QStringLiteral("送货单号码")},
                   {QStringLiteral("rq"), QStringLiteral("送货日期")},
                   {QStringLiteral("khmc"), QStringLiteral("客户名称")}};
  // One width per grid column, in the order of gridColumns.
  r.gridWidths = {1365, 1245, 2295};
}

void storeEntryHeader(NoteDescription& d) {
  const NoteEntryDescription& e = d.entry;
  // The system number is stored only when the entry controls name a box for it; otherwise
  // d.stored.systemNumber keeps what it already held.
  if (!e.controls.systemNumber.isEmpty())
    d.stored.systemNumber = StoredColumn::box(e.controls.systemNumber);
  d.stored.number = StoredColumn::box(e.header.number);
  d.stored.customer = StoredColumn::box(e.header.customer);
  d.stored.date = StoredColumn::box(e.header.date);
  d.stored.preparer = StoredColumn::box(e.header.preparer);
}

HeaderBoxes standardHeader() {
  HeaderBoxes h;
  h.title = QStringLiteral("Text25");
  h.number = QStringLiteral("Text42");
  h.customer = QStringLiteral("Text3");
  h.date = QStringLiteral("Text32");
  return h;
}

}  // namespace hd
