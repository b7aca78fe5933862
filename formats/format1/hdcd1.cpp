#include "formats/format1/hdcd1.h"

#include "formats/format1/svrek1.h"

namespace hd {

namespace {

std::vector<ControlSpec> controls(const std::vector<NoteLine>& lines) {
  std::vector<ControlSpec> c{
      {Kind::Button, "Command7", "退出(&X)", 6480, 0, 975, 495},
      {Kind::Label, "Label29", "请输入送货单单号", 120, 120, 1695, 255, kBold, 9},
      {Kind::TextBox, "Text29", "", 2040, 0, 1335, 375},
      {Kind::Button, "Command5", "查找(&F)", 3360, 0, 1095, 495},
      {Kind::Button, "Command4", "刷新(&R)", 4440, 0, 1095, 495},
      {Kind::Button, "Command14", "打印(&P)", 5520, 0, 975, 495},
      {Kind::TextBox, "Text25", "", 2640, 1800, 3930, 375, kReadOnly | kCentered | kNoFocus},
      {Kind::Label, "Label1", "送           货         单", 2640, 2280, 3975, 375, kCentered, 15},
      {Kind::Label, "Label2", "№：", 7080, 2280, 600, 255},
      {Kind::TextBox, "Text42", "", 7680, 2160, 1455, 375, kReadOnly},
      {Kind::Label, "Label3", "客  户:", 840, 2760, 840, 255},
      {Kind::TextBox, "Text3", "", 1680, 2640, 2970, 375, kReadOnly, 11.25},
      {Kind::Label, "Label4", "日期：", 7080, 2700, 600, 255},
      {Kind::TextBox, "Text32", "", 7680, 2640, 1455, 375, kReadOnly},
  };
  const char* captions[] = {"货号", "品 名 规 格", "单位", "数量", "单价", "金额", "备   注"};
  const double captionLefts[] = {1080, 2760, 4680, 5520, 6480, 7560, 8640};
  for (int i = 0; i < 7; ++i)
    c.push_back({Kind::Label, QStringLiteral("Label%1").arg(10 + i), captions[i], captionLefts[i],
                 3240, 1200, 300});
  const double lefts[] = {720, 2280, 4560, 5280, 6240, 7200, 8280};
  const double widths[] = {1575, 2295, 735, 975, 975, 1095, 1455};
  for (int k = 0; k < int(lines.size()); ++k) {
    const NoteLine& l = lines[k];
    const QString boxes[] = {l.hh, l.name, l.dw, l.sl, l.dj, l.je, l.bz};
    for (int i = 0; i < 7; ++i) {
      const bool centred = i != 2 && i != 6;
      c.push_back({Kind::TextBox, boxes[i], "", lefts[i], 3600 + 360.0 * k, widths[i], 375,
                   centred ? unsigned(kCentered) : unsigned(kNone)});
    }
  }
  std::vector<ControlSpec> tail{
      {Kind::Label, "Label20", "金额合计(大写)", 840, 7320, 1500, 255},
      {Kind::TextBox, "Text98", "", 2640, 7200, 3615, 375},
      {Kind::Label, "Label21", "(小写)", 6240, 7320, 700, 255},
      {Kind::TextBox, "Text1", "", 7200, 7200, 2535, 375},
      {Kind::Label, "Label22", "备注：", 840, 7680, 700, 255},
      {Kind::TextBox, "Text36", "", 1920, 7560, 7815, 375},
      {Kind::Label, "Label23", "客户签名、盖章", 480, 8160, 1500, 255},
      {Kind::Label, "Label24", "制单人签名、盖章：", 6120, 8160, 1800, 255},
      {Kind::TextBox, "Text103", "", 7920, 8040, 1215, 375},
  };
  c.insert(c.end(), tail.begin(), tail.end());
  for (const char* hidden :
       {"Text99", "Text33", "Text34", "Text48", "Text51", "Text52", "Text54", "Text55", "Text56",
        "Text59", "gs4Text110", "gs4Text68", "gs4Text35", "gs4Text39", "gs4Text36"})
    c.push_back({Kind::TextBox, hidden, "", 0, 0, 0, 0, kHidden});
  return c;
}

}  // namespace

Hdcd1::Hdcd1(AppContext& context, QWidget* parent) : ReprintWindow(context, parent) {
  setWindowTitle(QStringLiteral("货单一(1/2)重打"));
  QFont f = font();
  f.setFamily(QStringLiteral("AR PL UMing CN"));
  f.setPointSizeF(10.5);
  setFont(f);
  setClientSizeTwips(11880, 8490);
  std::vector<NoteLine> lines = Svrek1::lineTable();
  build(controls(lines));
  makeNoteGrid(0, 480, 5055, 1215);

  std::vector<std::pair<QString, QString>> chain{{"Text1", "Text6"}, {"Text77", "Text78"}};
  for (int k = 0; k < 10; ++k) {
    const NoteLine& l = lines[k];
    chain.push_back({l.hh, l.name});
    chain.push_back({l.name, l.dw});
    chain.push_back({l.dw, l.sl});
    chain.push_back({l.sl, l.dj});
    if (k < 9) chain.push_back({l.bz, lines[k + 1].hh});
  }
  setEnterChain(chain);

  ReprintSetup s;
  s.lines = std::move(lines);
  s.settingsFile = QStringLiteral("vrek1.ini");
  s.sizeKey = QStringLiteral("gs4text110");
  s.shiftKey = QStringLiteral("gs4text68");
  s.xKey = QStringLiteral("gs4text35");
  s.yKey = QStringLiteral("gs4text39");
  s.remarkKey = QStringLiteral("gs4text36");
  s.rowBoxes =
      QStringList{"Text34", "Text48", "Text51", "Text52", "Text54", "Text55", "Text56", "Text59"};
  s.figure = QStringLiteral("Text1");
  setUp(std::move(s));
  focus(QStringLiteral("Command7"));
}

void Hdcd1::drawPage(print::Printer& printer, const PageOffsets& offsets) {
  drawItems(printer, offsets, Svrek1::pageFrameAndHeading());
  drawItems(printer, offsets, Svrek1::pageGoodsAndFooter(lines(), QStringLiteral("Text1")));
}

}  // namespace hd
