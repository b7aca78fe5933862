/*
 * Shows every line of shdmx in one editable grid of eight columns with an exit button; there are
 * no boxes, no search and no delete, and changes reach the stored rows as the grid writes them. A
 * pending change is committed on exit and on close, and only when the database opened.
 */
#include "search/hdxg2.h"

#include <QCloseEvent>

#include "common/context.h"
#include "common/dberrors.h"
#include "common/recordgrid.h"
#include "platform/db/database.h"

namespace hd {

Hdxg2::Hdxg2(AppContext& context, QWidget* parent) : Form(parent), context_(context) {
  setObjectName(QStringLiteral("hdxg2"));
  setFixedWindow(QStringLiteral("货单修改"), 11985, 7290, 9, false);
  build({{Kind::Button, "Command1", "退出", 9600, 6360, 1935, 615}});
  onClick("Command1", [this] { exit(); });

  grid_ = new RecordGrid(this);
  grid_->setObjectName(QStringLiteral("DataGrid1"));
  grid_->setGeometry(twipsRect(960, 480, 9735, 5655));
  QFont f = grid_->font();
  f.setPointSizeF(10.5);
  grid_->setFont(f);
  // A change the grid refuses to write comes back as a warning box carrying its message.
  grid_->setEditable(true);
  grid_->onWriteRefused(
      [this](const QString& message) { context_.dialogs().warning(this, message); });

  // A failed open drops lines_, which the close and exit paths test before touching the grid.
  openingDatabase(
      this, context_.dialogs(),
      [this] {
        db_ = context_.openDatabase();
        lines_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("shdmx"));
        grid_->bind(lines_.get(), {{"shdhm", "送货单编号", 1370},
                                   {"khmc", "客户名称", 2300},
                                   {"hh", "货号", 1000},
                                   {"pm", "品名", 1400},
                                   {"gg", "规格", 1200},
                                   {"dw", "单位", 730},
                                   {"sl", "数量", 1310},
                                   {"dj", "单价", 1305}});
      },
      [this] { lines_.reset(); });
}

Hdxg2::~Hdxg2() = default;

void Hdxg2::closeEvent(QCloseEvent* event) {
  // A change typed into the current line is kept however the window closes.
  if (lines_) grid_->commitEdits();
  Form::closeEvent(event);
}

void Hdxg2::exit() {
  // A refused change keeps the window open, showing the stored value.
  if (lines_ && !grid_->commitEdits()) return;
  closeAndShowOpener();
}

}  // namespace hd
