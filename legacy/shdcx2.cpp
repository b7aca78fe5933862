/*
 * Builds the note report window: a customer search over khb that feeds a small grid, a name box,
 * two date pickers and a plain QTableWidget listing the printed old notes found for the name and
 * the dates. Each note search fills that table and keeps the rows it found in lastFound_. The
 * total button also writes their sum into the total box. Printing copies the table's cells and
 * widths into an OldNoteReport. The export writes lastFound_ to a spreadsheet, or every row of
 * oldNoteListRows before any search. Handlers that touch the database run only after it has
 * opened, and they report its errors.
 */
#include "legacy/shdcx2.h"

#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include "common/context.h"
#include "common/customersearch.h"
#include "common/dberrors.h"
#include "common/papercheck.h"
#include "common/recordedit.h"
#include "common/recordgrid.h"
#include "legacy/oldnote.h"
#include "legacy/oldreport.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/text/dates.h"
#include "search/datepicker.h"
#include "search/exportchoice.h"

namespace hd {

namespace {

const QString kCustomerName = QStringLiteral("Text7");
const QString kTotal = QStringLiteral("Text3");
// Columns 5 to 7 of the report grid keep this width, so that the report's
// right edge meets the top rule's end at 9800.
constexpr double kDefaultColumnWidth = 930;

std::vector<ControlSpec> topControls() {
  return {
      {Kind::Label, "Label3", "请输入公司名称", 120, 240, 1575, 255, kNone, 10.5},
      {Kind::TextBox, "Text1", "", 1800, 120, 2055, 375},
  };
}

std::vector<ControlSpec> middleControls() {
  return {
      {Kind::Button, "Command2", "简码查询", 7440, 120, 1095, 495},
      {Kind::TextBox, kCustomerName, "", 840, 1200, 1815, 375},
      {Kind::Label, "Label14", "开始日期", 2760, 1200, 825, 255},
      {Kind::Label, "Label15", "结束日期", 5340, 1200, 825, 255},
  };
}

std::vector<ControlSpec> bottomControls() {
  return {
      {Kind::Button, "Command8", "查找送货单", 7920, 1200, 1215, 615},
      {Kind::Button, "Command4", "打印报表", 7920, 1920, 1215, 495},
      {Kind::Button, "Command9", "数据导出专用查找", 7920, 2640, 2055, 615},
      {Kind::Button, "Command1", "退出(&X)", 7920, 3480, 1095, 615, kNone, 10.5},
      {Kind::Label, "Label1", "合计金额：", 3720, 5400, 975, 255},
      // The notes found add up far past one note's total; "元" follows.
      {Kind::TextBox, kTotal, "", 4800, 5280, 2175, 375},
      {Kind::Label, "Label2", "元", 7080, 5400, 255, 255},
      {Kind::TextBox, "Text15", "", 360, 5880, 2175, 375, kNone, 10.5},
      {Kind::Button, "Command6", "选择保存位置", 2640, 5760, 1575, 495, kNone, 10.5},
      {Kind::Button, "Command7", "确认导出", 4320, 5760, 1335, 495, kNone, 10.5},
      {Kind::Label, "Label16", "注：导出数据为表格中的数据", 3000, 6480, 2730, 255, kBlue},
  };
}

// Twips widths of report columns 0 to 4; column 5 and any later column keep kDefaultColumnWidth.
// The six headings fill columns 0 to 5 of row 0, so columns 6 and 7 have no heading.
const double kGridWidths[5] = {300, 900, 1800, 900, 900};
const QStringList kGridHeadings{"NO。",     "送货单编号", "客户名称",
                                "送货日期", "合计金额",   "发 货 人"};

}  // namespace

Shdcx2::Shdcx2(AppContext& context, QWidget* parent) : Form(parent), context_(context) {
  setObjectName(QStringLiteral("shdcx2"));
  setFixedWindow(QStringLiteral("送货单查询"), 10200, 7530);
  build(topControls());
  customerGrid_ = new RecordGrid(this);
  customerGrid_->setObjectName(QStringLiteral("DataGrid2"));
  customerGrid_->setGeometry(twipsRect(3960, 120, 3375, 975));
  build(middleControls());
  // The labels and pickers are wider than laid out; the buttons on their
  // right stay, so the row moves left into the room after the name box.
  start_ = makeDatePicker(this, QStringLiteral("DTPicker1"), 3690, 1200);
  end_ = makeDatePicker(this, QStringLiteral("DTPicker2"), 6270, 1200);
  build(bottomControls());

  // The report grid: row 0 the headings, column 0 the numbers; its design
  // shape until the first search is two rows by two columns.
  grid_ = new QTableWidget(2, 2, this);
  grid_->setObjectName(QStringLiteral("MS1"));
  grid_->setGeometry(twipsRect(480, 1680, 6015, 3495));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  // This default sizes every column that setUpGrid does not set, so columns 5 to 7 stay 930 twips
  // wide.
  grid_->horizontalHeader()->setDefaultSectionSize(px(kDefaultColumnWidth));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QFont f = grid_->font();
  f.setPointSizeF(9);
  grid_->setFont(f);

  export_ = std::make_unique<SpreadsheetExport>(*this, context_, QStringLiteral("Text15"));
  // The host reaches the customer set through a lambda because customers_ exists only after the
  // database opens below. Choosing a customer shows its name in the name box.
  customerHost_ = std::make_unique<FormCustomerSearchHost>(
      *this, QStringLiteral("Text1"), QStringLiteral("Command1"),
      [this]() -> db::RecordSet& { return *customers_; }, customerGrid_,
      [this] { showSelectedCustomer(); });
  // Wraps a handler so that it runs only once the customer set exists, with any database error it
  // throws shown through the dialogs.
  auto guarded = [this](void (Shdcx2::*handler)()) {
    return [this, handler] {
      if (loaded())
        reportingDbErrors(this, context_.dialogs(), [this, handler] { (this->*handler)(); });
    };
  };
  onClick("Command2", guarded(&Shdcx2::findCustomersByLetterCode));
  onClick("Command8", guarded(&Shdcx2::findNotesWithTotal));
  onClick("Command9", guarded(&Shdcx2::findNotesForExport));
  // Printing reads only the table and the boxes, so it is not wrapped.
  onClick("Command4", [this] { printReport(); });
  onClick("Command1", [this] { close(); });
  onClick("Command6", [this] { export_->chooseFile(); });
  onClick("Command7", guarded(&Shdcx2::exportNotes));
  customerGrid_->onRowChosen(guarded(&Shdcx2::showSelectedCustomer));

  openingDatabase(
      this, context_.dialogs(),
      [this] {
        db_ = context_.openDatabase();
        customers_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("khb"));
        customerGrid_->bind(customers_.get(),
                            {{QStringLiteral("gsmc"), QStringLiteral("公司名称"), 1515},
                             {QStringLiteral("dzh"), QStringLiteral("地址"), 1515}});
        // Making the record set moved it to its first row, so that row's name shows at once. It
        // shows as empty text when khb has no rows.
        showSelectedCustomer();
      },
      [this] { customers_.reset(); });
}

Shdcx2::~Shdcx2() = default;

QDate Shdcx2::startDate() const { return start_->date(); }
QDate Shdcx2::endDate() const { return end_->date(); }

void Shdcx2::setDates(const QDate& start, const QDate& end) {
  start_->setDate(start);
  end_->setDate(end);
}

void Shdcx2::activate() {
  setText(QStringLiteral("Text15"), QDir::toNativeSeparators(context_.folder()));
  const QDate today = context_.clock().today();
  setDates(today, today);
}

void Shdcx2::findCustomersByLetterCode() {
  findCustomer(*customerHost_, context_.dialogs(), CustomerSearchBy::Initials);
}

void Shdcx2::showSelectedCustomer() {
  setText(kCustomerName, customers_->field(QStringLiteral("gsmc")));
}

void Shdcx2::setUpGrid() {
  // Column 0 holds the row number, and the columns from 1 on hold a found note's values in order.
  // Columns past the last value stay blank.
  grid_->setColumnCount(8);
  for (int c = 0; c < 5; ++c) grid_->setColumnWidth(c, px(kGridWidths[c]));
  for (int c = 0; c < kGridHeadings.size(); ++c)
    grid_->setItem(0, c, new QTableWidgetItem(kGridHeadings[c]));
  grid_->setCurrentCell(0, 6);
}

void Shdcx2::findNotes() {
  // clearContents removes every cell but keeps the row and column counts. The row count changes
  // below only when notes were found, so an empty result keeps the earlier number of rows under
  // the headings, all blank.
  grid_->clearContents();
  const QString customer = trimBlanks(text(kCustomerName));
  std::vector<QStringList> found = printedOldNotes(*db_, customer, startDate(), endDate());
  setUpGrid();
  if (found.empty()) {
    context_.dialogs().message(
        this, {QStringLiteral("无此商品"), kProgramTitle, Icon::None, Buttons::Ok, Answer::Ok});
  } else {
    // Row 0 holds the headings, so note i goes to row i + 1 and is numbered i + 1. For example,
    // three notes make four rows, with rows 1 to 3 numbered 1, 2 and 3.
    grid_->setRowCount(int(found.size()) + 1);
    for (int i = 0; i < int(found.size()); ++i) {
      grid_->setItem(i + 1, 0, new QTableWidgetItem(QString::number(i + 1)));
      for (int c = 0; c < found[i].size(); ++c)
        grid_->setItem(i + 1, c + 1, new QTableWidgetItem(found[i][c]));
    }
  }
  // The grid's current column is the empty column 6; the list still shows
  // from its first column.
  grid_->horizontalScrollBar()->setValue(0);
  // This is set on every search, empty or not, so the export that follows writes what this search
  // found, even when it found nothing.
  lastFound_ = std::move(found);
}

void Shdcx2::findNotesWithTotal() {
  findNotes();
  // The total is asked for only when notes were found. The box shows 0 both for an empty result
  // and when the total query gives empty text.
  const QString total =
      lastFound_->empty()
          ? QString()
          : printedOldNotesTotal(*db_, trimBlanks(text(kCustomerName)), startDate(), endDate());
  setText(kTotal, total.isEmpty() ? QStringLiteral("0") : total);
}

void Shdcx2::findNotesForExport() { findNotes(); }

void Shdcx2::printReport() {
  OldNoteReport report;
  // Eight columns mean setUpGrid has run, so the table holds the headings row and any found rows.
  if (grid_->columnCount() < 8) {
    // Before any search the grid has its design shape: the report shows the
    // headings row that a search would set up.
    report.rows.push_back(kGridHeadings);
  } else {
    // The widths go back from pixels to twips, so the printout takes the table's current widths
    // rather than the defaults in OldNoteReport.
    for (int c = 0; c < 6; ++c) report.widths[c] = grid_->columnWidth(c) * kTwipsPerPixel;
    for (int r = 0; r < grid_->rowCount(); ++r) {
      QStringList cells;
      // Only columns 0 to 5 are printed. A cell without an item, as in the blank rows kept by an
      // empty search, prints as empty text.
      for (int c = 0; c < 6; ++c) {
        const QTableWidgetItem* item = grid_->item(r, c);
        cells << (item ? item->text() : QString());
      }
      report.rows.push_back(cells);
    }
  }
  report.from = shortDate(startDate());
  report.to = shortDate(endDate());
  report.total = text(kTotal);
  const QDateTime now = context_.clock().now();
  // The date and the time are joined by one space.
  report.printedAt = shortDate(now.date()) + QLatin1Char(' ') + timeText(now.time());
  const QString page = QStringLiteral("送货单报表");
  // Unlike the reprint in shdcx, this job passes no settings file or offset keys.
  const auto taken = printerForJob(context_, this, {page, kProgramTitle, {}, {}, {}},
                                   [&](print::PageMeasure& measure) {
                                     print::Printer printer(measure, page);
                                     printOldNoteReport(printer, report);
                                     printer.endDoc();
                                   });
  if (!taken) return;
  print::Printer printer(*taken, page);
  printOldNoteReport(printer, report);
  const print::JobResult job = printer.endDoc();
  if (!job.ok) {
    context_.dialogs().warning(this, QStringLiteral("打印失败。\n%1").arg(job.error));
    return;
  }
  context_.dialogs().tellWherePdfWent(this, QStringLiteral("送货单报表"), job.pdfPath);
}

void Shdcx2::exportNotes() {
  // The notes of the last search, from either button; before any search,
  // the rows of shbmx.
  const std::vector<QStringList> rows = lastFound_ ? *lastFound_ : oldNoteListRows(*db_);
  // The total goes out as a number; the note number stays text.
  export_->write(qint64(rows.size()), {"送货单号码", "客户名称", "送货日期", "合计", "送货人"},
                 [&](const auto& write) {
                   // A false return from write stops the export at that row, and the rest are not
                   // written.
                   for (const QStringList& r : rows)
                     if (!write(r)) return;
                 },
                 {3});
}

}  // namespace hd
