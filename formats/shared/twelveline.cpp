/*
 * Supplies what the twelve-line note formats share: the controls of the entry and settings pages,
 * two print pages and the note description. describeTwelveLineNote names the lines, header,
 * sources, total cells and settings keys, and points the page at twelveLineOverlay.
 * twelveLineLayout later turns that description and a TwelveLineFormat into the window's controls,
 * so the box names set in the description are the ones the note page lays out. The overlay and the
 * full page read the same boxes of a NotePart and share the line columns and rows, so a value
 * lands in the same place on stationery and on blank paper.
 */
#include "formats/shared/twelveline.h"

#include "formats/shared/notecontrols.h"

namespace hd {

namespace {

// Button, hidden item number, name, 规格, unit, quantity, unit price,
// amount, remark of the twelve lines, from the top.
constexpr int kLineCount = 12;
// describeTwelveLineNote passes this table to namedLines together with kLineCount, so the array
// and the count must stay equal.
constexpr LineNames kLines[kLineCount] = {
    {"Command1", "Text48", "Text6", nullptr, nullptr, "Text8", "Text67", "Text9", "Text10",
     "Text11", "Text12"},
    {"Command3", "Text60", "Text14", nullptr, nullptr, "Text15", "Text100", "Text16", "Text17",
     "Text18", "Text19"},
    {"Command6", "Text61", "Text21", nullptr, nullptr, "Text22", "Text101", "Text23", "Text24",
     "Text26", "Text27"},
    {"Command9", "Text64", "Text31", nullptr, nullptr, "Text70", "Text102", "Text71", "Text72",
     "Text75", "Text76"},
    {"Command15", "Text74", "Text78", nullptr, nullptr, "Text79", "Text104", "Text80", "Text81",
     "Text82", "Text83"},
    {"Command2", "Text103", "Text37", nullptr, nullptr, "Text38", "Text39", "Text40", "Text41",
     "Text43", "Text44"},
    {"Command13", "Text106", "Text45", nullptr, nullptr, "Text46", "Text47", "Text49", "Text50",
     "Text53", "Text57"},
    {"Command16", "Text107", "Text58", nullptr, nullptr, "Text62", "Text63", "Text68", "Text73",
     "Text77", "Text84"},
    {"Command17", "Text108", "Text85", nullptr, nullptr, "Text86", "Text87", "Text88", "Text89",
     "Text90", "Text91"},
    {"Command18", "Text109", "Text92", nullptr, nullptr, "Text93", "Text94", "Text95", "Text96",
     "Text97", "Text105"},
    {"Command19", "Text110", "Text1", nullptr, nullptr, "Text4", "Text5", "Text13", "Text20",
     "Text28", "Text30"},
    {"Command20", "Text111", "Text35", nullptr, nullptr, "Text36", "Text51", "Text54", "Text55",
     "Text56", "Text59"},
};

std::vector<ControlSpec> noteControls(const NoteEntryDescription& e, const TwelveLineFormat& f) {
  const EntryControls& b = e.controls;
  const HeaderBoxes& h = e.header;
  // The search and header box names come from the description, so they match the boxes its sources
  // fill.
  std::vector<ControlSpec> c{
      {Kind::Label, "Label30", "请输入收货人公司名称", 120, 540, 2055, 255, kBold, 9},
      {Kind::TextBox, b.searchBox, "", 2160, 480, 2295, 375},
      {Kind::Button, b.initialsButton, "简码查找(&J)", 4440, 480, 1335, 495},
      {Kind::Button, b.nameButton, "查找(&F)", 5760, 480, 1095, 495},
      {Kind::Button, b.resetButton, "刷新(&R)", 6840, 480, 1095, 495},
      {Kind::TextBox, h.title, "", 1920, 2280, 3930, 375, kReadOnly | kCentered | kNoFocus},
      {Kind::Label, "Label37", "送货单", 6000, 2280, 1200, 375, kNone, 15},
      {Kind::Label, "Label2", "№：", 7320, 2340, 480, 255},
      {Kind::TextBox, h.number, "", 7800, 2280, 1455, 375},
      {Kind::Label, "Label3", "客  户:", 1320, 2820, 720, 255},
      {Kind::TextBox, h.customer, "", 2040, 2760, 2970, 375, kReadOnly | kNoFocus, 11.25},
      {Kind::Label, "Label4", "日期：", 5640, 2820, 600, 255},
      {Kind::TextBox, h.date, "", 6240, 2760, 1575, 375},
      {Kind::Label, "Label5", "电  话：", 1200, 3180, 840, 255},
      {Kind::TextBox, h.phone, "", 2040, 3120, 2895, 375},
      {Kind::Label, "Label7", "地址：", 5640, 3180, 600, 255},
      {Kind::TextBox, h.address, "", 6240, 3120, 3255, 375},
  };
  GoodsGrid goods;
  goods.heads = {{"Label20", "名称", 840, 1575},    {"Label21", "规 格", 2400, 2295},
                 {"Label22", "单位", 4680, 735},    {"Label23", "数量", 5400, 1290},
                 {"Label24", "单价", 6675, 1290},   {"Label25", "金额", 7950, 1665},
                 {"Label26", "备   注", 9600, 1455}};
  // The head band runs from 3720 to 4020 and rows start at 4080, leaving 60 twips between the head
  // and the first row; the columns and row height come from the format.
  goods.headTop = 3720, goods.headHeight = 300, goods.headFlags = kCentered;
  goods.columns = f.columns;
  goods.top = 4080, goods.rowHeight = f.rowHeight;
  goods.buttonLeft = 120, goods.buttonWidth = 735, goods.buttonHeight = 360;
  for (const ControlSpec& s : goodsGridControls(goods, e.lines)) c.push_back(s);
  // The total row: a cell per digit with its unit after it, then the total.
  c.push_back({Kind::Label, "Label27", "合计：", 360, 8580, 720, 255});
  const double cellLefts[] = {1080, 1920, 2880, 3720, 4560, 5400, 6120, 6840};
  const char* unitLabels[] = {"Label6",  "Label10", "Label12", "Label19",
                              "Label13", "Label14", "Label15", "Label16"};
  // The window shows 仟 and 佰, while the full page prints 千 and 百.
  const char* units[] = {"拾", "万", "仟", "佰", "拾", "元", "角", "分"};
  for (int i = 0; i < 8; ++i) {
    c.push_back({Kind::TextBox, e.total.cells[i], "", cellLefts[i], 8520, 375, 375, kCentered});
    // Each unit label sits 480 twips right of its cell and 60 lower, 255 high against the cell's
    // 375: the first cell at 1080 gets 拾 at 1560. e.total.cells needs at least eight names.
    c.push_back({Kind::Label, unitLabels[i], units[i], cellLefts[i] + 480, 8580, 375, 255});
  }
  std::vector<ControlSpec> tail{
      {Kind::Label, "Label28", "合计：", 7680, 8580, 720, 255},
      {Kind::TextBox, e.total.total, "", 8640, 8520, 1665, 375},
      {Kind::Label, "Label29", "经手人", 840, 9180, 720, 255},
      {Kind::TextBox, h.preparer, "", 1560, 9120, 1575, 375},
  };
  // The format's print buttons and note extras are appended in the order given, the buttons
  // between the preparer and the exit button and the extras after it.
  tail.insert(tail.end(), f.buttons.begin(), f.buttons.end());
  tail.push_back({Kind::Button, b.exitButton, "退出(&X)", 11880, 6000, 1095, 615});
  c.insert(c.end(), tail.begin(), tail.end());
  c.insert(c.end(), f.noteExtras.begin(), f.noteExtras.end());
  return c;
}

std::vector<ControlSpec> settingsControls(const TwelveLineFormat& f) {
  // Text33, Text34 and Combo1 are the holders of the offset and face keys named in
  // describeTwelveLineNote; the label at the bottom says the offsets are typed in millimetres.
  std::vector<ControlSpec> c{
      {Kind::Label, "Label9", "左右", 2640, 1440, 600, 255},
      {Kind::Label, "Label17", "上下", 3480, 1440, 600, 255},
      {Kind::Label, "Label8", "整体调整", 1560, 1800, 960, 255},
      {Kind::TextBox, "Text33", "", 2520, 1680, 855, 375},
      {Kind::TextBox, "Text34", "", 3360, 1680, 735, 375},
      {Kind::Button, "Command10", "修改", 7320, 1200, 975, 495},
      {Kind::Button, "Command11", "保存", 9120, 1200, 975, 495},
      {Kind::Label, "Label11", "电话处填写", 1320, 2220, 1215, 255},
      {Kind::Option, "Option1", "电话", 2640, 2160, 735, 375},
      {Kind::Option, "Option2", "手机", 3480, 2160, 735, 375},
      {Kind::Label, "Label18", "字体选择", 1800, 2940, 960, 255},
      {Kind::Combo, "Combo1", "宋体", 2760, 2880, 1215, 375},
      {Kind::Label, "Label42", "注：数字减小为左或上，反之下或右，单位为毫米，可为负数", 1320, 4800,
       6000, 255},
  };
  c.insert(c.end(), f.settingsExtras.begin(), f.settingsExtras.end());
  return c;
}

}  // namespace

std::vector<PageItem> twelveLineOverlay(const NotePart& part) {
  const HeaderBoxes& header = part.header;
  const std::vector<NoteLine>& lines = part.lines;
  const TotalDisplay& total = part.total;
  // On the 57-per-millimetre scale, customer and date sit 26 mm down and phone and address 32 mm
  // down, at 26 and 62 mm across.
  std::vector<PageItem> items{
      PageItem::shifted(1482, {}, 1482, {}, header.customer),
      PageItem::shifted(3534, {}, 1482, {}, header.date),
      PageItem::shifted(1482, {}, 1824, {}, header.phone),
      PageItem::shifted(3534, {}, 1824, {}, header.address),
  };
  // Millimetres times 57: columns at 20, 36, 62, 71, 81, 93 and 107 mm, line
  // 1 at 49 mm and 8.3 mm apart.
  const double columnX[] = {1140, 2052, 3534, 4047, 4617, 5301, 6099};
  for (int k = 0; k < int(lines.size()); ++k) {
    const NoteLine& l = lines[k];
    const QString boxes[] = {l.name, l.spec, l.dw, l.sl, l.dj, l.je, l.bz};
    for (int c = 0; c < 7; ++c)
      items.push_back(PageItem::shifted(columnX[c], {}, 2793 + 473.1 * k, {}, boxes[c]));
  }
  for (int i = 0; i < int(total.cells.size()); ++i)
    items.push_back(PageItem::shifted(1425 + 570 * i, {}, 8379, {}, total.cells[i]));
  items.push_back(PageItem::shifted(6213, {}, 8379, {}, total.figure));
  return items;
}

std::vector<PageItem> twelveLineFullPage(const NotePart& part) {
  const HeaderBoxes& header = part.header;
  const std::vector<NoteLine>& lines = part.lines;
  const TotalDisplay& total = part.total;
  // The table: a head band, twelve line bands 473.1 apart and the total
  // band; only the frame's sides run through the total band.
  const double left = 855, right = 6840, top = 2109, headFoot = 2736, pitch = 473.1;
  // The last line rule, k 12, falls at 2736 + 12 × 473.1 = 8413.2, which is linesFoot, where the
  // inner column rules stop.
  const double linesFoot = 8413.2, bottom = 8835;
  std::vector<PageItem> items{PageItem::rule(left, top, right, top)};
  for (int k = 0; k <= 12; ++k) {
    const double y = headFoot + pitch * k;
    items.push_back(PageItem::rule(left, y, right, y));
  }
  items.push_back(PageItem::rule(left, bottom, right, bottom));
  const double ruleX[] = {855, 1140, 1995, 3477, 3990, 4560, 5244, 6042, 6840};
  for (double x : ruleX) {
    const bool side = x == left || x == right;
    // Only the two outer rules reach the bottom rule at 8835; the seven inner ones stop at the
    // foot of the line bands.
    items.push_back(PageItem::rule(x, top, x, side ? bottom : linesFoot));
  }

  using P = PageItem;
  // Here the header labels take the overlay's left places and the values sit to their right, such
  // as the customer at 1995 rather than 1482.
  const std::vector<PageItem> head{
      P::value(2850, 855, 16, header.title), P::label(3420, 1140, 14, "送货单"),
      P::label(5700, 1140, 12, "编号:"),     P::value(6270, 1140, 12, header.number),
      P::label(855, 1482, 12, "客户名称:"),  P::value(1995, 1482, 12, header.customer),
      P::label(5130, 1482, 12, "日期"),      P::value(5700, 1482, 12, header.date),
      P::label(855, 1824, 12, "电话:"),      P::value(1425, 1824, 12, header.phone),
      P::label(3135, 1824, 12, "地址:"),     P::value(3705, 1824, 12, header.address),
      P::label(912, 2166, 12, "序"),         P::label(912, 2451, 12, "号 "),
      P::label(1197, 2166, 12, "品 名 "),    P::label(2052, 2166, 12, "规 格"),
      P::label(3534, 2166, 12, "单位"),      P::label(4047, 2166, 12, "数量"),
      P::label(4617, 2166, 12, "单 价"),     P::label(5301, 2166, 12, "金 额"),
      P::label(6099, 2166, 12, "备 注"),
  };
  items.insert(items.end(), head.begin(), head.end());
  // Each line: its number (two digits half a step further left), then the
  // values at the overlay's columns and rows.
  const double columnX[] = {1140, 2052, 3534, 4047, 4617, 5301, 6099};
  for (int k = 0; k < int(lines.size()); ++k) {
    const NoteLine& l = lines[k];
    const double y = 2793 + pitch * k;
    // Numbers 1 to 9 start at 912; 10 to 12 start 28.5 twips (half of 57) further left, at 883.5.
    items.push_back(P::label(k < 9 ? 912 : 883.5, y, 12, QString::number(k + 1)));
    const QString boxes[] = {l.name, l.spec, l.dw, l.sl, l.dj, l.je, l.bz};
    for (int c = 0; c < 7; ++c) items.push_back(P::value(columnX[c], y, 12, boxes[c]));
  }
  // The amount row prints 千 and 百, whatever the window's labels say.
  const char* units[] = {"拾", "万", "千", "百", "拾", "元", "角", "分"};
  for (int i = 0; i < int(total.cells.size()); ++i) {
    items.push_back(P::value(855 + 570 * i, 8550, 12, total.cells[i]));
    // Each unit prints 285 twips right of its cell: with eight cells the last unit lands at 5130,
    // before 合计 at 5415. The units hold eight entries for the eight cells set below.
    items.push_back(P::label(1140 + 570 * i, 8550, 12, units[i]));
  }
  items.push_back(P::label(5415, 8550, 12, "合计"));
  items.push_back(P::value(5871, 8550, 12, total.figure));
  return items;
}

NoteDescription describeTwelveLineNote(const QString& numeral, const QString& settingsFile) {
  NoteDescription d;
  using K = SettingsKey;
  d.settings.file = settingsFile;
  // Each key names its holder box (Text33, Text34, Text69, Combo1), the kind of its value and its
  // role.
  d.settings.keys = {
      {"gs4text35", "gs4Text35", "Text33", K::Twips, K::OffsetX},
      {"gs4text39", "gs4Text39", "Text34", K::Twips, K::OffsetY},
      {"text66", "Text66", "Text69", K::Text, K::PhoneChoice},
      {"text125", "Text125", "Combo1", K::Face, K::None},
  };
  d.settings.modifyButton = QStringLiteral("Command10");
  d.settings.saveButton = QStringLiteral("Command11");

  NoteEntryDescription& e = d.entry;
  // The numeral goes into each line's tag, and the storing test is shared by all twelve lines.
  e.lines = namedLines(kLines, kLineCount, numeral, StoringTest::QuantityThenPrice);
  e.controls = standardEntryControls();
  // No remark on this note.
  e.header = standardHeader();
  e.header.phone = QStringLiteral("Text112");
  e.header.address = QStringLiteral("Text113");
  e.header.preparer = QStringLiteral("Text52");
  // Text2 takes the note number from the shdmx rows; the customer boxes read the customer record,
  // which the reprint window gives no record set; Text25 and Text52 read the company record.
  // Text113 is also the header address.
  e.sources = {
      {"Text2", RecordSource::NoteLines, "shdhm"},  {"Text3", RecordSource::Customers, "gsmc"},
      {"Text114", RecordSource::Customers, "dhqh"}, {"Text115", RecordSource::Customers, "dh"},
      {"Text65", RecordSource::Customers, "sj"},    {"Text113", RecordSource::Customers, "dzh"},
      {"Text25", RecordSource::Company, "gsmc"},    {"Text52", RecordSource::Company, "lxr"}};
  e.total.total = QStringLiteral("Text99");
  e.total.figure = QStringLiteral("Text98");
  e.total.style = TotalDisplay::AmountCells;
  e.total.cells = {"Text116", "Text117", "Text118", "Text119",
                   "Text120", "Text121", "Text122", "Text123"};
  e.total.digits = QStringLiteral("Text124");
  // The copy index is ignored: every copy prints the same overlay.
  e.page.items = [](const NotePart& part, int) { return twelveLineOverlay(part); };
  // The printed phone box is filled from the three customer phone boxes according to the two
  // option buttons.
  e.phone = {e.header.phone, "Text114", "Text115", "Text65", "Option1", "Option2"};

  storeEntryHeader(d);
  // storeEntryHeader sets the stored header first; the address and phone are then stored from
  // their boxes, replacing any columns it set for them.
  d.stored.address = StoredColumn::box(e.header.address);
  d.stored.phone = StoredColumn::box(e.header.phone);
  return d;
}

EntryLayoutOf twelveLineLayout(const TwelveLineFormat& format) {
  // format is captured by value, so the returned function stays valid after the TwelveLineFormat
  // passed in is gone.
  return [format](const NoteDescription& d) {
    EntryLayout l;
    // The window is 14040 by 10000 twips, with the format's note and settings tabs.
    l.frame = {format.caption, 14040, 10000, {format.noteTab, format.settingsTab}};
    l.note = noteControls(d.entry, format);
    l.settings = settingsControls(format);
    l.customers = {QStringLiteral("DataGrid1"), 120, 960, 5055, 1215};
    return l;
  };
}

}  // namespace hd
