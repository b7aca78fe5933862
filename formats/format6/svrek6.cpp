#include "formats/format6/svrek6.h"

#include "common/context.h"
#include "formats/format6/format6.h"
#include "platform/ui/chinese.h"
#include "platform/ui/dialogs.h"

namespace hd {

namespace {

std::vector<ControlSpec> noteControls(const NoteDescription& d) {
  std::vector<ControlSpec> c{
      {Kind::Label, "Label30", "请输入收货人公司名称", 120, 540, 2055, 255, kBold, 9},
      {Kind::TextBox, "Text29", "", 2160, 480, 2295, 375},
      {Kind::Button, "Command8", "简码查找(&J)", 4440, 480, 1335, 495},
      {Kind::Button, "Command5", "查找(&F)", 5760, 480, 1095, 495},
      {Kind::Button, "Command4", "刷新(&R)", 6840, 480, 1095, 495},
      {Kind::TextBox, "Text25", "", 1920, 2280, 3930, 375, kReadOnly | kCentered | kNoFocus},
      {Kind::Label, "Label37", "送货单", 6000, 2280, 1200, 375, kNone, 15},
      {Kind::Label, "Label2", "№：", 7320, 2340, 480, 255},
      {Kind::TextBox, "Text42", "", 7800, 2280, 1455, 375},
      {Kind::Label, "Label3", "客  户:", 1320, 2820, 720, 255},
      {Kind::TextBox, "Text3", "", 2040, 2760, 2970, 375, kReadOnly | kNoFocus, 11.25},
      {Kind::Label, "Label4", "日期：", 5640, 2820, 600, 255},
      {Kind::TextBox, "Text32", "", 6240, 2760, 1575, 375},
      {Kind::Label, "Label5", "电  话：", 1200, 3180, 840, 255},
      {Kind::TextBox, "Text112", "", 2040, 3120, 2895, 375},
      {Kind::Label, "Label7", "地址：", 5640, 3180, 600, 255},
      {Kind::TextBox, "Text113", "", 6240, 3120, 3255, 375},
  };
  const char* heads[] = {"名称", "规 格", "单位", "数量", "单价", "金额", "备   注"};
  const double lefts[] = {840, 2400, 4680, 5400, 6360, 7320, 8400};
  const double widths[] = {1575, 2295, 735, 975, 975, 1095, 1455};
  for (int i = 0; i < 7; ++i)
    c.push_back({Kind::Label, QStringLiteral("Label%1").arg(20 + i), heads[i], lefts[i], 3720,
                 widths[i], 300, kCentered});
  for (int k = 0; k < int(d.lines.size()); ++k) {
    const NoteLine& l = d.lines[k];
    const double top = 4080 + 360 * k;
    c.push_back({Kind::Button, l.button, "··", 120, top, 735, 360});
    const QString boxes[] = {l.name, l.spec, l.dw, l.sl, l.dj, l.je, l.bz};
    for (int i = 0; i < 7; ++i)
      c.push_back({Kind::TextBox, boxes[i], "", lefts[i], top, widths[i], 360});
    c.push_back({Kind::TextBox, l.hh, "", 9840, top, 735, 360, kHidden});
  }
  // The total row: a cell per digit with its unit after it, then the total.
  c.push_back({Kind::Label, "Label27", "合计：", 360, 8580, 720, 255});
  const double cellLefts[] = {1080, 1920, 2880, 3720, 4560, 5400, 6120, 6840};
  const char* unitLabels[] = {"Label6",  "Label10", "Label12", "Label19",
                              "Label13", "Label14", "Label15", "Label16"};
  const char* units[] = {"拾", "万", "仟", "佰", "拾", "元", "角", "分"};
  for (int i = 0; i < 8; ++i) {
    c.push_back(
        {Kind::TextBox, d.entry.total.cells[i], "", cellLefts[i], 8520, 375, 375, kCentered});
    c.push_back({Kind::Label, unitLabels[i], units[i], cellLefts[i] + 480, 8580, 375, 255});
  }
  std::vector<ControlSpec> tail{
      {Kind::Label, "Label28", "合计：", 7680, 8580, 720, 255},
      {Kind::TextBox, "Text99", "", 8640, 8520, 1095, 375},
      {Kind::Label, "Label29", "经手人", 840, 9180, 720, 255},
      {Kind::TextBox, "Text52", "", 1560, 9120, 1575, 375},
      {Kind::Button, "Command14", "套打印(&P)", 10680, 4320, 1095, 615},
      {Kind::Button, "Command12", "全打印", 10680, 5160, 1095, 615},
      {Kind::Button, "Command7", "退出(&X)", 10680, 6000, 1095, 615},
  };
  c.insert(c.end(), tail.begin(), tail.end());
  // The state the handlers pass on, and the raw settings values.
  for (const char* hidden : {"Text2", "Text114", "Text115", "Text65", "Text66", "Text125",
                             "gs4Text35", "gs4Text39", "Text98", "Text124", "Text126", "Text7"})
    c.push_back({Kind::TextBox, hidden, "", 0, 0, 0, 0, kHidden});
  return c;
}

std::vector<ControlSpec> settingsControls() {
  return {
      {Kind::Label, "Label9", "左右", 2640, 1440, 600, 255},
      {Kind::Label, "Label17", "上下", 3480, 1440, 600, 255},
      {Kind::Label, "Label8", "整体调整", 1560, 1800, 960, 255},
      {Kind::TextBox, "Text33", "", 2520, 1680, 855, 375},
      {Kind::TextBox, "Text34", "", 3360, 1680, 735, 375},
      {Kind::Button, "Command10", "修改", 7320, 1200, 975, 495},
      {Kind::Button, "Command11", "保存", 9120, 1200, 975, 495},
      {Kind::Label, "Label11", "电话处填写", 1320, 2220, 1215, 255},
      {Kind::Option, "Option1", "电话", 2640, 2160, 735, 375},
      {Kind::Option, "Option2", "手机", 3480, 2160, 735, 375},
      {Kind::TextBox, "Text69", "", 0, 0, 0, 0, kHidden},
      {Kind::Label, "Label18", "字体选择", 1800, 2940, 960, 255},
      {Kind::Combo, "Combo1", "宋体", 2760, 2880, 1215, 375},
      {Kind::Label, "Label42", "注：数字减小为左或上，反之下或右，单位为毫米，可为负数", 1320, 4800,
       6000, 255},
  };
}

}  // namespace

Svrek6::Svrek6(AppContext& context, QWidget* parent) : NoteWindow(context, parent) {
  NoteDescription d = describeFormatSix();
  setWindowTitle(QStringLiteral("货单打印六(套打1/3)"));
  setFont(screenFont(10.5));
  makePages(12840, 10000, QStringLiteral("货单打印五(1/2)"), QStringLiteral("送货单打印设置"));
  build(noteControls(d), page(0));
  makeCustomerGrid(page(0), 120, 960, 5055, 1215);
  build(settingsControls(), page(1));
  onClick(QStringLiteral("Command12"), [this] { checkBeforePrint(); });
  setUp(std::move(d));
}

// Printing this note comes with its pages.
bool Svrek6::checkBeforePrint() {
  context().dialogs().info(this, QStringLiteral("该功能尚未提供。"), kProgramTitle);
  return false;
}

}  // namespace hd
