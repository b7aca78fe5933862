/*
 * Lays out the format 8 entry window, a note page and a settings page, and hands that layout with
 * the format 8 description to NoteWindow. noteControls() builds the note page as one list: the
 * search row, the header, the goods grid generated from the entry lines with a picker button per
 * line, the margin legend, then the foot with the print and exit buttons. settingsControls()
 * builds the settings page from its fixed editors, the legend's editors and the remark.
 * entryLayout() joins both lists with the caption, extents, both tab captions and the DataGrid1
 * placement.
 */
#include "formats/format8/svrek8.h"

#include "formats/format8/format8.h"
#include "formats/shared/legend.h"

namespace hd {

namespace {

// Called with the entry part's lines, so the grid carries the names the entry description reads,
// stores and prints.
std::vector<ControlSpec> noteControls(const std::vector<NoteLine>& lines) {
  // Unlike the reprint window, the customer phone has two boxes here, Text37 and Text58, in place
  // of one wide box.
  std::vector<ControlSpec> c{
      {Kind::Label, "Label30", "请输入收货人公司名称", 120, 600, 2040, 255, kBold, 9},
      {Kind::TextBox, "Text29", "", 2160, 480, 2295, 375},
      {Kind::Button, "Command8", "简码查找(&J)", 4440, 360, 1335, 495},
      {Kind::Button, "Command5", "查找(&F)", 5760, 360, 1095, 495},
      {Kind::Button, "Command4", "刷新(&R)", 6840, 360, 1095, 495},
      {Kind::TextBox, "Text25", "", 2760, 2280, 3930, 375, kReadOnly | kCentered | kNoFocus},
      {Kind::Label, "Label37", "送           货         单", 2760, 2880, 3930, 375, kCentered, 15},
      {Kind::Label, "Label48", "№：", 7320, 2820, 480, 255},
      {Kind::TextBox, "Text42", "", 7800, 2760, 1455, 375},
      {Kind::Label, "Label47", "日期：", 7200, 3300, 600, 255},
      {Kind::TextBox, "Text32", "", 7800, 3240, 1455, 375},
      {Kind::Label, "Label17", "客户名称:", 240, 3420, 1080, 255},
      {Kind::TextBox, "Text3", "", 1320, 3360, 2970, 375, kReadOnly},
      {Kind::Label, "Label19", "客户地址：", 240, 3900, 1080, 255},
      {Kind::TextBox, "Text31", "", 1320, 3840, 3975, 375},
      {Kind::Label, "Label10", "联系电话：", 5415, 3900, 1080, 255},
      {Kind::TextBox, "Text37", "", 6495, 3840, 1665, 375},
      {Kind::TextBox, "Text58", "", 8250, 3840, 1485, 375},
  };
  GoodsGrid goods;
  // The columns start at 720, not at 120 as in the reprint, with the item number 1575 wide; the
  // strip to their left takes the picker buttons.
  goods.heads = {{"Label18", "货号", 720, 1575},  {"Label38", "品 名 规 格", 2280, 2295},
                 {"Label9", "单位", 4560, 735},   {"Label39", "数量", 5280, 1290},
                 {"Label40", "单价", 6555, 1290}, {"Label41", "金额", 7830, 1665},
                 {"Label43", "备注", 9480, 1455}};
  goods.headTop = 4440, goods.headHeight = 255, goods.headFlags = kCentered;
  goods.columns = shownColumns({720, 2280, 4560, 5280, 6555, 7830, 9480},
                               {1575, 2295, 735, 1290, 1290, 1665, 1455},
                               {kNone, kNone, kNone, kNone, kNone, kNone, kNone});
  goods.top = 4680;
  // Each line's picker button stands at x 120, 615 wide and 375 high.
  goods.buttonLeft = 120, goods.buttonWidth = 615, goods.buttonHeight = 375;
  for (const ControlSpec& s : goodsGridControls(goods, lines)) c.push_back(s);
  // The margin legend as it prints, beside the lines.
  for (const ControlSpec& s : marginLegendBoxes(marginLegendLines(), 10920, 4080)) c.push_back(s);
  // The print and exit buttons go with the foot, placed to the right of the legend at x 10920.
  const std::vector<ControlSpec> foot{
      {Kind::Label, "Label50", "合计金额(大写)", 720, 7260, 1500, 255},
      {Kind::TextBox, "Text98", "", 2280, 7200, 3975, 375},
      {Kind::Label, "Label49", "(小写)", 6480, 7260, 700, 255},
      {Kind::TextBox, "Text69", "", 7200, 7200, 2535, 375},
      {Kind::Label, "Label44", "备注：", 240, 7620, 600, 255},
      {Kind::TextBox, "Text65", "", 840, 7560, 8895, 375},
      {Kind::Label, "Label11", "发货人地址：", 240, 7980, 1200, 255},
      {Kind::TextBox, "Text38", "", 1440, 7920, 4095, 375},
      {Kind::Label, "Label12", "联系电话：", 5880, 7980, 1080, 255},
      {Kind::TextBox, "Text70", "", 6960, 7920, 1665, 375},
      {Kind::TextBox, "Text62", "", 8730, 7920, 1485, 375},
      {Kind::Label, "Label46", "客户签名、盖章", 600, 8460, 1500, 255},
      {Kind::Label, "Label45", "制单人签名、盖章：", 6240, 8460, 1800, 255},
      {Kind::TextBox, "Text103", "", 8040, 8400, 1215, 375},
      {Kind::Button, "Command14", "打印(&P)", 11640, 4200, 1095, 615},
      {Kind::Button, "Command7", "退出(&X)", 11760, 6360, 1095, 615},
  };
  c.insert(c.end(), foot.begin(), foot.end());
  return c;
}

// The settings page: fixed editors first, then the legend's editors, then the remark and the hint
// labels, one list in that sequence.
std::vector<ControlSpec> settingsControls() {
  // The options are wider than laid out, so that the screen font shows
  // their captions whole; the second keeps its distance from the first.
  std::vector<ControlSpec> c{
      {Kind::Option, "Option1", "打印制单人", 7320, 480, 1335, 375},
      {Kind::Option, "Option2", "不打印制单人", 8760, 480, 1620, 375},
      {Kind::Button, "Command10", "修改", 7320, 1200, 975, 495},
      {Kind::Button, "Command11", "保存", 9120, 1200, 975, 495},
      {Kind::Label, "Label11", "本司名称", 1560, 1080, 855, 255},
      {Kind::Label, "Label1", "左右", 2640, 720, 495, 255},
      {Kind::TextBox, "Text52", "", 2520, 960, 855, 375},
      {Kind::Label, "Label14", "字体大小", 3480, 720, 855, 255},
      {Kind::Combo, "Combo1", "", 3360, 960, 975, 375},
      {Kind::Label, "Label8", "整体调整", 1560, 1800, 855, 255},
      {Kind::Label, "Label3", "左右", 2640, 1440, 615, 255},
      {Kind::TextBox, "Text33", "", 2520, 1680, 855, 375},
      {Kind::Label, "Label4", "上下", 3480, 1440, 495, 255},
      {Kind::TextBox, "Text34", "", 3360, 1680, 975, 375},
  };
  // The legend editors come from the same legend lines as the note page's legend boxes.
  for (const ControlSpec& s : marginLegendEditors(marginLegendLines())) c.push_back(s);
  const std::vector<ControlSpec> rest{
      {Kind::Label, "Label6", "内容设置", 2640, 3240, 1935, 255},
      {Kind::Label, "Label2", "备注", 1560, 3600, 495, 255},
      {Kind::TextBox, "Text48", "", 2520, 3480, 7095, 375},
      {Kind::Label, "Label5", "数字减小为左或上，反之为右或下(数值可为负)", 2520, 4560, 4575, 255},
      {Kind::Label, "Label25", "字体演示", 2400, 5160, 2970, 255},
      {Kind::Label, "Label42", "注：数字减小为左或上，反之下或右，单位为毫米，可为负数", 3480, 8160,
       5895, 255},
  };
  c.insert(c.end(), rest.begin(), rest.end());
  return c;
}

// Caption, two extents and the two tab captions (note, then settings), then each page's controls
// and the DataGrid1 placement.
EntryLayout entryLayout(const NoteDescription& d) {
  return {{QStringLiteral("货单打印八"),
           13200,
           8955,
           {QStringLiteral("货单打印八"), QStringLiteral("送货单打印设置")}},
          noteControls(d.entry.lines),
          settingsControls(),
          {QStringLiteral("DataGrid1"), 120, 960, 5055, 1215}};
}

}  // namespace

// Passes entryLayout as a function, not a built layout.
Svrek8::Svrek8(AppContext& context, QWidget* parent)
    : NoteWindow(context, parent, describeFormatEight(), entryLayout) {}

}  // namespace hd
