/*
 * Lays out the format-6 reprint window. It holds a search row and a blue frame around the header
 * with phone and address. Below come a goods grid of the reprint's lines with no item-number
 * column, and a total row of eight digit cells with their units, followed by the total in figures.
 * The frame's edges come from the constants below, and every frame line reuses them. reprintLayout
 * wraps the controls with the caption, size, the DataGrid1 rectangle and the blue lines' names,
 * and the constructor hands it to ReprintWindow with describeFormatSix().
 */
#include "formats/format6/hdcd6.h"

#include "formats/format6/format6.h"

namespace hd {

namespace {

// The blue frame round the note and the rules over and under the heads.
constexpr double kFrameLeft = 840, kFrameRight = 11040, kFrameTop = 2160, kFrameBottom = 9360;
// This thickness applies to every blue line. Line6, the rule at the top of the rows, is drawn at
// 15 instead.
constexpr double kFrameLine = 30;

std::vector<ControlSpec> controls(const NoteDescription& d) {
  std::vector<ControlSpec> c{
      {Kind::Label, "Label30", "请输入送货单单号", 960, 600, 1695, 255, kBold, 9},
      {Kind::TextBox, "Text29", "", 2865, 480, 1350, 375},
      {Kind::Button, "Command5", "查找(&F)", 4200, 480, 1095, 495},
      {Kind::Button, "Command4", "刷新(&R)", 5280, 480, 1095, 495},
      {Kind::Button, "Command14", "打印套打(&P)", 6360, 480, 1335, 495},
      {Kind::Button, "Command1", "打印(全打)", 7680, 480, 1575, 495},
      {Kind::Button, "Command7", "退出(&X)", 9240, 480, 975, 495},
      {Kind::HLine, "Line1", "", kFrameLeft, kFrameTop, kFrameRight - kFrameLeft, kFrameLine,
       kBlue},
      {Kind::HLine, "Line2", "", kFrameLeft, kFrameBottom, kFrameRight - kFrameLeft, kFrameLine,
       kBlue},
      {Kind::VLine, "Line3", "", kFrameLeft, kFrameTop, kFrameLine, kFrameBottom - kFrameTop,
       kBlue},
      {Kind::VLine, "Line4", "", kFrameRight, kFrameTop, kFrameLine, kFrameBottom - kFrameTop,
       kBlue},
      {Kind::HLine, "Line5", "", kFrameLeft, 3960, kFrameRight - kFrameLeft, kFrameLine, kBlue},
      {Kind::HLine, "Line6", "", kFrameLeft, 4440, kFrameRight - kFrameLeft, 15},
      {Kind::TextBox, "Text25", "", 2040, 2280, 3930, 375, kReadOnly | kCentered | kNoFocus},
      {Kind::Label, "Label37", "送货单", 6360, 2280, 1200, 375, kNone, 15},
      {Kind::Label, "Label48", "№：", 7560, 2760, 480, 255},
      {Kind::TextBox, "Text42", "", 8040, 2640, 1455, 375, kReadOnly},
      {Kind::Label, "Label17", "客  户:", 1200, 2880, 840, 255, kBlue},
      {Kind::TextBox, "Text3", "", 2040, 2760, 2970, 375, kReadOnly, 11.25},
      {Kind::Label, "Label47", "日期：", 5280, 2880, 600, 255},
      {Kind::TextBox, "Text32", "", 5880, 2760, 1455, 375, kReadOnly},
      {Kind::Label, "Label5", "电话", 1200, 3360, 600, 255},
      // A stored phone may carry the mobile after "/" (货单八 keeps both).
      {Kind::TextBox, "Text1", "", 2040, 3240, 3165, 375},
      {Kind::Label, "Label7", "地址", 5280, 3360, 600, 255},
      {Kind::TextBox, "Text4", "", 5880, 3240, 3495, 375},
  };
  GoodsGrid goods;
  goods.heads = {{"Label20", "品名", 1200, 900},   {"Label21", "规 格", 3240, 900},
                 {"Label22", "单位", 4800, 900},   {"Label23", "数量", 5670, 900},
                 {"Label24", "单价", 7065, 900},   {"Label25", "金额", 8595, 900},
                 {"Label26", "备   注", 9960, 900}};
  // The heads sit between Line5 at 3960 and Line6 at 4440: 4080 + 255 = 4335.
  goods.headTop = 4080, goods.headHeight = 255;
  // Name, 规格, unit, quantity, unit price, amount, remark; the unit and
  // the remark are left-aligned.
  goods.columns = {{&NoteLine::name, 840, 1575, kCentered},
                   {&NoteLine::spec, 2400, 2295, kCentered},
                   {&NoteLine::dw, 4680, 735},
                   {&NoteLine::sl, 5400, 1290, kCentered},
                   {&NoteLine::dj, 6675, 1290, kCentered},
                   {&NoteLine::je, 7950, 1665, kCentered},
                   {&NoteLine::bz, 9600, 1455}};
  // The rows start on Line6, at 4440.
  goods.top = 4440;
  for (const ControlSpec& s : goodsGridControls(goods, d.reprint.lines)) c.push_back(s);
  // The total row: a cell per digit with its unit after it, then the total.
  const double cellLefts[] = {1080, 1920, 2880, 3600, 4560, 5280, 6120, 6840};
  // Each unit label stands just right of its cell and 60 lower. For example, cell 0 spans 1080 to
  // 1455, and its unit 拾 starts at 1560.
  const double unitLefts[] = {1560, 2400, 3360, 4200, 5040, 5880, 6600, 7320};
  // The units run from the highest place down to 分: 元 is the sixth, and 角 and 分 are the last two.
  const char* units[] = {"拾", "万", "千", "百", "拾", "元", "角", "分"};
  for (int i = 0; i < 8; ++i) {
    c.push_back(
        {Kind::TextBox, d.reprint.total.cells[i], "", cellLefts[i], 8880, 375, 375, kCentered});
    // The unit labels are Label6 to Label13.
    c.push_back({Kind::Label, QStringLiteral("Label%1").arg(6 + i), units[i], unitLefts[i], 8940,
                 255, 255});
  }
  // The total takes the longest amount inside the frame: its caption moves
  // up to the last cell's unit.
  c.push_back({Kind::Label, "Label28", "合计：", 7590, 9000, 555, 255});
  // The caption spans 7590 to 8145, just past the last unit's end at 7320 + 255 = 7575. The box
  // runs on to 9810, inside the frame's right side at 11040.
  c.push_back({Kind::TextBox, "Text99", "", 8145, 8880, 1665, 375, kCentered});
  return c;
}

ReprintLayout reprintLayout(const NoteDescription& d) {
  // The list names Line1 to Line5, which are all the lines drawn in kBlue; Line6 is left out.
  return {{QStringLiteral("货单六重打"), 12165, 10155},
          controls(d),
          {QStringLiteral("DataGrid1"), 840, 960, 5265, 1215},
          {"Line1", "Line2", "Line3", "Line4", "Line5"}};
}

}  // namespace

Hdcd6::Hdcd6(AppContext& context, QWidget* parent)
    : ReprintWindow(context, parent, describeFormatSix(), reprintLayout) {}

}  // namespace hd
