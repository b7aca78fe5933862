/*
 * Edits the two print offsets of the `dytj` row. The stored values sit in the hidden boxes Text1
 * and Text2 and are shown as whole millimetres in Text4 and Text5. Save converts the millimetre
 * boxes back to stored units at 57 per millimetre and writes both columns. The test print places
 * the mark text from Text3 at the stored offsets, not the typed ones. It is drawn once in
 * printerForJob's callback on a PageMeasure-backed Printer, then again on the printer that call
 * returns.
 */
#include "app/dyjsz.h"

#include <cmath>

#include "app/sjbf.h"
#include "common/context.h"
#include "common/dberrors.h"
#include "common/papercheck.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/text/numbers.h"
#include "platform/ui/dialogs.h"

namespace hd {

namespace {

// 57 units per millimetre is 1440 per inch ÷ 25.4, rounded.
constexpr double kTwipsPerMillimetre = 57;
// 1701 is not 30 × 57 = 1710, so the corner does not follow kTwipsPerMillimetre.
constexpr double kTestMarkCorner = 1701;  // 30 mm from the page's corner

// Hidden boxes: the stored twips of `djpzup` (left-right) and `djpzleft`
// (up-down), and the test mark.
const std::vector<BoxColumn> kStoredBoxes{{"Text1", "djpzup"}, {"Text2", "djpzleft"}};

// Uses floor, so negative values move further down: 100 becomes 1, and −100 (−1.75) becomes −2.
QString millimetres(const QString& twips) {
  return QString::number(qint64(std::floor(leadingNumber(twips) / kTwipsPerMillimetre)));
}

// For example, 3 mm is saved as 171. A stored value that is not a multiple of 57 changes on a save
// without edits: 100 shows as 1 and is written back as 57.
QString twips(const QString& millimetres) {
  return numberText(leadingNumber(millimetres) * kTwipsPerMillimetre).trimmed();
}

}  // namespace

Dyjsz::Dyjsz(AppContext& context, QWidget* parent)
    : Form(parent),
      context_(context),
      editing_(*this, {{"Text4", "Text5"}, "Command1", "Command4", "Command3", "Command5", {}}) {
  setObjectName(QStringLiteral("dyjsz"));
  setFixedWindow(QStringLiteral("打印机调节"), 7230, 5295, 9, false);
  build({
      {Kind::Label, "Label1", "打印内容左右移动", 480, 660, 2160, 300},
      {Kind::TextBox, "Text4", "", 2760, 600, 1335, 375},
      {Kind::Label, "Label7", "毫米", 4200, 660, 600, 300},
      {Kind::Label, "Label2", "打印內容上下移动", 480, 1380, 2160, 300},
      {Kind::TextBox, "Text5", "", 2760, 1320, 1335, 375},
      {Kind::Label, "Label8", "毫米", 4200, 1380, 600, 300},
      {Kind::Label, "Label3", "数字减小为左或上，反之为右或下(数值可为负)", 480, 2160, 6240, 300},
      {Kind::Button, "Command1", "修改(&M)", 240, 3240, 1095, 495},
      {Kind::Button, "Command4", "保存(&S)", 1440, 3240, 1095, 495},
      {Kind::Button, "Command3", "取消(&C)", 2640, 3240, 1095, 495},
      {Kind::Button, "Command5", "退出(&X)", 3840, 3240, 1095, 495},
      {Kind::Button, "Command2", "打印测试", 5280, 3240, 1455, 495},
      {Kind::TextBox, "Text1", "", 0, 0, 0, 0, kHidden},
      {Kind::TextBox, "Text2", "", 0, 0, 0, 0, kHidden},
      {Kind::TextBox, "Text3", "T", 0, 0, 0, 0, kHidden},
  });
  onClick("Command1", [this] { editing_.edit(); });
  onClick("Command4", [this] { save(); });
  onClick("Command3", [this] { cancel(); });
  onClick("Command5", [this] { close(); });
  onClick("Command2", [this] { printTest(); });

  // If this fails, records_ stays null and showStored converts whatever the hidden boxes hold.
  guarded([this] {
    db_ = context_.openDatabase();
    records_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("dytj"));
  });
  showStored();
  editing_.view();
}

Dyjsz::~Dyjsz() = default;

bool Dyjsz::guarded(const std::function<void()>& step) {
  return reportingDbErrors(this, context_.dialogs(), step);
}

// The hidden boxes must be filled first, because the millimetre boxes are derived from them.
void Dyjsz::showStored() {
  if (records_) showRow(*this, *records_, kStoredBoxes);
  setText(QStringLiteral("Text4"), millimetres(text(QStringLiteral("Text1"))));
  setText(QStringLiteral("Text5"), millimetres(text(QStringLiteral("Text2"))));
}

void Dyjsz::save() {
  const QList<QPair<QString, QString>> values{
      {QStringLiteral("djpzup"), twips(text(QStringLiteral("Text4")))},
      {QStringLiteral("djpzleft"), twips(text(QStringLiteral("Text5")))}};
  if (!guarded([&] {
        if (!records_) throw db::DbError(QStringLiteral("数据库未能打开，无法保存。"));
        records_->update(values);
      }))
    return;
  // Only the hidden boxes are reloaded, so the test mark uses the new values while Text4 and Text5
  // keep the text as typed.
  showRow(*this, *records_, kStoredBoxes);
  editing_.view();
}

void Dyjsz::cancel() {
  editing_.view();
  showStored();
}

// The horizontal offset is added as read, while the vertical one is rounded first. For example,
// 1701 + 57.4 gives a Y of 1758.
void Dyjsz::drawTestMark(print::Printer& printer) const {
  printer.currentX = kTestMarkCorner + leadingNumber(text(QStringLiteral("Text1")));
  printer.currentY = kTestMarkCorner + std::round(leadingNumber(text(QStringLiteral("Text2"))));
  printer.setFontSize(20);
  printer.print(text(QStringLiteral("Text3")));
}

void Dyjsz::printTest() {
  const QString page = QStringLiteral("测试页");
  const PaperCheckTexts texts{page,
                              QStringLiteral("打印机调节"),
                              {},
                              QStringLiteral("打印内容左右移动"),
                              QStringLiteral("打印內容上下移动")};
  const auto taken = printerForJob(context_, this, texts, [&](print::PageMeasure& measure) {
    print::Printer printer(measure, QStringLiteral("打印测试"));
    drawTestMark(printer);
    printer.endDoc();
  });
  // If printerForJob returns nothing, no page is printed and no message is shown.
  if (!taken) return;
  print::Printer printer(*taken, QStringLiteral("打印测试"));
  drawTestMark(printer);
  const print::JobResult job = printer.endDoc();
  if (!job.ok)
    context_.dialogs().warning(this, job.error);
  else
    context_.dialogs().tellWherePdfWent(this, QStringLiteral("测试页"), job.pdfPath);
}

}  // namespace hd
