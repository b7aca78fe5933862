/*
 * Builds and drives the note search and statistics window: customers are listed and picked in one
 * grid, and stored note lines are queried by customer, product and date range into a second grid.
 * A query keeps a rowid list in kept_, and the result grid, printing and export all walk that
 * list, or every line when it is null. The hidden box Text13 carries the raw total, and its change
 * handler fills both visible total boxes. Every button handler except exit goes through guarded(),
 * so nothing runs before load() succeeds and database errors become warnings. ActivationWatch
 * calls activate() only when the user returns from another window of the program.
 */
#include "search/shdcx3.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "common/context.h"
#include "common/customersearch.h"
#include "common/dberrors.h"
#include "common/papercheck.h"
#include "common/recordedit.h"
#include "common/recordgrid.h"
#include "common/rules/amount.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"
#include "search/datepicker.h"
#include "search/exportchoice.h"
#include "search/statsreport.h"

namespace hd {

namespace {

const QString kResultTable = QStringLiteral("shdmx");
const QString kCustomerTable = QStringLiteral("khb");

// The current-line boxes, in the order of the report's columns.
const QStringList kRowBoxes{"Text4", "Text3",  "Text5",  "Text6", "Text8",
                            "Text9", "Text10", "Text11", "Text12"};

// Built once and shared by the result grid's binding and by the spreadsheet export, which takes
// its captions, field names and number columns from the same list in the same order.
const std::vector<GridColumn>& resultColumns() {
  static const std::vector<GridColumn> columns{
      {"shdxtbh", "系统编号", 1875}, {"shdhm", "单号", 1365}, {"khmc", "客户名称", 1500},
      {"dz", "客户地址", 1515},      {"rq", "日期", 1245},    {"hh", "货号", 750},
      {"pm", "品名", 1515},          {"gg", "规格", 1515},    {"dw", "单位", 735},
      {"sl", "数量", 1305},          {"dj", "单价", 1305},    {"je", "金额", 1680},
      {"bz", "备注", 795},           {"shr", "送货人", 750},  {"shdzt", "送货单状态", 1110},
  };
  return columns;
}

// The controls above the customer grid, then those between it and the date
// pickers, then those between the pickers and the result grid, then the
// rest: built in this order, which is also the Tab order.
std::vector<ControlSpec> topControls() {
  return {
      {Kind::Label, "Label3", "请输入公司名称", 360, 180, 1620, 255},
      {Kind::TextBox, "Text1", "", 2040, 120, 2055, 375},
      {Kind::Button, "Command2", "简码查询(&J)", 4200, 120, 1335, 495},
      {Kind::Button, "Command5", "刷新(&R)", 5520, 120, 975, 495},
  };
}

std::vector<ControlSpec> filterControls() {
  return {
      {Kind::TextBox, "Text14", "", 3600, 720, 2775, 495},
      {Kind::Button, "Command9", "确认选择", 6480, 720, 975, 495},
      {Kind::Label, "Label1", "公司名称", 7560, 840, 900, 255},
      {Kind::TextBox, "Text7", "", 8520, 720, 2775, 375},
      {Kind::Label, "Label2", "产品名称", 11400, 840, 900, 255},
      {Kind::TextBox, "Text2", "", 12360, 720, 1455, 375},
      {Kind::Button, "Command3", "选择名称", 13800, 720, 1095, 495},
      {Kind::Label, "Label14", "开始日期", 3960, 1440, 900, 255},
      {Kind::Label, "Label15", "结束日期", 6570, 1440, 900, 255},
  };
}

// Text18 receives the row count of a query and Text19 the number of report pages that count needs.
std::vector<ControlSpec> queryControls() {
  return {
      {Kind::Button, "Command1", "查询(&F)", 3600, 2040, 1095, 495},
      {Kind::Button, "Command8", "刷新(&S)", 4800, 2040, 1095, 495},
      {Kind::Label, "Label6", "共有", 6240, 2280, 450, 255},
      {Kind::TextBox, "Text18", "", 6720, 2160, 1110, 375, kReadOnly},
      {Kind::Label, "Label7", "记录，需要", 7935, 2280, 1150, 255},
      {Kind::TextBox, "Text19", "", 9135, 2160, 975, 375, kReadOnly},
      {Kind::Label, "Label8", "A4纸", 10215, 2280, 560, 255},
      {Kind::Button, "Command16", "打印(&P)", 10815, 2040, 1095, 495},
      {Kind::Button, "Command4", "退出(&X)", 12015, 2040, 1095, 495},
  };
}

// Text13 is hidden and only holds the raw total; setting it fires the change handler that fills
// Text17 with the figure and Text16 with the capitals.
std::vector<ControlSpec> bottomControls() {
  std::vector<ControlSpec> c{
      {Kind::Label, "Label4", "金额合计(大写)", 1320, 6960, 1620, 255},
      {Kind::TextBox, "Text16", "", 3000, 6840, 4095, 495, kReadOnly},
      {Kind::TextBox, "Text13", "", 9360, 6840, 615, 495, kReadOnly | kHidden},
      {Kind::Label, "Label5", "(小写)", 10440, 6960, 900, 255},
      // A total of many lines, far longer than one note's.
      {Kind::TextBox, "Text17", "", 11400, 6840, 2505, 495, kReadOnly},
  };
  // Nine hidden row boxes, each 600 to the right of the one before: the last, i = 8, starts at 120
  // + 4800 = 4920.
  for (int i = 0; i < kRowBoxes.size(); ++i)
    c.push_back({Kind::TextBox, kRowBoxes[i], "", 120 + 600.0 * i, 7200, 615, 270, kHidden});
  c.push_back({Kind::TextBox, "Text15", "", 600, 7680, 2175, 375});
  c.push_back({Kind::Button, "Command6", "选择保存位置", 2880, 7560, 1575, 495});
  c.push_back({Kind::Button, "Command7", "确认导出", 4560, 7560, 1335, 495});
  return c;
}

RecordGrid* makeGrid(QWidget* parent, const QString& name, QRect where) {
  auto* g = new RecordGrid(parent);
  g->setObjectName(name);
  g->setGeometry(where);
  return g;
}

// A window the user can come back from: another of the program's own
// windows, not a message box, file dialog, progress box or popup.
bool isProgramWindow(const QWidget* w) {
  // Message boxes, file dialogs and progress boxes are QDialog subclasses, so they count as
  // transient even when their window type is Dialog.
  if (qobject_cast<const QDialog*>(w)) return false;
  const Qt::WindowType type = w->windowType();
  // Popups, tooltips and other window types count as transient as well.
  return type == Qt::Window || type == Qt::Dialog;
}

}  // namespace

// Qt reports every activation alike: the return from another window of the
// program, from a message box or file dialog, and from another program. The
// window's activate step belongs only to the first, so this watches which
// window of the program was active before.
class Shdcx3::ActivationWatch : public QObject {
 public:
  // Filters events for the whole application, since the window it came from may be any top-level
  // window; as a child of the window it is deleted with it.
  explicit ActivationWatch(Shdcx3* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (!w->isWindow()) return false;
      // The previous value is read before it is overwritten, so the test below sees where the user
      // came from and not this activation.
      const Before before = before_;
      before_ = w == window_         ? Before::This
                : isProgramWindow(w) ? Before::Other
                                     : Before::Transient;
      // A return from a transient box or from another program leaves the dates and the save path
      // as the user left them.
      if (w == window_ && before == Before::Other) window_->activate();
    } else if (event->type() == QEvent::WindowDeactivate && !QApplication::activeWindow()) {
      // A deactivation with no active window left in the application means the focus went outside
      // the program.
      before_ = Before::Outside;  // the user went to another program
    }
    // It only observes and never consumes an event.
    return false;
  }

 private:
  enum class Before { Outside, This, Other, Transient };
  Shdcx3* window_;
  Before before_ = Before::Outside;
};

Shdcx3::Shdcx3(AppContext& context, QWidget* parent) : Form(parent), context_(context) {
  setObjectName(QStringLiteral("shdcx3"));
  setFixedWindow(QStringLiteral("送货单查询与统计"), 15780, 8355);
  // A window of its own (not a dialog): it stays open beside the others.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

  // The build calls run in screen order because the build order is also the Tab order; moving a
  // grid or picker call moves it in the Tab order too.
  build(topControls());
  customerGrid_ = makeGrid(this, QStringLiteral("DataGrid2"), twipsRect(120, 600, 3375, 1935));
  build(filterControls());
  start_ = makeDatePicker(this, QStringLiteral("DTPicker1"), 4920, 1320);
  end_ = makeDatePicker(this, QStringLiteral("DTPicker2"), 7530, 1320);
  build(queryControls());
  resultGrid_ = makeGrid(this, QStringLiteral("DataGrid1"), twipsRect(120, 2640, 15495, 4095));
  build(bottomControls());

  // After "no" to searching again the search goes on with 查询(&F).
  export_ = std::make_unique<SpreadsheetExport>(*this, context_, QStringLiteral("Text15"));
  // The record set is reached through a lambda because customers_ is created only later, in
  // load(); the host must not use it before then.
  customerHost_ = std::make_unique<FormCustomerSearchHost>(
      *this, QStringLiteral("Text1"), QStringLiteral("Command1"),
      [this]() -> db::RecordSet& { return *customers_; }, customerGrid_,
      [this] { showCurrentRows(); });
  // Each button is wired through guarded(), so a click does nothing until load() has succeeded,
  // and a database error becomes a warning.
  auto on = [this](const QString& button, void (Shdcx3::*handler)()) {
    onClick(button, [this, handler] { guarded(handler); });
  };
  on("Command2", &Shdcx3::findCustomersByLetterCode);
  on("Command5", &Shdcx3::showAllCustomers);
  on("Command9", &Shdcx3::chooseCustomer);
  on("Command3", &Shdcx3::pickProductName);
  on("Command1", &Shdcx3::queryPrintedNoteLines);
  on("Command8", &Shdcx3::showAllNoteLines);
  on("Command16", &Shdcx3::printStatisticsReport);
  on("Command6", &Shdcx3::chooseExportFile);
  on("Command7", &Shdcx3::exportGridToSpreadsheet);
  // Closing does not touch the database, so it is not guarded and works even when loading failed.
  onClick("Command4", [this] { close(); });
  onChange("Text13", [this] {
    const QString total = text(QStringLiteral("Text13"));
    setText(QStringLiteral("Text17"), amountFigure(total));
    setText(QStringLiteral("Text16"), amountInCapitals(total));
  });
  // A row chosen in the customer grid refreshes Text14 and the row boxes from the current records.
  customerGrid_->onRowChosen([this] { guarded(&Shdcx3::showCurrentRows); });

  load();
  // The watch is owned by the window through its QObject parent.
  new ActivationWatch(this);
}

Shdcx3::~Shdcx3() { context_.unregisterPickerReceiver(this); }

// On failure openingDatabase returns false, so the window is not registered as a picker receiver
// and loaded_ stays false.
void Shdcx3::load() {
  if (!openingDatabase(this, context_.dialogs(), [this] {
        db_ = context_.openDatabase();
        results_ = std::make_unique<db::RecordSet>(*db_, kResultTable);
        customers_ = std::make_unique<db::RecordSet>(*db_, kCustomerTable);
        resultGrid_->bind(results_.get(), resultColumns());
        customerGrid_->bind(customers_.get(),
                            {{QStringLiteral("gsmc"), QStringLiteral("公司名称"), 1515},
                             {QStringLiteral("dzh"), QStringLiteral("地址"), 1515}});
        // Fills Text14 and the row boxes from each set's starting record.
        showCurrentRows();
      }))
    return;
  context_.registerPickerReceiver(this);
  loaded_ = true;
}

// Does nothing before a successful load, so handlers may assume db_, results_ and customers_
// exist.
void Shdcx3::guarded(void (Shdcx3::*handler)()) {
  if (!loaded_) return;
  reportingDbErrors(this, context_.dialogs(), [this, handler] { (this->*handler)(); });
}

QDate Shdcx3::startDate() const { return start_->date(); }
QDate Shdcx3::endDate() const { return end_->date(); }

void Shdcx3::setDates(const QDate& start, const QDate& end) {
  start_->setDate(start);
  end_->setDate(end);
}

// Puts the program folder into the save path box with native separators and sets both pickers to
// the clock's current day.
void Shdcx3::activate() {
  setText(QStringLiteral("Text15"), QDir::toNativeSeparators(context_.folder()));
  const QDate today = context_.clock().today();
  setDates(today, today);
}

void Shdcx3::showCurrentRows() {
  // Each set is checked for null because the customer search host can call this through its
  // callback.
  if (customers_) setText(QStringLiteral("Text14"), customers_->field(QStringLiteral("gsmc")));
  // kRowBoxes and kStatsReportColumns pair up by index: Text4 gets shdhm, Text3 gets rq, and so on
  // through Text12 with je.
  if (results_)
    for (int i = 0; i < kRowBoxes.size(); ++i)
      setText(kRowBoxes[i], results_->field(kStatsReportColumns[i]));
}

// With a rowid list the set shows exactly those lines; with null an empty filter brings back every
// stored line. kept_ is updated first so printing and export walk the same lines the grid shows.
void Shdcx3::showResult(std::shared_ptr<const db::RowidList> kept) {
  kept_ = std::move(kept);
  if (kept_)
    results_->setRows(kept_);
  else
    results_->setFilter(QString());
}

void Shdcx3::findCustomersByLetterCode() {
  findCustomer(*customerHost_, context_.dialogs(), CustomerSearchBy::Initials);
}

void Shdcx3::showAllCustomers() {
  customers_->setFilter(QString());
  showCurrentRows();
  customerGrid_->rebind();
}

// Copies the company name of the current customer, shown in Text14, into Text7, the customer
// filter of the next query.
void Shdcx3::chooseCustomer() { setText(QStringLiteral("Text7"), text(QStringLiteral("Text14"))); }

void Shdcx3::pickProductName() {
  // The picker hook may be unset, in which case no picker opens and the dates and save path are
  // still reset.
  if (context_.openProductPicker) context_.openProductPicker(this, kSearchPickerTag);
  activate();
}

bool Shdcx3::acceptsTag(const QString& tag) const { return tag == kSearchPickerTag; }

// Only the product name is taken; the tag is ignored because acceptsTag already admits only the
// search tag.
void Shdcx3::receiveProduct(const QString&, const PickedProduct& product) {
  setText(QStringLiteral("Text2"), product.pm);
}

void Shdcx3::queryPrintedNoteLines() {
  Dialogs& dialogs = context_.dialogs();
  // Both filter texts are trimmed of blanks before the query gets them.
  StatisticsQuery query(*db_, {trimBlanks(text(QStringLiteral("Text7"))),
                               trimBlanks(text(QStringLiteral("Text2"))), startDate(), endDate()});
  {
    // Stopped, it leaves the window as it was.
    constexpr qint64 kBar = 1000;
    // The bar runs in thousandths: a query progress of 0.25 is shown as step 250 of 1000.
    const auto progress =
        dialogs.showProgress(this, {QStringLiteral("正在统计……"), kBar, /*cancellable=*/true});
    // A false step means the user stopped it; returning here leaves the boxes, the grid and kept_
    // as they were.
    while (query.step())
      if (!progress->step(qint64(query.progress() * kBar))) return;
  }
  const StatsTotals found = query.result();
  // Clearing Text13 fires its change handler, so the two visible totals are recomputed from an
  // empty total at once.
  setText(QStringLiteral("Text13"), QString());
  showResult(found.rows);
  if (found.count == 0) {
    const bool again =
        dialogs.askYesNo(this, QStringLiteral("没有查询到您所要求的记录，是否重新查询？"),
                         QStringLiteral("客户查询"));
    // Whatever the answer, the grid goes back to every stored line, and kept_ becomes null.
    showResult(nullptr);
    if (again) {
      setText(QStringLiteral("Text1"), QString());
      focus(QStringLiteral("Text1"));
    } else {
      showCurrentRows();
      focus(QStringLiteral("Command1"));
    }
    resultGrid_->rebind();
    return;
  }
  // The current-line boxes keep the last line; the result stands on its
  // first.
  if (results_->moveToRowid(found.lastRowid)) showCurrentRows();
  results_->moveFirst();
  resultGrid_->rebind();
  // Setting the raw total last fires the change handler that writes the figure into Text17 and the
  // capitals into Text16.
  setText(QStringLiteral("Text13"), found.total);
  setText(QStringLiteral("Text18"), QString::number(found.count));
  // StatsReport::pagesFor turns the row count into the page count shown beside the A4 label.
  setText(QStringLiteral("Text19"), QString::number(StatsReport::pagesFor(found.count)));
  dialogs.message(this, {QStringLiteral("查询结束，按确定后退出"), QStringLiteral("提示"),
                         Icon::Question, Buttons::Ok, Answer::Ok});
}

// Clears both filter boxes and shows every stored line, leaving the customer grid untouched.
void Shdcx3::showAllNoteLines() {
  setText(QStringLiteral("Text2"), QString());
  setText(QStringLiteral("Text7"), QString());
  showResult(nullptr);
  showCurrentRows();
  resultGrid_->rebind();
}

// Called twice per print, once for measuring and once for the real job; the report header takes
// the customer filter, both dates and the two total boxes as they stand.
bool Shdcx3::drawStatisticsReport(print::Printer& printer, const QString& working,
                                  QStringList* last) {
  StatsReport report(printer,
                     {text(QStringLiteral("Text7")), shortDate(startDate()), shortDate(endDate()),
                      text(QStringLiteral("Text16")), text(QStringLiteral("Text17"))});
  {
    // The bar counts rows against recordCount of the result set, which holds the same lines
    // forEachResultRow walks.
    const auto progress = context_.dialogs().showProgress(
        this, {working, results_->recordCount(), /*cancellable=*/true});
    qint64 done = 0;
    bool stopped = false;
    // The walk covers kept_, or every line when it is null, reading the report's nine columns;
    // returning false ends it early.
    forEachResultRow(*db_, kept_, kStatsReportColumns, [&](qint64, const QStringList& values) {
      report.addRow(values);
      if (last) *last = values;
      stopped = !progress->step(++done);
      // A printer failure ends the walk but is not treated as a stop: finish() still runs and
      // endDoc reports the error.
      return !stopped && !printer.failed();
    });
    if (stopped) return false;
  }
  // finish() runs only when the user did not stop the walk, so a stopped run leaves the report
  // without totals.
  report.finish();
  return true;
}

// Prints in two passes: a measuring pass inside printerForJob lets the job be sized, then a second
// pass draws to the service it returns.
void Shdcx3::printStatisticsReport() {
  Dialogs& dialogs = context_.dialogs();
  const QString title = QStringLiteral("货单打印");
  if (!dialogs.askYesNo(this, QStringLiteral("是否确认打印？"), title)) {
    focus(QStringLiteral("Command4"));
    return;
  }
  // The grid and the row boxes are put on the first line before printing starts.
  results_->moveFirst();
  showCurrentRows();
  const QString job = QStringLiteral("统计报表");
  // Stopped while measured, the report asks nothing and prints nothing.
  struct Stopped {};
  std::unique_ptr<print::PrintService> taken;
  try {
    taken =
        printerForJob(context_, this, {job, title, {}, {}, {}}, [&](print::PageMeasure& measure) {
          print::Printer printer(measure, job);
          if (!drawStatisticsReport(printer, QStringLiteral("正在检查统计报表……"), nullptr))
            throw Stopped{};
          printer.endDoc();
        });
  } catch (const Stopped&) {
    return;
  }
  // A null service means there is no job to print, so nothing is drawn.
  if (!taken) return;
  print::Printer printer(*taken, job);
  QStringList last;
  // Here the last drawn row is collected into last so the row boxes can show it afterwards.
  if (!drawStatisticsReport(printer, QStringLiteral("正在打印统计报表……"), &last)) {
    // Nothing reaches the printer or a file.
    printer.abandonDoc();
    return;
  }
  const print::JobResult result = printer.endDoc();
  // As after printing row by row: the row boxes hold the last printed row,
  // the result stands on its first.
  for (int i = 0; i < last.size(); ++i) setText(kRowBoxes[i], last[i]);
  results_->moveFirst();
  resultGrid_->showCurrent();
  // On failure only the error is shown; the PDF location and the closing message are skipped.
  if (!result.ok) {
    dialogs.warning(this, QStringLiteral("打印失败。\n%1").arg(result.error));
    return;
  }
  dialogs.tellWherePdfWent(this, job, result.pdfPath);
  dialogs.message(this, {QStringLiteral("打印结束，按确定后退出"), QStringLiteral("提示"),
                         Icon::Question, Buttons::Ok, Answer::Ok});
}

void Shdcx3::chooseExportFile() { export_->chooseFile(); }

// Each column's index is taken before its field is appended, so it equals the column's position:
// sl is 9, dj 10 and je 11.
void Shdcx3::exportGridToSpreadsheet() {
  QStringList captions, fields;
  QList<int> numbers;  // quantity, unit price and amount
  for (const GridColumn& c : resultColumns()) {
    if (c.field == u"sl" || c.field == u"dj" || c.field == u"je") numbers << int(fields.size());
    captions << c.caption;
    fields << c.field;
  }
  // Copying the shared pointer pins the rowid list of this click for the write callback even if a
  // later query replaces kept_.
  const auto kept = kept_;
  if (!export_->write(
          results_->recordCount(), captions,
          [&](const auto& write) {
            // The rows are read through a connection opened for this write rather than through
            // db_.
            const auto db = context_.openDatabase();
            forEachResultRow(*db, kept, fields,
                             [&](qint64, const QStringList& values) { return write(values); });
          },
          numbers))
    return;
  results_->moveFirst();
  resultGrid_->showCurrent();
}

}  // namespace hd
