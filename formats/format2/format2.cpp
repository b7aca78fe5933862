#include "formats/format2/format2.h"

namespace hd {

const GridNoteFormat& formatTwoGrid() {
  static const GridNoteFormat f = [] {
    GridNoteFormat f;
    f.numeral = QStringLiteral("二");
    f.settingsFile = QStringLiteral("vrek2.ini");
    // The second copy stands this far below the first, in the same job.
    f.copies = {2, 7980};
    f.entry.caption = QStringLiteral("货单打印二(1/2)");
    f.entry.width = 13080;
    f.entry.noteTab = QStringLiteral("货单打印二(1/2)");
    f.entry.differences = {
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
        {Kind::Label, "Label13", "数量", 5670, 3720, 615, 300},
        {Kind::Label, "Label14", "单价", 7065, 3720, 615, 300},
        {Kind::Label, "Label15", "金额", 8595, 3720, 615, 300},
        {Kind::Label, "Label16", "备   注", 9960, 3720, 735, 300},
        {Kind::Label, "Label20", "金额合计(大写)", 480, 7800, 1500, 255},
        {Kind::Label, "Label21", "(小写)", 6375, 7800, 700, 255},
        {Kind::Label, "Label22", "备注：", 240, 8160, 600, 255},
        {Kind::Label, "Label23", "客户签名、盖章", 600, 8640, 1500, 255},
        {Kind::Label, "Label24", "制单人签名、盖章：", 6240, 8640, 1800, 255},
    };
    // Typed text in the figure stays (it has no handler of its own), the
    // capitals are written first, and every write of the total rewrites both.
    f.entry.totalStyle = TotalDisplay::CapitalsFirstAtEveryWrite;
    f.entry.activationFocus = QStringLiteral("Text29");

    f.reprint.caption = QStringLiteral("货单二(1/2)重打");
    f.reprint.height = 9480;
    f.reprint.shift = 240;
    f.reprint.focusOnOpen = QStringLiteral("Command14");
    f.reprint.differences = {
        {Kind::Label, "Label40", "A4纸一式两联", 5520, 840, 1935, 255},
        {Kind::Label, "Label20", "合计金额(大写)", 1080, 7560, 1695, 255},
    };
    // Each copy of the reprint says 合计金额(大写), the first with 合计： before
    // the figure.
    GridPage first = f.page, second = f.page;
    first.labels = {QStringLiteral("合计金额(大写)"), QStringLiteral("合计：")};
    second.labels = {QStringLiteral("合计金额(大写)"), QStringLiteral("(小写)")};
    f.reprint.copies = {first, second};
    return f;
  }();
  return f;
}

NoteDescription describeFormatTwo() { return describeGridNote(formatTwoGrid()); }

}  // namespace hd
