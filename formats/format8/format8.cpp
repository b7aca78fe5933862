#include "formats/format8/format8.h"

#include "formats/format8/format8page.h"
#include "formats/shared/legend.h"
#include "formats/shared/notecontrols.h"

namespace hd {

namespace {

constexpr LineNames kLines[] = {
    {"Command1", "Text6", "Text8", "Text111", "Text112", nullptr, "Text67", "Text9", "Text10",
     "Text11", "Text12"},
    {"Command3", "Text14", "Text15", "Text113", "Text116", nullptr, "Text100", "Text16", "Text17",
     "Text18", "Text19"},
    {"Command6", "Text21", "Text22", "Text117", "Text118", nullptr, "Text101", "Text23", "Text24",
     "Text26", "Text27"},
    {"Command2", "Text72", "Text73", "Text119", "Text120", nullptr, "Text75", "Text76", "Text77",
     "Text78", "Text79"},
    {"Command9", "Text80", "Text81", "Text121", "Text122", nullptr, "Text82", "Text83", "Text84",
     "Text85", "Text86"},
    {"Command15", "Text87", "Text88", "Text123", "Text124", nullptr, "Text89", "Text90", "Text91",
     "Text92", "Text93"},
    {"Command17", "Text94", "Text95", "Text125", "Text126", nullptr, "Text96", "Text97", "Text102",
     "Text104", "Text106"},
};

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
      {"text110", "Text110", "Combo1", K::Number, K::TitleSize, kTitleSizeName},
  };
  addMarginLegend(s);
  s.keys.push_back({"text68", "Text68", "Text52", K::Twips, K::TitleShift, kTitleShiftName});
  s.keys.push_back({"text35", "Text35", "Text33", K::Twips, K::OffsetX});
  s.keys.push_back({"text39", "Text39", "Text34", K::Twips, K::OffsetY});
  s.keys.push_back({"text36", "Text36", "Text48", K::Text, K::Remark});
  // The customer's phone when saving; nothing reads it back.
  s.keys.push_back({"text37", "Text37", {}, K::WrittenOnly, K::None});
  return s;
}

// The page's record from the window's part: its header, total and lines,
// and the format's own sender and legend. The reprint's phone texts carry
// the mobiles, so it fills no mobile field.
NotePage recordPage(bool mobiles) {
  NotePage page;
  page.record = [mobiles](print::Printer& printer, const PageOffsets& offsets,
                          const BoxText& boxText, const NotePart& part) {
    const HeaderBoxes& h = part.header;
    Format8Sources s{
        {"CompanyName", h.title},
        {"NoteNumber", h.number},
        {"CustomerName", h.customer},
        {"NoteDate", h.date},
        {"CustomerAddress", h.address},
        {"CustomerPhone", h.phone},
        {"TotalInCapitals", part.total.capitals},
        {"TotalFigure", part.total.figure},
        {"NoteRemark", h.remark},
        {"SenderAddress", "Text38"},
        {"SenderPhone", "Text70"},
        {"Preparer", h.preparer},
    };
    if (mobiles) {
      s.push_back({QStringLiteral("CustomerMobile"), QStringLiteral("Text58")});
      s.push_back({QStringLiteral("SenderMobile"), QStringLiteral("Text62")});
    }
    for (int k = 0; k < int(part.lines.size()); ++k) {
      const QStringList shown = part.lines[k].shown();
      for (int c = 0; c < shown.size(); ++c) s.push_back({format8LineField(k + 1, c), shown[c]});
    }
    const QStringList legend = marginLegendBoxNames(marginLegendLines());
    for (int k = 0; k < legend.size(); ++k) s.push_back({format8LegendField(k + 1), legend[k]});
    return PrintFormat8Page(printer, format8Values(offsets, s, boxText));
  };
  return page;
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

}  // namespace

NoteDescription describeFormatEight() {
  NoteDescription d;
  d.settings = settings();
  HeaderBoxes header = standardHeader();
  header.address = QStringLiteral("Text31");
  header.phone = QStringLiteral("Text37");
  header.remark = QStringLiteral("Text65");
  header.preparer = QStringLiteral("Text103");

  NoteEntryDescription& e = d.entry;
  e.lines = namedLines(kLines, 7, QStringLiteral("八"), StoringTest::Quantity);
  e.controls = standardEntryControls();
  // Text1 is legend line 1 here, so the storing moment has a box of its own.
  e.controls.systemNumber = QStringLiteral("Text109");
  e.controls.printTitle = QStringLiteral("送货单打印");
  e.controls.initialsGiveUpFocus = QStringLiteral("Command8");
  e.controls.cleared = {"Text98", "Text99"};
  e.controls.emptyQuantityMessage = QStringLiteral("请输入数量");
  e.header = header;
  using R = RecordSource;
  e.sources = {
      {"Text2", R::NoteLines, "shdhm"}, {"Text25", R::Company, "gsmc"},
      {"Text38", R::Company, "dzh"},    {"Text53", R::Company, "dhqh"},
      {"Text57", R::Company, "dh"},     {"Text62", R::Company, "sj"},
      {"Text66", R::Company, "lxr"},    {"Text3", R::Customers, "gsmc"},
      {"Text31", R::Customers, "dzh"},  {"Text40", R::Customers, "dhqh"},
      {"Text49", R::Customers, "dh"},   {"Text58", R::Customers, "sj"},
  };
  e.joined = {{header.phone, {"Text40", "Text49"}, "-"}, {"Text70", {"Text53", "Text57"}, "-"}};
  e.preparer = {"Text50", "Text74", "Option1", "Option2", "Text66", header.preparer};
  e.total = {"Text99", "Text69", "Text98", TotalDisplay::CapitalsFirstOnChange};
  e.enterChain = enterChain(e.lines);
  e.page = recordPage(true);

  NoteReprintDescription& r = d.reprint;
  useStandardReprint(r);
  r.controls.printTitle = QStringLiteral("送货单打印");
  r.lines = shownLines(e.lines);
  r.header = header;
  r.rowBoxes = {"Text34", "Text48", "Text50", "Text51", "Text52", "Text54", "Text55", "Text56"};
  // The stored row's header, line and preparer; the company as it is now.
  r.sources = {{"Text42", R::NoteLines, "shdhm"},
               {"Text3", R::NoteLines, "khmc"},
               {"Text31", R::NoteLines, "dz"},
               {"Text37", R::NoteLines, "lxdh"},
               {"Text32", R::NoteLines, "rq"}};
  for (const HeaderSource& h : storedRowSources(r.rowBoxes, header.preparer))
    r.sources.push_back(h);
  const std::vector<HeaderSource> company{{"Text25", R::Company, "gsmc"},
                                          {"Text38", R::Company, "dzh"},
                                          {"Text40", R::Company, "dhqh"},
                                          {"Text49", R::Company, "dh"},
                                          {"Text58", R::Company, "sj"}};
  r.sources.insert(r.sources.end(), company.begin(), company.end());
  // The sender's phone carries the mobile, as the stored customer phone does.
  r.joined = {{"Text70", {"Text40", "Text49", "Text58"}, {}, {"-", "/"}}};
  r.millimetreCopies = {{"Text35", "Text61"}, {"Text39", "Text62"}};
  r.total = {"Text99", "Text64", "Text98", TotalDisplay::CapitalsFirstOnChange};
  r.enterChain = reprintChain();
  r.page = recordPage(false);
  r.recomputedRows = 2;
  r.gridColumns = {{"shdhm", "送货单号码"}, {"khmc", "公司名称"}, {"rq", "日期"}};
  r.gridWidths = {1365, 1800, 1245};  // within the grid beside its row marks and scroll bar

  storeEntryHeader(d);
  d.stored.address = StoredColumn::box(header.address);
  // The phone and the mobile as one text, "/" also when both are empty.
  d.stored.phone = StoredColumn::joined(header.phone, QStringLiteral("/"), {"Text58"});
  return d;
}

}  // namespace hd
