#include "formats/format6/format6.h"

#include "formats/shared/notecontrols.h"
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

// The reprint's lines: the entry window's boxes on lines 1 to 10 and boxes
// of their own on lines 11 and 12, whose entry names are the reprint's
// phone and address; no item number.
std::vector<NoteLine> reprintLines(const std::vector<NoteLine>& entry) {
  const LineNames own[2] = {{nullptr, nullptr, "Text74", nullptr, nullptr, "Text128", "Text5",
                             "Text130", "Text131", "Text132", "Text133"},
                            {nullptr, nullptr, "Text134", nullptr, nullptr, "Text135", "Text136",
                             "Text137", "Text138", "Text139", "Text140"}};
  std::vector<NoteLine> lines = shownLines({entry.begin(), entry.begin() + 10});
  const std::vector<NoteLine> last = shownLines(namedLines(own, 2, {}, StoringTest::Quantity));
  lines.insert(lines.end(), last.begin(), last.end());
  for (NoteLine& l : lines) l.hh.clear();  // the reprint shows no item number
  return lines;
}

// Enter in the reprint: from the phone to line 1's name; from the name of
// lines 1 to 5, 9 and 10 to "打印(全打)"; along 规格, unit, quantity
// and price on the first lines; a few jumps between lines. Elsewhere the
// focus stays.
const EnterChain kReprintChain{
    {"Text1", "Text6"},     {"Text6", "Command1"}, {"Text8", "Text67"},    {"Text67", "Text9"},
    {"Text14", "Command1"}, {"Text15", "Text100"}, {"Text100", "Text16"},  {"Text16", "Text17"},
    {"Text21", "Command1"}, {"Text22", "Text101"}, {"Text101", "Text23"},  {"Text23", "Text24"},
    {"Text31", "Command1"}, {"Text70", "Text102"}, {"Text102", "Text71"},  {"Text71", "Text72"},
    {"Text78", "Command1"}, {"Text79", "Text104"}, {"Text104", "Text80"},  {"Text80", "Text81"},
    {"Text40", "Text41"},   {"Text77", "Text78"},  {"Text84", "Text85"},   {"Text85", "Command1"},
    {"Text86", "Text87"},   {"Text91", "Text92"},  {"Text92", "Command1"}, {"Text93", "Text94"},
    {"Text94", "Text95"},
};

void describeReprint(NoteDescription& d) {
  NoteReprintDescription& r = d.reprint;
  useStandardReprint(r);
  r.controls.resetButton = QStringLiteral("Command4");
  r.lines = reprintLines(d.entry.lines);
  r.header = standardHeader();
  r.header.phone = QStringLiteral("Text1");
  r.header.address = QStringLiteral("Text4");
  // The stored item number reaches no box of this window.
  r.rowBoxes = {"", "Text48", "Text51", "Text52", "Text54", "Text55", "Text56", "Text59"};
  using R = RecordSource;
  r.sources = {{"Text25", R::Company, "gsmc"},  {"Text42", R::NoteLines, "shdhm"},
               {"Text32", R::NoteLines, "rq"},  {"Text3", R::NoteLines, "khmc"},
               {"Text1", R::NoteLines, "lxdh"}, {"Text4", R::NoteLines, "dz"}};
  for (const HeaderSource& h : storedRowSources(r.rowBoxes, {})) r.sources.push_back(h);
  r.total = d.entry.total;
  r.total.figure = QStringLiteral("Text2");
  r.enterChain = kReprintChain;
  // The stationery's values and the complete page, from this window's boxes.
  PrintCommand overlay;
  overlay.button = r.controls.printButton;
  overlay.checked = false;
  overlay.page.items = [](const NotePart& part, int) { return twelveLineOverlay(part); };
  PrintCommand full = overlay;
  full.button = QStringLiteral("Command1");
  full.page.items = [](const NotePart& part, int) { return twelveLineFullPage(part); };
  r.commands = {overlay, full};
}

}  // namespace

NoteDescription describeFormatSix() {
  NoteDescription d = describeTwelveLineNote(QStringLiteral("六"), QStringLiteral("vrek6.ini"));
  NoteEntryDescription& e = d.entry;
  EntryControls& c = e.controls;
  c.systemNumber = QStringLiteral("Text126");
  d.stored.systemNumber = StoredColumn::box(c.systemNumber);
  // No check before the question: an empty note prints and stores its line 1.
  e.enterChain = entryChain(e.lines, c.printButton);
  // "套打印(&P)" puts the values onto the stationery, "全打印" the complete
  // page onto blank paper; both store the note under the storing moment.
  PrintCommand overlay;
  overlay.button = c.printButton;
  overlay.systemNumber = {c.systemNumber, c.systemNumber};
  PrintCommand full = overlay;
  full.button = QStringLiteral("Command12");
  full.page.items = [](const NotePart& part, int) { return twelveLineFullPage(part); };
  e.commands = {overlay, full};
  describeReprint(d);
  return d;
}

}  // namespace hd
