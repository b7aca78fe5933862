#include "formats/format3/format3.h"

#include "formats/shared/fiveline.h"

namespace hd {

namespace {

// The grid's page with format 3's geometry: the title and heading lower,
// the quantity rule running through the totals row, the footer further
// below its rules.
GridPage threePage() {
  GridPage p;
  p.titleY = 1026;
  p.headingY = 1425;
  p.totalsDividerX = 5928;
  p.footGap = 114;
  p.signatureGap = 285;
  p.labels.capitals = QStringLiteral("合计金额(大写)");
  return p;
}

void describeOwn(NoteDescription& d) {
  NoteEntryDescription& e = d.entry;
  EntryControls& c = e.controls;
  // The proposal is kept hidden and copied into the box that is printed
  // and stored; all three number boxes go on from their own texts.
  c.proposal = QStringLiteral("Text42");
  e.header.number = QStringLiteral("Text49");
  c.advanced = {QStringLiteral("Text42"), QStringLiteral("Text2"), QStringLiteral("Text49")};
  c.systemNumber = QStringLiteral("Text58");
  c.cleared = {QStringLiteral("Text98"), QStringLiteral("Text99"), QStringLiteral("Text36")};
  c.clearPricesButton = QStringLiteral("Command2");
  c.emptyQuantityMessage = {};  // an empty note prints and stores as it is

  e.total.figure = QStringLiteral("Text62");
  // Enter in a remark box moves nothing.
  e.enterChain = pickerLinesChain(e.lines, c.printButton);
  // Leaving line 3's name recomputes line 2.
  e.recalcOnLeave = {{QStringLiteral("Text22"), 1}};

  SettingsFile& s = d.settings;
  s.replace(QStringLiteral("gs4text37"),
            {"gs4text37", "gs4Text37", "Text74", SettingsKey::Flag, SettingsKey::PreparerFlag});
  s.lockable = {QStringLiteral("Text48"), QStringLiteral("Text52"), QStringLiteral("Combo1"),
                QStringLiteral("Text33"), QStringLiteral("Text34")};
  s.ownNameSavedEmpty = true;
  s.flagChoices = {{QStringLiteral("Option1"), QStringLiteral("1")},
                   {QStringLiteral("Option2"), QStringLiteral("0")}};

  // No address and no phone: each holds its placeholder.
  d.stored.address = StoredColumn::text(QStringLiteral("dz"));

  describeFiveLineReprint(d);
  d.reprint.gridWidths = {1363.7, 1241.7, 2486.9};
}

}  // namespace

const GridNoteFormat& formatThreeGrid() {
  static const GridNoteFormat f = [] {
    GridNoteFormat f;
    f.numeral = QStringLiteral("三");
    f.settingsFile = QStringLiteral("vrek3.ini");
    f.lineCount = 5;
    f.holders = {{"Text37", "Text38"},
                 {"Text39", "Text40"},
                 {"Text41", "Text43"},
                 {"Text44", "Text45"},
                 {"Text46", "Text47"}};
    f.page = threePage();
    f.entry.caption = QStringLiteral("送货单打印格式三");
    f.entry.width = 13185;
    f.entry.height = 9105;
    f.entry.noteTab = QStringLiteral("货单打印三(1/3)");
    f.entry.totalStyle = TotalDisplay::FigureKeepsTyping;
    f.entry.differences = {
        {Kind::Label, "Label29", "请输入收货人公司名称", 120, 480, 2040, 255, kBold, 9},
        {Kind::Button, "Command8", "简码查找(&J)", 4440, 480, 1335, 495},
        {Kind::Button, "Command5", "查找(&F)", 5760, 480, 1095, 495},
        {Kind::Button, "Command4", "刷新(&R)", 6840, 480, 1095, 495},
        {Kind::Label, "Label2", "№：", 7200, 2760, 480, 255},
        {Kind::Label, "Label3", "客  户:", 360, 3120, 720, 255},
        {Kind::Label, "Label4", "日期：", 7200, 3120, 600, 255},
        {Kind::Label, "Label10", "货号", 1200, 3720, 735, 300},
        {Kind::Label, "Label11", "品 名 规 格", 2880, 3720, 1215, 300},
        {Kind::Label, "Label12", "单位", 4800, 3720, 615, 300},
        {Kind::Label, "Label13", "数量", 5670, 3720, 615, 300},
        {Kind::Label, "Label14", "单价", 7065, 3720, 615, 300},
        {Kind::Label, "Label15", "金额", 8595, 3720, 615, 300},
        {Kind::Label, "Label16", "备   注", 9960, 3720, 735, 300},
        {Kind::Label, "Label20", "金额合计(大写)", 360, 6000, 1500, 255},
        {Kind::Label, "Label21", "(小写)", 6375, 6000, 700, 255},
        {Kind::Label, "Label22", "备注：", 240, 6360, 600, 255},
        {Kind::TextBox, "Text36", "", 840, 6240, 9015, 375},
        {Kind::Label, "Label23", "客户签名、盖章", 240, 6840, 1500, 255},
        {Kind::Label, "Label24", "制单人签名、盖章：", 5880, 6960, 1800, 255},
        {Kind::TextBox, "Text103", "", 8160, 6840, 1215, 375},
        {Kind::Button, "Command14", "打印(&P)", 12000, 3120, 975, 615},
        {Kind::Button, "Command7", "退出(&X)", 12120, 4200, 975, 615},
        {Kind::Button, "Command2", "价格为空(&K)", 9600, 6720, 1455, 615},
    };
    // Tab reaches the number and the figure after 退出.
    f.entry.movedAfter = {{"Text49", "Command7"}, {"Text62", "Text49"}};
    // A few captions are wider than laid out, so that the screen font shows
    // them whole; the second option keeps its distance from the first.
    f.entry.settingsDifferences = {
        {Kind::Option, "Option1", "打印制单人", 7320, 480, 1335, 375},
        {Kind::Option, "Option2", "不打印制单人", 8760, 480, 1700, 375},
        {Kind::Label, "Label30", "左右", 2520, 720, 495, 255},
        {Kind::Label, "Label5", "字体大小", 3240, 720, 960, 255},
        {Kind::Label, "Label31", "本司名称", 1320, 1080, 855, 255},
        {Kind::TextBox, "Text52", "", 2280, 960, 855, 375},
        {Kind::Combo, "Combo1", "", 3120, 960, 975, 330},
        {Kind::Label, "Label32", "左右", 2400, 1440, 615, 255},
        {Kind::Label, "Label33", "上下", 3240, 1440, 495, 255},
        {Kind::Label, "Label34", "整体调整", 1320, 1800, 855, 255},
        {Kind::TextBox, "Text33", "", 2280, 1680, 855, 375},
        {Kind::TextBox, "Text34", "", 3120, 1680, 975, 375},
        {Kind::Label, "Label35", "内容设置", 2640, 3240, 1935, 255},
        {Kind::Label, "Label36", "备注", 1320, 3600, 1215, 255},
        {Kind::Label, "Label37", "", 0, 0, 0, 0, kHidden},
        {Kind::Label, "Label38", "注：数字减小为左或上，反之下或右，单位为毫米，可为负数", 1680,
         4440, 5895, 255},
    };
    f.reprint.caption = QStringLiteral("货单三(1/3)重打");
    f.reprint.width = 13080;
    f.reprint.controls = fiveLineReprintControls;
    f.reprint.gridLeft = 240;
    f.reprint.gridTop = 720;
    f.ownDescription = describeOwn;
    return f;
  }();
  return f;
}

NoteDescription describeFormatThree() { return describeGridNote(formatThreeGrid()); }

}  // namespace hd
