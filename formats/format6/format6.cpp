#include "formats/format6/format6.h"

#include "formats/shared/twelveline.h"

namespace hd {

namespace {

// Enter: the name to the line's own picker button; the 规格, unit,
// quantity and unit price one to the next; the unit price to the next
// line's button (the last line's to the print button); the remark to the
// next line's name.
EnterChain entryChain(const std::vector<NoteLine>& lines, const QString& printButton) {
  EnterChain chain;
  for (int k = 0; k < int(lines.size()); ++k) {
    const NoteLine& l = lines[k];
    const bool last = k + 1 == int(lines.size());
    chain.push_back({l.name, l.button});
    chain.push_back({l.spec, l.dw});
    chain.push_back({l.dw, l.sl});
    chain.push_back({l.sl, l.dj});
    chain.push_back({l.dj, last ? printButton : lines[k + 1].button});
    if (!last) chain.push_back({l.bz, lines[k + 1].name});
  }
  return chain;
}

}  // namespace

NoteDescription describeFormatSix() {
  NoteDescription d = describeTwelveLineNote(QStringLiteral("六"), QStringLiteral("vrek6.ini"));
  d.stored[0] = StoredColumn::box(QStringLiteral("Text126"));
  NoteEntryDescription& e = d.entry;
  e.boxes.systemNumber = QStringLiteral("Text126");
  // No check before the question: an empty note prints and stores its line 1.
  e.boxes.emptyQuantityMessage.clear();
  e.enterChain = entryChain(d.lines, e.boxes.printButton);
  // "套打印(&P)" puts the values onto the stationery, "全打印" the complete
  // page onto blank paper; both store the note under the storing moment.
  PrintCommand overlay;
  overlay.button = e.boxes.printButton;
  overlay.systemNumber = {e.boxes.systemNumber, e.boxes.systemNumber};
  PrintCommand full = overlay;
  full.button = QStringLiteral("Command12");
  full.page = [page = twelveLineFullPage({}, d.lines, e.total)](int) { return page; };
  e.commands = {overlay, full};
  return d;
}

}  // namespace hd
