/*
 * Corrects stored note lines of shdmx: the grid lists the window's lines and can be overwritten in
 * place, while the eight boxes mirror the grid's current row and are written back by a save.
 * RecordEditing switches between viewing and editing; a save runs the check ladder, then updates
 * the current row from the boxes. remembered_ holds the rowid that save, cancel and delete return
 * to. Pending grid changes are committed through writeGridEdits before an action moves, filters or
 * closes.
 */
#include "search/hdxg.h"

#include <QCloseEvent>
#include <QLabel>

#include "common/context.h"
#include "common/dberrors.h"
#include "common/notelookup.h"
#include "common/recordgrid.h"
#include "platform/db/database.h"
#include "platform/text/numbers.h"

namespace hd {

namespace {

const QString kTable = QStringLiteral("shdmx");
const QString kTitle = QStringLiteral("货单修改,信息提示");
const QString kSearchBox = QStringLiteral("Text21");
const QString kFindButton = QStringLiteral("Command9");
const QString kModifyButton = QStringLiteral("Command1");
// Point size shared by the boxes, the buttons and the grid; the prompt label uses 9.
constexpr double kBoxFont = 10.5;

// The labels of the eight boxes give no style or size; every box but Text7, and every button,
// takes kBoxFont.
std::vector<ControlSpec> controls() {
  const double f = kBoxFont;
  return {
      {Kind::Label, "Label16", "请输入送货单号码", 480, 360, 1695, 255, kBold, 9},
      {Kind::TextBox, kSearchBox, "", 2280, 240, 1455, 375, kNone, f},
      {Kind::Button, kFindButton, "查找(&F)", 3720, 240, 1335, 495, kNone, f},
      {Kind::Button, "Command6", "刷新(&R)", 5040, 240, 1095, 495, kNone, f},
      {Kind::Label, "Label5", "编号", 840, 1800, 600, 255},
      {Kind::TextBox, "Text7", "", 1560, 1680, 1215, 375},
      {Kind::Label, "Label3", "客户名称", 2880, 1800, 840, 255},
      {Kind::TextBox, "Text3", "", 3720, 1680, 4335, 375, kNone, f},
      {Kind::Label, "Label2", "货号", 840, 2280, 900, 255},
      {Kind::TextBox, "Text1", "", 1800, 2160, 1815, 375, kNone, f},
      {Kind::Label, "Label1", "品名", 4320, 2280, 800, 255},
      {Kind::TextBox, "Text4", "", 5160, 2160, 1455, 375, kNone, f},
      {Kind::Label, "Label6", "规格", 840, 2760, 900, 255},
      {Kind::TextBox, "Text6", "", 1800, 2640, 2535, 375, kNone, f},
      {Kind::Label, "Label7", "单位", 4680, 2760, 700, 255},
      {Kind::TextBox, "Text5", "", 5400, 2640, 1455, 375, kNone, f},
      {Kind::Label, "Label12", "数量", 840, 3240, 900, 255},
      {Kind::TextBox, "Text16", "", 1800, 3120, 1290, 375, kNone, f},
      {Kind::Label, "Label4", "单价", 3360, 3240, 600, 255},
      {Kind::TextBox, "Text2", "", 3960, 3120, 1335, 375, kNone, f},
      {Kind::Button, kModifyButton, "修改(&M)", 2040, 3720, 1095, 495, kNone, f},
      {Kind::Button, "Command4", "保存(&S)", 3480, 3720, 1095, 495, kNone, f},
      {Kind::Button, "Command3", "取消(&C)", 4800, 3720, 1095, 495, kNone, f},
      {Kind::Button, "Command2", "删除(&D)", 6000, 3720, 975, 495, kNone, f},
      {Kind::Button, "Command5", "退出(&X)", 7080, 3720, 975, 495, kNone, f},
      {Kind::Label, "Label15", "点击下表选择", 480, 4680, 1095, 255},
      // The frame around the eight boxes, with a rule between their rows.
      {Kind::HLine, "Line1", "", 720, 1560, 7440, 15},
      {Kind::HLine, "Line2", "", 720, 3525, 7440, 15},
      {Kind::VLine, "Line3", "", 720, 1560, 15, 1980},
      {Kind::VLine, "Line6", "", 8145, 1560, 15, 1980},
      {Kind::HLine, "Line7", "", 720, 2085, 7440, 15},
      {Kind::HLine, "Line8", "", 720, 2565, 7440, 15},
      {Kind::HLine, "Line9", "", 720, 3045, 7440, 15},
  };
}

// Box-to-column pairs of shdmx; showRow and rowFromBoxes both go through this one list, and its
// box order is handed to RecordEditing.
const std::vector<BoxColumn>& lineBoxes() {
  static const std::vector<BoxColumn> boxes{
      {"Text7", "shdhm"}, {"Text3", "khmc"}, {"Text1", "hh"},  {"Text4", "pm"},
      {"Text6", "gg"},    {"Text5", "dw"},   {"Text16", "sl"}, {"Text2", "dj"},
  };
  return boxes;
}

// required() builds a check with only an empty-box message; Text3 and Text1 also carry a
// 50-character limit, and Text2 (单价) has no entry, so the ladder never looks at it.
std::vector<FieldCheck> ladder() {
  using E = FieldCheck::WhenEmpty;
  auto required = [](const QString& box, const QString& message) {
    return FieldCheck{box, -1, {}, {}, E::Message, message, kTitle};
  };
  return {
      required("Text7", "请输入送货单编号"),
      {"Text3", 50, "公司名称不能大于50个字", kTitle, E::Message, "请输入客户名称", kTitle},
      {"Text1", 50, "货号不能大于50个字", kTitle, E::Message, "请输入货号", kTitle},
      required("Text4", "请输入产品名称"),
      required("Text6", "请输入规格"),
      required("Text5", "请输入单位"),
      required("Text16", "请输入数量"),
  };
}

// Column, header and width for each grid column: the same eight shdmx columns as lineBoxes.
std::vector<GridColumn> gridColumns() {
  return {{"shdhm", "送货单编号", 1365}, {"khmc", "客户名称", 1900}, {"hh", "货号", 900},
          {"pm", "品名", 1100},          {"gg", "规格", 1000},       {"dw", "单位", 735},
          {"sl", "数量", 1300},          {"dj", "单价", 1310}};
}

}  // namespace

Hdxg::Hdxg(AppContext& context, QWidget* parent) : Form(parent), context_(context) {
  setObjectName(QStringLiteral("hdxg"));
  setFixedWindow(QStringLiteral("货单修改"), 10215, 8415, 9, true);
  build(controls());
  setTextColor(label("Label15"), Qt::blue);

  grid_ = new RecordGrid(this);
  grid_->setObjectName(QStringLiteral("DataGrid1"));
  grid_->setGeometry(twipsRect(360, 5040, 8535, 2415));
  QFont gridFont = grid_->font();
  gridFont.setPointSizeF(kBoxFont);
  grid_->setFont(gridFont);
  // Cells can be overwritten in place; a write the grid refuses comes back as a warning box
  // carrying its message.
  grid_->setEditable(true);
  grid_->onWriteRefused(
      [this](const QString& message) { context_.dialogs().warning(this, message); });

  QStringList boxes;
  for (const BoxColumn& b : lineBoxes()) boxes << b.box;
  // RecordEditing gets every box of lineBoxes and the five action buttons; view() and edit() below
  // switch it between its two modes.
  editing_ = std::make_unique<RecordEditing>(
      *this, RecordEditing::Controls{boxes, kModifyButton, QStringLiteral("Command4"),
                                     QStringLiteral("Command3"), QStringLiteral("Command5"),
                                     QStringLiteral("Command2")});
  ladder_ = ladder();

  // Wraps a handler so that a database error inside it is reported by reportingDbErrors instead of
  // leaving the click handler.
  auto guarded = [this](void (Hdxg::*handler)()) {
    return [this, handler] {
      reportingDbErrors(this, context_.dialogs(), [this, handler] { (this->*handler)(); });
    };
  };
  onClick(kModifyButton, guarded(&Hdxg::edit));
  onClick("Command4", guarded(&Hdxg::save));
  onClick("Command3", guarded(&Hdxg::cancel));
  onClick("Command2", guarded(&Hdxg::remove));
  onClick("Command5", guarded(&Hdxg::exit));
  onClick(kFindButton, guarded(&Hdxg::findNoteLines));
  onClick("Command6", guarded(&Hdxg::refresh));
  // The boxes follow the grid in either mode: they always hold the row a
  // save writes into.
  grid_->onRowChosen(guarded(&Hdxg::showCurrentNoteLine));
  // Enter in the search box moves on to find; in the boxes it steps Text4, Text1, Text5, Text6,
  // Text16, Text2, Text7, then Save. Text3 is outside the chain.
  setEnterChain({{kSearchBox, kFindButton},
                 {"Text4", "Text1"},
                 {"Text1", "Text5"},
                 {"Text5", "Text6"},
                 {"Text6", "Text16"},
                 {"Text16", "Text2"},
                 {"Text2", "Text7"},
                 {"Text7", "Command4"}});

  // On failure the second callback drops lines_, so loaded() is false and activate() and
  // closeEvent() leave the grid alone.
  openingDatabase(
      this, context_.dialogs(),
      [this] {
        db_ = context_.openDatabase();
        lines_ = std::make_unique<db::RecordSet>(*db_, kTable);
        grid_->bind(lines_.get(), gridColumns());
        remembered_ = lines_->rowid();
        showCurrentNoteLine();
      },
      [this] { lines_.reset(); });
  editing_->view();
}

Hdxg::~Hdxg() = default;

// The constructor already filled the grid, so the first activation only clears the flag; each
// later one drops any search filter and reloads every line.
void Hdxg::activate() {
  if (!lines_) return;
  if (justLoaded_) {
    justLoaded_ = false;
    return;
  }
  reportingDbErrors(this, context_.dialogs(), [this] {
    showEveryLine();
    showCurrentNoteLine();
  });
}

void Hdxg::closeEvent(QCloseEvent* event) {
  // A change typed into the grid is kept however the window closes.
  if (lines_) grid_->commitEdits();
  Form::closeEvent(event);
}

// Needs lines_, which exists only after a successful load.
void Hdxg::showCurrentNoteLine() { showRow(*this, *lines_, lineBoxes()); }

void Hdxg::showEveryLine() {
  lines_->setFilter(QString());
  grid_->rebind();
}

// The found lines are kept by rowid, so that a line whose number is changed
// here stays among the window's rows until the next search or refresh.
void Hdxg::narrowToNote(double number) {
  // A temp table belongs to this connection; emptying it first keeps one search's rowids from
  // mixing with the last.
  db_->exec(QStringLiteral("create temp table if not exists found_lines (id integer primary key)"));
  db_->exec(QStringLiteral("delete from temp.found_lines"));
  // noteNumberFilter() supplies the condition on the note number, noteNumberParams() its bound
  // values for the number searched.
  db_->exec(QStringLiteral("insert into temp.found_lines select rowid from shdmx where ") +
                noteNumberFilter(),
            noteNumberParams(number));
  lines_->setFilter(QStringLiteral("rowid in (select id from temp.found_lines)"));
  grid_->rebind();
}

void Hdxg::returnToRemembered() {
  // When the remembered rowid can't be reached, after a delete for example, the first line is
  // shown instead.
  if (!lines_->moveToRowid(remembered_)) lines_->moveFirst();
  showCurrentNoteLine();
}

bool Hdxg::writeGridEdits() {
  // False when the grid refused a pending change; some callers stop there.
  const bool written = grid_->commitEdits();
  // The record set still holds the row as it was before the grid wrote it.
  if (lines_->rowid() != 0) lines_->moveToRowid(lines_->rowid());
  return written;
}

void Hdxg::edit() {
  editing_->edit();
  // Taken after switching to edit, so cancel and save come back to the line being edited even if
  // the grid moves meanwhile.
  remembered_ = lines_->rowid();
}

void Hdxg::cancel() {
  // Grid changes survive a cancel; only what was typed into the boxes is lost, overwritten when
  // the remembered row is shown again.
  writeGridEdits();
  editing_->view();
  returnToRemembered();
  grid_->showCurrent();
}

void Hdxg::save() {
  // A failed check leaves the window in edit mode with the boxes as typed.
  if (!runLadder(*this, context_.dialogs(), ladder_)) return;
  editing_->view();
  // The boxes replace whatever was typed into the grid on this line.
  grid_->dropEdits();
  // A rowid of 0 means no current row, and nothing is written.
  if (lines_->rowid() != 0) lines_->update(rowFromBoxes(*this, lineBoxes()));
  returnToRemembered();
  grid_->rebind();
}

void Hdxg::remove() {
  if (!writeGridEdits()) return;
  // Reads at most two rows: fewer than two means the delete would empty the table, so it is
  // refused; with one line, size() is 1 and the warning shows.
  if (lines_->page(0, 2).size() < 2) {
    context_.dialogs().message(this, {QStringLiteral("客户数据库不可为空"), QStringLiteral("警告"),
                                      Icon::None, Buttons::Ok, Answer::Ok});
    return;
  }
  const qint64 current = lines_->rowid();
  if (current == 0) return;
  // Remembered before asking, so a cancelled delete returns to this same line.
  remembered_ = current;
  const Answer a = context_.dialogs().message(
      this, {QStringLiteral("是否确定删除当前客户?"), QStringLiteral("客户管理,信息提示"),
             Icon::Question, Buttons::OkCancel, Answer::Cancel});
  if (a == Answer::Ok) {
    // Afterwards the window shows the line that followed, or the first line
    // when the last one went.
    remembered_ = removeCurrentRow(*lines_);
  }
  returnToRemembered();
  grid_->rebind();
}

void Hdxg::findNoteLines() {
  writeGridEdits();
  // Only a number as a whole is looked up: anything else would match
  // whatever val() makes of it.
  const std::optional<double> number = wholeNumber(text(kSearchBox));
  if (!number) {
    // Blank text asks for a number; anything else that is not a whole number, such as 12a, gets
    // the digits-only message.
    const bool empty = text(kSearchBox).trimmed().isEmpty();
    context_.dialogs().info(this,
                            empty ? QStringLiteral("请输入送货单号码") : kNoteNumberDigitsOnly,
                            QStringLiteral("信息提示"));
    focus(kSearchBox);
    return;
  }
  narrowToNote(*number);
  if (!lines_->isEmpty()) {
    showCurrentNoteLine();
    focus(kModifyButton);
    return;
  }
  // Nothing found: every line is shown again either way; Yes also empties the search box for a new
  // number, No puts focus on the find button.
  const bool again = context_.dialogs().askYesNo(
      this, QStringLiteral("没有查询到送货单，是否重新查询？"), QStringLiteral("客户查询"));
  if (again) {
    setText(kSearchBox, QString());
    focus(kSearchBox);
  }
  showEveryLine();
  showCurrentNoteLine();
  if (!again) focus(kFindButton);
}

void Hdxg::refresh() {
  // Written first, because showEveryLine rebinds the grid.
  writeGridEdits();
  showEveryLine();
  showCurrentNoteLine();
}

void Hdxg::exit() {
  // A refused grid change keeps the window open, showing the stored value.
  if (!writeGridEdits()) return;
  closeAndShowOpener();
}

}  // namespace hd
