#include "formats/format9/svrek9.h"

#include <QEvent>

#include "common/context.h"
#include "common/rules/sizeprice.h"
#include "formats/format9/format9.h"
#include "formats/shared/twelveline.h"

namespace hd {

namespace {

TwelveLineFormat formatNineWindow() {
  TwelveLineFormat f;
  f.caption = QStringLiteral("货单打印（九）");
  f.noteTab = QStringLiteral("货单打印九(1/2)");
  f.settingsTab = QStringLiteral("送货单打印设置");
  f.columns = {{&NoteLine::name, 840, 1575},    {&NoteLine::width, 2400, 1215},
               {&NoteLine::height, 3600, 1095}, {&NoteLine::dw, 4680, 735},
               {&NoteLine::sl, 5400, 1290},     {&NoteLine::dj, 6675, 1290},
               {&NoteLine::je, 7950, 1665},     {&NoteLine::bz, 9600, 1455}};
  f.rowHeight = 375;
  // "全打印" is built but stays hidden: nothing shows it.
  f.buttons = {{Kind::Button, "Command14", "打印(&P)", 11880, 4320, 1095, 615},
               {Kind::Button, "Command12", "全打印", 13440, 5160, 1095, 615, kHidden}};
  f.noteExtras = {
      {Kind::Label, "Label45", "扣尺尺寸", 9960, 540, 960, 255},
      {Kind::TextBox, kSizeAllowanceBox, "", 10920, 480, 1095, 375, kReadOnly | kNoFocus},
      {Kind::Label, "Label46", "尺寸单价", 9960, 1020, 960, 255},
      {Kind::TextBox, kSizePriceBox, "", 10920, 960, 1095, 375, kReadOnly | kNoFocus},
  };
  f.settingsExtras = {
      {Kind::Label, "Label43", "扣尺尺寸", 1800, 3420, 960, 255},
      {Kind::TextBox, "Text150", "", 2760, 3360, 1215, 375},
      {Kind::Label, "Label44", "尺寸单价", 1800, 3900, 960, 255},
      {Kind::TextBox, "Text151", "", 2760, 3840, 1215, 375},
  };
  return f;
}

}  // namespace

Svrek9::Svrek9(AppContext& context, QWidget* parent)
    : NoteWindow(context, parent, describeFormatNine(), twelveLineLayout(formatNineWindow())) {
  pricedHeight_.resize(lines().size());
  for (int k = 0; k < int(lines().size()); ++k) {
    const QString& height = lines()[k].height;
    // Every key but Tab prices the line from the texts before the key, so
    // the Enter that ends the box prices the whole height.
    onKeyDown(height, [this, k](int key, Qt::KeyboardModifiers) {
      if (key != Qt::Key_Tab && key != Qt::Key_Backtab) priceLineBySize(k);
    });
    // Leaving by mouse or Tab after typing prices the height as it stands,
    // so the last digit typed is never lost. A box passed through untouched
    // keeps a price picked or typed since.
    onLostFocus(height, [this, k, height] {
      if (text(height) != pricedHeight_[k]) priceLineBySize(k);
    });
  }
}

void Svrek9::priceLineBySize(int line) {
  const NoteLine& l = lines()[line];
  const SizePrice p =
      priceBySize(text(kSizeAllowanceBox), text(l.width), text(l.height), text(kSizePriceBox));
  setText(l.dj, p.unitPrice);
  setText(l.spec, p.spec);
  pricedHeight_[line] = text(l.height);
  // No new price stands beside an old amount.
  recalcLine(line);
}

bool Svrek9::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    for (int k = 0; k < int(lines().size()); ++k)
      if (watched == findControl(lines()[k].height)) pricedHeight_[k] = text(lines()[k].height);
  return NoteWindow::eventFilter(watched, event);
}

}  // namespace hd
