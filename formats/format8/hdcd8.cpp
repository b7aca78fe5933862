#include "formats/format8/hdcd8.h"

#include "formats/format8/format8.h"
#include "formats/shared/legend.h"
#include "platform/ui/chinese.h"

namespace hd {

namespace {

// Laid out like the entry window's note page, the lines from y 4440.
std::vector<ControlSpec> controls(const NoteDescription& d) {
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
      // The stored phone carries the mobile after "/".
      {Kind::TextBox, "Text37", "", 6840, 3600, 2895, 375},
  };
  const char* heads[][2] = {{"Label18", "货号"}, {"Label38", "品 名 规 格"}, {"Label9", "单位"},
                            {"Label39", "数量"}, {"Label40", "单价"},        {"Label41", "金额"},
                            {"Label43", "备注"}};
  const double lefts[] = {120, 2160, 4440, 5160, 6120, 7080, 8160};
  const double widths[] = {2055, 2295, 735, 975, 975, 1095, 1455};
  for (int i = 0; i < 7; ++i)
    c.push_back({Kind::Label, heads[i][0], heads[i][1], lefts[i], 4200, widths[i], 255, kCentered});
  for (int k = 0; k < int(lines.size()); ++k) {
    const QStringList boxes = lines[k].shown();
    for (int i = 0; i < 7; ++i)
      c.push_back({Kind::TextBox, boxes[i], "", lefts[i], 4440 + 360.0 * k, widths[i], 375});
  }
  // The margin legend as it prints, beside the lines.
  const std::vector<LegendLine>& legend = marginLegendLines();
  for (int i = 0; i < int(legend.size()); ++i)
    c.push_back({Kind::TextBox, legend[i].box, "", 9720, 3840 + 360.0 * i, 615, 375});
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
      {Kind::TextBox, "Text70", "", 6960, 7680, 2655, 375},
      {Kind::Label, "Label46", "客户签名、盖章", 600, 8220, 1500, 255},
      {Kind::Label, "Label45", "制单人签名、盖章：", 6240, 8220, 1800, 255},
      {Kind::TextBox, "Text103", "", 8040, 8160, 1215, 375},
  };
  c.insert(c.end(), foot.begin(), foot.end());
  // The row count, the total, the current row's line, the company's phones,
  // the offsets in millimetres and the settings values as read.
  addReprintHiddenBoxes(c, d,
                        {"Text33", "Text99", "Text40", "Text49", "Text58", "Text61", "Text62"});
  return c;
}

}  // namespace

Hdcd8::Hdcd8(AppContext& context, QWidget* parent) : ReprintWindow(context, parent) {
  NoteDescription d = describeFormatEight();
  setWindowTitle(QStringLiteral("货单八(1/2)重打"));
  setFont(screenFont(10.5));
  setClientSizeTwips(10560, 8700);
  build(controls(d));
  makeNoteGrid(120, 840, 4815, 975);
  setUp(std::move(d));
}

}  // namespace hd
