/*
 * Builds the product-add window, whose boxes stand by position for the columns of table pmgg, with
 * unit options, a save button and an exit button. load fills the spare boxes with fixed texts, the
 * date with today, the operator with the contact from bssz, and the number with one more than the
 * last stored pmggbh. save asks for confirmation, derives the letter code from the name, checks
 * the required boxes, appends all twenty boxes as a new row, then clears the entry boxes and
 * advances the number. products_ stays null when the database cannot open, and save then refuses.
 */
#include "products/pmgg1.h"

#include <QGuiApplication>
#include <QScreen>

#include "common/context.h"
#include "common/recordedit.h"
#include "common/rules/pinyin.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"

namespace hd {

namespace {

// Box i stands for column i of pmgg: boxName(3) is "Text1(3)".
QString boxName(int i) { return QStringLiteral("Text1(%1)").arg(i); }

// The boxes stand for the columns of pmgg by position.
constexpr int kNumber = 0, kItem = 1, kName = 2, kUnit = 4, kPrice = 5, kRemark = 6, kOperator = 7,
              kDate = 8, kCode = 9, kSpare = 10, kColumns = 20;

// Unit options beside the unit box: 个 只 件 片 台 in one row, 克 千克 米 below.
struct UnitOption {
  const char* name;
  const char* caption;
  double left;
  // 0 on the unit box's own line, 1 on the line below it.
  int row;
  double width = 600;
};
const UnitOption kUnits[] = {
    {"Option1", "个", 4440, 0}, {"Option2", "只", 5040, 0}, {"Option3", "克", 4440, 1},
    {"Option4", "件", 5640, 0}, {"Option5", "米", 5880, 1}, {"Option6", "千克", 5040, 1, 780},
    {"Option7", "片", 6240, 0}, {"Option8", "台", 6840, 0},
};

// Rows are 480 apart from 360, so box i has its top at 360 + 480 i and its caption 60 lower;
// captions are Label1 to Label9, and the stars of boxes 1 to 4 are Label10 to Label13.
std::vector<ControlSpec> addControls() {
  std::vector<ControlSpec> s;
  const char* captions[] = {"编 号", "货 号", "品 名",  "规 格",   "单 位",
                            "单 价", "备 注", "录入人", "录入时间"};
  for (int i = 0; i <= kDate; ++i) {
    const double top = 360 + i * 480;
    s.push_back(
        {Kind::Label, QStringLiteral("Label%1").arg(i + 1), captions[i], 360, top + 60, 1080, 255});
    // Number, operator and date are filled by the window, not typed.
    unsigned flags = (i == kNumber || i == kOperator || i == kDate) ? kReadOnly : kNone;
    s.push_back({Kind::TextBox, boxName(i), "", 1560, top, 2400, 375, flags});
    if (i >= kItem && i <= kUnit)
      s.push_back({Kind::Label, QStringLiteral("Label%1").arg(9 + i), "*", 4020, top, 240, 375,
                   kNone, 14.25});
  }
  // The unit box's top, 2280: options of row 0 sit at 2340, those of row 1 at 2820.
  const double unitTop = 360 + kUnit * 480;
  for (const UnitOption& u : kUnits)
    s.push_back({Kind::Option, u.name, QString::fromUtf8(u.caption), u.left,
                 unitTop + 60 + u.row * 480, u.width, 255});
  s.push_back({Kind::Label, "Label14", "注：带*号必须输入", 360, 4740, 3000, 255});
  s.push_back({Kind::Button, "Command1", "保存(&S)", 1560, 5280, 1215, 495});
  s.push_back({Kind::Button, "Command2", "退出(&X)", 3120, 5280, 1215, 495});
  // Kept out of sight: the letter code, the spare texts and the last number.
  for (int i = kCode; i < kColumns; ++i)
    s.push_back({Kind::TextBox, boxName(i), "", 0, 0, 1000, 375, kHidden});
  // Holds the last stored pmggbh that load reads; the number box is derived from it.
  s.push_back({Kind::TextBox, "Text3", "", 0, 0, 1000, 375, kHidden});
  return s;
}

void setBase(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
}

}  // namespace

Pmgg1::Pmgg1(AppContext& context, QWidget* parent) : Form(parent), context_(context) {
  setObjectName(QStringLiteral("pmgg1"));
  setFixedWindow(QStringLiteral("品名规格添加"), 7800, 6120);
  build(addControls());

  for (int i = kItem; i <= kUnit; ++i) {
    QWidget* star = control(QStringLiteral("Label%1").arg(9 + i));
    QPalette p = star->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    star->setPalette(p);
  }
  setBase(control(boxName(kNumber)), QColor(0xE0, 0xE0, 0xE0));
  setBase(control(boxName(kDate)), QColor(0xC0, 0xC0, 0xC0));

  // Each option writes its own caption into the unit box: Option6 puts 千克 there.
  for (const UnitOption& u : kUnits)
    onClick(u.name,
            [this, caption = QString::fromUtf8(u.caption)] { setText(boxName(kUnit), caption); });
  std::vector<std::pair<QString, QString>> chain;
  // Enter walks boxes 0 to 8 in order, then reaches the save button.
  for (int i = kNumber; i < kDate; ++i) chain.emplace_back(boxName(i), boxName(i + 1));
  chain.emplace_back(boxName(kDate), QStringLiteral("Command1"));
  setEnterChain(chain);
  for (int i = kNumber; i < kColumns; ++i)
    onKeyDown(boxName(i), [this, i](int key, Qt::KeyboardModifiers) { onBoxKey(i, key); });
  onClick("Command1", [this] { save(); });
  onClick("Command2", [this] { close(); });

  load();
}

Pmgg1::~Pmgg1() = default;

void Pmgg1::load() {
  const QStringList spares{"备注一", "备注二", "备注三", "备注四", "备注五",
                           "备注六", "备注七", "备注八", "备注九", "备注十"};
  // Ten fixed texts fill boxes 10 to 19, which are written with every new row.
  for (int i = 0; i < spares.size(); ++i) setText(boxName(kSpare + i), spares[i]);
  setText(boxName(kDate), shortDate(context_.clock().today()));
  try {
    db_ = context_.openDatabase();
    products_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("pmgg"));
    db::RecordSet company(*db_, QStringLiteral("bssz"));
    // The last row in stored order decides, not the highest number.
    products_->moveLast();
    setText("Text3", products_->field(QStringLiteral("pmggbh")));
    setText(boxName(kOperator), company.field(QStringLiteral("lxr")));
  } catch (const db::DbError& e) {
    context_.dialogs().warning(this, e.message());
  }
  // Outside the try, so the number box is filled even when the database fails and Text3 is left as
  // it was.
  setText(boxName(kNumber), numberText(leadingNumber(text("Text3")) + 1));
}

void Pmgg1::activate() { focus(boxName(kItem)); }

// Down in box 1 goes to the number box; boxes 0, 8 and the hidden boxes ignore it.
void Pmgg1::onBoxKey(int index, int key) {
  // Down moves to the box above.
  if (key == Qt::Key_Down && index >= kItem && index <= kOperator) focus(boxName(index - 1));
}

void Pmgg1::save() {
  Dialogs& dialogs = context_.dialogs();
  if (!dialogs.askYesNo(this, QStringLiteral("是否确认添加？"), QStringLiteral("品名规格添加")))
    return;
  // Derived before the checks, so that the row written holds the letter code.
  setText(boxName(kCode), pinyinInitials(text(boxName(kName))));
  const QString title = QStringLiteral("内件名称添加");
  const QString specTitle = QStringLiteral("规格添加");
  using W = FieldCheck::WhenEmpty;
  // Boxes 1 to 4 stop the save with a message when empty, box 3 under its own title; price and
  // remark are FillAndGoOn instead.
  const std::vector<FieldCheck> ladder{
      {boxName(1), -1, {}, {}, W::Message, QStringLiteral("请输入货号"), title},
      {boxName(2), -1, {}, {}, W::Message, QStringLiteral("请输入品名"), title},
      {boxName(3), -1, {}, {}, W::Message, QStringLiteral("请输入规格"), specTitle},
      {boxName(4), -1, {}, {}, W::Message, QStringLiteral("请输入单位"), title},
      {boxName(kPrice), -1, {}, {}, W::FillAndGoOn, {}, {}},
      {boxName(kRemark), -1, {}, {}, W::FillAndGoOn, {}, {}},
  };
  if (!runLadder(*this, dialogs, ladder)) return;
  if (!products_) {
    dialogs.warning(this, QStringLiteral("数据库未能打开，无法添加。"));
    return;
  }
  QStringList row;
  for (int i = 0; i < kColumns; ++i) row << text(boxName(i));  // as typed, blanks included
  try {
    products_->addNew(row);
  } catch (const db::DbError& e) {
    dialogs.warning(this, e.message());
    return;
  }
  // Only item to remark are cleared; number, operator, date, letter code and spare texts stay for
  // the next product.
  for (int i = kItem; i <= kRemark; ++i) setText(boxName(i), QString());
  // Counts on from the box's own number rather than rereading the table, so each save here
  // advances it by one.
  setText(boxName(kNumber), numberText(leadingNumber(text(boxName(kNumber))) + 1));
  focus(boxName(kItem));
}

}  // namespace hd
