#include "formats/spare/formatten.h"

#include "formats/shared/legend.h"

namespace hd {

namespace {

// The legend under format 2's key names, line 8 printed from Text35.
const std::vector<LegendLine>& legend() {
  static const std::vector<LegendLine> lines =
      marginLegendLines(QStringLiteral("gs4"), QStringLiteral("Text35"));
  return lines;
}

std::vector<ControlSpec> noteDifferences() {
  std::vector<ControlSpec> c{
      {Kind::Button, "Command8", "简码查找(&J)", 4440, 480, 1335, 495},
      {Kind::Button, "Command5", "查找(&F)", 5760, 480, 1095, 495},
      {Kind::Button, "Command4", "刷新(&R)", 6840, 480, 1095, 495},
      {Kind::Label, "Label2", "№：", 7200, 2760, 480, 255},
      // No figure: the total itself shows after "合计：".
      {Kind::Label, "Label20", "金额大写：", 240, 7800, 1080, 255},
      {Kind::TextBox, "Text98", "", 1320, 7680, 3975, 375},
      {Kind::Label, "Label21", "合计：", 5640, 7800, 960, 255},
      {Kind::TextBox, "Text99", "", 6600, 7680, 2535, 375},
      {Kind::Label, "Label22", "备注：", 240, 8160, 720, 255},
      {Kind::Label, "Label23", "客户签名、盖章", 600, 8520, 1500, 255},
      {Kind::Label, "Label24", "制单人签名、盖章：", 6240, 8640, 1800, 255},
      {Kind::Button, "Command14", "打印(&P)", 11640, 4680, 975, 615},
      {Kind::Button, "Command7", "退出(&X)", 11640, 6720, 975, 615},
  };
  const char* heads[] = {"货号", "品 名 规 格", "单位", "数量", "单价", "金额", "备   注"};
  const double headLefts[] = {1200, 2880, 4800, 5670, 7065, 8595, 9960};
  for (int i = 0; i < 7; ++i)
    c.push_back({Kind::Label, QStringLiteral("Label%1").arg(10 + i), heads[i], headLefts[i], 3720,
                 1215, 300});
  // The legend beside the lines (Text1 and Text5 are its lines here).
  for (const ControlSpec& s : marginLegendBoxes(legend(), 11040, 3840)) c.push_back(s);
  return c;
}

std::vector<ControlSpec> settingsDifferences() {
  std::vector<ControlSpec> c{
      {Kind::Label, "Label31", "本司名称", 1560, 1080, 855, 255},
      {Kind::Label, "Label34", "整体调整", 1560, 1800, 855, 255},
      {Kind::Label, "Label36", "备注", 1560, 3600, 495, 255},
      {Kind::Label, "Label37", "", 0, 0, 0, 0, kHidden},
      {Kind::Label, "Label38", "注：数字减小为左或上，反之下或右，单位为毫米，可为负数", 1320, 4200,
       6000, 255},
      {Kind::Label, "Label25", "字体演示", 2400, 5160, 2970, 1020},
      // Wide enough for their captions; the second keeps its distance from
      // the first.
      {Kind::Option, "Option1", "打印制单人", 7320, 480, 1335, 255},
      {Kind::Option, "Option2", "不打印制单人", 8760, 480, 1620, 255},
  };
  for (const ControlSpec& s : marginLegendEditors(legend())) c.push_back(s);
  return c;
}

// What differs from the grid note beyond its controls: format 2's keys with
// the legend and the three keys only format 2 owns, in the order "保存"
// writes them; the storing moment's own box; no figure; the legend's Enter
// moves; the page with the legend in the margin.
void spareDescription(NoteDescription& d, const GridPage& page) {
  using K = SettingsKey;
  SettingsFile& s = d.settings;
  addMarginLegend(s, legend(), QStringLiteral("gs4text110"));
  std::vector<SettingsKey> formatTwos;
  for (const char* key : {"text69", "text65", "text66"}) {
    QString holder = QString::fromLatin1(key);
    holder[0] = u'T';
    formatTwos.push_back({key, holder, {}, K::ReadOnly, K::None});
  }
  s.insertAfter(QStringLiteral("gs4text68"), formatTwos);

  NoteEntryDescription& e = d.entry;
  e.controls.systemNumber = QStringLiteral("Text131");
  e.controls.emptyQuantityMessage = {};  // nothing is checked before the question
  e.total.figure = {};                   // the total itself shows after "合计："
  // Legend lines that lead into the lines.
  const EnterChain legendMoves{
      {"Text1", "Text6"}, {"Text13", "Text14"}, {"Text20", "Text21"}, {"Text28", "Text31"}};
  e.enterChain.insert(e.enterChain.end(), legendMoves.begin(), legendMoves.end());
  e.page.items = [page](const NotePart& part, int) {
    std::vector<PageItem> items = gridNotePage(part, page);
    for (const PageItem& it : marginLegend(marginLegendBoxNames(legend()), 2850))
      items.push_back(it);
    return items;
  };
}

}  // namespace

const GridNoteFormat& formatTenGrid() {
  static const GridNoteFormat f = [] {
    GridNoteFormat f;
    f.numeral = QStringLiteral("十");
    f.settingsFile = QStringLiteral("vrek2.ini");
    f.entry.caption = QStringLiteral("Form1");
    f.entry.noteTab = QStringLiteral("货单打印四(1/2)");
    f.entry.differences = noteDifferences();
    // Tab reaches legend line 3 where format 1 has its figure, and the total
    // after legend line 1.
    f.entry.movedAfter = {{"Text5", "Label21"}, {"Text99", "Text1"}};
    f.entry.settingsDifferences = settingsDifferences();
    // The total is the shown figure: typing into it stays.
    f.entry.totalStyle = TotalDisplay::FigureKeepsTyping;
    // The heading and the totals row stand elsewhere than format 1's; the
    // total prints as it stands, after "合计：".
    f.page.heading = QStringLiteral("送       货       单");
    f.page.headingX = 3705;
    f.page.capitalsX = 1539;
    f.page.figureX = 8550;
    f.page.labels = {QStringLiteral("金额大写："), QStringLiteral("合计：")};
    f.ownDescription = [page = f.page](NoteDescription& d) { spareDescription(d, page); };
    return f;
  }();
  return f;
}

NoteDescription describeFormatTen() { return describeGridNote(formatTenGrid()); }

}  // namespace hd
