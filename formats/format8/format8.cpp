#include "formats/format8/format8.h"

#include "formats/format8/format8page.h"
#include "formats/shared/legend.h"

namespace hd {

namespace {

struct LineNames {
  const char *button, *hh, *name, *pm, *gg, *dw, *sl, *dj, *je, *bz;
};
constexpr LineNames kLines[] = {
    {"Command1", "Text6", "Text8", "Text111", "Text112", "Text67", "Text9", "Text10", "Text11",
     "Text12"},
    {"Command3", "Text14", "Text15", "Text113", "Text116", "Text100", "Text16", "Text17", "Text18",
     "Text19"},
    {"Command6", "Text21", "Text22", "Text117", "Text118", "Text101", "Text23", "Text24", "Text26",
     "Text27"},
    {"Command2", "Text72", "Text73", "Text119", "Text120", "Text75", "Text76", "Text77", "Text78",
     "Text79"},
    {"Command9", "Text80", "Text81", "Text121", "Text122", "Text82", "Text83", "Text84", "Text85",
     "Text86"},
    {"Command15", "Text87", "Text88", "Text123", "Text124", "Text89", "Text90", "Text91", "Text92",
     "Text93"},
    {"Command17", "Text94", "Text95", "Text125", "Text126", "Text96", "Text97", "Text102",
     "Text104", "Text106"},
};

std::vector<NoteLine> lines() {
  std::vector<NoteLine> out;
  for (int k = 0; k < 7; ++k) {
    const LineNames& n = kLines[k];
    out.push_back({n.button, QStringLiteral("货单格式八%1").arg(k + 1), n.hh, n.name, n.pm, n.gg,
                   n.dw, n.sl, n.dj, n.je, n.bz, n.sl, n.sl});
  }
  return out;
}

// Lines 1 to 3 follow the picker path box by box. From line 4 on only the
// quantity and the unit price move on, and a few boxes jump across lines;
// every other box keeps the focus on Enter.
EnterChain enterChain(const std::vector<NoteLine>& lines) {
  EnterChain chain = pickerLinesChain({lines.begin(), lines.begin() + 3}, lines[3].button);
  const EnterChain rest{
      {"Text76", "Text77"},
      {"Text77", "Command9"},
      {"Text78", "Command15"},
      {"Text79", "Text104"},
      {"Text80", "Text81"},
      {"Text83", "Text84"},
      {"Text84", "Command15"},
      {"Text86", "Text106"},
      {"Text87", "Text88"},
      {"Text90", "Text91"},
      {"Text91", "Command17"},
      {"Text92", "Command17"},
      {"Text94", "Text95"},
      {"Text97", "Text102"},
      {"Text102", "Command14"},
      {"Text104", "Text80"},
      {"Text106", "Text87"},
      // Legend lines, the customer's address and the sender's phone.
      {"Text1", "Text6"},
      {"Text13", "Text14"},
      {"Text20", "Text21"},
      {"Text28", "Text31"},
      {"Text71", "Text72"},
      {"Text31", "Command9"},
      {"Text70", "Text102"},
  };
  chain.insert(chain.end(), rest.begin(), rest.end());
  return chain;
}

// The keys in the order "保存" writes them.
SettingsFile settings() {
  using K = SettingsKey;
  SettingsFile s;
  s.file = QStringLiteral("vrek8.ini");
  s.modifyButton = QStringLiteral("Command10");
  s.saveButton = QStringLiteral("Command11");
  s.keys = {
      {"text50", "Text50", {}, K::Flag, K::None},
      {"text110", "Text110", "Combo1", K::Number, K::TitleSize},
  };
  addMarginLegend(s);
  s.keys.push_back({"text68", "Text68", "Text52", K::Twips, K::TitleShift});
  s.keys.push_back({"text35", "Text35", "Text33", K::Twips, K::OffsetX});
  s.keys.push_back({"text39", "Text39", "Text34", K::Twips, K::OffsetY});
  s.keys.push_back({"text36", "Text36", "Text48", K::Text, K::Remark});
  // The customer's phone when saving; nothing reads it back.
  s.keys.push_back({"text37", "Text37", {}, K::WrittenOnly, K::None});
  return s;
}

// Where the page's texts come from in the format's windows. The reprint's
// phone texts carry the mobiles, so it fills no mobile field.
Format8Sources pageSources(const std::vector<NoteLine>& lines, const QString& figure,
                           bool mobiles) {
  Format8Sources s{
      {"CompanyName", "Text25"},     {"NoteNumber", "Text42"},      {"CustomerName", "Text3"},
      {"NoteDate", "Text32"},        {"CustomerAddress", "Text31"}, {"CustomerPhone", "Text37"},
      {"TotalInCapitals", "Text98"}, {"TotalFigure", figure},       {"NoteRemark", "Text65"},
      {"SenderAddress", "Text38"},   {"SenderPhone", "Text70"},     {"Preparer", "Text103"},
  };
  if (mobiles) {
    s.push_back({QStringLiteral("CustomerMobile"), QStringLiteral("Text58")});
    s.push_back({QStringLiteral("SenderMobile"), QStringLiteral("Text62")});
  }
  for (int k = 0; k < int(lines.size()); ++k) {
    const QStringList shown = lines[k].shown();
    for (int c = 0; c < shown.size(); ++c) s.push_back({format8LineField(k + 1, c), shown[c]});
  }
  const std::vector<LegendLine>& legend = marginLegendLines();
  for (int k = 0; k < int(legend.size()); ++k)
    s.push_back({format8LegendField(k + 1), legend[k].box});
  return s;
}

RecordPagePrint recordPage(Format8Sources sources) {
  return [sources = std::move(sources)](print::Printer& printer, const PageOffsets& offsets,
                                        const BoxText& boxText) {
    return PrintFormat8Page(printer, format8Values(offsets, sources, boxText));
  };
}

// The reprint has no picker buttons; a few boxes jump across lines, and
// the boxes no move names keep the focus.
EnterChain reprintChain() {
  return {
      {"Text1", "Text6"},    {"Text13", "Text14"},  {"Text20", "Text21"},  {"Text28", "Text31"},
      {"Text70", "Text102"}, {"Text8", "Text67"},   {"Text67", "Text9"},   {"Text9", "Text10"},
      {"Text15", "Text100"}, {"Text100", "Text16"}, {"Text16", "Text17"},  {"Text22", "Text101"},
      {"Text101", "Text23"}, {"Text23", "Text24"},  {"Text76", "Text77"},  {"Text79", "Text104"},
      {"Text80", "Text81"},  {"Text83", "Text84"},  {"Text86", "Text106"}, {"Text87", "Text88"},
      {"Text90", "Text91"},  {"Text94", "Text95"},  {"Text97", "Text102"}, {"Text102", "Command14"},
      {"Text104", "Text80"}, {"Text106", "Text87"},
  };
}

std::vector<StoredColumn> storedLayout() {
  StoredBoxes boxes;
  boxes.systemNumber = QStringLiteral("Text109");
  std::vector<StoredColumn> c = commonStoredLayout(boxes);
  c[4] = StoredColumn::box(QStringLiteral("Text31"));
  // The phone and the mobile as one text, "/" also when both are empty.
  c[10] = StoredColumn::joined(QStringLiteral("Text37"), QStringLiteral("/"), {"Text58"});
  return c;
}

}  // namespace

NoteDescription describeFormatEight() {
  NoteDescription d;
  d.lines = lines();
  d.settings = settings();
  d.stored = storedLayout();

  NoteEntryDescription& e = d.entry;
  // Text1 is legend line 1 here, so the storing moment has a box of its own.
  e.boxes.systemNumber = QStringLiteral("Text109");
  e.boxes.remark = QStringLiteral("Text65");
  e.boxes.printTitle = QStringLiteral("送货单打印");
  e.boxes.initialsGiveUpFocus = QStringLiteral("Command8");
  using R = RecordSource;
  e.header = {
      {"Text2", R::NoteLines, "shdhm"}, {"Text25", R::Company, "gsmc"},
      {"Text38", R::Company, "dzh"},    {"Text53", R::Company, "dhqh"},
      {"Text57", R::Company, "dh"},     {"Text62", R::Company, "sj"},
      {"Text66", R::Company, "lxr"},    {"Text3", R::Customers, "gsmc"},
      {"Text31", R::Customers, "dzh"},  {"Text40", R::Customers, "dhqh"},
      {"Text49", R::Customers, "dh"},   {"Text58", R::Customers, "sj"},
  };
  e.joined = {{"Text37", {"Text40", "Text49"}, "-"}, {"Text70", {"Text53", "Text57"}, "-"}};
  e.preparer = {"Text50", "Text74", "Option1", "Option2", "Text66", "Text103"};
  e.total.figure = QStringLiteral("Text69");
  e.total.style = TotalDisplay::CapitalsFirstOnChange;
  e.enterChain = enterChain(d.lines);
  e.recordPage = recordPage(pageSources(d.lines, QStringLiteral("Text69"), true));
  e.boxes.cleared = {"Text98", "Text99"};

  NoteReprintDescription& r = d.reprint;
  r.boxes.remark = QStringLiteral("Text65");
  r.boxes.printTitle = QStringLiteral("送货单打印");
  r.rowBoxes = {"Text34", "Text48", "Text50", "Text51", "Text52", "Text54", "Text55", "Text56"};
  // The stored row's header, line and preparer; the company as it is now.
  r.header = {{"Text42", R::NoteLines, "shdhm"},
              {"Text3", R::NoteLines, "khmc"},
              {"Text31", R::NoteLines, "dz"},
              {"Text37", R::NoteLines, "lxdh"},
              {"Text32", R::NoteLines, "rq"}};
  for (const HeaderSource& h : storedRowSources(r.rowBoxes, QStringLiteral("Text103")))
    r.header.push_back(h);
  const std::vector<HeaderSource> company{{"Text25", R::Company, "gsmc"},
                                          {"Text38", R::Company, "dzh"},
                                          {"Text40", R::Company, "dhqh"},
                                          {"Text49", R::Company, "dh"},
                                          {"Text58", R::Company, "sj"}};
  r.header.insert(r.header.end(), company.begin(), company.end());
  // The sender's phone carries the mobile, as the stored customer phone does.
  r.joined = {{"Text70", {"Text40", "Text49", "Text58"}, {}, {"-", "/"}}};
  r.millimetreCopies = {{"Text35", "Text61"}, {"Text39", "Text62"}};
  r.total.figure = QStringLiteral("Text64");
  r.total.style = TotalDisplay::CapitalsFirstOnChange;
  r.enterChain = reprintChain();
  r.recordPage = recordPage(pageSources(d.lines, QStringLiteral("Text64"), false));
  r.recomputedRows = 2;
  r.gridColumns = {{"shdhm", "送货单号码"}, {"khmc", "公司名称"}, {"rq", "日期"}};
  r.gridWidths = {1200, 1800, 1155};  // within the grid beside its row marks and scroll bar
  return d;
}

}  // namespace hd
