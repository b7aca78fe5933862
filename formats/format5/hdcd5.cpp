/*
 * Lays out the format-5 reprint window and hands it to the shared reprint base. controls builds
 * the whole screen as one vector, and the Tab order follows it: the search row, the blue frame and
 * header, the goods grid from the reprint's lines, then totals, remark, preparer and print
 * buttons. reprintLayout wraps that list with the caption, window size, the DataGrid1 rectangle
 * and the blue lines' names. The constructor passes reprintLayout to ReprintWindow as a function,
 * beside describeFormatFive().
 */
#include "formats/format5/hdcd5.h"

#include "formats/format5/format5.h"

namespace hd {

namespace {

std::vector<ControlSpec> controls(const NoteDescription& d) {
  // "退出(&X)" comes first in the Tab order.
  std::vector<ControlSpec> c{
      {Kind::Button, "Command7", "退出(&X)", 11280, 5640, 975, 615},
      {Kind::Label, "Label30", "请输入送货单单号", 240, 840, 1680, 255},
      {Kind::TextBox, "Text29", "", 1920, 720, 2295, 375},
      {Kind::Button, "Command5", "查找(&F)", 4320, 600, 1095, 495},
      {Kind::Button, "Command8", "简码查找(&J)", 6120, 600, 1335, 495},
      {Kind::Button, "Command4", "刷新(&R)", 7560, 600, 1095, 495},
      {Kind::HLine, "Line1", "", 240, 2520, 10920, 30, kBlue},
      {Kind::VLine, "Line2", "", 240, 2520, 30, 4800, kBlue},
      {Kind::VLine, "Line3", "", 11160, 2520, 30, 4800, kBlue},
      {Kind::TextBox, "Text25", "", 2880, 2760, 3930, 375, kReadOnly | kCentered | kNoFocus},
      {Kind::Label, "Label37", "送           货         单", 2880, 3240, 3975, 375, kNone, 15},
      {Kind::Label, "Label48", "№：", 7320, 3360, 600, 255},
      {Kind::TextBox, "Text42", "", 7920, 3240, 1455, 375},
      {Kind::Label, "Label17", "客  户:", 360, 3960, 840, 255, kBlue},
      {Kind::TextBox, "Text3", "", 1200, 3840, 2970, 375, kReadOnly, 11.25},
      {Kind::Label, "Label47", "日期：", 7320, 3960, 600, 255},
      {Kind::TextBox, "Text32", "", 7920, 3840, 1455, 375},
      {Kind::HLine, "Line4", "", 240, 4320, 10920, 30, kBlue},
      {Kind::HLine, "Line5", "", 240, 4800, 10920, 15},
  };
  GoodsGrid goods;
  goods.heads = {{"Label18", "货号", 1320, 1215}, {"Label38", "品 名 规 格", 3000, 1215},
                 {"Label9", "单位", 4920, 1215},  {"Label39", "数量", 5790, 1215},
                 {"Label40", "单价", 7185, 1215}, {"Label41", "金额", 8715, 1215},
                 {"Label43", "备注", 10080, 1215}};
  // The heads sit between Line4 at 4320 and the rows: 4440 + 255 = 4695, above the first row at
  // 4800, where Line5 runs.
  goods.headTop = 4440, goods.headHeight = 255;
  // The unit stands left.
  goods.columns = shownColumns(
      {240, 2520, 4800, 5520, 6795, 8070, 9720}, {2295, 2295, 735, 1290, 1290, 1665, 1455},
      {kCentered, kCentered, kNone, kCentered, kCentered, kCentered, kCentered});
  goods.top = 4800;
  // The grid's controls come from the reprint's lines and enter the list after the header boxes,
  // ahead of the total row.
  for (const ControlSpec& s : goodsGridControls(goods, d.reprint.lines)) c.push_back(s);
  const std::vector<ControlSpec> tail{
      {Kind::Label, "Label50", "合计金额(大写)", 360, 6720, 1680, 255},
      {Kind::TextBox, "Text98", "", 2160, 6600, 4335, 375},
      {Kind::Label, "Label49", "(小写)", 6480, 6720, 855, 255, kCentered},
      {Kind::TextBox, "Text1", "", 7440, 6600, 2535, 375},
      {Kind::Label, "Label44", "备注：", 360, 7080, 720, 255},
      {Kind::TextBox, "Text36", "", 1080, 6960, 8895, 375},
      {Kind::Label, "Label46", "客户签名、盖章", 720, 7440, 1680, 255},
      {Kind::Label, "Label45", "制单人签名、盖章：", 6360, 7560, 1800, 255},
      {Kind::TextBox, "Text103", "", 8160, 7440, 1215, 375},
      {Kind::Button, "Command2", "打印(不含单号)", 11280, 4200, 1455, 615},
      {Kind::Button, "Command14", "打印(&P)", 11280, 4920, 975, 615},
  };
  c.insert(c.end(), tail.begin(), tail.end());
  return c;
}

ReprintLayout reprintLayout(const NoteDescription& d) {
  // Line1 to Line4 are exactly the lines drawn in kBlue; Line5, the thin rule at the top of the
  // rows, is not in this list.
  return {{QStringLiteral("货单五(1/3)重打"), 13080, 8490},
          controls(d),
          {QStringLiteral("DataGrid1"), 240, 1320, 5265, 1215},
          {"Line1", "Line2", "Line3", "Line4"}};
}

}  // namespace

Hdcd5::Hdcd5(AppContext& context, QWidget* parent)
    : ReprintWindow(context, parent, describeFormatFive(), reprintLayout) {}

}  // namespace hd
