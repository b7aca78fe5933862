#include "formats/format9/format9.h"

#include "formats/shared/twelveline.h"

namespace hd {

namespace {

// Enter: width, height, quantity, then the next line's width, the last
// quantity to the print button; the name to its line's picker button, the
// unit to its quantity, the remark to the next line's name.
EnterChain entryChain(const std::vector<NoteLine>& lines, const QString& printButton) {
  EnterChain chain;
  for (int k = 0; k < int(lines.size()); ++k) {
    const NoteLine& l = lines[k];
    const bool last = k + 1 == int(lines.size());
    chain.push_back({l.width, l.height});
    chain.push_back({l.height, l.sl});
    chain.push_back({l.sl, last ? printButton : lines[k + 1].width});
    chain.push_back({l.dw, l.sl});
    chain.push_back({l.name, l.button});
    if (!last) chain.push_back({l.bz, lines[k + 1].name});
  }
  return chain;
}

}  // namespace

NoteDescription describeFormatNine() {
  NoteDescription d = describeTwelveLineNote(QStringLiteral("九"), QStringLiteral("vrek9.ini"));
  for (int k = 0; k < int(d.entry.lines.size()); ++k) {
    NoteLine& l = d.entry.lines[k];
    l.width = QStringLiteral("Text%1").arg(126 + 2 * k);
    l.height = QStringLiteral("Text%1").arg(127 + 2 * k);
    l.pickFocus.clear();  // a pick leaves the focus where it is
  }

  // The note number is the system number too: no box of its own, no clock.
  d.stored.systemNumber = StoredColumn::box(d.entry.header.number);

  using K = SettingsKey;
  SettingsFile& s = d.settings;
  s.keys.push_back({"text152", kSizeAllowanceBox, "Text150", K::Text, K::None});
  s.keys.push_back({"text153", kSizePriceBox, "Text151", K::Text, K::None});
  s.lockable = {"Text33", "Text34", "Text150", "Text151"};
  // A key missing from the file shows as nothing, on the settings page and
  // in the allowance and price the entry page shows.
  s.ownNameSavedEmpty = true;
  s.printed = {{"text152", kSizeAllowanceBox}, {"text153", kSizePriceBox}};

  NoteEntryDescription& e = d.entry;
  e.enterChain = entryChain(e.lines, e.controls.printButton);
  // "打印(&P)" puts the values onto the stationery and empties the sizes with
  // the lines; the hidden "全打印" prints the complete page on blank paper and
  // leaves the sizes of the note just stored. Both store under the note
  // number and read no clock.
  PrintCommand overlay;
  overlay.button = e.controls.printButton;
  for (const NoteLine& l : e.lines) overlay.alsoCleared << l.width << l.height;
  PrintCommand full;
  full.button = QStringLiteral("Command12");
  full.page.items = [](const NotePart& part, int) { return twelveLineFullPage(part); };
  e.commands = {overlay, full};
  return d;
}

}  // namespace hd
