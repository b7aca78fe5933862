#include "formats/format1/svrek1.h"

#include "common/context.h"
#include "common/tables.h"
#include "platform/ui/dialogs.h"

namespace hd {

namespace {

// Button, item number, name, name holder, spec holder, unit, quantity,
// unit price, amount, remark of the ten lines.
struct LineNames {
  const char *button, *hh, *name, *pm, *gg, *dw, *sl, *dj, *je, *bz;
};
constexpr LineNames kLines[10] = {
    {"Command1", "Text6", "Text8", "Text106", "Text107", "Text67", "Text9", "Text10", "Text11",
     "Text12"},
    {"Command3", "Text14", "Text15", "Text108", "Text109", "Text100", "Text16", "Text17", "Text18",
     "Text19"},
    {"Command6", "Text21", "Text22", "Text110", "Text111", "Text101", "Text23", "Text24", "Text26",
     "Text27"},
    {"Command9", "Text31", "Text70", "Text112", "Text113", "Text102", "Text71", "Text72", "Text75",
     "Text76"},
    {"Command15", "Text78", "Text79", "Text116", "Text117", "Text104", "Text80", "Text81", "Text82",
     "Text83"},
    {"Command2", "Text37", "Text38", "Text118", "Text119", "Text39", "Text40", "Text41", "Text43",
     "Text44"},
    {"Command13", "Text45", "Text46", "Text120", "Text121", "Text47", "Text49", "Text50", "Text53",
     "Text57"},
    {"Command16", "Text58", "Text62", "Text122", "Text123", "Text63", "Text68", "Text73", "Text77",
     "Text84"},
    {"Command17", "Text85", "Text86", "Text124", "Text125", "Text87", "Text88", "Text89", "Text90",
     "Text91"},
    {"Command18", "Text92", "Text93", "Text126", "Text127", "Text94", "Text95", "Text96", "Text97",
     "Text105"},
};

const QString kLineNumerals[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "十"};

std::vector<ControlSpec> pageOneControls() {
  std::vector<ControlSpec> c{
      {Kind::Label, "Label29", "请输入收货人公司名称", 120, 540, 2040, 255, kBold, 9},
      {Kind::TextBox, "Text29", "", 2160, 480, 2295, 375},
      {Kind::Button, "Command8", "简码查找(&J)", 4440, 480, 1215, 495},
      {Kind::Button, "Command5", "查找(&F)", 5760, 480, 975, 495},
      {Kind::Button, "Command4", "刷新(&R)", 6840, 480, 975, 495},
      {Kind::TextBox, "Text25", "", 2760, 2280, 3930, 375, kReadOnly | kCentered | kNoFocus},
      {Kind::Label, "Label1", "送           货         单", 2760, 2760, 3975, 375, kCentered, 15},
      {Kind::Label, "Label2", "№：", 7320, 2700, 480, 255},
      {Kind::TextBox, "Text42", "", 7800, 2640, 1455, 375},
      {Kind::Label, "Label3", "客  户:", 360, 3180, 720, 255},
      {Kind::TextBox, "Text3", "", 1080, 3120, 2970, 375, kReadOnly | kNoFocus, 11.25},
      {Kind::Label, "Label4", "日期：", 7200, 3180, 600, 255},
      {Kind::TextBox, "Text32", "", 7800, 3120, 1455, 375},
  };
  const char* captions[] = {"货号", "品 名 规 格", "单位", "数量", "单价", "金额", "备   注"};
  const double lefts[] = {840, 2400, 4680, 5400, 6360, 7320, 8400};
  const double widths[] = {1575, 2295, 735, 975, 975, 1095, 1455};
  for (int i = 0; i < 7; ++i)
    c.push_back({Kind::Label, QStringLiteral("Label%1").arg(10 + i), captions[i], lefts[i], 3720,
                 widths[i], 300, kCentered});
  for (int k = 0; k < 10; ++k) {
    const LineNames& n = kLines[k];
    const double top = 4080 + 360 * k;
    c.push_back({Kind::Button, n.button, "··", 120, top, 735, 360});
    c.push_back({Kind::TextBox, n.hh, "", 840, top, 1575, 360, kCentered});
    c.push_back({Kind::TextBox, n.name, "", 2400, top, 2295, 360, kCentered});
    c.push_back({Kind::TextBox, n.dw, "", 4680, top, 735, 360});
    c.push_back({Kind::TextBox, n.sl, "", 5400, top, 975, 360, kCentered});
    c.push_back({Kind::TextBox, n.dj, "", 6360, top, 975, 360, kCentered});
    c.push_back({Kind::TextBox, n.je, "", 7320, top, 1095, 360, kCentered});
    c.push_back({Kind::TextBox, n.bz, "", 8400, top, 1455, 360});
    c.push_back({Kind::TextBox, n.pm, "", 0, 0, 0, 0, kHidden});
    c.push_back({Kind::TextBox, n.gg, "", 0, 0, 0, 0, kHidden});
  }
  std::vector<ControlSpec> tail{
      {Kind::Label, "Label20", "金额合计(大写)", 840, 7740, 1500, 255},
      {Kind::TextBox, "Text98", "", 2400, 7680, 3975, 375},
      {Kind::Label, "Label21", "(小写)", 6600, 7740, 700, 255},
      {Kind::TextBox, "Text5", "", 7320, 7680, 2535, 375},
      {Kind::Label, "Label22", "备注：", 360, 8100, 600, 255},
      {Kind::TextBox, "Text36", "", 960, 8040, 8895, 375},
      {Kind::Label, "Label23", "客户签名、盖章", 360, 8580, 1500, 255},
      {Kind::Label, "Label24", "制单人签名、盖章：", 6240, 8580, 1800, 255},
      {Kind::TextBox, "Text103", "", 8040, 8520, 1215, 375},
      {Kind::Button, "Command14", "打印(&P)", 10200, 4440, 975, 615},
      {Kind::Button, "Command7", "退出(&X)", 10200, 5520, 975, 615},
  };
  c.insert(c.end(), tail.begin(), tail.end());
  // The state the handlers pass on, and the raw settings values.
  for (const char* hidden : {"Text1", "Text2", "Text99", "Text74", "gs4Text110", "gs4Text68",
                             "gs4Text35", "gs4Text39", "gs4Text36", "gs4Text37"})
    c.push_back({Kind::TextBox, hidden, "", 0, 0, 0, 0, kHidden});
  return c;
}

std::vector<ControlSpec> pageTwoControls() {
  return {
      {Kind::Option, "Option1", "打印制单人", 7320, 480, 1215, 255},
      {Kind::Option, "Option2", "不打印制单人", 8640, 480, 1455, 255},
      {Kind::Label, "Label30", "左右", 2640, 720, 600, 255},
      {Kind::Label, "Label31", "本司名称", 1440, 1080, 1000, 255},
      {Kind::TextBox, "Text52", "", 2520, 960, 855, 375},
      {Kind::Combo, "Combo1", "", 3360, 960, 735, 375},
      {Kind::Button, "Command10", "修改", 7320, 1200, 975, 495},
      {Kind::Button, "Command11", "保存", 9120, 1200, 975, 495},
      {Kind::Label, "Label32", "左右", 2640, 1440, 600, 255},
      {Kind::Label, "Label33", "上下", 3480, 1440, 600, 255},
      {Kind::TextBox, "Text33", "", 2520, 1680, 855, 375},
      {Kind::TextBox, "Text34", "", 3360, 1680, 735, 375},
      {Kind::Label, "Label34", "整体调整", 1440, 1800, 1000, 255},
      {Kind::Label, "Label35", "内容设置", 2640, 3240, 1000, 255},
      {Kind::TextBox, "Text48", "", 2520, 3480, 7095, 375},
      {Kind::Label, "Label36", "备   注", 1440, 3600, 1000, 255},
      {Kind::Label, "Label37", "数字减小为左或上，反之为右或下(数值可为负)", 2520, 4560, 5000, 255},
      {Kind::Label, "Label38", "注：数字减小为左或上，反之下或右，单位为毫米，可为负数", 3480, 8160,
       6000, 255},
  };
}

}  // namespace

std::vector<NoteLine> Svrek1::lineTable() {
  std::vector<NoteLine> lines;
  for (int k = 0; k < 10; ++k) {
    const LineNames& n = kLines[k];
    // From line 6 on the unit price, not the quantity, decides storing.
    lines.push_back({n.button, QStringLiteral("货单格式一") + kLineNumerals[k], n.hh, n.name, n.pm,
                     n.gg, n.dw, n.sl, n.dj, n.je, n.bz, k < 5 ? n.sl : n.dj});
  }
  return lines;
}

std::vector<PageItem> Svrek1::pageFrameAndHeading() {
  std::vector<PageItem> items;
  for (int k = 0; k < 14; ++k)
    items.push_back(PageItem::rule(399, 2109 + 399 * k, 10830, 2109 + 399 * k));
  const std::pair<double, double> verticals[] = {{399, 7296},  {2052, 6498}, {5187, 6498},
                                                 {5928, 6498}, {6783, 6498}, {7923, 6897},
                                                 {9063, 6498}, {10830, 7296}};
  for (auto [x, bottom] : verticals) items.push_back(PageItem::rule(x, 2109, x, bottom));
  items.push_back(PageItem::title(3990, 855, "Text25"));
  items.push_back(PageItem::label(4560, 1368, 14, "送     货     单"));
  items.push_back(PageItem::label(8550, 1368, 12, "№："));
  items.push_back(PageItem::value(9291, 1368, 12, "Text42"));
  items.push_back(PageItem::label(456, 1767, 12, "客   户："));
  items.push_back(PageItem::value(1767, 1767, 12, "Text3"));
  items.push_back(PageItem::label(8550, 1767, 12, "日期："));
  items.push_back(PageItem::value(9291, 1767, 12, "Text32"));
  const std::pair<double, const char*> captions[] = {
      {912, "货 号"},  {3078, "品 名 规 格"}, {5244, "单 位"}, {6099, "数 量"},
      {6954, "单 价"}, {8094, "金 额"},       {9405, "备 注"}};
  for (auto [x, t] : captions) items.push_back(PageItem::label(x, 2166, 12, t));
  return items;
}

std::vector<PageItem> Svrek1::pageGoodsAndFooter(const std::vector<NoteLine>& lines,
                                                 const QString& figureBox) {
  std::vector<PageItem> items;
  const double xs[] = {456, 2109, 5244, 5985, 6840, 7980, 9120};
  for (int k = 0; k < int(lines.size()); ++k) {
    const NoteLine& l = lines[k];
    const QString boxes[] = {l.hh, l.name, l.dw, l.sl, l.dj, l.je, l.bz};
    for (int c = 0; c < 7; ++c)
      items.push_back(PageItem::value(xs[c], 2565 + 399 * k, 12, boxes[c]));
  }
  items.push_back(PageItem::label(456, 6555, 12, "金额合计(大写)"));
  items.push_back(PageItem::value(2280, 6555, 12, "Text98"));
  items.push_back(PageItem::label(7980, 6555, 12, "(小写)"));
  items.push_back(PageItem::value(8835, 6555, 12, figureBox));
  items.push_back(PageItem::label(456, 6954, 12, "备注："));
  items.push_back(PageItem::value(1140, 6954, 12, "Text36"));
  items.push_back(PageItem::label(456, 7410, 12, "客户签名.盖章："));
  items.push_back(PageItem::value(9633, 7410, 12, "Text103"));
  items.push_back(PageItem::label(7467, 7410, 12, "制单人签名.盖章："));
  return items;
}

Svrek1::Svrek1(AppContext& context, QWidget* parent) : NoteWindow(context, parent) {
  setWindowTitle(QStringLiteral("货单打印格式一"));
  QFont f = font();
  f.setFamily(QStringLiteral("AR PL UMing CN"));
  f.setPointSizeF(10.5);
  setFont(f);
  makePages(12000, 9135, QStringLiteral("货单打印一(1/2)"), QStringLiteral("送货单打印设置"));
  build(pageOneControls(), page(0));
  makeCustomerGrid(page(0), 120, 960, 5055, 1215);
  build(pageTwoControls(), page(1));

  std::vector<NoteLine> lines = lineTable();
  // Enter: item number to the line's button; name, unit, quantity and unit
  // price one to the next; the unit price to the next line's button (the
  // last line's to 打印); the remark to the next line's item number.
  std::vector<std::pair<QString, QString>> chain;
  for (int k = 0; k < 10; ++k) {
    const NoteLine& l = lines[k];
    const bool last = k == 9;
    chain.push_back({l.hh, l.button});
    chain.push_back({l.name, l.dw});
    chain.push_back({l.dw, l.sl});
    chain.push_back({l.sl, l.dj});
    chain.push_back({l.dj, last ? QStringLiteral("Command14") : lines[k + 1].button});
    chain.push_back({l.bz, last ? QStringLiteral("Command14") : lines[k + 1].hh});
  }
  setEnterChain(chain);

  std::vector<StoredColumn> stored{
      StoredColumn::box("Text1"),  StoredColumn::box("Text42"), StoredColumn::box("Text3"),
      StoredColumn::box("Text32"), StoredColumn::text("无"),    StoredColumn::text("shch"),
      StoredColumn::text("fkfs"),  StoredColumn::text("lxr"),   StoredColumn::text("hthm"),
      StoredColumn::text("shfs"),  StoredColumn::text("lxdh"),
  };
  for (int c = 11; c <= 18; ++c) stored.push_back({});  // the line's own values
  for (const char* t : {"cbj", "ys", "zk"}) stored.push_back(StoredColumn::text(t));
  stored.push_back(StoredColumn::box("Text103"));
  stored.push_back(StoredColumn::text(kStatePrinted));
  for (int i = 1; i <= 10; ++i) stored.push_back(StoredColumn::text(QStringLiteral("by%1").arg(i)));

  SettingsPage settings{"vrek1.ini", "gs4text110", "gs4text68", "gs4text35", "gs4text39",
                        "gs4text36", "gs4text37",  "Text52",    "Combo1",    "Text33",
                        "Text34",    "Text48",     "Command10", "Command11"};
  setUp(std::move(lines), std::move(stored), std::move(settings));
}

void Svrek1::drawPage(print::Printer& printer, const PageOffsets& offsets) {
  drawItems(printer, offsets, pageFrameAndHeading());
  drawItems(printer, offsets, pageGoodsAndFooter(lines(), header().figure));
}

bool Svrek1::checkBeforePrint() {
  if (!text("Text9").isEmpty()) return true;
  context().dialogs().info(this, QStringLiteral("请输入数量"), QStringLiteral("信息提示"));
  focus("Text9");
  return false;
}

}  // namespace hd
