/*
 * Lists the companies of table khb from qormsjk.mdb in the program folder and copies the chosen
 * row's company name into a read-only box. The constructor lays out the window, opens the database
 * and binds the grid. activate requeries and rebinds so that changes made elsewhere show.
 * showSelectedCustomer reads field gsmc of the current record. records_ stays null when opening
 * fails, and every later step checks it first.
 */
#include "customers/xzgsmc.h"

#include <QLabel>

#include "common/context.h"
#include "common/recordgrid.h"
#include "customers/customerform.h"
#include "platform/db/database.h"

namespace hd {

Xzgsmc::Xzgsmc(AppContext& context, QWidget* parent) : Form(parent), context_(context) {
  setObjectName(QStringLiteral("xzgsmc"));
  setFixedWindow(QStringLiteral("选择收件人公司名称"), 7815, 6210, 9);
  build({
      {Kind::Label, "Label2", "Label2", 240, 120, 7215, 540, kBold, 18},
      {Kind::Label, "Label1", "收件人名称", 240, 840, 1200, 300},
      {Kind::TextBox, "Text1", "", 1440, 780, 4455, 375, kReadOnly},
      {Kind::Button, "Command1", "确认选择(&Q)", 6000, 780, 1575, 375},
  });
  setTextColor(label(QStringLiteral("Label2")), Qt::blue);
  grid_ = new RecordGrid(this);
  grid_->setObjectName(QStringLiteral("DataGrid1"));
  grid_->setGeometry(twipsRect(240, 1320, 7335, 4560));
  // Choosing a row rewrites the name box from the current record.
  grid_->onRowChosen([this] { showSelectedCustomer(); });
  // It would hand the name to a window of the program it belongs to; none
  // of those exists here, so confirming does nothing.
  onClick("Command1", [] {});
  reportingDbErrors(this, context_.dialogs(), [this] {
    db_ =
        db::Database::open(context_.path(QStringLiteral("qormsjk.mdb")), false, context_.folder());
    records_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("khb"));
    grid_->bind(records_.get(),
                {{"gsmc", "公司名称", 3000}, {"dzh", "地址", 2700}, {"lxr", "联系人", 1300}});
  });
  showSelectedCustomer();
}

Xzgsmc::~Xzgsmc() = default;

void Xzgsmc::activate() {
  if (!records_) return;
  reportingDbErrors(this, context_.dialogs(), [this] {
    records_->requery();
    grid_->rebind();
  });
  showSelectedCustomer();
}

void Xzgsmc::showSelectedCustomer() {
  QString name;
  // Without a record set, or when reading fails, the box is set to empty text.
  if (records_)
    reportingDbErrors(this, context_.dialogs(), [&] { name = records_->field("gsmc"); });
  setText(QStringLiteral("Text1"), name);
}

}  // namespace hd
