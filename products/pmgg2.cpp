#include "products/pmgg2.h"

#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "common/context.h"
#include "common/customersearch.h"
#include "common/dberrors.h"
#include "common/recordgrid.h"
#include "common/rules/pinyin.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/text/dates.h"

namespace hd {

namespace {

const std::vector<ControlSpec>& managementControls() {
  static const std::vector<ControlSpec> specs{
      {Kind::Label, "Label5", "品名规格管理", 360, 240, 10080, 420, kBold | kCentered, 14.25},
      {Kind::Label, "Label6", "请输入品名的简码", 360, 1020, 1800, 255},
      {Kind::TextBox, "Text9", "", 2280, 960, 2160, 375},
      {Kind::Button, "Command7", "简码查找(J)", 4560, 960, 1335, 375},
      {Kind::Button, "Command6", "刷新(&R)", 6000, 960, 1095, 375},
      {Kind::Label, "Label1", "货  号", 360, 1620, 840, 255},
      {Kind::TextBox, "Text1", "", 1200, 1560, 2280, 375},
      {Kind::Label, "Label2", "品名", 3720, 1620, 600, 255},
      {Kind::TextBox, "Text2", "", 4440, 1560, 2520, 375},
      {Kind::Label, "Label3", "规格", 7200, 1620, 600, 255},
      {Kind::TextBox, "Text10", "", 7920, 1560, 2520, 375},
      {Kind::Label, "Label4", "单  位", 360, 2160, 840, 255},
      {Kind::TextBox, "Text3", "", 1200, 2100, 2280, 375},
      {Kind::Label, "Label7", "单价", 3720, 2160, 600, 255},
      {Kind::TextBox, "Text4", "", 4440, 2100, 2520, 375},
      {Kind::Label, "Label8", "备  注", 7200, 2160, 720, 255},
      {Kind::TextBox, "Text5", "", 7920, 2100, 2520, 375},
      {Kind::Label, "Label9", "录入人", 360, 2700, 840, 255},
      {Kind::TextBox, "Text6", "", 1200, 2640, 2280, 375},
      {Kind::Label, "Label10", "录入时间", 3600, 2700, 840, 255},
      {Kind::Button, "Command1", "修改(&M)", 360, 3240, 1215, 495},
      {Kind::Button, "Command4", "保存(&S)", 1800, 3240, 1215, 495},
      {Kind::Button, "Command3", "取消(&C)", 3240, 3240, 1215, 495},
      {Kind::Button, "Command2", "删除(&D)", 4680, 3240, 1215, 495},
      {Kind::Button, "Command5", "退出(&X)", 6120, 3240, 1215, 495},
      {Kind::Label, "Label15", "点击下表选择", 360, 3900, 2000, 255},
      {Kind::TextBox, "Text7", "", 0, 0, 1000, 375, kHidden},  // lrsj as shown
      {Kind::TextBox, "Text8", "", 0, 0, 1000, 375, kHidden},  // letter code for the save
  };
  return specs;
}

const std::vector<BoxColumn> kWrittenBoxes{
    {"Text1", "hh"}, {"Text2", "pm"}, {"Text10", "gg"}, {"Text3", "dw"},
    {"Text4", "dj"}, {"Text5", "bz"}, {"Text6", "lrr"},
};

const std::vector<BoxColumn>& shownBoxes() {
  static const std::vector<BoxColumn> boxes = [] {
    auto b = kWrittenBoxes;
    b.push_back({"Text7", "lrsj"});
    return b;
  }();
  return boxes;
}

const QString kTitle = QStringLiteral("名称修改");
using W = FieldCheck::WhenEmpty;
const std::vector<FieldCheck> kProductChecks{
    {"Text1", -1, {}, {}, W::Message, QStringLiteral("请输入货号"), kTitle},
    {"Text2", -1, {}, {}, W::Message, QStringLiteral("请输入品名"), kTitle},
    {"Text10", -1, {}, {}, W::FillAndGoOn, {}, {}},
    {"Text3", -1, {}, {}, W::Message, QStringLiteral("请输入单位"), kTitle},
    {"Text4", -1, {}, {}, W::FillAndGoOn, {}, {}},
    {"Text6", -1, {}, {}, W::Message, QStringLiteral("请输入录入人"), kTitle},
};

// The management window's messages carry no icon, so it walks its ladder
// itself; an empty box is one without any character.
bool checkProduct(Form& form, Dialogs& dialogs) {
  for (const FieldCheck& c : kProductChecks) {
    if (!form.text(c.box).isEmpty()) continue;
    if (c.whenEmpty == W::FillAndGoOn) {
      form.setText(c.box, kNotGiven);  // stays even when a later box fails
      continue;
    }
    dialogs.message(&form, {c.emptyMessage, c.emptyTitle, Icon::None, Buttons::Ok, Answer::Ok});
    form.focus(c.box);
    return false;
  }
  return true;
}

// The date picker's empty state, for a stored date that does not read as one.
const QDate kNoDate(1752, 9, 14);

}  // namespace

Pmgg2::Pmgg2(AppContext& context, QWidget* parent)
    : Form(parent),
      context_(context),
      editing_(*this, {{"Text1", "Text2", "Text10", "Text3", "Text4", "Text5", "Text6", "Text7"},
                       QStringLiteral("Command1"),
                       QStringLiteral("Command4"),
                       QStringLiteral("Command3"),
                       QStringLiteral("Command5"),
                       QStringLiteral("Command2")}) {
  setObjectName(QStringLiteral("pmgg2"));
  setFixedWindow(QStringLiteral("品名规格管理"), 10800, 8520);
  build(managementControls());
  setTextColor(label("Label15"), Qt::blue);

  datePicker_ = new QDateEdit(this);
  datePicker_->setObjectName(QStringLiteral("DTPicker1"));
  datePicker_->setGeometry(twipsRect(4440, 2640, 2520, 375));
  datePicker_->setDisplayFormat(QStringLiteral("yyyy-M-d"));
  datePicker_->setCalendarPopup(true);
  datePicker_->setMinimumDate(kNoDate);
  datePicker_->setSpecialValueText(QStringLiteral(" "));
  QWidget::setTabOrder(control("Text6"), datePicker_);

  grid_ = new RecordGrid(this);
  grid_->setObjectName(QStringLiteral("DataGrid1"));
  grid_->setGeometry(twipsRect(360, 4200, 10080, 4080));
  if (QScreen* s = QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());

  onClick("Command1", [this] { modify(); });
  onClick("Command3", [this] { guarded([this] { cancel(); }); });
  onClick("Command4", [this] { guarded([this] { save(); }); });
  onClick("Command2", [this] { guarded([this] { remove(); }); });
  onClick("Command6", [this] { guarded([this] { refresh(); }); });
  onClick("Command7", [this] { guarded([this] { search(); }); });
  onClick("Command5", [this] { close(); });

  try {
    db_ = context_.openDatabase();
    records_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("pmgg"));
  } catch (const db::DbError& e) {
    records_.reset();
    context_.dialogs().warning(this, e.message());
    editing_.view();
    for (const char* b : {"Command1", "Command4", "Command3", "Command2", "Command6", "Command7"})
      control(b)->setEnabled(false);
    return;
  }
  grid_->bind(records_.get(), {{"hh", "货号", 1100},
                               {"pm", "品名", 1800},
                               {"gg", "规格", 1500},
                               {"dw", "单位", 800},
                               {"dj", "单价", 1300},
                               {"bz", "备注", 1300},
                               {"lrr", "录入人", 1000},
                               {"lrsj", "录入时间", 1245}});
  // Keyboard moves in the grid pick a row as a click does.
  grid_->onRowChosen([this] { guarded([this] { showCurrentProduct(); }); });
  remembered_ = records_->rowid();
  showCurrentProduct();
  editing_.view();
}

// The grid goes first: it reads from the record set while it exists.
Pmgg2::~Pmgg2() { delete grid_; }

template <class F>
void Pmgg2::guarded(F f) {
  if (records_) reportingDbErrors(this, context_.dialogs(), f);
}

void Pmgg2::activate() {
  guarded([this] {
    showWholeCatalogue();
    showCurrentProduct();
  });
}

// Every product shown also sets the date picker, so that a save never
// stamps the date of one product onto another.
void Pmgg2::showCurrentProduct() {
  showRow(*this, *records_, shownBoxes());
  shown_ = records_->rowid();
  datePicker_->setDate(parseStoredDate(text("Text7")).value_or(kNoDate));
}

void Pmgg2::showWholeCatalogue() {
  records_->setFilter({});
  grid_->rebind();
}

// A remembered row that is no longer among those listed gives the first.
void Pmgg2::returnToRemembered() {
  if (!records_->moveToRowid(remembered_)) {
    // A save can take a row out of the search it was found by (a new letter
    // code); the whole catalogue is shown again rather than an empty list.
    records_->setFilter(QString());
    if (!records_->moveToRowid(remembered_)) records_->moveFirst();
  }
  grid_->rebind();
  showCurrentProduct();
}

void Pmgg2::modify() {
  editing_.edit();
  if (records_) remembered_ = records_->rowid();
}

void Pmgg2::cancel() {
  editing_.view();
  returnToRemembered();
}

void Pmgg2::save() {
  setText("Text8", pinyinInitials(text("Text2")));
  if (!checkProduct(*this, context_.dialogs())) return;
  editing_.view();
  auto values = rowFromBoxes(*this, kWrittenBoxes);
  // A date that never read as one is written back as it was.
  const QDate date = datePicker_->date();
  values.append({"lrsj", date == kNoDate ? trimBlanks(text("Text7")) : shortDate(date)});
  values.append({"pmzjm", trimBlanks(text("Text8"))});
  records_->update(values);
  returnToRemembered();
}

void Pmgg2::remove() {
  Dialogs& dialogs = context_.dialogs();
  if (records_->recordCount() < 2) {
    dialogs.message(this, {QStringLiteral("客户数据库不可为空"), QStringLiteral("警告"), Icon::None,
                           Buttons::Ok, Answer::Ok});
    return;
  }
  if (records_->bof() || records_->eof()) return;
  const qint64 current = records_->rowid();
  remembered_ = current;
  if (dialogs.askYesNo(this, QStringLiteral("是否确定删除?"), QStringLiteral("删除当前"))) {
    // The row after it is shown next; after the last row, the first.
    remembered_ = removeCurrentRow(*records_);
  }
  returnToRemembered();
}

void Pmgg2::refresh() {
  setText("Text9", QString());
  focus("Text9");
  showWholeCatalogue();
  showCurrentProduct();
}

void Pmgg2::search() {
  const SearchOutcome outcome = searchContaining(
      this, context_.dialogs(), *records_, QStringLiteral("pmzjm"), text("Text9"),
      QStringLiteral("请输入品名规格的简码，如墨汀软件输入mtrj"), [this] { grid_->rebind(); });
  if (outcome == SearchOutcome::NothingTyped) {
    focus("Text9");
    return;
  }
  if (outcome == SearchOutcome::Found) {
    showCurrentProduct();
    return;
  }
  showWholeCatalogue();
  if (outcome == SearchOutcome::SearchAgain) {
    setText("Text9", QString());
    focus("Text9");
    // The boxes keep their product; it becomes the current row again, so
    // that a save writes it into its own row and not into the first.
    if (records_->moveToRowid(shown_))
      grid_->showCurrent();
    else
      showCurrentProduct();
  } else {
    showCurrentProduct();
    focus("Command7");
  }
}

}  // namespace hd
