/*
 * Shows every customer of table khb in a grid and the current one in boxes. 修改 unlocks the boxes,
 * 保存 checks them and writes them back into the current row, 取消 drops the typing, and 删除 removes
 * the row after a question. RecordEditing switches the buttons and entry boxes between viewing and
 * editing, while the grid and the boxes both follow the one RecordSet. remembered_ holds the rowid
 * that cancel, save and remove come back to after they move or change rows, and every button and
 * grid handler runs inside reportingDbErrors.
 */
#include "customers/khsz2.h"

#include "common/context.h"
#include "common/recordgrid.h"
#include "common/rules/pinyin.h"
#include "customers/customerform.h"
#include "platform/db/database.h"

namespace hd {

namespace {

// Title of the ladder's messages and of the delete question.
const QString kTitle = QStringLiteral("客户管理,信息提示");
const QString kTable = QStringLiteral("khb");
// Hidden box that carries the letter code of the name; save fills it, and the user never types
// into it.
const QString kCodeBox = QStringLiteral("Text19");

// Positions and sizes are in the same unit as setFixedWindow and twipsRect. The six one-character
// postcode boxes, Text8 to Text13, stand 600 apart, from 1200 to 4200.
std::vector<ControlSpec> controls() {
  std::vector<ControlSpec> c{
      {Kind::Label, "Label1", "客 户 管 理", 0, 120, 8910, 420, kBold | kCentered, 14.25},
      {Kind::Label, "Label2", "邮   编", 240, 765, 900, 300},
  };
  for (int i = 0; i < 6; ++i)
    c.push_back(
        {Kind::TextBox, QStringLiteral("Text%1").arg(8 + i), "", 1200 + 600.0 * i, 720, 375, 375});
  c.insert(c.end(), {
                        {Kind::Label, "Label3", "公司地址", 240, 1245, 900, 300},
                        {Kind::TextBox, "Text3", "", 1200, 1200, 4335, 375},
                        {Kind::Label, "Label4", "省/市", 5880, 1245, 900, 300},
                        {Kind::TextBox, "Text4", "", 6840, 1200, 1455, 375},
                        {Kind::Label, "Label5", "客户名称", 240, 1725, 900, 300},
                        {Kind::TextBox, "Text1", "", 1200, 1680, 4335, 375},
                        {Kind::Label, "Label6", "市/县", 5880, 1725, 900, 300},
                        {Kind::TextBox, "Text5", "", 6840, 1680, 1455, 375},
                        {Kind::Label, "Label7", "联系  人", 240, 2205, 900, 300},
                        {Kind::TextBox, "Text6", "", 1200, 2160, 2535, 375},
                        {Kind::Label, "Label8", "备  注", 4920, 2205, 780, 300},
                        {Kind::TextBox, "Text14", "", 5760, 2160, 2535, 1335},
                        {Kind::Label, "Label9", "区    号", 240, 2685, 900, 300},
                        {Kind::TextBox, "Text16", "", 1200, 2640, 1215, 375},
                        {Kind::Label, "Label10", "电 话", 2970, 2685, 780, 300},
                        {Kind::TextBox, "Text2", "", 3810, 2640, 1815, 375},
                        {Kind::Label, "Label11", "传    真", 240, 3165, 900, 300},
                        {Kind::TextBox, "Text7", "", 1200, 3120, 1665, 375},
                        {Kind::Label, "Label12", "手 机", 2970, 3165, 780, 300},
                        {Kind::TextBox, "Text15", "", 3810, 3120, 1815, 375},
                        {Kind::Label, "Label13", "电子邮件", 240, 3645, 900, 300},
                        {Kind::TextBox, "Text17", "", 1200, 3600, 2775, 375},
                        {Kind::Label, "Label14", "国 家", 4680, 3645, 780, 300},
                        {Kind::TextBox, "Text18", "", 5520, 3600, 2775, 375},
                        {Kind::TextBox, "Text19", "", 0, 0, 0, 0, kHidden | kNoFocus},
                        {Kind::Button, "Command1", "修改(&M)", 2280, 4320, 1000, 375},
                        {Kind::Button, "Command4", "保存(&S)", 3600, 4320, 1000, 375},
                        {Kind::Button, "Command3", "取消(&C)", 4920, 4320, 1000, 375},
                        {Kind::Button, "Command2", "删除(&D)", 6120, 4320, 1000, 375},
                        {Kind::Button, "Command5", "退出(&X)", 7200, 4320, 1000, 375},
                        {Kind::Label, "Label15", "点击下表选择", 120, 4710, 1800, 200, kNone, 9},
                    });
  // The table frame around the boxes; the remark box spans three rows.
  for (double top : {660, 1140, 1620, 2100, 4020})
    c.push_back({Kind::HLine, "", "", 120, top, 8415, 15});
  // These three rows hold the remark box on their right, so their lines end at 5655, short of the
  // box at 5760.
  for (double top : {2580, 3060, 3540}) c.push_back({Kind::HLine, "", "", 120, top, 5535, 15});
  return c;
}

// Names of the boxes that RecordEditing unlocks for typing, taken from customerBoxes alone,
// without the letter-code box that storedBoxes appends.
QStringList entryBoxes() {
  QStringList boxes;
  for (const BoxColumn& b : customerBoxes()) boxes << b.box;
  return boxes;
}

// The boxes with the letter code that 保存 computes.
const std::vector<BoxColumn>& storedBoxes() {
  // Built once on first use and kept, so showRow and rowFromBoxes get the same list on every call.
  // The extra pair maps Text19 to column gsmczmjc.
  static const std::vector<BoxColumn> boxes = [] {
    auto b = customerBoxes();
    b.push_back({kCodeBox, QStringLiteral("gsmczmjc")});
    return b;
  }();
  return boxes;
}

}  // namespace

Khsz2::Khsz2(AppContext& context, QWidget* parent)
    : Form(parent), context_(context), db_(context.openDatabase()) {
  setObjectName(QStringLiteral("khsz2"));
  setFixedWindow(QStringLiteral("客户管理"), 8910, 7080, 10.5);
  build(controls());
  setTextColor(control("Label15"), Qt::blue);

  grid_ = new RecordGrid(this);
  grid_->setObjectName(QStringLiteral("DataGrid1"));
  grid_->setGeometry(twipsRect(120, 4920, 8535, 1935));

  // All three kinds of ladder message carry this window's title. Only the two over-long texts are
  // set here; the other fields keep what CustomerLadderTexts starts with.
  CustomerLadderTexts texts;
  texts.emptyTitle = texts.tooLongTitle = texts.questionTitle = kTitle;
  texts.postcode6TooLong = QStringLiteral("邮编不能大于1个字");
  texts.addressTooLong = QStringLiteral("公司地址不能大于50个字");
  // Built once. Save only runs it against the boxes, which it finds through customerBoxOf.
  ladder_ = customerLadder(customerBoxOf, texts);

  // The edit, save, cancel, exit and delete buttons are handed over in this order, so
  // RecordEditing can enable and disable them with the mode.
  editing_ = std::make_unique<RecordEditing>(
      *this, RecordEditing::Controls{entryBoxes(), QStringLiteral("Command1"),
                                     QStringLiteral("Command4"), QStringLiteral("Command3"),
                                     QStringLiteral("Command5"), QStringLiteral("Command2")});

  // Enter moves along this chain: the postcode boxes left to right, then the form row by row with
  // the remark after the mobile, and last the 保存 button.
  setEnterChain({{"Text8", "Text9"},
                 {"Text9", "Text10"},
                 {"Text10", "Text11"},
                 {"Text11", "Text12"},
                 {"Text12", "Text13"},
                 {"Text13", "Text3"},
                 {"Text3", "Text4"},
                 {"Text4", "Text1"},
                 {"Text1", "Text5"},
                 {"Text5", "Text6"},
                 {"Text6", "Text16"},
                 {"Text16", "Text2"},
                 {"Text2", "Text7"},
                 {"Text7", "Text15"},
                 {"Text15", "Text14"},
                 {"Text14", "Text17"},
                 {"Text17", "Text18"},
                 {"Text18", "Command4"}});

  // Wraps a member handler so that each click runs it inside reportingDbErrors with this window's
  // dialogs. The member pointer is captured by value in the returned slot.
  auto guarded = [this](void (Khsz2::*handler)()) {
    return [this, handler] {
      reportingDbErrors(this, context_.dialogs(), [this, handler] { (this->*handler)(); });
    };
  };
  onClick("Command1", guarded(&Khsz2::edit));
  onClick("Command4", guarded(&Khsz2::save));
  onClick("Command3", guarded(&Khsz2::cancel));
  onClick("Command2", guarded(&Khsz2::remove));
  onClick("Command5", guarded(&Khsz2::exit));
  // A row chosen in the grid is shown at once, also while editing (the
  // typing is dropped): the boxes always hold the row a save writes into.
  grid_->onRowChosen(guarded(&Khsz2::showCurrentCustomer));

  // Load: all customers in table order, the first one shown and remembered.
  records_ = std::make_unique<db::RecordSet>(*db_, kTable);
  grid_->bind(records_.get(), customerGridColumns());
  // Taken after bind, so it is the row the grid starts on. Cancel, save and remove return to it
  // until edit, remove or activate set it again.
  remembered_ = records_->rowid();
  showCurrentCustomer();
  // The window opens in view mode.
  editing_->view();
}

Khsz2::~Khsz2() = default;

void Khsz2::activate() {
  reportingDbErrors(this, context_.dialogs(), [this] {
    // Requery picks up rows written since the window was last active. The remembered row is then
    // reset to whichever row is current after it.
    records_->requery();
    grid_->rebind();
    remembered_ = records_->rowid();
    showCurrentCustomer();
  });
}

void Khsz2::showCurrentCustomer() { showRow(*this, *records_, storedBoxes()); }

void Khsz2::returnToRemembered() {
  // When the remembered row is gone, for example deleted, the first row is shown instead.
  if (!records_->moveToRowid(remembered_)) records_->moveFirst();
  showCurrentCustomer();
}

void Khsz2::edit() {
  // The row is remembered when editing starts, so cancel can return to it even after a grid click
  // has moved the record set.
  editing_->edit();
  remembered_ = records_->rowid();
  focus(QStringLiteral("Text8"));
}

void Khsz2::cancel() {
  editing_->view();
  // Showing the remembered row again replaces the typing with the stored values; showCurrent then
  // moves the grid's selection to that row.
  returnToRemembered();
  grid_->showCurrent();
}

void Khsz2::save() {
  // The code is computed from the name before the checks run, so the code written with the row
  // follows the name in Text1 as it is saved.
  setText(kCodeBox, pinyinInitials(text(QStringLiteral("Text1"))));
  // When a check fails, save returns while the window is still in edit mode, so the typing stays
  // for correction.
  if (!runLadder(*this, context_.dialogs(), ladder_)) return;
  editing_->view();
  // With no customer at all there is no row to write into.
  if (records_->rowid() != 0) records_->update(rowFromBoxes(*this, storedBoxes()));
  // Going back to the remembered row and rebinding makes the grid show the written values.
  returnToRemembered();
  grid_->rebind();
}

void Khsz2::remove() {
  // With one customer or none, deleting is refused, so this window never removes the last
  // customer.
  if (records_->recordCount() <= 1) {
    context_.dialogs().message(this, {QStringLiteral("客户数据库不可为空"), QStringLiteral("警告"),
                                      Icon::None, Buttons::Ok, Answer::Ok});
    return;
  }
  const qint64 current = records_->rowid();
  // Set before asking, so that answering Cancel comes back to the same row.
  remembered_ = current;
  const Answer a =
      context_.dialogs().message(this, {QStringLiteral("是否确定删除当前客户?"), kTitle,
                                        Icon::Question, Buttons::OkCancel, Answer::Cancel});
  if (a == Answer::Ok) {
    // Afterwards the window shows the row that followed, or the first row
    // when the last one went.
    remembered_ = removeCurrentRow(*records_);
  }
  returnToRemembered();
  grid_->rebind();
}

void Khsz2::exit() { closeAndShowOpener(); }

}  // namespace hd
