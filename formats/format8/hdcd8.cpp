/*
 * Lays out the format 8 reprint window and hands that layout, with the format 8 description, to
 * ReprintWindow. controls() builds one flat list in a fixed sequence: the lookup row and header
 * boxes, then the goods grid generated from the reprint part's lines, then the margin legend
 * boxes, then the foot. reprintLayout() wraps that list with the page's caption and two extents
 * and the DataGrid1 placement. The constructor passes reprintLayout itself as a function, not a
 * built layout.
 */
#include "formats/format8/hdcd8.h"

#include "formats/format8/format8.h"
#include "formats/shared/legend.h"

namespace hd {

namespace {

// Laid out like the entry window's note page, the lines from y 4440.
std::vector<ControlSpec> controls(const NoteDescription& d) {
  // The grid rows take the reprint part's line boxes, so the layout lays out the very names the
  // reprint description reads and prints.
  const std::vector<NoteLine>& lines = d.reprint.lines;
  std::vector<ControlSpec> c{
      {Kind::Label, "Label29", "请输入送货单单号", 120, 240, 2055, 255, kBold, 9},
      {Kind::TextBox, "Text29", "", 2160, 120, 2295, 375},
      {Kind::Button, "Command5", "查找(&F)", 4560, 120, 1095, 495},
      {Kind::Button, "Command14", "打印(&P)", 5760, 120, 1095, 495},
      {Kind::Button, "Command7", "退出(&X)", 6960, 120, 1095, 495},
      {Kind::TextBox, "Text25", "", 2760, 2040, 3930, 375, kReadOnly | kCentered | kNoFocus},
      {Kind::Label, "Label37", "送           货         单", 2760, 2640, 3930, 375, kCentered, 15},
      {Kind::Label, "Label48", "№：", 7320, 2580, 480, 255},
      {Kind::TextBox, "Text42", "", 7800, 2520, 1455, 375},
      {Kind::Label, "Label47", "日期：", 7200, 3060, 600, 255},
      {Kind::TextBox, "Text32", "", 7800, 3000, 1455, 375},
      {Kind::Label, "Label17", "客户名称:", 240, 3180, 1080, 255},
      {Kind::TextBox, "Text3", "", 1320, 3120, 2970, 375, kReadOnly},
      {Kind::Label, "Label19", "客户地址：", 240, 3660, 1080, 255},
      {Kind::TextBox, "Text31", "", 1320, 3600, 3975, 375},
      {Kind::Label, "Label10", "联系电话：", 5760, 3660, 1080, 255},
      // The stored phone carries the mobile after "/", as wide as the
      // sender's below.
      {Kind::TextBox, "Text37", "", 6840, 3600, 3165, 375},
  };
  GoodsGrid goods;
  // Each head gives its label name, caption, left and width; the lefts and widths repeat those of
  // the columns below, so each caption stands over its column (数量 at 5160, 1290 wide).
  goods.heads = {{"Label18", "货号", 120, 2055},  {"Label38", "品 名 规 格", 2160, 2295},
                 {"Label9", "单位", 4440, 735},   {"Label39", "数量", 5160, 1290},
                 {"Label40", "单价", 6435, 1290}, {"Label41", "金额", 7710, 1665},
                 {"Label43", "备注", 9360, 1455}};
  // The heads sit at y 4200, 240 above the first line row at goods.top.
  goods.headTop = 4200, goods.headHeight = 255, goods.headFlags = kCentered;
  // Lefts, widths and flags, seven of each, in the heads' order.
  goods.columns = shownColumns({120, 2160, 4440, 5160, 6435, 7710, 9360},
                               {2055, 2295, 735, 1290, 1290, 1665, 1455},
                               {kNone, kNone, kNone, kNone, kNone, kNone, kNone});
  goods.top = 4440;
  for (const ControlSpec& s : goodsGridControls(goods, lines)) c.push_back(s);
  // The margin legend as it prints, beside the lines.
  for (const ControlSpec& s : marginLegendBoxes(marginLegendLines(), 10920, 3840)) c.push_back(s);
  // The foot starts at y 6960, below the grid; the legend stands at y 3840 beside the lines.
  const std::vector<ControlSpec> foot{
      {Kind::Label, "Label50", "合计金额(大写)", 120, 7020, 1500, 255},
      {Kind::TextBox, "Text98", "", 2160, 6960, 4095, 375},
      {Kind::Label, "Label49", "(小写)", 6480, 7020, 700, 255},
      {Kind::TextBox, "Text64", "", 7200, 6960, 2415, 375},
      {Kind::Label, "Label44", "备注：", 240, 7380, 600, 255},
      {Kind::TextBox, "Text65", "", 840, 7320, 8775, 375},
      {Kind::Label, "Label11", "发货人地址：", 240, 7740, 1200, 255},
      {Kind::TextBox, "Text38", "", 1440, 7680, 4095, 375},
      {Kind::Label, "Label12", "联系电话：", 5880, 7740, 1080, 255},
      // The own area code, phone and mobile in one text.
      {Kind::TextBox, "Text70", "", 6960, 7680, 3165, 375},
      {Kind::Label, "Label46", "客户签名、盖章", 600, 8220, 1500, 255},
      {Kind::Label, "Label45", "制单人签名、盖章：", 6240, 8220, 1800, 255},
      {Kind::TextBox, "Text103", "", 8040, 8160, 1215, 375},
  };
  c.insert(c.end(), foot.begin(), foot.end());
  return c;
}

ReprintLayout reprintLayout(const NoteDescription& d) {
  // The tab caption and two extents, the controls built from the description, and where DataGrid1
  // stands.
  return {{QStringLiteral("货单八(1/2)重打"), 11760, 8700},
          controls(d),
          {QStringLiteral("DataGrid1"), 120, 840, 5070, 975}};
}

}  // namespace

Hdcd8::Hdcd8(AppContext& context, QWidget* parent)
    : ReprintWindow(context, parent, describeFormatEight(), reprintLayout) {}

}  // namespace hd
