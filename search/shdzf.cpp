/*
 * Runs the window that voids or restores one delivery note: a whole number typed in Text1 filters
 * the stored lines to that note, and the two state buttons rewrite shdzt for the found note from
 * the grid's current line to the last. found_ links the two steps: only a successful find sets it,
 * and any return to the full table clears it. Handlers that touch the database go through
 * reportingDbErrors; exit does not.
 */
#include "search/shdzf.h"

#include "common/context.h"
#include "common/dberrors.h"
#include "common/notelookup.h"
#include "common/recordgrid.h"
#include "common/tables.h"
#include "platform/db/database.h"
#include "platform/text/numbers.h"

namespace hd {

namespace {

const QString kTable = QStringLiteral("shdmx");
const QString kNumberBox = QStringLiteral("Text1");
const QString kFindButton = QStringLiteral("Command2");
const QString kEnterNumber = QStringLiteral("请输入送货单单号！");
const QString kInfoTitle = QStringLiteral("信息提示");

std::vector<ControlSpec> controls() {
  return {
      {Kind::Label, "Label1", "请输入送货单单号", 720, 240, 2415, 375, kNone, 14.25},
      {Kind::TextBox, kNumberBox, "", 3240, 120, 1575, 495, kNone, 9},
      {Kind::Button, kFindButton, "开始查找(&F)", 4920, 120, 1335, 615},
      {Kind::Button, "Command5", "作废此货单(&P)", 6360, 120, 1935, 615},
      {Kind::Button, "Command1", "恢复送货单(&D)", 8400, 120, 1935, 615},
      {Kind::Button, "Command4", "退出(&X)", 5280, 6240, 1575, 615},
  };
}

std::vector<GridColumn> gridColumns() {
  return {{"shdhm", "送货单号码", 1180}, {"khmc", "客户名称", 1800}, {"rq", "日期", 1075},
          {"hh", "货号", 700},           {"pm", "品名", 1200},       {"gg", "规格", 900},
          {"dw", "单位", 645},           {"sl", "数量", 1135},       {"dj", "单价", 1135},
          {"je", "金额", 1460},          {"shr", "送货人", 800},     {"shdzt", "送货单状态", 1000}};
}

}  // namespace

Shdzf::Shdzf(AppContext& context, QWidget* parent) : Form(parent), context_(context) {
  setObjectName(QStringLiteral("shdzf"));
  setFixedWindow(QStringLiteral("送货单作废与恢复"), 11985, 7305, 10.5, false);
  build(controls());

  grid_ = new RecordGrid(this);
  grid_->setObjectName(QStringLiteral("DataGrid1"));
  grid_->setGeometry(twipsRect(120, 1680, 11775, 4335));
  QFont f = grid_->font();
  f.setPointSizeF(9);
  grid_->setFont(f);

  // Wraps a handler so a database error becomes a warning instead of escaping the click.
  auto guarded = [this](std::function<void()> handler) {
    return [this, handler] { reportingDbErrors(this, context_.dialogs(), handler); };
  };
  onClick(kFindButton, guarded([this] { findNoteLines(); }));
  onClick("Command5", guarded([this] {
            switchState(QStringLiteral("您将表格中的本送货单作废，是否确认？"), kStateVoided);
          }));
  onClick("Command1", guarded([this] {
            switchState(QStringLiteral("您将表格中的本送货单恢复，是否确认？"), kStatePrinted);
          }));
  onClick("Command4", [this] { exit(); });
  // Enter in the number box presses the find button.
  setEnterChain({{kNumberBox, kFindButton}});

  openingDatabase(
      this, context_.dialogs(),
      [this] {
        db_ = context_.openDatabase();
        lines_ = std::make_unique<db::RecordSet>(*db_, kTable);
        grid_->bind(lines_.get(), gridColumns());
      },
      [this] { lines_.reset(); });
}

Shdzf::~Shdzf() = default;

void Shdzf::activate() { focus(kNumberBox); }

void Shdzf::showEveryLine() {
  found_.reset();
  lines_->setFilter(QString());
  grid_->rebind();
}

void Shdzf::findNoteLines() {
  // Only a number as a whole is looked up: anything else would match
  // whatever val() makes of it.
  const std::optional<double> number = wholeNumber(text(kNumberBox));
  if (!number) {
    const bool empty = text(kNumberBox).trimmed().isEmpty();
    context_.dialogs().info(this, empty ? kEnterNumber : kNoteNumberDigitsOnly, kInfoTitle);
    focus(kNumberBox);
    return;
  }
  lines_->setFilter(noteNumberFilter(), noteNumberParams(*number));
  grid_->rebind();
  focus(kNumberBox);
  if (!lines_->isEmpty()) {
    // found_ is set only when the note has lines, so the state buttons never act on an empty
    // match.
    found_ = number;
    return;
  }
  found_.reset();
  const bool again = context_.dialogs().askYesNo(
      this, QStringLiteral("没有查询到您所要的送货单，是否重新查询？"), QStringLiteral("客户查询"));
  if (again) {
    setText(kNumberBox, QString());
    focus(kNumberBox);
    // Resetting to every line also clears found_, so the state buttons refuse until a new find
    // succeeds.
    showEveryLine();
  } else {
    showEveryLine();
    focus(kFindButton);
  }
}

void Shdzf::switchState(const QString& question, const QString& state) {
  if (!found_) {
    context_.dialogs().info(this, kEnterNumber, kInfoTitle);
    focus(kNumberBox);
    return;
  }
  const Answer a = context_.dialogs().message(
      this, {question, QStringLiteral("警告"), Icon::None, Buttons::YesNo, Answer::Yes});
  if (a != Answer::Yes) return;
  // The set is in rowid order, so "from the current line to the last" is
  // every line of the note from the current rowid on.
  if (lines_->rowid() == 0) lines_->moveFirst();
  {
    // The update and the commit are one transaction; an exec failure throws before commit and goes
    // to reportingDbErrors.
    db::Transaction tx(*db_);
    db_->exec(QStringLiteral("update shdmx set shdzt = ? where ") + noteNumberFilter() +
                  QStringLiteral(" and rowid >= ?"),
              db::Params{state} + noteNumberParams(*found_) + db::Params{lines_->rowid()});
    tx.commit();
  }
  // After the update the grid is rebound from the first line so the new states show.
  lines_->moveFirst();
  grid_->rebind();
  context_.dialogs().message(this, {QStringLiteral("成功，按确定后退出"), kProgramTitle, Icon::None,
                                    Buttons::Ok, Answer::Ok});
}

void Shdzf::exit() { closeAndShowOpener(); }

}  // namespace hd
