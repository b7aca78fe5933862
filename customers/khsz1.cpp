#include "customers/khsz1.h"

#include <QLabel>

#include "common/context.h"
#include "common/rules/pinyin.h"
#include "common/tables.h"
#include "customers/customerform.h"
#include "platform/db/database.h"

namespace hd {

namespace {

constexpr int kBoxes = 19;
constexpr int kNameBox = 0, kCountryBox = 17, kCodeBox = 18;

// What a save writes into boxes 1 to 17 whatever they hold: only the name is
// taken from the user here.
const char* const kFixedTexts[] = {"7", "8", "9", "10", "11", "12", "13", "14", "1",
                                   "2", "3", "4", "5",  "6",  "15", "16", "17"};

std::vector<ControlSpec> controls() {
  auto b = [](int i) { return Khsz1::boxName(i); };
  // Built in Tab order: postcode, address, province, city, name, contact,
  // area code, phone, fax, mobile, e-mail, remark, the buttons, country.
  std::vector<ControlSpec> c{
      {Kind::Label, "Label1", "客 户 添 加", 0, 150, 8805, 360, kBold | kCentered, 12},
      {Kind::Label, "Label6", "邮编", 4320, 3165, 480, 300},
  };
  for (int i = 0; i < 6; ++i)
    c.push_back({Kind::TextBox, b(9 + i), "", 4800 + 600.0 * i, 3120, 375, 375});
  c.insert(c.end(),
           {
               {Kind::Label, "Label4", "公司地址", 240, 1965, 960, 300},
               {Kind::TextBox, b(3), "", 1200, 1920, 3495, 375},
               {Kind::Label, "Label7", "省/市", 4800, 1965, 600, 300},
               {Kind::TextBox, b(4), "", 5400, 1920, 975, 375},
               {Kind::Label, "Label8", "市/县", 6480, 1965, 600, 300},
               {Kind::TextBox, b(5), "", 7080, 1920, 975, 375},
               {Kind::Label, "Label2", "公司名称", 240, 765, 960, 300},
               {Kind::TextBox, b(0), "", 1200, 720, 3255, 375},
               {Kind::Label, "Label13", "*", 4500, 765, 180, 300},
               {Kind::Label, "Label3", "如为个人则为姓名(个人):例张三(个人)", 4740, 780, 3960, 300,
                kNone, 9},
               {Kind::Label, "Label9", "联系人", 240, 2565, 960, 300},
               {Kind::TextBox, b(6), "", 1200, 2520, 1575, 375},
               {Kind::Label, "Label5", "区  号", 240, 1365, 960, 300},
               {Kind::TextBox, b(1), "", 1200, 1320, 1335, 375},
               {Kind::Label, "Label14", "如北京为010或0086-10", 2600, 1380, 2200, 300, kNone, 9},
               {Kind::Label, "Label10", "电话", 4920, 1365, 600, 300},
               {Kind::TextBox, b(2), "", 5640, 1320, 1695, 375},
               {Kind::Label, "Label11", "传真", 4920, 2565, 600, 300},
               {Kind::TextBox, b(7), "", 5640, 2520, 1695, 375},
               {Kind::Label, "Label12", "手  机", 240, 3165, 960, 300},
               {Kind::TextBox, b(8), "", 1200, 3120, 1815, 375},
               {Kind::Label, "Label15", "电子邮件", 240, 3765, 960, 300},
               {Kind::TextBox, b(15), "", 1200, 3720, 3135, 375},
               {Kind::Label, "Label16", "备注", 4560, 3765, 600, 300},
               {Kind::TextBox, b(16), "", 5160, 3720, 2895, 975},
               {Kind::Label, "Label18", "注：带*必需输入", 240, 5040, 3000, 300},
               {Kind::Button, "Command1", "保存(&S)", 1800, 6120, 1215, 495},
               {Kind::Button, "Command4", "取消(&C)", 3600, 6120, 1215, 495},
               {Kind::Button, "Command5", "退出(&X)", 5400, 6120, 1215, 495},
               {Kind::Label, "Label17", "国   家", 240, 4365, 960, 300},
               {Kind::TextBox, b(17), "", 1200, 4320, 2655, 375},
               {Kind::TextBox, b(18), "", 0, 0, 0, 0, kHidden | kNoFocus},
           });
  // The ruled lines of the form; the one under the e-mail row stops short
  // of the tall remark box.
  for (double top : {600, 1200, 1800, 2400, 3000, 3600, 4860})
    c.push_back({Kind::HLine, "", "", 120, top, 8520, 15});
  c.push_back({Kind::HLine, "", "", 120, 4230, 4320, 15});
  return c;
}

CustomerLadderTexts ladderTexts() {
  CustomerLadderTexts t;
  t.emptyTitle = QStringLiteral("客户添加");
  t.tooLongTitle = QStringLiteral("客户添加,信息提示");
  t.questionTitle = QStringLiteral("警告");
  return t;
}

}  // namespace

QString Khsz1::boxName(int i) { return QStringLiteral("Text1(%1)").arg(i); }

Khsz1::Khsz1(AppContext& context, QWidget* parent)
    : Form(parent), context_(context), db_(context.openDatabase()) {
  setObjectName(QStringLiteral("khsz1"));
  setFixedWindow(QStringLiteral("客户添加"), 8805, 7185, 10.5);
  build(controls());
  setTextColor(control("Label13"), Qt::red);

  // column position -> box index: the ladder tests box i for column i.
  ladder_ = customerLadder(
      [](const QString& column) { return boxName(int(kKhbColumns.indexOf(column))); },
      ladderTexts());

  std::vector<std::pair<QString, QString>> chain;
  for (int i = kNameBox; i < kCountryBox; ++i) chain.push_back({boxName(i), boxName(i + 1)});
  chain.push_back({boxName(kCountryBox), QStringLiteral("Command1")});
  setEnterChain(chain);
  // Down goes back one box along the Enter chain (not from the name box,
  // which has none before it, nor from the country box).
  for (int i = kNameBox + 1; i < kCountryBox; ++i)
    onKeyDown(boxName(i), [this, i](int key, Qt::KeyboardModifiers) {
      if (key == Qt::Key_Down) focus(boxName(i - 1));
    });

  onClick("Command1", [this] { reportingDbErrors(this, context_.dialogs(), [this] { save(); }); });
  onClick("Command4", [this] { clearBoxes(); });
  onClick("Command5", [this] { close(); });
}

Khsz1::~Khsz1() = default;

void Khsz1::activate() { focus(boxName(kNameBox)); }

void Khsz1::clearBoxes() {
  for (int i = 0; i < kBoxes; ++i) setText(boxName(i), QString());
}

void Khsz1::save() {
  for (int i = 1; i <= kCountryBox; ++i)
    setText(boxName(i), QString::fromLatin1(kFixedTexts[i - 1]));
  const QString name = text(boxName(kNameBox));  // untrimmed: stored as typed
  setText(boxName(kCodeBox), pinyinInitials(name));
  if (!runLadder(*this, context_.dialogs(), ladder_)) return;

  // The same name in other letter case is the same customer. The record set
  // stands on its first match, if there is one.
  db::RecordSet same(*db_, QStringLiteral("khb"), QStringLiteral("gsmc = ? collate nocase"),
                     {name});
  if (!same.eof()) {
    context_.dialogs().message(this, {QStringLiteral("此客户已存在！"), QStringLiteral("提示窗口"),
                                      Icon::None, Buttons::Ok, Answer::Ok});
    focus(boxName(kNameBox));
    return;
  }
  QStringList values;
  for (int i = 0; i < kBoxes; ++i) values << text(boxName(i));
  same.addNew(values);
  clearBoxes();
  focus(QStringLiteral("Command1"));
}

}  // namespace hd
