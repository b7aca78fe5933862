/*
 * Shows the product picker: a search box, a grid over table pmgg, and boxes showing the grid's
 * current product, with a tag in Label1 naming who asked. Choosing a grid row or finding a match
 * refreshes the boxes from the current record. confirm hides the window and hands the boxes'
 * values to the receiver the context finds for the tag. records_ is null when the database cannot
 * open, and search, refresh and confirm then stop before touching it. Each of them shows a DbError
 * as a warning.
 */
#include "products/pmggxz.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "common/context.h"
#include "common/customersearch.h"
#include "common/recordgrid.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"

namespace hd {

namespace {

// Label1 starts empty and later carries the tag that confirm reads. Text7 (规格) alone among the
// product boxes can be typed in, and what is typed there is handed over.
const std::vector<ControlSpec>& pickerControls() {
  static const std::vector<ControlSpec> specs{
      {Kind::Label, "Label1", "", 600, 360, 8000, 330, kNone, 12},
      {Kind::Label, "Label6", "请输入品名规格的简码", 360, 1080, 2250, 255},
      {Kind::TextBox, "Text5", "", 2640, 960, 1935, 375},
      {Kind::Button, "Command2", "简码查找(J)", 4680, 960, 1335, 375},
      {Kind::Button, "Command4", "规格查找(&G)", 6120, 960, 1455, 375},
      {Kind::Button, "Command3", "刷新(&R)", 8040, 960, 1095, 375},
      {Kind::Label, "Label2", "货号", 720, 1980, 600, 255},
      {Kind::TextBox, "Text1", "", 1440, 1920, 2055, 375, kReadOnly},
      {Kind::Label, "Label3", "品名", 3840, 2100, 600, 255},
      {Kind::TextBox, "Text2", "", 4560, 2040, 2175, 375, kReadOnly},
      {Kind::Label, "Label4", "规格", 6960, 2100, 600, 255},
      {Kind::TextBox, "Text7", "", 7680, 2040, 2055, 375},
      {Kind::Label, "Label5", "单位", 720, 2580, 600, 255},
      {Kind::TextBox, "Text3", "", 1440, 2520, 2055, 375, kReadOnly},
      {Kind::Label, "Label7", "单价", 3840, 2700, 600, 255},
      {Kind::TextBox, "Text4", "", 4560, 2640, 2175, 375, kReadOnly},
      {Kind::Label, "Label8", "备注", 6840, 2700, 480, 255},
      {Kind::TextBox, "Text6", "", 7320, 2640, 2415, 375, kReadOnly},
      {Kind::Button, "Command1", "确认选择(&Q)", 8520, 3240, 1335, 615},
  };
  return specs;
}

// Product box and the column it shows.
const std::pair<const char*, const char*> kProductBoxes[] = {
    {"Text1", "hh"}, {"Text2", "pm"}, {"Text7", "gg"},
    {"Text3", "dw"}, {"Text4", "dj"}, {"Text6", "bz"},
};

const QString kInfoTitle = QStringLiteral("信息提示");

}  // namespace

Pmggxz::Pmggxz(AppContext& context, QWidget* parent) : Form(parent), context_(context) {
  setObjectName(QStringLiteral("pmggxz"));
  setFixedWindow(QStringLiteral("选择内件名称"), 9915, 6615);
  build(pickerControls());
  setTextColor(label("Label1"), Qt::blue);

  grid_ = new RecordGrid(this);
  grid_->setObjectName(QStringLiteral("DataGrid1"));
  grid_->setGeometry(twipsRect(360, 3360, 7935, 3135));

  // The button's own name goes along, so that a search without a match returns focus to it.
  onClick("Command2", [this] {
    search(QStringLiteral("pmzjm"), QStringLiteral("请输入品名的简码，如墨汀软件输入mtrj"),
           QStringLiteral("Command2"));
  });
  onClick("Command4", [this] {
    search(QStringLiteral("gg"), QStringLiteral("请输入规格"), QStringLiteral("Command4"));
  });
  onClick("Command3", [this] { refresh(); });
  onClick("Command1", [this] { confirm(); });

  // On failure the grid is never bound and records_ stays null.
  try {
    db_ = context_.openDatabase();
    records_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("pmgg"));
  } catch (const db::DbError& e) {
    records_.reset();
    context_.dialogs().warning(this, e.message());
    return;
  }
  grid_->bind(records_.get(), {{"hh", "货号", 1200},
                               {"pm", "品名", 2200},
                               {"gg", "规格", 1800},
                               {"dw", "单位", 900},
                               {"dj", "单价", 1310}});
  grid_->onRowChosen([this] { showCurrentProduct(); });
  showCurrentProduct();
}

// The grid goes first: it reads from the record set while it exists.
Pmggxz::~Pmggxz() { delete grid_; }

// Centred on every show, since the picker is hidden between uses; the frame's centre is used, so
// the title bar is counted too.
void Pmggxz::showEvent(QShowEvent* event) {
  if (QScreen* s = QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - frameGeometry().center() + pos());
  Form::showEvent(event);
}

// Read from the boxes, in the order hh, pm, gg, dw, dj, bz.
PickedProduct Pmggxz::product() const {
  return {text("Text1"), text("Text2"), text("Text7"), text("Text3"), text("Text4"), text("Text6")};
}

void Pmggxz::showCurrentProduct() {
  for (const auto& [box, column] : kProductBoxes) setText(box, records_->field(column));
}

void Pmggxz::showWholeCatalogue() {
  records_->setFilter({});
  grid_->rebind();
}

void Pmggxz::search(const QString& column, const QString& emptyMessage, const QString& button) {
  Dialogs& dialogs = context_.dialogs();
  const QString typed = text("Text5");
  // Tested before records_, so an empty box is prompted for even without a database.
  if (typed.isEmpty()) {
    dialogs.info(this, emptyMessage, kInfoTitle);
    focus("Text5");
    return;
  }
  if (!records_) return;
  try {
    // A search replaces the last one, it never narrows it.
    const SearchOutcome outcome = searchContaining(this, dialogs, *records_, column, typed,
                                                   emptyMessage, [this] { grid_->rebind(); });
    if (outcome == SearchOutcome::Found) {
      showCurrentProduct();
      return;
    }
    // Every outcome but Found ends with the whole catalogue listed.
    showWholeCatalogue();
    if (outcome == SearchOutcome::SearchAgain) {
      // The boxes keep the product they showed.
      setText("Text5", QString());
      focus("Text5");
    } else {
      // The boxes follow the grid's current row, and focus returns to the button that was pressed.
      showCurrentProduct();
      focus(button);
    }
  } catch (const db::DbError& e) {
    dialogs.warning(this, e.message());
  }
}

void Pmggxz::refresh() {
  // The search box is cleared even when there is no database.
  setText("Text5", QString());
  focus("Text5");
  if (!records_) return;
  try {
    showWholeCatalogue();
    showCurrentProduct();
  } catch (const db::DbError& e) {
    context_.dialogs().warning(this, e.message());
  }
}

void Pmggxz::confirm() {
  const QString tag = text("Label1");
  // The tag must parse as a picker tag, and the catalogue must be open.
  if (!parsePickerTag(tag) || !records_) return;
  try {
    // An empty catalogue has no product to hand over.
    if (records_->isEmpty()) return;
  } catch (const db::DbError& e) {
    context_.dialogs().warning(this, e.message());
    return;
  }
  PickerReceiver* receiver = context_.pickerReceiverFor(tag);
  // Without a receiver for the tag, the picker stays shown and nothing is sent.
  if (!receiver) return;
  const PickedProduct picked = product();
  // Hidden first: while the picker is shown modally, its caller cannot take
  // the focus that the receiver gives to the line.
  hide();
  receiver->receiveProduct(tag, picked);
}

}  // namespace hd
