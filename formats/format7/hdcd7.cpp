/*
 * Builds the control layout of the format-7 reprint window and hands it to ReprintWindow.
 * controls() lists, in order, the search row, the blue note frame, the header boxes, the goods
 * grid built from the description's reprint lines, the totals and payment rows, six contract
 * clause boxes, the margin legend and the signature row. reprintLayout wraps that list with the
 * window caption and size, the grid of found notes and the names of the five frame lines. The
 * constructor passes describeFormatSeven() and reprintLayout to the base.
 */
#include "formats/format7/hdcd7.h"

#include "formats/format7/contractpage.h"
#include "formats/format7/format7.h"
#include "formats/shared/legend.h"

namespace hd {

namespace {

// The blue frame round the note and the rule under its header.
constexpr double kFrameLeft = 120, kFrameRight = 10920, kFrameTop = 1800, kFrameBottom = 7920;
// Each horizontal rule spans kFrameRight - kFrameLeft = 10800 and each vertical rule kFrameBottom
// - kFrameTop = 6120; kFrameLine is the thickness of both.
constexpr double kHeaderRule = 3240, kFrameLine = 30;

std::vector<ControlSpec> controls(const NoteDescription& d) {
  // The grid rows come from the reprint's lines, so the description decides how many goods rows
  // appear and which boxes they use.
  const std::vector<NoteLine>& lines = d.reprint.lines;
  std::vector<ControlSpec> c{
      {Kind::Label, "Label29", "请输入送货单单号", 120, 240, 2055, 255, kBold, 9},
      {Kind::TextBox, "Text29", "", 2160, 120, 2295, 375},
      {Kind::Button, "Command5", "查找(&F)", 4560, 120, 1095, 495},
      {Kind::Button, "Command14", "打印(&P)", 5760, 120, 1095, 495},
      {Kind::Button, "Command7", "退出(&X)", 6960, 120, 1095, 495},
      {Kind::HLine, "Line1", "", kFrameLeft, kFrameTop, kFrameRight - kFrameLeft, kFrameLine,
       kBlue},
      {Kind::HLine, "Line2", "", kFrameLeft, kHeaderRule, kFrameRight - kFrameLeft, kFrameLine,
       kBlue},
      {Kind::HLine, "Line3", "", kFrameLeft, kFrameBottom, kFrameRight - kFrameLeft, kFrameLine,
       kBlue},
      {Kind::VLine, "Line4", "", kFrameLeft, kFrameTop, kFrameLine, kFrameBottom - kFrameTop,
       kBlue},
      {Kind::VLine, "Line5", "", kFrameRight, kFrameTop, kFrameLine, kFrameBottom - kFrameTop,
       kBlue},
      {Kind::Label, "Label37", "送           货         单", 2760, 1920, 3975, 375, kCentered, 15},
      {Kind::Label, "Label48", "№：", 240, 2220, 480, 255},
      {Kind::TextBox, "Text42", "", 720, 2160, 1455, 375},
      {Kind::Label, "Label47", "日期：", 120, 2580, 600, 255},
      {Kind::TextBox, "Text32", "", 720, 2520, 1455, 375},
      {Kind::Label, "Label17", "客户名称:", 240, 2940, 960, 255},
      {Kind::TextBox, "Text3", "", 1200, 2880, 2970, 375, kReadOnly, 11.25},
      {Kind::Label, "Label10", "联系电话：", 4200, 2940, 1080, 255},
      // A stored phone may carry the mobile after "/" (货单八 keeps both);
      // the company's name beside it stays inside the frame.
      {Kind::TextBox, "Text37", "", 5280, 2880, 3165, 375},
      {Kind::TextBox, "Text25", "", 8565, 2880, 2130, 375, kReadOnly | kCentered},
  };
  GoodsGrid goods;
  goods.heads = {{"Label18", "货号", 120, 2175},  {"Label38", "品 名 规 格", 2280, 2295},
                 {"Label9", "单位", 4560, 735},   {"Label39", "数量", 5280, 1290},
                 {"Label40", "单价", 6555, 1290}, {"Label41", "金额", 7830, 1665},
                 {"Label43", "备注", 9480, 1455}};
  // The headings sit at 3360 with height 255, and the first goods row at 3600 starts 240 below
  // them.
  goods.headTop = 3360, goods.headHeight = 255, goods.headFlags = kCentered;
  // The item number is centred; only the lookup fills the name and spec.
  goods.columns = shownColumns({120, 2280, 4560, 5280, 6555, 7830, 9480},
                               {2175, 2295, 735, 1290, 1290, 1665, 1455},
                               {kCentered, kReadOnly, kNone, kNone, kNone, kNone, kNone});
  goods.top = 3600;
  // Appended after the header so the goods boxes follow the header boxes in the list; the tail,
  // clauses, legend and footer come after.
  for (const ControlSpec& s : goodsGridControls(goods, lines)) c.push_back(s);
  const std::vector<ControlSpec> tail{
      {Kind::Label, "Label50", "合计金额(大写)", 600, 5100, 1500, 255},
      {Kind::TextBox, "Text98", "", 2160, 5040, 4095, 375},
      {Kind::Label, "Label49", "(小写)", 6480, 5100, 700, 255},
      {Kind::TextBox, "Text60", "", 7200, 5040, 2535, 375},
      {Kind::Label, "Label5", "付款方式", 240, 5460, 960, 255},
      {Kind::TextBox, "Text93", "", 1200, 5400, 2175, 375},
      {Kind::Label, "Label7", "付款期限", 3375, 5460, 825, 255},
      {Kind::TextBox, "Text91", "", 4200, 5400, 2175, 375},
      {Kind::Label, "Label12", "备注", 6720, 5460, 600, 255},
      {Kind::TextBox, "Text92", "", 7320, 5400, 2415, 375},
      {Kind::Label, "Label44", "备注：", 240, 6180, 600, 255},
  };
  c.insert(c.end(), tail.begin(), tail.end());
  // Six clause rows are indexed, so contractClauseBoxes() must yield at least six names; row i
  // sits at 5760 + 360·i, e.g. the sixth at 5760 + 1800 = 7560.
  const QStringList clauses = contractClauseBoxes();
  for (int i = 0; i < 6; ++i)
    c.push_back({Kind::TextBox, clauses[i], "", 960, 5760 + 360.0 * i, 8775, 375});
  // The legend column starts at x 10920, the frame's right edge, level with the second goods row
  // at 3720.
  for (const ControlSpec& s : marginLegendBoxes(marginLegendLines(), 10920, 3720)) c.push_back(s);
  const std::vector<ControlSpec> foot{
      {Kind::Label, "Label45", "制单人签名、盖章：", 6240, 8100, 1800, 255},
      {Kind::TextBox, "Text103", "", 8040, 8040, 1215, 375},
      {Kind::Label, "Label46", "客户签名、盖章", 600, 8280, 1500, 210},
  };
  c.insert(c.end(), foot.begin(), foot.end());
  return c;
}

// The window is 11880 by 8490; the found-notes grid DataGrid1 sits at 120, 600 and is 5265 by
// 1215.
ReprintLayout reprintLayout(const NoteDescription& d) {
  return {{QStringLiteral("货单七(1/2)重打"), 11880, 8490},
          controls(d),
          {QStringLiteral("DataGrid1"), 120, 600, 5265, 1215},
          {"Line1", "Line2", "Line3", "Line4", "Line5"}};
}

}  // namespace

// The description is built here, once per window, and the layout function is handed over to the
// base rather than called here.
Hdcd7::Hdcd7(AppContext& context, QWidget* parent)
    : ReprintWindow(context, parent, describeFormatSeven(), reprintLayout) {}

}  // namespace hd
