/*
 * Builds the two layouts of the format-7 entry window and binds its remark-clearing button.
 * noteControls lays out the note page: the search row, the header, the goods grid with a picker
 * button per line, the totals and payment rows, six clause boxes, the legend, the signatures and
 * the print, exit and clear buttons. settingsControls lays out the settings page: the preparer
 * options, the modify and save buttons, the whole-page offset boxes, the legend editors and the
 * content and clause editors. entryLayout joins both with the two captions and the lookup grid,
 * and the constructor hands that to NoteWindow before binding Command9 to clearRemarks.
 */
#include "formats/format7/svrek7.h"

#include "formats/format7/contractpage.h"
#include "formats/format7/format7.h"
#include "formats/shared/legend.h"

namespace hd {

namespace {

// The lines are the description's entry lines, the same ones clearRemarks walks through lines().
std::vector<ControlSpec> noteControls(const std::vector<NoteLine>& lines) {
  std::vector<ControlSpec> c{
      {Kind::Label, "Label30", "请输入收货人公司名称", 120, 600, 2040, 255, kBold, 9},
      {Kind::TextBox, "Text29", "", 2160, 480, 2295, 375},
      {Kind::Button, "Command8", "简码查找(&J)", 4440, 360, 1215, 495},
      {Kind::Button, "Command5", "查找(&F)", 5760, 360, 975, 495},
      {Kind::Button, "Command4", "刷新(&R)", 6840, 360, 975, 495},
      {Kind::Label, "Label37", "送           货         单", 2760, 2280, 3975, 375, kCentered, 15},
      {Kind::Label, "Label48", "№：", 240, 2580, 480, 255},
      {Kind::TextBox, "Text42", "", 720, 2520, 1455, 375},
      {Kind::Label, "Label47", "日期：", 120, 2940, 600, 255},
      {Kind::TextBox, "Text32", "", 720, 2880, 1455, 375},
      {Kind::Label, "Label17", "客户名称:", 240, 3300, 960, 255},
      {Kind::TextBox, "Text3", "", 1200, 3240, 2970, 375, kReadOnly},
      {Kind::Label, "Label10", "联系电话：", 4200, 3300, 1080, 255},
      {Kind::TextBox, "Text37", "", 5280, 3240, 1935, 375},
      {Kind::TextBox, "Text25", "", 7440, 3240, 2295, 375, kReadOnly},
  };
  GoodsGrid goods;
  goods.heads = {{"Label18", "货号", 720, 1575},  {"Label38", "品 名 规 格", 2280, 2295},
                 {"Label9", "单位", 4560, 735},   {"Label39", "数量", 5280, 1290},
                 {"Label40", "单价", 6555, 1290}, {"Label41", "金额", 7830, 1665},
                 {"Label43", "备注", 9480, 1455}};
  // Everything below the search row sits 360 lower than in the reprint layout: headings at 3720
  // against 3360, rows from 3960 against 3600.
  goods.headTop = 3720, goods.headHeight = 255, goods.headFlags = kCentered;
  // Only the picker fills the name and spec.
  goods.columns = shownColumns({720, 2280, 4560, 5280, 6555, 7830, 9480},
                               {1575, 2295, 735, 1290, 1290, 1665, 1455},
                               {kNone, kReadOnly, kNone, kNone, kNone, kNone, kNone});
  goods.top = 3960;
  // Each line gets a picker button at x 120, 615 wide, so the item column starts at 720 and is
  // 1575 wide, where the reprint's runs from 120 with width 2175.
  goods.buttonLeft = 120, goods.buttonWidth = 615, goods.buttonHeight = 375;
  for (const ControlSpec& s : goodsGridControls(goods, lines)) c.push_back(s);
  const std::vector<ControlSpec> tail{
      {Kind::Label, "Label50", "合计金额(大写)", 720, 5460, 1500, 255},
      {Kind::TextBox, "Text98", "", 2280, 5400, 3975, 375},
      {Kind::Label, "Label49", "(小写)", 7140, 5460, 700, 255},
      {Kind::TextBox, "Text109", "", 7860, 5400, 1875, 375},
      {Kind::Label, "Label5", "付款方式", 240, 5820, 960, 255},
      {Kind::TextBox, "Text93", "", 1200, 5760, 2175, 375},
      {Kind::Label, "Label7", "付款期限", 3375, 5820, 825, 255},
      {Kind::TextBox, "Text91", "", 4200, 5760, 2295, 375},
      {Kind::Label, "Label12", "备注", 6720, 5820, 600, 255},
      {Kind::TextBox, "Text92", "", 7320, 5760, 2415, 375},
      {Kind::Label, "Label44", "备注：", 240, 6600, 600, 255},
  };
  c.insert(c.end(), tail.begin(), tail.end());
  // Six rows at 6120 + 360·i; the first clause box is 8895 wide and the other five 8775.
  const QStringList clauses = contractClauseBoxes();
  for (int i = 0; i < 6; ++i)
    c.push_back(
        {Kind::TextBox, clauses[i], "", 960, 6120 + 360.0 * i, i == 0 ? 8895. : 8775., 375});
  // The legend keeps x 10920 and moves from the reprint's 3720 to 4080, the same 360 shift as the
  // grid.
  for (const ControlSpec& s : marginLegendBoxes(marginLegendLines(), 10920, 4080)) c.push_back(s);
  // Print and exit sit at x 11640, beyond the note's right edge at 10920, in the wider 13080
  // window.
  const std::vector<ControlSpec> foot{
      {Kind::Label, "Label45", "制单人签名、盖章：", 6240, 8460, 1800, 255},
      {Kind::TextBox, "Text103", "", 8040, 8400, 1215, 375},
      {Kind::Label, "Label46", "客户签名、盖章", 600, 8640, 1500, 255},
      {Kind::Button, "Command14", "打印(&P)", 11640, 3480, 975, 615},
      {Kind::Button, "Command7", "退出(&X)", 11640, 7080, 975, 615},
      {Kind::Button, "Command9", "清除备注(&Q)", 11040, 8040, 1575, 615},
  };
  c.insert(c.end(), foot.begin(), foot.end());
  return c;
}

std::vector<ControlSpec> settingsControls() {
  // The options are wider than laid out, so that the screen font shows
  // their captions whole; the second keeps its distance from the first.
  std::vector<ControlSpec> c{
      {Kind::Option, "Option1", "打印制单人", 7320, 480, 1335, 375},
      {Kind::Option, "Option2", "不打印制单人", 8760, 480, 1545, 375},
      {Kind::Button, "Command10", "修改", 7320, 1200, 975, 495},
      {Kind::Button, "Command11", "保存", 9120, 1200, 975, 495},
      {Kind::Label, "Label3", "左右", 2640, 1440, 615, 255},
      {Kind::Label, "Label4", "上下", 3480, 1440, 495, 255},
      {Kind::TextBox, "Text33", "", 2520, 1680, 855, 375},
      {Kind::TextBox, "Text34", "", 3360, 1680, 735, 375},
      {Kind::Label, "Label8", "整体调整", 1560, 1800, 855, 255},
  };
  // Legend editors come from the same marginLegendLines() as the note page's legend boxes, so both
  // pages show the same number of legend lines.
  for (const ControlSpec& s : marginLegendEditors(marginLegendLines())) c.push_back(s);
  c.push_back({Kind::Label, "Label6", "内容设置", 2640, 3240, 1935, 255});
  c.push_back({Kind::TextBox, "Text48", "", 2520, 3480, 7095, 375});
  c.push_back({Kind::Label, "Label2", "备注", 1560, 3600, 495, 255});
  // With Text48 at 3480, these five at 3840 + 360·i (3840 to 5280) form six rows spaced 360 apart.
  const char* clauses[] = {"Text80", "Text81", "Text82", "Text83", "Text84"};
  for (int i = 0; i < 5; ++i)
    c.push_back({Kind::TextBox, clauses[i], "", 2520, 3840 + 360.0 * i, 7095, 375});
  c.push_back({Kind::HLine, "Line1", "", 1440, 2280, 2880, 15});
  c.push_back({Kind::HLine, "Line2", "", 1440, 5880, 8280, 15});
  c.push_back({Kind::Label, "Label42", "注：数字减小为左或上，反之下或右，单位为毫米，可为负数",
               3480, 8160, 5895, 255});
  return c;
}

// The window is 13080 by 8880; its caption list holds the note page's and the settings page's
// titles; the lookup grid sits at 120, 960 and is 5055 by 1095.
EntryLayout entryLayout(const NoteDescription& d) {
  return {{QStringLiteral("货单打印七(1/2)"),
           13080,
           8880,
           {QStringLiteral("货单打印七(1/2)"), QStringLiteral("送货单打印设置")}},
          noteControls(d.entry.lines),
          settingsControls(),
          {QStringLiteral("DataGrid1"), 120, 960, 5055, 1095}};
}

}  // namespace

Svrek7::Svrek7(AppContext& context, QWidget* parent)
    : NoteWindow(context, parent, describeFormatSeven(), entryLayout) {
  // The click is bound after the base has built the controls from entryLayout, so Command9 from
  // the foot list already exists.
  onClick(QStringLiteral("Command9"), [this] { clearRemarks(); });
}

// The line remarks and the clause lines; the next activation brings the
// clauses back from the settings.
void Svrek7::clearRemarks() {
  // Only text is emptied; each line's bz box is named by the window's lines, so which boxes clear
  // follows the description.
  for (const NoteLine& l : lines()) setText(l.bz, QString());
  for (const QString& box : contractClauseBoxes()) setText(box, QString());
}

}  // namespace hd
