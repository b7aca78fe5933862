#include "formats/format2/svrek2.h"

namespace hd {

namespace {

TenLineStyle formatTwo() {
  TenLineStyle s;
  s.caption = QStringLiteral("货单打印二(1/2)");
  s.width = 11880;
  s.noteTab = QStringLiteral("货单打印二(1/2)");
  s.numeral = QStringLiteral("二");
  s.settingsFile = QStringLiteral("vrek2.ini");
  s.twoCopies = true;
  s.differences = {
      {Kind::Label, "Label29", "请输入收货人公司名称", 120, 540, 2040, 255, kBold, 9},
      {Kind::Button, "Command8", "简码查找(&J)", 4440, 480, 1335, 495},
      {Kind::Button, "Command5", "查找(&F)", 5760, 480, 1095, 495},
      {Kind::Button, "Command4", "刷新(&R)", 6840, 480, 1095, 495},
      {Kind::Label, "Label40", "A4纸一式两联", 5400, 1320, 1935, 255, kBlue},
      {Kind::Label, "Label2", "№：", 7200, 2760, 480, 255},
      {Kind::Label, "Label3", "客  户:", 240, 3240, 720, 255, kBlue},
      {Kind::Label, "Label4", "日期：", 7200, 3120, 600, 255},
      {Kind::Label, "Label10", "货号", 1200, 3720, 735, 300},
      {Kind::Label, "Label11", "品 名 规 格", 2880, 3720, 1215, 300},
      {Kind::Label, "Label12", "单位", 4800, 3720, 615, 300},
      {Kind::Label, "Label13", "数量", 5520, 3720, 615, 300},
      {Kind::Label, "Label14", "单价", 6600, 3720, 615, 300},
      {Kind::Label, "Label15", "金额", 7680, 3720, 615, 300},
      {Kind::Label, "Label16", "备   注", 8760, 3720, 735, 300},
      {Kind::Label, "Label20", "金额合计(大写)", 480, 7800, 1500, 255},
      {Kind::Label, "Label21", "(小写)", 6360, 7800, 700, 255},
      {Kind::Label, "Label22", "备注：", 240, 8160, 600, 255},
      {Kind::Label, "Label23", "客户签名、盖章", 600, 8640, 1500, 255},
      {Kind::Label, "Label24", "制单人签名、盖章：", 6240, 8640, 1800, 255},
  };
  // Typed text in the figure stays (it has no handler of its own), the
  // capitals are written first, and every write of the total rewrites both.
  s.header.figureReformats = false;
  s.header.capitalsFirst = true;
  s.header.totalOnEveryWrite = true;
  s.header.activationFocus = QStringLiteral("Text29");
  return s;
}

TenLineReprintStyle formatTwoReprint() {
  TenLineReprintStyle s;
  s.caption = QStringLiteral("货单二(1/2)重打");
  s.height = 9480;
  s.settingsFile = QStringLiteral("vrek2.ini");
  s.shift = 240;
  s.twoCopies = true;
  s.focusOnOpen = QStringLiteral("Command14");
  s.differences = {
      {Kind::Label, "Label40", "A4纸一式两联", 5520, 840, 1935, 255},
      {Kind::Label, "Label20", "合计金额(大写)", 1080, 7560, 1695, 255},
  };
  s.upper = {QStringLiteral("合计金额(大写)"), QStringLiteral("合计：")};
  s.lower = {QStringLiteral("合计金额(大写)"), QStringLiteral("(小写)")};
  return s;
}

}  // namespace

Svrek2::Svrek2(AppContext& context, QWidget* parent)
    : TenLineNoteWindow(context, parent, formatTwo()) {}

Hdcd2::Hdcd2(AppContext& context, QWidget* parent)
    : TenLineReprintWindow(context, parent, formatTwoReprint()) {}

}  // namespace hd
