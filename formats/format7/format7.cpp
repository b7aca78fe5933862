#include "formats/format7/format7.h"

#include "formats/format7/contractpage.h"
#include "formats/shared/legend.h"
#include "formats/shared/notecontrols.h"

namespace hd {

namespace {

constexpr LineNames kLines[] = {
    {"Command1", "Text6", "Text8", "Text95", "Text104", nullptr, "Text67", "Text9", "Text10",
     "Text11", "Text12"},
    {"Command3", "Text14", "Text15", "Text96", "Text106", nullptr, "Text100", "Text16", "Text17",
     "Text18", "Text19"},
    {"Command6", "Text21", "Text22", "Text97", "Text107", nullptr, "Text101", "Text23", "Text24",
     "Text26", "Text27"},
    {"Command2", "Text72", "Text73", "Text102", "Text108", nullptr, "Text75", "Text76", "Text77",
     "Text78", "Text79"},
};

// The lines' own path, line 4's unit price on to the payment method; a few
// legend lines jump into the note.
EnterChain enterChain(const std::vector<NoteLine>& lines) {
  EnterChain chain = pickerLinesChain(lines, QStringLiteral("Text93"));
  const EnterChain jumps{{"Text1", "Text6"},   {"Text13", "Text14"}, {"Text20", "Text21"},
                         {"Text28", "Text31"}, {"Text71", "Text72"}, {"Text31", "Command9"},
                         {"Text80", "Text81"}};
  chain.insert(chain.end(), jumps.begin(), jumps.end());
  return chain;
}

SettingsFile settings() {
  using K = SettingsKey;
  SettingsFile s;
  s.file = QStringLiteral("vrek7.ini");
  s.modifyButton = QStringLiteral("Command10");
  s.saveButton = QStringLiteral("Command11");
  s.keys = {
      {"text50", "Text50", {}, K::Flag, K::None},
      {"text110", "Text110", {}, K::Flag, K::None},
  };
  addMarginLegend(s);
  s.keys.push_back({"text68", "Text68", {}, K::Twips, K::None});
  s.keys.push_back({"text35", "Text35", "Text33", K::Twips, K::OffsetX});
  s.keys.push_back({"text39", "Text39", "Text34", K::Twips, K::OffsetY});
  const char* const clauses[6][4] = {
      {"text36", "Text36", "Text48", "Text65"}, {"text85", "Text85", "Text80", "Text31"},
      {"text86", "Text86", "Text81", "Text38"}, {"text87", "Text87", "Text82", "Text66"},
      {"text88", "Text88", "Text83", "Text69"}, {"text89", "Text89", "Text84", "Text70"},
  };
  for (const auto& c : clauses) {
    s.keys.push_back({c[0], c[1], c[2], K::Text, K::None});
    s.printed.push_back({c[0], c[3]});
  }
  // The phone shown when saving; nothing reads it back.
  s.keys.push_back({"text37", "Text37", {}, K::WrittenOnly, K::None});
  return s;
}

// The reprint has no picker buttons: name, unit, quantity and unit price
// lead on through a line, the unit price to the next line's item number and
// from line 4 to the payment method.
EnterChain reprintChain(const std::vector<NoteLine>& lines) {
  EnterChain chain{{"Text1", "Text6"},
                   {"Text13", "Text14"},
                   {"Text20", "Text21"},
                   {"Text28", "Text31"},
                   {"Text71", "Text72"}};
  for (int k = 0; k < int(lines.size()); ++k) {
    const NoteLine& l = lines[k];
    const bool last = k + 1 == int(lines.size());
    chain.push_back({l.name, l.dw});
    chain.push_back({l.dw, l.sl});
    chain.push_back({l.sl, l.dj});
    chain.push_back({l.dj, last ? QStringLiteral("Text93") : lines[k + 1].hh});
  }
  return chain;
}

}  // namespace

NoteDescription describeFormatSeven() {
  NoteDescription d;
  d.settings = settings();
  HeaderBoxes header = standardHeader();
  header.phone = QStringLiteral("Text37");
  header.preparer = QStringLiteral("Text103");  // the clause lines come from their own keys
  const NotePage contract{[](const NotePart& part, int) { return contractPage(part); }};

  NoteEntryDescription& e = d.entry;
  e.lines = namedLines(kLines, 4, QStringLiteral("七"), StoringTest::Quantity);
  e.controls = standardEntryControls();
  // Text1 is a legend line here, so the storing moment has a box of its own.
  e.controls.systemNumber = QStringLiteral("Text111");
  e.controls.printTitle = QStringLiteral("送货单打印");
  e.controls.initialsGiveUpFocus = QStringLiteral("Command8");
  e.controls.cleared = {"Text93", "Text91", "Text92", "Text98", "Text99"};
  e.header = header;
  e.sources = {
      {"Text2", RecordSource::NoteLines, "shdhm"}, {"Text25", RecordSource::Company, "gsmc"},
      {"Text94", RecordSource::Company, "lxr"},    {"Text3", RecordSource::Customers, "gsmc"},
      {"Text40", RecordSource::Customers, "dhqh"}, {"Text49", RecordSource::Customers, "dh"}};
  e.joined = {{header.phone, {"Text40", "Text49"}, "-"}};
  e.preparer = {"Text50", "Text74", "Option1", "Option2", "Text94", header.preparer};
  e.total = {"Text99", "Text109", "Text98", TotalDisplay::CapitalsFirstOnChange};
  e.enterChain = enterChain(e.lines);
  e.page = contract;

  NoteReprintDescription& r = d.reprint;
  useStandardReprint(r);
  r.controls.count = QStringLiteral("Text59");
  r.controls.printTitle = QStringLiteral("送货单打印");
  r.lines = shownLines(e.lines);
  r.header = header;
  r.rowBoxes = {"Text33", "Text34", "Text48", "Text51", "Text52", "Text54", "Text55", "Text56"};
  // The stored row's header, phone, line and preparer; the company as it
  // is now.
  constexpr auto kRow = RecordSource::NoteLines;
  r.sources = {{"Text42", kRow, "shdhm"},
               {"Text32", kRow, "rq"},
               {"Text3", kRow, "khmc"},
               {"Text37", kRow, "lxdh"}};
  for (const HeaderSource& h : storedRowSources(r.rowBoxes, header.preparer))
    r.sources.push_back(h);
  r.sources.push_back({"Text25", RecordSource::Company, "gsmc"});
  r.total = {"Text99", "Text60", "Text98", TotalDisplay::CapitalsFirstOnChange};
  r.enterChain = reprintChain(r.lines);
  r.page = contract;
  // A one-row note keeps the amount it was stored with.
  r.recomputedRows = 0;

  storeEntryHeader(d);
  d.stored.address = StoredColumn::text(QStringLiteral("dz"));
  d.stored.phone = StoredColumn::box(header.phone);
  d.stored.spares = StoredLayout::numbered(QStringLiteral("bz"));
  return d;
}

}  // namespace hd
