/*
 * Lays out the two tabs of the format-5 entry window and hands them to NoteWindow with
 * describeFormatFive(). noteControls draws the note much as the reprint does, but its grid comes
 * from the entry lines and has a picker button at each row's left. settingsControls builds the
 * position page: a left block of left-right and up-down boxes for the header values and the five
 * lines, a right block of left-right boxes for the goods columns, then modify, save and the notes.
 * entryLayout joins both tabs with the caption, size and tab titles.
 */
#include "formats/format5/svrek5.h"

#include "formats/format5/format5.h"

namespace hd {

namespace {

std::vector<ControlSpec> noteControls(const NoteDescription& d) {
  std::vector<ControlSpec> c{
      {Kind::Label, "Label29", "请输入收货人公司名称", 120, 720, 2040, 255, kBold, 9},
      {Kind::TextBox, "Text29", "", 2160, 720, 2295, 375},
      {Kind::Button, "Command8", "简码查找(&J)", 4440, 600, 1335, 495},
      {Kind::Button, "Command5", "查找(&F)", 5760, 600, 1095, 495},
      {Kind::Button, "Command4", "刷新(&R)", 6840, 600, 1095, 495},
      {Kind::TextBox, "Text25", "", 2760, 2760, 3930, 375, kReadOnly | kCentered | kNoFocus},
      {Kind::Label, "Label1", "送           货         单", 2760, 3240, 3930, 375, kCentered, 15},
      {Kind::Label, "Label2", "№：", 7200, 3360, 600, 255},
      {Kind::TextBox, "Text42", "", 7800, 3240, 1455, 375},
      {Kind::Label, "Label3", "客  户:", 240, 3960, 840, 255},
      {Kind::TextBox, "Text3", "", 1080, 3840, 2970, 375, kReadOnly | kNoFocus, 11.25},
      {Kind::Label, "Label4", "日期：", 7200, 3960, 600, 255},
      {Kind::TextBox, "Text32", "", 7800, 3840, 1455, 375},
  };
  GoodsGrid goods;
  goods.heads = {{"Label10", "货号", 1200, 1215}, {"Label11", "品 名 规 格", 2880, 1215},
                 {"Label12", "单位", 4800, 1215}, {"Label13", "数量", 5670, 1215},
                 {"Label14", "单价", 7065, 1215}, {"Label15", "金额", 8595, 1215},
                 {"Label16", "备注", 9960, 1215}};
  goods.headTop = 4440, goods.headHeight = 255;
  // The unit stands left.
  goods.columns = shownColumns(
      {840, 2400, 4680, 5400, 6675, 7950, 9600}, {1575, 2295, 735, 1290, 1290, 1665, 1455},
      {kCentered, kCentered, kNone, kCentered, kCentered, kCentered, kCentered});
  goods.top = 4800;
  // Each row gets a picker button at left 120, 735 wide and as tall as the row's boxes (375).
  goods.buttonLeft = 120, goods.buttonWidth = 735, goods.buttonHeight = 375;
  // The rows follow d.entry.lines, where the reprint window uses d.reprint.lines.
  for (const ControlSpec& s : goodsGridControls(goods, d.entry.lines)) c.push_back(s);
  const std::vector<ControlSpec> foot{
      {Kind::Label, "Label20", "合计金额(大写)", 480, 6720, 1500, 255},
      {Kind::TextBox, "Text98", "", 2400, 6600, 3975, 375},
      {Kind::Label, "Label21", "(小写)", 6375, 6720, 700, 255},
      {Kind::TextBox, "Text120", "", 7320, 6600, 2535, 375},
      {Kind::Label, "Label22", "备注：", 240, 7080, 600, 255},
      {Kind::TextBox, "Text36", "", 960, 6960, 8895, 375},
      {Kind::Label, "Label23", "客户签名、盖章", 600, 7440, 1500, 255},
      {Kind::Label, "Label24", "制单人签名、盖章：", 6240, 7560, 1800, 255},
      {Kind::TextBox, "Text103", "", 8040, 7440, 1215, 375},
      {Kind::Button, "Command14", "打印(&P)", 11160, 4680, 975, 615},
      {Kind::Button, "Command2", "打印(不含单号)", 11160, 5520, 1695, 615},
      {Kind::Button, "Command7", "退出(&X)", 11160, 6480, 975, 615},
  };
  c.insert(c.end(), foot.begin(), foot.end());
  return c;
}

std::vector<ControlSpec> settingsControls() {
  // The options are wider than laid out, so that the screen font shows
  // their captions whole; the second keeps its distance from the first.
  std::vector<ControlSpec> c{
      {Kind::Option, "Option1", "打印制单人", 6120, 600, 1335, 375},
      {Kind::Option, "Option2", "不打印制单人", 7560, 600, 1700, 375},
      {Kind::Label, "Label30", "左右", 2640, 720, 495, 255},
      {Kind::Label, "Label31", "上下", 3480, 720, 495, 255},
      {Kind::Label, "Label32", "左右", 5160, 720, 495, 255},
  };
  // The left block: a row every 360 twips, its label 120 lower than its
  // boxes; the line rows have only an up-down box.
  struct Row {
    const char* label;
    double labelLeft;
    // The names of the left-right and up-down boxes. A null across leaves that row without a
    // left-right box.
    const char *across, *down;
  };
  const Row rows[] = {
      {"整体调整", 1560, "Text33", "Text34"},   {"送货单号码", 1440, "Text1", "Text4"},
      {"客户名称", 1440, "Text5", "Text13"},    {"日期", 1560, "Text20", "Text28"},
      {"第一行货号", 1440, "Text30", "Text35"}, {"第二行货号", 1440, nullptr, "Text43"},
      {"第三行货号", 1440, nullptr, "Text44"},  {"第四行货号", 1440, nullptr, "Text54"},
      {"第五行货号", 1440, nullptr, "Text55"},  {"金额大写", 1440, "Text45", "Text46"},
      {"金额小写", 1440, "Text47", "Text49"},   {"备注", 1560, "Text50", "Text51"},
      {"发货人签名", 1320, "Text52", "Text53"},
  };
  for (int i = 0; i < int(std::size(rows)); ++i) {
    const Row& r = rows[i];
    // Rows step 360 twips from 960. The thirteenth, 发货人签名 (i = 12), has its boxes at 960 + 4320 =
    // 5280 and its label at 5400.
    const double top = 960 + 360.0 * i;
    // The labels are numbered by row, Label40 to Label52.
    c.push_back({Kind::Label, QStringLiteral("Label%1").arg(40 + i), r.label, r.labelLeft,
                 top + 120, 1080, 255});
    // Only the rows 第二行 to 第五行货号 have a null across, so those four show just the up-down box under
    // the 上下 caption.
    if (r.across) c.push_back({Kind::TextBox, r.across, "", 2520, top, 855, 375});
    c.push_back({Kind::TextBox, r.down, "", 3360, top, 735, 375});
  }
  // The right block: the columns of the goods lines, left-right only.
  const Row columns[] = {{"品名规格", 4095, "Text37", nullptr}, {"单位", 4200, "Text38", nullptr},
                         {"数量", 4200, "Text39", nullptr},     {"单价", 4200, "Text40", nullptr},
                         {"金额", 4200, "Text56", nullptr},     {"备注", 4200, "Text41", nullptr}};
  for (int i = 0; i < int(std::size(columns)); ++i) {
    const Row& r = columns[i];
    // The right block restarts at 960, so its six rows line up with the left block's first six. 备注
    // (i = 5) sits at 960 + 1800 = 2760.
    const double top = 960 + 360.0 * i;
    // These are Label60 to Label65. The box at 4920 stands under the second 左右 caption.
    c.push_back({Kind::Label, QStringLiteral("Label%1").arg(60 + i), r.label, r.labelLeft,
                 top + 120, 855, 255});
    c.push_back({Kind::TextBox, r.across, "", 4920, top, 735, 375});
  }
  // Modify and save sit at 4680, right of both blocks. The notes start at 5760, below the left
  // block's last boxes, which end at 5280 + 375 = 5655.
  const std::vector<ControlSpec> rest{
      {Kind::Button, "Command10", "修改", 6960, 4680, 975, 495},
      {Kind::Button, "Command11", "保存", 8400, 4680, 975, 495},
      {Kind::Label, "Label70", "内容设置", 2520, 5760, 1000, 255},
      {Kind::Label, "Label71", "备注", 1320, 6120, 600, 255},
      {Kind::TextBox, "Text48", "", 2520, 6000, 7095, 375},
      {Kind::Label, "Label72", "数字减小为左或上，反之为右或下(数值可为负,单位为毫米)", 1320, 6720,
       6000, 255},
      {Kind::Label, "Label73", "设置完成请重启软件", 1320, 7080, 2500, 375},
      {Kind::Label, "Label74", "即使不打印单号也要输入单号", 1320, 7440, 3000, 255},
      {Kind::Label, "Label75", "注：数字减小为左或上，反之下或右，单位为毫米，可为负数", 3480, 8160,
       6000, 255},
  };
  c.insert(c.end(), rest.begin(), rest.end());
  return c;
}

EntryLayout entryLayout(const NoteDescription& d) {
  // The caption and window size, then the titles of the note tab and the settings tab, in that
  // order.
  return {{QStringLiteral("送货单打印格式五"),
           13200,
           9000,
           {QStringLiteral("货单打印（套打1/3）"), QStringLiteral("送货单打印设置")}},
          noteControls(d),
          settingsControls(),
          {QStringLiteral("DataGrid1"), 120, 1200, 5055, 1215}};
}

}  // namespace

// entryLayout is passed as a function taking the description; the layout is not built here.
Svrek5::Svrek5(AppContext& context, QWidget* parent)
    : NoteWindow(context, parent, describeFormatFive(), entryLayout) {}

}  // namespace hd
