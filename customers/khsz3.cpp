/*
 * Searches table khb and writes nothing back to it. The field chosen in Combo1 picks a
 * SearchField, whose filter gets the trimmed typed text as its one bound value; the grid and the
 * read-only boxes then show the matching customers. A second search matches the typed letters
 * against the stored letter code of the name. When nothing matches, the window asks or tells,
 * drops the filter so every customer is shown again, and then either clears the search box for
 * retyping or moves focus to 退出.
 */
#include "customers/khsz3.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "common/context.h"
#include "common/recordgrid.h"
#include "customers/customerform.h"
#include "platform/db/database.h"

namespace hd {

namespace {

const QString kTable = QStringLiteral("khb");
const QString kInfoTitle = QStringLiteral("信息提示");
const QString kNotFoundTitle = QStringLiteral("客户查询");
const QString kNameField = QStringLiteral("公司名称");
const QString kAskAgain = QStringLiteral("没有查询到客户，是否重新查询？");
const QString kTryAgain = QStringLiteral("没有查询到你所需要的客户，请重新查询");

// The typed text is always a bound value; "%" and "_" in it still act as
// wildcards of the pattern.
struct SearchField {
  QString field;  // as listed in Combo1
  // Shown when the search box is empty.
  QString emptyMessage;
  // Has one placeholder. The name filter matches the text anywhere in the value, the others only
  // at its end, so 1234 finds the phone 0571-881234 but not 12345678.
  QString filter;
  // Shown when no customer matches.
  MessageSpec notFound;
};

// Built once. The order here is the order of Combo1's items, and field must equal the combo text
// for search to find its entry.
const std::vector<SearchField>& searchFields() {
  static const std::vector<SearchField> fields{
      {kNameField,
       "请输入公司名称",
       "gsmc like '%' || ? || '%'",
       {kAskAgain, kNotFoundTitle, Icon::Question, Buttons::YesNo, Answer::Yes}},
      {"联系人",
       "请输入联系人",
       "lxr like '%' || ?",
       {kTryAgain, kNotFoundTitle, Icon::None, Buttons::Ok, Answer::Ok}},
      {"区号",
       "请输入区号",
       "dhqh like '%' || ?",
       {kTryAgain, kNotFoundTitle, Icon::Question, Buttons::YesNo, Answer::Yes}},
      {"电话号码",
       "请输入电话号码",
       "dh like '%' || ?",
       {kTryAgain, kNotFoundTitle, Icon::Question, Buttons::YesNo, Answer::Yes}},
      {"手机号码",
       "请输入手机号码",
       "sj like '%' || ?",
       {kTryAgain, kNotFoundTitle, Icon::Question, Buttons::YesNo, Answer::Yes}},
  };
  return fields;
}

// The search row and buttons sit at the top, the grid below them, and the read-only detail form
// from top 3600 down.
std::vector<ControlSpec> controls() {
  std::vector<ControlSpec> c{
      {Kind::Label, "Label5", "客 户 查 询", 3000, 120, 3000, 360, kBold, 14.25},
      {Kind::Label, "Label15", "请选择", 120, 720, 720, 270},
      {Kind::Combo, "Combo1", kNameField, 840, 600, 1935, 375},
      {Kind::TextBox, "Text19", "", 2880, 600, 1695, 375},
      {Kind::Button, "Command3", "公司名称简码查找(&J)", 4680, 600, 1815, 375},
      {Kind::Button, "Command1", "开始查找(&F)", 6600, 600, 1215, 375},
      {Kind::Button, "Command2", "重新查找(&R)", 7920, 600, 1215, 375},
      {Kind::Button, "Command5", "退出(&X)", 7920, 1320, 1215, 375},
  };
  // The detail form: labels at 240, 3240 and 6240, boxes 720 to their right.
  auto row = [&c](double top, const QString& label, double left, const QString& box, double width,
                  double height = 315) {
    // The label stands 30 lower than its box and takes the box's name after Label_, for example
    // Label_Text3; the constructor finds the labels by that prefix to colour them.
    c.push_back(
        {Kind::Label, QStringLiteral("Label_%1").arg(box), label, left, top + 30, 720, 270});
    c.push_back({Kind::TextBox, box, "", left + 840, top, width, height, kReadOnly});
  };
  c.push_back({Kind::Label, "Label_yb", "邮   编", 240, 3630, 720, 270});
  // Six read-only postcode boxes, 480 apart, from 1080 to 3480.
  for (int i = 0; i < 6; ++i)
    c.push_back({Kind::TextBox, QStringLiteral("Text%1").arg(8 + i), "", 1080 + 480.0 * i, 3600,
                 330, 315, kReadOnly});
  row(4000, "公司地址", 240, "Text3", 4815);
  row(4000, "省/市", 6240, "Text4", 2175);
  row(4400, "客户名称", 240, "Text1", 4815);
  row(4400, "市/县", 6240, "Text5", 2175);
  row(4800, "联系 人", 240, "Text6", 1935);
  row(4800, "备  注", 6240, "Text14", 2175, 1095);
  row(5200, "区   号", 240, "Text16", 1935);
  row(5200, "电 话", 3240, "Text2", 1935);
  row(5600, "传   真", 240, "Text7", 1935);
  row(5600, "手 机", 3240, "Text15", 1935);
  row(6000, "电子邮件", 240, "Text17", 4815);
  row(6000, "国 家", 6240, "Text18", 2175);
  for (double top : {3540, 3960, 4360, 4760, 5960})
    c.push_back({Kind::HLine, "", "", 120, top, 9300, 15});
  for (double top : {5160, 5560}) c.push_back({Kind::HLine, "", "", 120, top, 6000, 15});
  return c;
}

}  // namespace

Khsz3::Khsz3(AppContext& context, QWidget* parent)
    : Form(parent), context_(context), db_(context.openDatabase()) {
  setObjectName(QStringLiteral("khsz3"));
  setFixedWindow(QStringLiteral("客户查询"), 9540, 6375, 9);
  build(controls());
  get<QLineEdit>("Text14")->setReadOnly(false);  // takes typing that is never stored
  // The labels made by the row helper and Label_yb start with Label_ and turn blue; the title and
  // 请选择 keep their colour.
  for (QWidget* w : findChildren<QLabel*>())
    if (w->objectName().startsWith(QStringLiteral("Label_"))) setTextColor(w, Qt::blue);

  grid_ = new RecordGrid(this);
  grid_->setObjectName(QStringLiteral("DataGrid1"));
  grid_->setGeometry(twipsRect(240, 1320, 5895, 2055));

  auto guarded = [this](void (Khsz3::*handler)()) {
    return [this, handler] {
      reportingDbErrors(this, context_.dialogs(), [this, handler] { (this->*handler)(); });
    };
  };
  onClick("Command1", guarded(&Khsz3::search));
  onClick("Command3", guarded(&Khsz3::searchByLetterCode));
  onClick("Command2", guarded(&Khsz3::searchAgain));
  onClick("Command5", guarded(&Khsz3::exit));
  grid_->onRowChosen(guarded(&Khsz3::showCurrentCustomer));
  // Enter in the search box leads to the letter-code button Command3, not to 开始查找.
  setEnterChain({{"Text19", "Command3"}});

  records_ = std::make_unique<db::RecordSet>(*db_, kTable);
  grid_->bind(records_.get(), customerGridColumns());
  showCurrentCustomer();
  QStringList fields;
  for (const SearchField& f : searchFields()) fields << f.field;
  // Combo1 was built showing the name field, so its first text matches the first entry added here.
  get<QComboBox>("Combo1")->addItems(fields);
}

Khsz3::~Khsz3() = default;

void Khsz3::activate() {
  reportingDbErrors(this, context_.dialogs(), [this] {
    showAllCustomers();
    showCurrentCustomer();
  });
  // Focus is set outside the error guard, so it moves to the search box even when reloading fails.
  focus(QStringLiteral("Text19"));
}

void Khsz3::showCurrentCustomer() { showRow(*this, *records_, customerBoxes()); }

void Khsz3::showAllCustomers() {
  // An empty filter shows every customer.
  records_->setFilter(QString());
  grid_->rebind();
}

void Khsz3::search() {
  // The trimmed combo text is matched to a SearchField; a text that names no field makes the click
  // do nothing.
  const QString chosen = trimBlanks(text(QStringLiteral("Combo1")));
  auto it = std::find_if(searchFields().begin(), searchFields().end(),
                         [&](const SearchField& f) { return f.field == chosen; });
  if (it == searchFields().end()) return;
  const QString typed = text(QStringLiteral("Text19"));
  // Only a wholly empty box is refused here; the value bound to the filter is trimmed afterwards.
  if (typed.isEmpty()) {
    context_.dialogs().info(this, it->emptyMessage, kInfoTitle);
    focus(QStringLiteral("Text19"));
    return;
  }
  records_->setFilter(it->filter, {trimBlanks(typed)});
  grid_->rebind();
  if (!records_->isEmpty()) {
    showCurrentCustomer();
    return;
  }
  const Answer a = context_.dialogs().message(this, it->notFound);
  showAllCustomers();
  // The filter has already been dropped on either answer. Only No moves focus to 退出; any other
  // answer clears the box for a new search.
  if (a == Answer::No) {
    focus(QStringLiteral("Command5"));
  } else {
    setText(QStringLiteral("Text19"), QString());
    focus(QStringLiteral("Text19"));
  }
}

void Khsz3::searchByLetterCode() {
  // The letter code belongs to the company name, so this search needs that field chosen.
  if (trimBlanks(text(QStringLiteral("Combo1"))) != kNameField) {
    context_.dialogs().info(this, QStringLiteral("请选择公司名称"), kInfoTitle);
    focus(QStringLiteral("Combo1"));
    return;
  }
  const QString typed = text(QStringLiteral("Text19"));
  if (typed.isEmpty()) {
    context_.dialogs().info(this, QStringLiteral("请输入公司名称的字母简称，如墨汀软件输入mtrj"),
                            kInfoTitle);
    focus(QStringLiteral("Text19"));
    return;
  }
  // Codes are stored in upper case; like ignores the case of letters.
  records_->setFilter(QStringLiteral("gsmczmjc like '%' || ? || '%'"), {trimBlanks(typed)});
  grid_->rebind();
  if (!records_->isEmpty()) {
    showCurrentCustomer();
    return;
  }
  // On No, the boxes are refreshed from the current row of the full list.
  const bool again = context_.dialogs().askYesNo(this, kAskAgain, kNotFoundTitle);
  showAllCustomers();
  if (again) {
    setText(QStringLiteral("Text19"), QString());
    focus(QStringLiteral("Text19"));
  } else {
    showCurrentCustomer();
  }
}

void Khsz3::searchAgain() {
  // Clears the text and the filter without asking.
  setText(QStringLiteral("Text19"), QString());
  focus(QStringLiteral("Text19"));
  showAllCustomers();
}

void Khsz3::exit() { closeAndShowOpener(); }

}  // namespace hd
