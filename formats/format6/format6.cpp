#include "formats/format6/format6.h"

namespace hd {

namespace {

// Button, hidden item number, name, specification, unit, quantity, unit
// price, amount, remark of the twelve lines, from the top.
struct LineNames {
  const char *button, *hh, *name, *spec, *dw, *sl, *dj, *je, *bz;
};
constexpr int kLineCount = 12;
constexpr LineNames kLines[kLineCount] = {
    {"Command1", "Text48", "Text6", "Text8", "Text67", "Text9", "Text10", "Text11", "Text12"},
    {"Command3", "Text60", "Text14", "Text15", "Text100", "Text16", "Text17", "Text18", "Text19"},
    {"Command6", "Text61", "Text21", "Text22", "Text101", "Text23", "Text24", "Text26", "Text27"},
    {"Command9", "Text64", "Text31", "Text70", "Text102", "Text71", "Text72", "Text75", "Text76"},
    {"Command15", "Text74", "Text78", "Text79", "Text104", "Text80", "Text81", "Text82", "Text83"},
    {"Command2", "Text103", "Text37", "Text38", "Text39", "Text40", "Text41", "Text43", "Text44"},
    {"Command13", "Text106", "Text45", "Text46", "Text47", "Text49", "Text50", "Text53", "Text57"},
    {"Command16", "Text107", "Text58", "Text62", "Text63", "Text68", "Text73", "Text77", "Text84"},
    {"Command17", "Text108", "Text85", "Text86", "Text87", "Text88", "Text89", "Text90", "Text91"},
    {"Command18", "Text109", "Text92", "Text93", "Text94", "Text95", "Text96", "Text97", "Text105"},
    {"Command19", "Text110", "Text1", "Text4", "Text5", "Text13", "Text20", "Text28", "Text30"},
    {"Command20", "Text111", "Text35", "Text36", "Text51", "Text54", "Text55", "Text56", "Text59"},
};
const char* const kLineDesignators[kLineCount] = {"1", "2", "3", "4",  "5", "6",
                                                  "7", "8", "9", "十", "A", "B"};

std::vector<NoteLine> lines() {
  std::vector<NoteLine> out;
  for (int k = 0; k < kLineCount; ++k) {
    const LineNames& n = kLines[k];
    NoteLine l;
    l.button = n.button;
    l.tag = QStringLiteral("货单格式六") + kLineDesignators[k];
    l.hh = n.hh;
    l.name = n.name;
    l.spec = n.spec;
    l.dw = n.dw;
    l.sl = n.sl;
    l.dj = n.dj;
    l.je = n.je;
    l.bz = n.bz;
    // From line 6 on the unit price, not the quantity, decides storing.
    l.test = k < 5 ? n.sl : n.dj;
    l.pickFocus = n.sl;
    out.push_back(l);
  }
  return out;
}

// Enter: the name to the line's own picker button; the specification, unit,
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
  NoteDescription d;
  d.lines = lines();

  StoredBoxes stored;
  stored.systemNumber = QStringLiteral("Text126");
  stored.preparer = QStringLiteral("Text52");
  d.stored = commonStoredLayout(stored);
  d.stored[4] = StoredColumn::box(QStringLiteral("Text113"));   // dz
  d.stored[10] = StoredColumn::box(QStringLiteral("Text112"));  // lxdh

  using K = SettingsKey;
  d.settings.file = QStringLiteral("vrek6.ini");
  d.settings.keys = {
      {"gs4text35", "gs4Text35", "Text33", K::Twips, K::OffsetX},
      {"gs4text39", "gs4Text39", "Text34", K::Twips, K::OffsetY},
      {"text66", "Text66", "Text69", K::Text, K::PhoneChoice},
      {"text125", "Text125", "Combo1", K::Face, K::None},
  };
  d.settings.modifyButton = QStringLiteral("Command10");
  d.settings.saveButton = QStringLiteral("Command11");

  NoteEntryDescription& e = d.entry;
  e.boxes.systemNumber = QStringLiteral("Text126");
  e.boxes.remark.clear();  // no remark on this note
  e.header = {
      {"Text2", RecordSource::NoteLines, "shdhm"},  {"Text3", RecordSource::Customers, "gsmc"},
      {"Text114", RecordSource::Customers, "dhqh"}, {"Text115", RecordSource::Customers, "dh"},
      {"Text65", RecordSource::Customers, "sj"},    {"Text113", RecordSource::Customers, "dzh"},
      {"Text25", RecordSource::Company, "gsmc"},    {"Text52", RecordSource::Company, "lxr"}};
  e.total.figure = QStringLiteral("Text98");
  e.total.capitals.clear();
  e.total.style = TotalDisplay::AmountCells;
  e.total.cells = {"Text116", "Text117", "Text118", "Text119",
                   "Text120", "Text121", "Text122", "Text123"};
  e.total.digits = QStringLiteral("Text124");
  e.enterChain = entryChain(d.lines, e.boxes.printButton);
  e.page = [](int) { return std::vector<PageItem>(); };
  e.phone = {"Text112", "Text114", "Text115", "Text65", "Option1", "Option2"};
  return d;
}

}  // namespace hd
