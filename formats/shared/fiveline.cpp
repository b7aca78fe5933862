/*
 * Builds the reprint window that five-line notes share, and fills in the reprint part of a note
 * description. describeFiveLineReprint starts from the standard reprint and header. It then
 * renames boxes, lists where each header box takes its value, and builds the Enter order from the
 * lines already in the description. fiveLineReprintControls turns that description into control
 * specs: a search row, a header, the goods grid from goodsGridControls over the same lines, and a
 * fixed footer. The controls read box names, so the describe step must set them first.
 */
#include "formats/shared/fiveline.h"

#include "formats/shared/notecontrols.h"
#include "formats/shared/notelayout.h"

namespace hd {

// Every box and button name comes from the description, so describeFiveLineReprint has to fill it
// before this runs.
std::vector<ControlSpec> fiveLineReprintControls(const NoteReprintDescription& r) {
  const ReprintControls& b = r.controls;
  const HeaderBoxes& h = r.header;
  std::vector<ControlSpec> c{
      {Kind::Label, "Label30", "请输入送货单单号", 480, 360, 1695, 255, kBold, 9},
      {Kind::TextBox, b.searchBox, "", 2280, 240, 1350, 375},
      {Kind::Button, b.findButton, "查找(&F)", 3720, 120, 1335, 495},
      {Kind::HLine, "Line1", "", 240, 2040, 10200, 15},
      {Kind::VLine, "Line2", "", 240, 2040, 15, 4440},
      {Kind::VLine, "Line3", "", 10440, 2040, 30, 4440, kBlue},
      {Kind::TextBox, h.title, "", 2880, 2160, 3930, 375, kReadOnly | kCentered | kNoFocus},
      {Kind::Label, "Label37", "送           货         单", 2880, 2640, 3975, 375, kNone, 15},
      {Kind::Label, "Label4", "编号", 7200, 2640, 495, 255},
      {Kind::TextBox, h.number, "", 7800, 2520, 1350, 375},
      {Kind::Label, "Label17", "客  户:", 480, 3000, 735, 255},
      {Kind::TextBox, h.customer, "", 1200, 3000, 2970, 375, kReadOnly, 11.25},
      {Kind::Label, "Label3", "日期", 7200, 3120, 495, 255},
      {Kind::TextBox, h.date, "", 7800, 3000, 1335, 375},
      {Kind::HLine, "Line4", "", 240, 3480, 10200, 30, kBlue},
  };
  // The headings share one width of 1215, while the shown columns below keep their own widths and
  // lefts.
  GoodsGrid goods;
  goods.heads = {{"Label18", "货号", 600, 1215},   {"Label38", "品 名 规 格", 2160, 1215},
                 {"Label9", "单位", 4320, 1215},   {"Label39", "数量", 5070, 1215},
                 {"Label40", "单价", 6465, 1215},  {"Label41", "金额", 7875, 1215},
                 {"Label7", "备   注", 9240, 1215}};
  goods.headTop = 3600, goods.headHeight = 255;
  // The unit and the remark stand left.
  goods.columns = shownColumns(
      {240, 1800, 4080, 4800, 6075, 7350, 9000}, {1575, 2295, 735, 1290, 1290, 1665, 1455},
      {kCentered, kCentered, kNone, kCentered, kCentered, kCentered, kNone});
  goods.top = 3960;
  // The grid's specs go between the header and the footer, in the order goodsGridControls returns
  // them.
  for (const ControlSpec& s : goodsGridControls(goods, r.lines)) c.push_back(s);
  // The footer has fixed tops from 5760 down, whatever the number of lines in r.lines. The grid
  // note windows are different: their footer follows the last line.
  const std::vector<ControlSpec> tail{
      {Kind::Label, "Label1", "合计金额(大写)", 360, 5880, 1680, 255},
      {Kind::TextBox, r.total.capitals, "", 2040, 5760, 3495, 375},
      {Kind::Label, "Label49", "(小写)", 5760, 5880, 855, 255},
      {Kind::TextBox, r.total.figure, "", 6720, 5760, 2535, 375},
      {Kind::HLine, "Line5", "", 240, 6120, 720, 15},
      {Kind::Label, "Label2", "备注", 360, 6200, 615, 255},
      {Kind::TextBox, h.remark, "", 960, 6120, 8295, 375},
      {Kind::HLine, "Line6", "", 240, 6480, 720, 15},
      {Kind::Label, "Label46", "客户签名、盖章", 360, 6720, 2055, 375},
      {Kind::Label, "Label45", "制单人签名、盖章：", 6000, 6840, 1800, 255},
      {Kind::TextBox, h.preparer, "", 7920, 6720, 1215, 375},
      {Kind::TextBox, r.total.total, "", 5760, 7800, 1665, 375, kCentered},
      {Kind::Button, b.printButton, "打印(&P)", 11160, 3120, 975, 615},
      {Kind::Button, b.exitButton, "退出(&X)", 11160, 4680, 975, 615},
  };
  c.insert(c.end(), tail.begin(), tail.end());
  return c;
}

void describeFiveLineReprint(NoteDescription& d) {
  NoteReprintDescription& r = d.reprint;
  ReprintControls& c = r.controls;
  useStandardReprint(r);
  // These overrides come after useStandardReprint; run in the other order, its defaults would
  // replace them.
  c.findButton = QStringLiteral("Command8");
  c.count = QStringLiteral("Text73");
  c.notFoundTitle = QStringLiteral("送货单查询");
  c.notANumberMessage = QStringLiteral("请输入送货单单号！");
  c.notFoundQuestion = QStringLiteral("没有查询到您所要的送货单，是否重新查询？");
  // Copies the search box name that useStandardReprint left, as it stands at this moment.
  c.focusAfterLookup = c.searchBox;
  c.preparerRow = QStringLiteral("Text39");
  // Copies Command8, set just above; if the two lines swapped places, it would copy the standard
  // find button instead.
  c.printDeclinedFocus = c.findButton;

  r.header = standardHeader();
  r.header.number = QStringLiteral("Text49");
  r.header.remark = QStringLiteral("Text36");
  r.header.preparer = QStringLiteral("Text103");
  r.rowBoxes = {"Text50", "Text37", "Text38", "Text53", "Text57", "Text58", "Text62", "Text63"};
  // Built after the header renames, so the number's source points at Text49 and the remark and
  // preparer renames are in place.
  r.sources = {{r.header.title, RecordSource::Company, "gsmc"},
               {r.header.number, RecordSource::NoteLines, "shdhm"},
               {r.header.customer, RecordSource::NoteLines, "khmc"},
               {r.header.date, RecordSource::NoteLines, "rq"}};
  // The stored row's sources follow the four header sources, with Text39 passed as the preparer
  // row.
  for (const HeaderSource& h : storedRowSources(r.rowBoxes, c.preparerRow)) r.sources.push_back(h);
  r.total = {"Text99", "Text13", "Text98", TotalDisplay::CapitalsFirstOnChange};

  // Enter runs from the name to the unit price of one line and stops there;
  // the figure leads to line 2's item number.
  r.enterChain.clear();
  // Each line adds three steps, so five lines give fifteen.
  for (const NoteLine& l : r.lines) {
    r.enterChain.push_back({l.name, l.dw});
    r.enterChain.push_back({l.dw, l.sl});
    r.enterChain.push_back({l.sl, l.dj});
  }
  if (r.lines.size() > 1) r.enterChain.push_back({r.total.figure, r.lines[1].hh});
}

}  // namespace hd
