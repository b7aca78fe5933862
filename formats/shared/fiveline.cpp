#include "formats/shared/fiveline.h"

#include "formats/shared/notecontrols.h"

namespace hd {

std::vector<ControlSpec> fiveLineReprintControls(const std::vector<NoteLine>& lines) {
  std::vector<ControlSpec> c{
      {Kind::Label, "Label30", "请输入送货单单号", 480, 360, 1695, 255, kBold, 9},
      {Kind::TextBox, "Text29", "", 2280, 240, 1335, 375},
      {Kind::Button, "Command8", "查找(&F)", 3720, 120, 1335, 495},
      {Kind::HLine, "Line1", "", 240, 2040, 9000, 15},
      {Kind::VLine, "Line2", "", 240, 2040, 15, 4440},
      {Kind::VLine, "Line3", "", 9240, 2040, 30, 4440, kBlue},
      {Kind::TextBox, "Text25", "", 2880, 2160, 3930, 375, kReadOnly | kCentered | kNoFocus},
      {Kind::Label, "Label37", "送           货         单", 2880, 2640, 3975, 375, kNone, 15},
      {Kind::Label, "Label4", "编号", 7200, 2640, 495, 255},
      {Kind::TextBox, "Text49", "", 7800, 2520, 855, 375},
      {Kind::Label, "Label17", "客  户:", 480, 3000, 735, 255},
      {Kind::TextBox, "Text3", "", 1200, 3000, 2970, 375, kReadOnly, 11.25},
      {Kind::Label, "Label3", "日期", 7200, 3120, 495, 255},
      {Kind::TextBox, "Text32", "", 7800, 3000, 1335, 375},
      {Kind::HLine, "Line4", "", 240, 3480, 9000, 30, kBlue},
  };
  const std::pair<const char*, const char*> captions[] = {
      {"Label18", "货号"}, {"Label38", "品 名 规 格"}, {"Label9", "单位"},   {"Label39", "数量"},
      {"Label40", "单价"}, {"Label41", "金额"},        {"Label7", "备   注"}};
  const double captionLefts[] = {600, 2160, 4320, 4920, 6000, 6960, 8040};
  for (int i = 0; i < 7; ++i)
    c.push_back(
        {Kind::Label, captions[i].first, captions[i].second, captionLefts[i], 3600, 1215, 255});
  const double lefts[] = {240, 1800, 4080, 4800, 5760, 6720, 7800};
  const double widths[] = {1575, 2295, 735, 975, 975, 1095, 1455};
  for (int k = 0; k < int(lines.size()); ++k) {
    const QStringList boxes = lines[k].shown();
    for (int i = 0; i < 7; ++i) {
      const bool centred = i != 2 && i != 6;  // the unit and the remark stand left
      c.push_back({Kind::TextBox, boxes[i], "", lefts[i], 3960 + 360.0 * k, widths[i], 375,
                   centred ? unsigned(kCentered) : unsigned(kNone)});
    }
  }
  const std::vector<ControlSpec> tail{
      {Kind::Label, "Label1", "合计金额(大写)", 360, 5880, 1680, 255},
      {Kind::TextBox, "Text98", "", 2040, 5760, 3495, 375},
      {Kind::Label, "Label49", "(小写)", 5760, 5880, 855, 255},
      {Kind::TextBox, "Text13", "", 6720, 5760, 2535, 375},
      {Kind::HLine, "Line5", "", 240, 6120, 720, 15},
      {Kind::Label, "Label2", "备注", 360, 6200, 615, 255},
      {Kind::TextBox, "Text36", "", 960, 6120, 8295, 375},
      {Kind::HLine, "Line6", "", 240, 6480, 720, 15},
      {Kind::Label, "Label46", "客户签名、盖章", 360, 6720, 2055, 375},
      {Kind::Label, "Label45", "制单人签名、盖章：", 6000, 6840, 1800, 255},
      {Kind::TextBox, "Text103", "", 7920, 6720, 1215, 375},
      {Kind::TextBox, "Text99", "", 5760, 7800, 1335, 375, kCentered},
      {Kind::Button, "Command14", "打印(&P)", 9960, 3120, 975, 615},
      {Kind::Button, "Command7", "退出(&X)", 9960, 4680, 975, 615},
  };
  c.insert(c.end(), tail.begin(), tail.end());
  // The stored row being read, the lookup's count and the settings values.
  for (const char* hidden :
       {"Text50", "Text37", "Text38", "Text53", "Text57", "Text58", "Text62", "Text63", "Text39",
        "Text73", "gs4Text110", "gs4Text68", "gs4Text35", "gs4Text39", "gs4Text36", "gs4Text37"})
    c.push_back({Kind::TextBox, hidden, "", 0, 0, 0, 0, kHidden});
  return c;
}

void describeFiveLineReprint(NoteDescription& d) {
  NoteReprintDescription& r = d.reprint;
  ReprintControls& c = r.controls;
  useStandardReprint(r);
  c.findButton = QStringLiteral("Command8");
  c.count = QStringLiteral("Text73");
  c.notFoundTitle = QStringLiteral("送货单查询");
  c.notANumberMessage = QStringLiteral("请输入送货单单号！");
  c.notFoundQuestion = QStringLiteral("没有查询到您所要的送货单，是否重新查询？");
  c.focusAfterLookup = c.searchBox;
  c.preparerRow = QStringLiteral("Text39");
  c.printDeclinedFocus = c.findButton;

  r.header = standardHeader();
  r.header.number = QStringLiteral("Text49");
  r.header.remark = QStringLiteral("Text36");
  r.header.preparer = QStringLiteral("Text103");
  r.rowBoxes = {"Text50", "Text37", "Text38", "Text53", "Text57", "Text58", "Text62", "Text63"};
  r.sources = {{r.header.title, RecordSource::Company, "gsmc"},
               {r.header.number, RecordSource::NoteLines, "shdhm"},
               {r.header.customer, RecordSource::NoteLines, "khmc"},
               {r.header.date, RecordSource::NoteLines, "rq"}};
  for (const HeaderSource& h : storedRowSources(r.rowBoxes, c.preparerRow)) r.sources.push_back(h);
  r.total = {"Text99", "Text13", "Text98", TotalDisplay::CapitalsFirstOnChange};

  // Enter runs from the name to the unit price of one line and stops there;
  // the figure leads to line 2's item number.
  r.enterChain.clear();
  for (const NoteLine& l : r.lines) {
    r.enterChain.push_back({l.name, l.dw});
    r.enterChain.push_back({l.dw, l.sl});
    r.enterChain.push_back({l.sl, l.dj});
  }
  if (r.lines.size() > 1) r.enterChain.push_back({r.total.figure, r.lines[1].hh});
}

}  // namespace hd
