/*
 * Describes a grid note of at most ten lines: its entry and reprint windows, its settings tab, the
 * Enter order between boxes and its printed page. describeGridNote fills one NoteDescription from
 * a GridNoteFormat, taking line box names from kLines. It hands page drawing to gridNotePage
 * through stored lambdas. gridEntryLayout and gridReprintLayout return functions that later turn a
 * finished description into control lists, starting from noteControls, settingsControls or
 * reprintControls and then applying the format's differences. The header, line and total names in
 * the description are what every layout and the page read.
 */
#include "formats/shared/gridnote.h"

#include "formats/shared/notecontrols.h"

namespace hd {

namespace {

// Button, item number, name, hidden name holder, hidden spec holder, unit,
// quantity, unit price, amount, remark of the lines, from the top.
constexpr int kMaxLines = 10;
// Each row names one line's boxes in the order given above, and the sixth entry is null in every
// row; gridNoteLines takes rows from the top.
constexpr LineNames kLines[kMaxLines] = {
    {"Command1", "Text6", "Text8", "Text106", "Text107", nullptr, "Text67", "Text9", "Text10",
     "Text11", "Text12"},
    {"Command3", "Text14", "Text15", "Text108", "Text109", nullptr, "Text100", "Text16", "Text17",
     "Text18", "Text19"},
    {"Command6", "Text21", "Text22", "Text110", "Text111", nullptr, "Text101", "Text23", "Text24",
     "Text26", "Text27"},
    {"Command9", "Text31", "Text70", "Text112", "Text113", nullptr, "Text102", "Text71", "Text72",
     "Text75", "Text76"},
    {"Command15", "Text78", "Text79", "Text116", "Text117", nullptr, "Text104", "Text80", "Text81",
     "Text82", "Text83"},
    {"Command2", "Text37", "Text38", "Text118", "Text119", nullptr, "Text39", "Text40", "Text41",
     "Text43", "Text44"},
    {"Command13", "Text45", "Text46", "Text120", "Text121", nullptr, "Text47", "Text49", "Text50",
     "Text53", "Text57"},
    {"Command16", "Text58", "Text62", "Text122", "Text123", nullptr, "Text63", "Text68", "Text73",
     "Text77", "Text84"},
    {"Command17", "Text85", "Text86", "Text124", "Text125", nullptr, "Text87", "Text88", "Text89",
     "Text90", "Text91"},
    {"Command18", "Text92", "Text93", "Text126", "Text127", nullptr, "Text94", "Text95", "Text96",
     "Text97", "Text105"},
};

// One caption per grid column, matched by index with kWidths and kCentring.
const char* const kHeads[] = {"货号", "品 名 规 格", "单位", "数量", "单价", "金额", "备   注"};
const double kWidths[] = {1575, 2295, 735, 1290, 1290, 1665, 1455};
// The unit and the remark stand left, the other boxes centred.
const unsigned kCentring[] = {kCentered, kCentered, kNone, kCentered, kCentered, kCentered, kNone};

// Names the headings Label10 to Label16 in column order; for example, index 3 gives Label13 with
// caption 数量 at lefts[3] and width widths[3].
std::vector<GoodsHead> heads(const double (&lefts)[7], const double (&widths)[7]) {
  std::vector<GoodsHead> h;
  for (int i = 0; i < 7; ++i)
    h.push_back({QStringLiteral("Label%1").arg(10 + i), kHeads[i], lefts[i], widths[i]});
  return h;
}

// The entry window has a search row, a header, grid rows 360 apart from 4080, and a footer that
// moves down with the line count. The print and exit buttons keep fixed tops.
std::vector<ControlSpec> noteControls(const NoteEntryDescription& e) {
  const EntryControls& b = e.controls;
  const HeaderBoxes& h = e.header;
  std::vector<ControlSpec> c{
      {Kind::Label, "Label29", "请输入收货人公司名称", 120, 540, 2040, 255, kBold, 9},
      {Kind::TextBox, b.searchBox, "", 2160, 480, 2295, 375},
      {Kind::Button, b.initialsButton, "简码查找(&J)", 4440, 480, 1215, 495},
      {Kind::Button, b.nameButton, "查找(&F)", 5760, 480, 975, 495},
      {Kind::Button, b.resetButton, "刷新(&R)", 6840, 480, 975, 495},
      {Kind::TextBox, h.title, "", 2760, 2280, 3930, 375, kReadOnly | kCentered | kNoFocus},
      {Kind::Label, "Label1", "送           货         单", 2760, 2760, 3975, 375, kCentered, 15},
      {Kind::Label, "Label2", "№：", 7320, 2700, 480, 255},
      {Kind::TextBox, h.number, "", 7800, 2640, 1455, 375},
      {Kind::Label, "Label3", "客  户:", 360, 3180, 720, 255},
      {Kind::TextBox, h.customer, "", 1080, 3120, 2970, 375, kReadOnly | kNoFocus, 11.25},
      {Kind::Label, "Label4", "日期：", 7200, 3180, 600, 255},
      {Kind::TextBox, h.date, "", 7800, 3120, 1455, 375},
  };
  const double lefts[] = {840, 2400, 4680, 5400, 6675, 7950, 9600};
  GoodsGrid goods;
  goods.heads = heads(lefts, kWidths);
  goods.headTop = 3720, goods.headHeight = 300, goods.headFlags = kCentered;
  goods.columns = shownColumns(lefts, kWidths, kCentring);
  goods.top = 4080, goods.rowHeight = 360;
  goods.buttonLeft = 120, goods.buttonWidth = 735, goods.buttonHeight = 360;
  for (const ControlSpec& s : goodsGridControls(goods, e.lines)) c.push_back(s);
  // Six lines give a foot of 6240, so the capitals label sits at 6300, the remark row at 6600 and
  // the signature labels at 7140.
  const double foot = 4080 + 360.0 * e.lines.size();  // below the last line
  const std::vector<ControlSpec> tail{
      {Kind::Label, "Label20", "金额合计(大写)", 840, foot + 60, 1500, 255},
      {Kind::TextBox, e.total.capitals, "", 2400, foot, 3975, 375},
      {Kind::Label, "Label21", "(小写)", 6600, foot + 60, 700, 255},
      {Kind::TextBox, e.total.printedFigure(), "", 7320, foot, 2535, 375},
      {Kind::Label, "Label22", "备注：", 360, foot + 420, 600, 255},
      {Kind::TextBox, h.remark, "", 960, foot + 360, 8895, 375},
      {Kind::Label, "Label23", "客户签名、盖章", 360, foot + 900, 1500, 255},
      {Kind::Label, "Label24", "制单人签名、盖章：", 6240, foot + 900, 1800, 255},
      {Kind::TextBox, h.preparer, "", 8040, foot + 840, 1215, 375},
      {Kind::Button, b.printButton, "打印(&P)", 11400, 4440, 975, 615},
      {Kind::Button, b.exitButton, "退出(&X)", 11400, 5520, 975, 615},
  };
  c.insert(c.end(), tail.begin(), tail.end());
  return c;
}

// All positions are fixed. Combo1, Text52, Text33, Text34, Text48, Command10 and Command11 are the
// names describeGridNote ties to its settings keys and buttons.
std::vector<ControlSpec> settingsControls() {
  // The options are wider than laid out, so that the screen font shows
  // their captions whole; the second keeps its distance from the first.
  return {
      {Kind::Option, "Option1", "打印制单人", 7320, 480, 1335, 255},
      {Kind::Option, "Option2", "不打印制单人", 8760, 480, 1545, 255},
      {Kind::Label, "Label30", "左右", 2640, 720, 600, 255},
      {Kind::Label, "Label31", "本司名称", 1440, 1080, 1000, 255},
      {Kind::TextBox, "Text52", "", 2520, 960, 855, 375},
      {Kind::Combo, "Combo1", "", 3360, 960, 735, 375},
      {Kind::Button, "Command10", "修改", 7320, 1200, 975, 495},
      {Kind::Button, "Command11", "保存", 9120, 1200, 975, 495},
      {Kind::Label, "Label32", "左右", 2640, 1440, 600, 255},
      {Kind::Label, "Label33", "上下", 3480, 1440, 600, 255},
      {Kind::TextBox, "Text33", "", 2520, 1680, 855, 375},
      {Kind::TextBox, "Text34", "", 3360, 1680, 735, 375},
      {Kind::Label, "Label34", "整体调整", 1440, 1800, 1000, 255},
      {Kind::Label, "Label35", "内容设置", 2640, 3240, 1000, 255},
      {Kind::TextBox, "Text48", "", 2520, 3480, 7095, 375},
      {Kind::Label, "Label36", "备   注", 1440, 3600, 1000, 255},
      {Kind::Label, "Label37", "数字减小为左或上，反之为右或下(数值可为负)", 2520, 4560, 5000, 255},
      {Kind::Label, "Label38", "注：数字减小为左或上，反之下或右，单位为毫米，可为负数", 3480, 8160,
       6000, 255},
  };
}

// The reprint window puts its buttons and search box in one row at the top, then a read-only
// header. Its grid and footer are laid out like the entry window's but start from 3600.
std::vector<ControlSpec> reprintControls(const NoteReprintDescription& r) {
  const ReprintControls& b = r.controls;
  const HeaderBoxes& h = r.header;
  std::vector<ControlSpec> c{
      {Kind::Button, b.exitButton, "退出(&X)", 6480, 0, 975, 495},
      {Kind::Label, "Label29", "请输入送货单单号", 120, 120, 1695, 255, kBold, 9},
      {Kind::TextBox, b.searchBox, "", 2025, 0, 1350, 375},
      {Kind::Button, b.findButton, "查找(&F)", 3360, 0, 1095, 495},
      {Kind::Button, "Command4", "刷新(&R)", 4440, 0, 1095, 495},
      {Kind::Button, b.printButton, "打印(&P)", 5520, 0, 975, 495},
      {Kind::TextBox, h.title, "", 2640, 1800, 3930, 375, kReadOnly | kCentered | kNoFocus},
      {Kind::Label, "Label1", "送           货         单", 2640, 2280, 3975, 375, kCentered, 15},
      {Kind::Label, "Label2", "№：", 7080, 2280, 600, 255},
      {Kind::TextBox, h.number, "", 7680, 2160, 1455, 375, kReadOnly},
      {Kind::Label, "Label3", "客  户:", 840, 2760, 840, 255},
      {Kind::TextBox, h.customer, "", 1680, 2640, 2970, 375, kReadOnly, 11.25},
      {Kind::Label, "Label4", "日期：", 7080, 2700, 600, 255},
      {Kind::TextBox, h.date, "", 7680, 2640, 1455, 375, kReadOnly},
  };
  // The headings use their own lefts and a common width of 1200, while the boxes below use lefts
  // with the shared kWidths.
  const double headLefts[] = {1080, 2760, 4680, 5670, 6945, 8475, 9840};
  const double headWidths[] = {1200, 1200, 1200, 1200, 1200, 1200, 1200};
  const double lefts[] = {720, 2280, 4560, 5280, 6555, 7830, 9480};
  GoodsGrid goods;
  goods.heads = heads(headLefts, headWidths);
  goods.headTop = 3240, goods.headHeight = 300;
  goods.columns = shownColumns(lefts, kWidths, kCentring);
  goods.top = 3600;
  for (const ControlSpec& s : goodsGridControls(goods, r.lines)) c.push_back(s);
  // Five lines give a foot of 5400, so the remark box starts at 5760 and the preparer box at 6240.
  const double foot = 3600 + 360.0 * r.lines.size();  // below the last line
  const std::vector<ControlSpec> tail{
      {Kind::Label, "Label20", "金额合计(大写)", 840, foot + 120, 1500, 255},
      {Kind::TextBox, r.total.capitals, "", 2640, foot, 3615, 375},
      {Kind::Label, "Label21", "(小写)", 6255, foot + 120, 700, 255},
      {Kind::TextBox, r.total.printedFigure(), "", 7200, foot, 2535, 375},
      {Kind::Label, "Label22", "备注：", 840, foot + 480, 700, 255},
      {Kind::TextBox, h.remark, "", 1920, foot + 360, 7815, 375},
      {Kind::Label, "Label23", "客户签名、盖章", 480, foot + 960, 1500, 255},
      {Kind::Label, "Label24", "制单人签名、盖章：", 6120, foot + 960, 1800, 255},
      {Kind::TextBox, h.preparer, "", 7920, foot + 840, 1215, 375},
  };
  c.insert(c.end(), tail.begin(), tail.end());
  return c;
}

// The reprint's Enter goes through a line from box to box and from the
// remark to the next line; from the figure to line 1's item number and, on
// ten lines, from line 8's amount to line 5's item number.
EnterChain reprintChain(const NotePart& r) {
  const std::vector<NoteLine>& lines = r.lines;
  // lines.front() needs at least one line. The Text77 to Text78 step is added whatever the line
  // count.
  EnterChain chain{{r.total.figure, lines.front().hh}, {"Text77", "Text78"}};
  // Three lines give two fixed steps, twelve steps within lines and two remark steps: sixteen in
  // all.
  for (int k = 0; k < int(lines.size()); ++k) {
    const NoteLine& l = lines[k];
    chain.push_back({l.hh, l.name});
    chain.push_back({l.name, l.dw});
    chain.push_back({l.dw, l.sl});
    chain.push_back({l.sl, l.dj});
    if (k + 1 < int(lines.size())) chain.push_back({l.bz, lines[k + 1].hh});
  }
  return chain;
}

}  // namespace

// Draws on a pitch of 399 from 2109: one heading row, n line rows, then the total and remark rows,
// with a horizontal rule at every row edge.
std::vector<PageItem> gridNotePage(const NotePart& part, const GridPage& page) {
  constexpr double kTop = 2109, kPitch = 399;
  const std::vector<NoteLine>& lines = part.lines;
  const HeaderBoxes& header = part.header;
  const FooterLabels& labels = page.labels;
  const int n = int(lines.size());
  std::vector<PageItem> items;
  // The heading row, the lines, the total, the remark and the signature row.
  for (int k = 0; k < n + 4; ++k)
    items.push_back(PageItem::rule(399, kTop + kPitch * k, 10830, kTop + kPitch * k));
  // grid is the bottom of the last line, total is one row lower, and bottom is one more row, the
  // last horizontal rule. Five lines give 4503, 4902 and 5301.
  const double grid = kTop + kPitch * (n + 1), total = grid + kPitch, bottom = total + kPitch;
  // The two outer rules run to bottom, the rule at page.totalsDividerX runs down through the
  // totals row, and the rest stop at grid. A totalsDividerX that matches none of these x values
  // extends no rule.
  for (double x : {399, 2052, 5187, 5928, 6783, 7923, 9063, 10830}) {
    const bool edge = x == 399 || x == 10830;
    items.push_back(PageItem::rule(x, kTop, x,
                                   edge                       ? bottom
                                   : x == page.totalsDividerX ? total
                                                              : grid));
  }
  items.push_back(PageItem::title(3990, page.titleY, header.title));
  items.push_back(PageItem::label(page.headingX, page.headingY, 14, page.heading));
  items.push_back(PageItem::label(8550, page.headingY, 12, "№："));
  items.push_back(PageItem::value(9291, page.headingY, 12, header.number));
  items.push_back(PageItem::label(456, 1767, 12, "客   户："));
  items.push_back(PageItem::value(1767, 1767, 12, header.customer));
  items.push_back(PageItem::label(8550, 1767, 12, "日期："));
  items.push_back(PageItem::value(9291, 1767, 12, header.date));
  const std::pair<double, const char*> captions[] = {
      {912, "货 号"},  {3078, "品 名 规 格"}, {5244, "单 位"}, {6099, "数 量"},
      {6954, "单 价"}, {8094, "金 额"},       {9405, "备 注"}};
  // The captions sit 57 below the top rule, in the heading row.
  for (auto [x, t] : captions) items.push_back(PageItem::label(x, 2166, 12, t));

  // Each value starts 57 right of its column's rule. Line k's row begins at 2109 + 399(k + 1), so
  // its text sits at 2565 + 399k.
  const double xs[] = {456, 2109, 5244, 5985, 6840, 7980, 9120};
  for (int k = 0; k < n; ++k) {
    // shown() must return at least seven boxes, since all seven are indexed.
    const QStringList boxes = lines[k].shown();
    for (int c = 0; c < 7; ++c)
      items.push_back(PageItem::value(xs[c], 2565 + kPitch * k, 12, boxes[c]));
  }
  // The capitals and the figure share the row just under the grid; the remark goes one row lower,
  // and the signatures go below the last rule.
  const double totals = grid + page.footGap, remark = total + page.footGap;
  const double signatures = bottom + page.signatureGap;
  items.push_back(PageItem::label(456, totals, 12, labels.capitals));
  items.push_back(PageItem::value(page.capitalsX, totals, 12, part.total.capitals));
  items.push_back(PageItem::label(7980, totals, 12, labels.figure));
  items.push_back(PageItem::value(page.figureX, totals, 12, part.total.printedFigure()));
  items.push_back(PageItem::label(456, remark, 12, "备注："));
  items.push_back(PageItem::value(1140, remark, 12, header.remark));
  items.push_back(PageItem::label(456, signatures, 12, "客户签名.盖章："));
  items.push_back(PageItem::value(9633, signatures, 12, header.preparer));
  items.push_back(PageItem::label(7467, signatures, 12, "制单人签名.盖章："));
  return items;
}

// Takes at most kMaxLines rows of kLines, so asking for 12 gives 10 lines. Holders go to lines by
// index; extra holders are dropped, and lines past the holders keep what namedLines gave them.
std::vector<NoteLine> gridNoteLines(const QString& numeral, int count,
                                    const std::vector<std::pair<QString, QString>>& holders) {
  std::vector<NoteLine> lines =
      namedLines(kLines, std::min(count, kMaxLines), numeral, StoringTest::QuantityThenPrice);
  for (int k = 0; k < int(lines.size()) && k < int(holders.size()); ++k)
    std::tie(lines[k].nameHolder, lines[k].specHolder) = holders[k];
  return lines;
}

// Later steps read names that earlier steps set, so the order of the steps matters.
NoteDescription describeGridNote(const GridNoteFormat& f) {
  NoteDescription d;
  d.copies = f.copies;
  using K = SettingsKey;
  d.settings.file = f.settingsFile;
  // The last entry ties its keys to no box.
  d.settings.keys = {
      {"gs4text110", "gs4Text110", "Combo1", K::Number, K::TitleSize, kTitleSizeName},
      {"gs4text68", "gs4Text68", "Text52", K::Twips, K::TitleShift, kTitleShiftName},
      {"gs4text35", "gs4Text35", "Text33", K::Twips, K::OffsetX},
      {"gs4text39", "gs4Text39", "Text34", K::Twips, K::OffsetY},
      {"gs4text36", "gs4Text36", "Text48", K::Text, K::Remark},
      {"gs4text37", "gs4Text37", {}, K::Flag, K::None},
  };
  d.settings.modifyButton = QStringLiteral("Command10");
  d.settings.saveButton = QStringLiteral("Command11");

  HeaderBoxes header = standardHeader();
  header.remark = QStringLiteral("Text36");
  header.preparer = QStringLiteral("Text103");

  NoteEntryDescription& e = d.entry;
  // The lines are set first, because the Enter order, the reprint lines and both layouts read
  // e.lines.
  e.lines = gridNoteLines(f.numeral, f.lineCount, f.holders);
  e.controls = standardEntryControls();
  e.controls.systemNumber = QStringLiteral("Text1");
  e.controls.activationFocus = f.entry.activationFocus;
  e.controls.emptyQuantityMessage = QStringLiteral("请输入数量");
  e.header = header;
  e.sources = {{"Text2", RecordSource::NoteLines, "shdhm"},
               {"Text3", RecordSource::Customers, "gsmc"},
               {"Text103", RecordSource::Company, "lxr"},
               {"Text25", RecordSource::Company, "gsmc"}};
  e.total = {"Text99", "Text5", "Text98", f.entry.totalStyle};
  // Enter: item number to the line's button; name, unit, quantity and unit
  // price one to the next; the unit price to the next line's button (the
  // last line's to 打印); the remark to the next line's item number.
  e.enterChain = pickerLinesChain(e.lines, e.controls.printButton);
  for (const auto& step : remarkToNextLineChain(e.lines, e.controls.printButton))
    e.enterChain.push_back(step);
  // Captures a copy of f.page and ignores the copy index, so every entry copy prints the same
  // page.
  e.page.items = [page = f.page](const NotePart& part, int) { return gridNotePage(part, page); };

  NoteReprintDescription& r = d.reprint;
  useStandardReprint(r);
  // Derived from the entry lines set above.
  r.lines = shownLines(e.lines);
  r.header = header;
  r.rowBoxes = {"Text34", "Text48", "Text51", "Text52", "Text54", "Text55", "Text56", "Text59"};
  r.sources = {{"Text25", RecordSource::Company, "gsmc"},
               {"Text42", RecordSource::NoteLines, "shdhm"},
               {"Text32", RecordSource::NoteLines, "rq"},
               {"Text3", RecordSource::NoteLines, "khmc"}};
  for (const HeaderSource& h : storedRowSources(r.rowBoxes, QStringLiteral("Text103")))
    r.sources.push_back(h);
  r.total = {"Text99", "Text1", "Text98", TotalDisplay::FigureKeepsTyping};
  // Reads r.lines and r.total.figure, so it has to come after both are set.
  r.enterChain = reprintChain(r);
  // A copy index past the end of copies falls back to the entry page; with two entries in copies,
  // copy 2 uses f.page.
  r.page.items = [page = f.page, copies = f.reprint.copies](const NotePart& part, int copy) {
    return gridNotePage(part, copy < int(copies.size()) ? copies[copy] : page);
  };

  // Set before the format's own hook, so that hook can replace it.
  d.stored.address = StoredColumn::text(QStringLiteral("无"));
  // The hook is optional; an empty one is skipped.
  if (f.ownDescription) f.ownDescription(d);
  // After the format's own part, which may name other header boxes.
  storeEntryHeader(d);
  return d;
}

EntryLayoutOf gridEntryLayout(const GridNoteFormat& format) {
  // Captures the format by value, so the returned function does not depend on the caller's format,
  // and it builds a fresh layout on each call.
  return [format](const NoteDescription& d) {
    const GridNoteFormat::Entry& f = format.entry;
    EntryLayout l;
    l.frame = {f.caption, f.width, f.height, {f.noteTab, QStringLiteral("送货单打印设置")}};
    l.note = noteControls(d.entry);
    // Differences apply before moveAfter, so the move works on the changed list.
    applyDifferences(l.note, f.differences);
    moveAfter(l.note, f.movedAfter);
    l.settings = settingsControls();
    applyDifferences(l.settings, f.settingsDifferences);
    l.customers = {QStringLiteral("DataGrid1"), 120, 960, 5055, 1215};
    return l;
  };
}

ReprintLayoutOf gridReprintLayout(const GridNoteFormat& format) {
  return [format](const NoteDescription& d) {
    const GridNoteFormat::Reprint& f = format.reprint;
    ReprintLayout l;
    l.frame = {f.caption, f.width, f.height};
    // A format's own control builder replaces the default builder whole.
    l.controls = f.controls ? f.controls(d.reprint) : reprintControls(d.reprint);
    for (ControlSpec& s : l.controls) {
      if (s.width == 0) continue;  // hidden boxes have no place
      s.left += f.shift;
      s.top += f.shift;
    }
    // Runs after the shift, so nothing it sets gets shifted.
    applyDifferences(l.controls, f.differences);
    // The note list grid takes the same shift as the controls.
    l.notes = {QStringLiteral("DataGrid1"), f.gridLeft + f.shift, f.gridTop + f.shift, 5265, 1215};
    l.focusOnOpen = f.focusOnOpen;
    return l;
  };
}

}  // namespace hd
