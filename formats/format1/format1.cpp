/*
 * Builds format 1's grid settings once, on first call, and returns that same object from then on.
 */
#include "formats/format1/format1.h"

namespace hd {

const GridNoteFormat& formatOneGrid() {
  // Fields not set here keep GridNoteFormat's defaults.
  static const GridNoteFormat f = [] {
    GridNoteFormat f;
    f.numeral = QStringLiteral("一");
    f.settingsFile = QStringLiteral("vrek1.ini");
    f.entry.caption = QStringLiteral("货单打印格式一");
    f.entry.noteTab = QStringLiteral("货单打印一(1/2)");
    f.reprint.caption = QStringLiteral("货单一(1/2)重打");
    f.reprint.focusOnOpen = QStringLiteral("Command7");
    return f;
  }();
  return f;
}

// The description is rebuilt on every call.
NoteDescription describeFormatOne() { return describeGridNote(formatOneGrid()); }

}  // namespace hd
