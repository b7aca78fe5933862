/*
 * Builds a fixed window with a name box, two date pickers, a grid and a navigator bar over one
 * record set of the old note table, and the old note display below them. The constructor opens the
 * database through openingDatabase; until that succeeds notes_ stays null, and loaded() keeps the
 * search and row-choice handlers from running. A search replaces the set's filter, rebinds the
 * grid and fills the display from the current row. The navigator and the grid move the same set,
 * so the grid follows the bar. Reprinting draws the form's display onto a printer that
 * printerForJob hands back.
 */
#include "legacy/shdcx.h"

#include <QDateEdit>

#include "common/context.h"
#include "common/customersearch.h"
#include "common/dberrors.h"
#include "common/papercheck.h"
#include "common/recordedit.h"
#include "common/recordgrid.h"
#include "legacy/oldnote.h"
#include "legacy/oldpage.h"
#include "legacy/recordnavigator.h"
#include "platform/db/database.h"
#include "search/datepicker.h"

namespace hd {

namespace {

const QString kSearchBox = QStringLiteral("Text7");

std::vector<ControlSpec> searchControls() {
  return {
      {Kind::Label, "Label3", "请输入公司名称", 600, 240, 1695, 255},
      {Kind::TextBox, kSearchBox, "", 2520, 120, 1455, 375},
      {Kind::Label, "Label5", "开始日期：", 4200, 240, 975, 255},
      {Kind::Label, "Label6", "结束日期：", 6810, 240, 975, 255},
  };
}

std::vector<ControlSpec> buttons() {
  return {
      {Kind::Button, "Command2", "查询", 9420, 120, 855, 495},
      {Kind::Button, "Command1", "重新打印送货单", 7080, 840, 1695, 615},
      {Kind::Button, "Command3", "退出", 9420, 840, 1215, 615},
  };
}

std::vector<GridColumn> gridColumns() {
  return {{"khmc", "客户名称", 2400},
          {"shdhm", "货号", 1365},
          {"rq", "送货日期", 1245},
          {"hj", "合计", 1680}};
}

}  // namespace

Shdcx::Shdcx(AppContext& context, QWidget* parent) : Form(parent), context_(context) {
  setObjectName(QStringLiteral("shdcx"));
  setFixedWindow(QStringLiteral("按公司名称查询"), 11985, 8595);
  build(searchControls());
  // The pickers are wider than laid out; what stands right of them moves
  // along, the exit button with the search button above it.
  start_ = makeDatePicker(this, QStringLiteral("DTPicker1"), 5160, 120);
  end_ = makeDatePicker(this, QStringLiteral("DTPicker2"), 7770, 120);
  build(buttons());
  grid_ = new RecordGrid(this);
  grid_->setObjectName(QStringLiteral("DataGrid1"));
  grid_->setGeometry(twipsRect(120, 600, 6375, 1695));
  build(oldNoteDisplay({}));
  sumAmountsWhenTyped(*this);
  build(hiddenSettingsBoxes(oldPageSettingsKeys().mid(oldNoteLegendKeys().size())));
  navigator_ = new RecordNavigator(QStringLiteral("Adodc1"), this);
  navigator_->setObjectName(QStringLiteral("Adodc1"));
  // Wider than laid out, so that the caption between the buttons shows whole.
  navigator_->setGeometry(twipsRect(2880, 6720, 2655, 495));

  // Wraps a handler so that it runs only once the database is open, with any database error it
  // throws reported through the dialogs instead of leaving the click.
  auto guarded = [this](void (Shdcx::*handler)()) {
    return [this, handler] {
      if (loaded())
        reportingDbErrors(this, context_.dialogs(), [this, handler] { (this->*handler)(); });
    };
  };
  onClick("Command2", guarded(&Shdcx::findPrintedNotes));
  // Reprinting and closing are not wrapped, since neither reads the record sets.
  onClick("Command1", [this] { reprintNote(); });
  onClick("Command3", [this] { close(); });
  grid_->onRowChosen(guarded(&Shdcx::showChosenNote));
  // The bar moves the grid's row; the display keeps the note chosen last.
  navigator_->onMoved([this] { grid_->showCurrent(); });

  readOldNoteSettings(*this, context_.folder(), oldPageSettingsKeys());
  openingDatabase(
      this, context_.dialogs(),
      [this] {
        db_ = context_.openDatabase();
        notes_ = std::make_unique<db::RecordSet>(*db_, kOldNoteTable);
        company_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("bssz"));
        grid_->bind(notes_.get(), gridColumns());
        navigator_->bind(notes_.get());
        // Making the record set already moved it to its first row, so the display shows the first
        // note at once. An empty table leaves the display as it was built.
        if (!notes_->isEmpty()) fillOldNote(*this, *notes_, *company_);
      },
      [this] { notes_.reset(); });
}

Shdcx::~Shdcx() = default;

QDate Shdcx::startDate() const { return start_->date(); }
QDate Shdcx::endDate() const { return end_->date(); }

void Shdcx::setDates(const QDate& start, const QDate& end) {
  start_->setDate(start);
  end_->setDate(end);
}

void Shdcx::activate() {
  const QDate today = context_.clock().today();
  setDates(today, today);
}

void Shdcx::findPrintedNotes() {
  // The new filter replaces any earlier one and puts the set on its first matching row. The name
  // is trimmed by trimBlanks before it is bound.
  notes_->setFilter(printedOldNotesFilter(),
                    printedOldNotesParams(trimBlanks(text(kSearchBox)), startDate(), endDate()));
  if (notes_->isEmpty()) {
    if (askSearchAgain(this, context_.dialogs())) {
      setText(kSearchBox, QString());
      focus(kSearchBox);
    }
    // Every note is listed again; the display keeps the note it showed.
    notes_->setFilter(QString());
    // rebind makes the grid read the set again after the filter changed, also when the search
    // found nothing.
    grid_->rebind();
    return;
  }
  grid_->rebind();
  fillOldNote(*this, *notes_, *company_);
}

void Shdcx::showChosenNote() { fillOldNote(*this, *notes_, *company_); }

void Shdcx::reprintNote() {
  const QString page = QStringLiteral("送货单");
  // The offsets are text35 and text39 of pelmor.ini, which no window edits.
  const PaperCheckTexts texts{page, kProgramTitle, QStringLiteral("pelmor.ini"),
                              QStringLiteral("text35"), QStringLiteral("text39")};
  // The lambda draws the page onto the measure it is given, with the same drawing as the real job
  // below. When printerForJob returns nothing, the reprint stops without a message.
  const auto taken =
      printerForJob(context_, this, texts, [this, &page](print::PageMeasure& measure) {
        print::Printer printer(measure, page);
        drawOldNotePage(printer, *this);
        printer.endDoc();
      });
  if (!taken) return;
  print::Printer printer(*taken, page);
  drawOldNotePage(printer, *this);
  const print::JobResult job = printer.endDoc();
  // A failed job shows the printer's error text under the failure line. A finished job tells the
  // user where its PDF was written.
  if (!job.ok) {
    context_.dialogs().warning(this, QStringLiteral("打印失败。\n%1").arg(job.error));
    return;
  }
  context_.dialogs().tellWherePdfWent(this, QStringLiteral("送货单"), job.pdfPath);
}

}  // namespace hd
