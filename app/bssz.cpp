/*
 * Lays out the own-company window as a ruled table, computing captions, boxes and rules from row
 * and column constants. It then opens the `bssz` table and copies one row into the boxes through
 * kBoxes' box-to-column pairs. RecordEditing switches between viewing and editing for the entry
 * boxes and the modify, save, cancel and exit buttons. Save runs the check ladder, writes the row,
 * and only then returns to viewing. Each database step goes through guarded, which shows any
 * failure and returns false.
 */
#include "app/bssz.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "common/context.h"
#include "common/dberrors.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/ui/dialogs.h"

namespace hd {

namespace {

const QString kCaption = QStringLiteral("本公司设置");
const QString kInfoTitle = QStringLiteral("本公司设置,信息提示");
const QString kQuestionTitle = QStringLiteral("警告");
constexpr double kWidth = 8940, kHeight = 6570;
constexpr double kFontSize = 10.5;

// Used both to fill the boxes from the record and to build the row on save, so a box missing here
// is neither shown nor written.
const std::vector<BoxColumn> kBoxes{
    {"Text1", "gsmc"},  {"Text2", "dzh"},    {"Text4", "hp"},   {"Text5", "hc"},
    {"Text7", "lxr"},   {"Text16", "dhqh"},  {"Text3", "dh"},   {"Text6", "chzh"},
    {"Text8", "sj"},    {"Text9", "yb1"},    {"Text10", "yb2"}, {"Text11", "yb3"},
    {"Text12", "yb4"},  {"Text13", "yb5"},   {"Text14", "yb6"}, {"Text15", "bzh"},
    {"Text17", "dzyj"}, {"Text18", "dhhqh"},
};

// Keeps kBoxes' order. RecordEditing receives this list as the boxes it locks and unlocks.
QStringList entryBoxes() {
  QStringList names;
  for (const BoxColumn& b : kBoxes) names << b.box;
  return names;
}

// A mandatory field: an empty box brings a message, and both its texts use the information title.
FieldCheck required(const QString& box, int limit, const QString& tooLong, const QString& empty) {
  return {box, limit, tooLong, kInfoTitle, FieldCheck::WhenEmpty::Message, empty, kInfoTitle};
}

// An optional field: an empty box brings a question under the warning title instead of a plain
// message.
FieldCheck optional(const QString& box, int limit, const QString& tooLong,
                    const QString& question) {
  return {box, limit, tooLong, kInfoTitle, FieldCheck::WhenEmpty::Ask, question, kQuestionTitle};
}

// runLadder receives the checks in this order. The six postcode cells come first, and the address
// is checked before the company name, which is not the order Enter walks the boxes.
const std::vector<FieldCheck>& ladder() {
  static const std::vector<FieldCheck> checks{
      required("Text9", 1, "邮编1不能大于1个字", "请输入邮编"),
      required("Text10", 1, "邮编2不能大于1个字", "请输入邮编"),
      required("Text11", 1, "邮编3不能大于1个字", "请输入邮编"),
      required("Text12", 1, "邮编4不能大于1个字", "请输入邮编"),
      required("Text13", 1, "邮编5不能大于1个字", "请输入邮编"),
      required("Text14", 1, "邮编6不能大于1个字", "请输入邮编"),
      required("Text2", 50, "地址不能大于50个字", "请输入地址"),
      required("Text1", 50, "公司名称不能大于50个字", "请输入公司名称"),
      required("Text7", 50, "联系人不能大于50个字", "请输入联系人"),
      required("Text16", 10, "电话区号不能大于10个字", "请输入电话区号"),
      required("Text3", 20, "电话不能大于20个字", "请输入电话"),
      required("Text4", 25, "省/市不能大于25个字", "请输入省/市"),
      required("Text5", 25, "市/县不能大于25个字", "请输入市/县"),
      optional("Text6", 20, "传真不能大于20个字", "传真暂不输入？"),
      optional("Text8", 20, "手机不能大于20个字", "手机暂不输入？"),
      optional("Text17", 50, "电子邮件不能大于50个字", "电子邮件暂不输入？"),
      optional("Text15", -1, "", "备注暂不输入？"),
      optional("Text18", 30, "国家不能大于30个字", "国家暂不输入？"),
  };
  return checks;
}

// The form is ruled like paper: nine rows between x = kLeft and x = kRight,
// a caption column, and the cells of each row.
constexpr double kLeft = 240, kRight = 8700, kTop = 240, kRow = 480;
constexpr double kCaptionEnd = 1440, kMiddle = 4440, kSecondCaptionEnd = 5400, kThird = 6600,
                 kFourth = 7680;
// kBottom is 240 + 9 × 480 = 4560, the lowest rule.
constexpr double kBottom = kTop + 9 * kRow;

// Rows are numbered from 1: row 1 starts at 240 and row 9 at 4080.
double rowTop(int row) { return kTop + (row - 1) * kRow; }

// Centres a 300-high label vertically over `rows` rows. One row gives an offset of (480 − 300) / 2
// = 90, and the three-row remark caption gives (1440 − 300) / 2 = 570. The left inset is 120 and
// the right inset 60.
ControlSpec caption(const QString& name, const QString& text, double left, int row, double right,
                    double rows = 1) {
  const double top = rowTop(row) + (rows * kRow - 300) / 2;
  return {Kind::Label, name, text, left + 120, top, right - left - 180, 300, kNone, kFontSize};
}

// Insets the box 60 on every side of its cell, so each box is 360 high.
ControlSpec box(const QString& name, double left, int row, double right) {
  return {Kind::TextBox,      name,       "",    left + 60, rowTop(row) + 60,
          right - left - 120, kRow - 120, kNone, kFontSize};
}

// The extra 15 carries the rule over the 15-wide vertical rule at its right end, so the corner
// closes.
ControlSpec hLine(int n, double y, double left, double right) {
  return {Kind::HLine, QStringLiteral("Line%1").arg(n), "", left, y, right - left + 15, 15};
}

ControlSpec vLine(int n, double x, double top, double bottom) {
  return {Kind::VLine, QStringLiteral("Line%1").arg(n), "", x, top, 15, bottom - top + 15};
}

// n numbers the rules in push order, so the ten horizontal rules are Line1 to Line10 and the nine
// vertical ones are Line11 to Line19.
std::vector<ControlSpec> controls() {
  std::vector<ControlSpec> s;
  int n = 1;
  // Rules: every row boundary, except inside the tall remark cell.
  for (int i = 0; i <= 9; ++i)
    s.push_back(hLine(n++, kTop + i * kRow, kLeft, i == 5 || i == 6 ? kMiddle : kRight));
  // The remark cell spans rows 5 to 7, from 2160 to 3600. That is why the boundaries at 2640 and
  // 3120 stop at kMiddle.
  s.push_back(vLine(n++, kLeft, kTop, kBottom));
  s.push_back(vLine(n++, kCaptionEnd, kTop, kBottom));
  s.push_back(vLine(n++, kRight, kTop, kBottom));
  // This rule stops at rowTop(8) = 3600 because the e-mail and country boxes in rows 8 and 9 run
  // the full width.
  s.push_back(vLine(n++, kMiddle, kTop, rowTop(8)));
  // Row 3 has no second-caption rule because its right half holds the Label13 hint, so the rule is
  // split around it.
  s.push_back(vLine(n++, kSecondCaptionEnd, rowTop(2), rowTop(3)));
  s.push_back(vLine(n++, kSecondCaptionEnd, rowTop(4), rowTop(8)));
  s.push_back(vLine(n++, kThird, rowTop(2), rowTop(3)));
  s.push_back(vLine(n++, kThird, rowTop(4), rowTop(5)));
  s.push_back(vLine(n++, kFourth, rowTop(2), rowTop(3)));

  s.push_back(caption("Label1", "邮    编", kLeft, 1, kCaptionEnd));
  s.push_back(caption("Label2", "公司地址", kLeft, 2, kCaptionEnd));
  s.push_back(caption("Label3", "省/市", kMiddle, 2, kSecondCaptionEnd));
  s.push_back(caption("Label4", "市/县/区", kThird, 2, kFourth));
  s.push_back(caption("Label5", "公司名称", kLeft, 3, kCaptionEnd));
  s.push_back(caption("Label6", "联系  人", kLeft, 4, kCaptionEnd));
  s.push_back(caption("Label7", "区   号", kMiddle, 4, kSecondCaptionEnd));
  s.push_back(caption("Label8", "电    话", kLeft, 5, kCaptionEnd));
  s.push_back(caption("Label9", "备注", kMiddle, 5, kSecondCaptionEnd, 3));
  s.push_back(caption("Label10", "传    真", kLeft, 6, kCaptionEnd));
  s.push_back(caption("Label11", "手   机", kLeft, 7, kCaptionEnd));
  s.push_back(caption("Label12", "电子邮件", kLeft, 8, kCaptionEnd));
  s.push_back(caption("Label15", "国    家", kLeft, 9, kCaptionEnd));
  s.push_back({Kind::Label, "Label13", "如为个人则为姓名(个人):例张三(个人)", kMiddle + 120,
               rowTop(3) + 90, 4080, 300});
  s.push_back(
      {Kind::Label, "Label14", "如北京为010或0086-10", kThird + 120, rowTop(4) + 90, 1980, 300});

  // Creation order is the Tab order: 修改 first, then the boxes as Enter
  // walks them with the remark after the e-mail box, then the other buttons.
  s.push_back({Kind::Button, "Command1", "修改(&M)", 720, 4920, 1215, 495, kNone, kFontSize});
  // Each postcode cell is (4440 − 1440) / 6 = 500 wide. Cell i's box starts at 1440 + 500i + 90
  // and is 320 wide.
  constexpr double kPostcodeCell = (kMiddle - kCaptionEnd) / 6;
  for (int i = 0; i < 6; ++i) {
    const double left = kCaptionEnd + i * kPostcodeCell;
    s.push_back({Kind::TextBox, QStringLiteral("Text%1").arg(9 + i), "", left + 90, rowTop(1) + 60,
                 kPostcodeCell - 180, kRow - 120, kNone, kFontSize});
  }
  s.push_back(box("Text2", kCaptionEnd, 2, kMiddle));
  s.push_back(box("Text4", kSecondCaptionEnd, 2, kThird));
  s.push_back(box("Text5", kFourth, 2, kRight));
  s.push_back(box("Text1", kCaptionEnd, 3, kMiddle));
  s.push_back(box("Text7", kCaptionEnd, 4, kMiddle));
  s.push_back(box("Text16", kSecondCaptionEnd, 4, kThird));
  s.push_back(box("Text3", kCaptionEnd, 5, kMiddle));
  s.push_back(box("Text6", kCaptionEnd, 6, kMiddle));
  s.push_back(box("Text8", kCaptionEnd, 7, kMiddle));
  s.push_back(box("Text17", kCaptionEnd, 8, kRight));
  // The remark keeps the window's smaller font.
  s.push_back({Kind::MultiLineBox, "Text15", "", kSecondCaptionEnd + 60, rowTop(5) + 60,
               kRight - kSecondCaptionEnd - 120, 3 * kRow - 120});
  s.push_back(box("Text18", kCaptionEnd, 9, kRight));
  s.push_back({Kind::Button, "Command4", "保存(&S)", 2280, 4920, 1215, 495, kNone, kFontSize});
  s.push_back({Kind::Button, "Command3", "取消(&C)", 3840, 4920, 1215, 495, kNone, kFontSize});
  s.push_back({Kind::Button, "Command5", "退出(&X)", 5400, 4920, 1215, 495, kNone, kFontSize});
  s.push_back({Kind::Button, "Command2", "ENGLISH(&E)", 6960, 4920, 1455, 495, kNone, kFontSize});
  s.push_back({Kind::Button, "Command6", "中文(&Z)", 720, 5580, 1215, 495, kNone, kFontSize});
  return s;
}

}  // namespace

// The boxes come from kBoxes. The buttons are passed to RecordEditing in modify, save, cancel and
// exit order.
Bssz::Bssz(AppContext& context, QWidget* parent)
    : Form(parent),
      context_(context),
      editing_(*this, {entryBoxes(), "Command1", "Command4", "Command3", "Command5", {}}) {
  setObjectName(QStringLiteral("bssz"));
  buildWindow();
  connectEvents();
  load();
  focus(QStringLiteral("Command1"));
  if (QScreen* s = QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
}

Bssz::~Bssz() = default;

void Bssz::buildWindow() {
  setFixedWindow(kCaption, kWidth, kHeight, 9);
  build(controls());
}

void Bssz::connectEvents() {
  onClick("Command1", [this] { modify(); });
  onClick("Command4", [this] { save(); });
  onClick("Command3", [this] { cancel(); });
  onClick("Command5", [this] { close(); });
  onClick("Command2", [this] { showLastRow(); });
  onClick("Command6", [this] { showFirstRow(); });
  // Text15 is not in the chain, so Enter in the e-mail box jumps straight to the country box.
  // Enter in the last box lands on the save button.
  setEnterChain({{"Text9", "Text10"},
                 {"Text10", "Text11"},
                 {"Text11", "Text12"},
                 {"Text12", "Text13"},
                 {"Text13", "Text14"},
                 {"Text14", "Text2"},
                 {"Text2", "Text4"},
                 {"Text4", "Text5"},
                 {"Text5", "Text1"},
                 {"Text1", "Text7"},
                 {"Text7", "Text16"},
                 {"Text16", "Text3"},
                 {"Text3", "Text6"},
                 {"Text6", "Text8"},
                 {"Text8", "Text17"},
                 {"Text17", "Text18"},
                 {"Text18", "Command4"}});
}

// If opening fails, guarded reports it and records_ stays null. showCompanyRecord then leaves the
// boxes empty, but the window still ends in the viewing state.
void Bssz::load() {
  guarded([this] {
    db_ = context_.openDatabase();
    records_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("bssz"));
  });
  showCompanyRecord();
  editing_.view();
}

bool Bssz::guarded(const std::function<void()>& step) {
  return reportingDbErrors(this, context_.dialogs(), step, kInfoTitle, Icon::Information);
}

void Bssz::showCompanyRecord() {
  if (records_) showRow(*this, *records_, kBoxes);
}

// Moves to the first row, which holds the Chinese details. The boxes are refreshed only if the
// move succeeded.
void Bssz::showFirstRow() {
  if (records_ && guarded([this] { records_->moveFirst(); })) showCompanyRecord();
}

// Moves to the last row, which holds the English details. Here too the boxes change only after a
// successful move.
void Bssz::showLastRow() {
  if (records_ && guarded([this] { records_->moveLast(); })) showCompanyRecord();
}

void Bssz::modify() { editing_.edit(); }

// Leaving edit mode first and then re-reading the current row throws away whatever was typed.
void Bssz::cancel() {
  editing_.view();
  showCompanyRecord();
}

void Bssz::save() {
  if (!runLadder(*this, context_.dialogs(), ladder())) return;
  // A refused write leaves the typed texts and the state as they are.
  const auto values = rowFromBoxes(*this, kBoxes);
  if (!guarded([&] {
        // Throwing inside the guarded step means a missing record set is reported like any other
        // database failure, and the early return below keeps the window in edit mode.
        if (!records_) throw db::DbError(QStringLiteral("数据库未能打开，无法保存。"));
        records_->update(values);
      }))
    return;
  editing_.view();
  showCompanyRecord();
}

// The record set was built on *db_, so it is reset before the database it refers to.
void Bssz::closeEvent(QCloseEvent* event) {
  // Closing writes nothing; the connection ends with the window.
  records_.reset();
  db_.reset();
  Form::closeEvent(event);
}

}  // namespace hd
