// Pages to the default printer, or to a PDF file when there is none.
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLibrary>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <vector>

#include "platform/print/painter_font.h"
#include "platform/print/printer.h"

namespace hd::print {

namespace {

// Half a point: visible on paper, still a fine rule.
constexpr double kLineWidthTwips = 10;

// A name no file has, nor a job that still waits to take it.
QString uniquePdfPath(const QDir& dir) {
  const QString stem = QStringLiteral("送货单-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
  QString path = dir.filePath(stem + QStringLiteral(".pdf"));
  for (int n = 2; QFileInfo::exists(path) || QFileInfo::exists(PendingFile::temporaryPath(path));
       ++n)
    path = dir.filePath(stem + QStringLiteral("-%1.pdf").arg(n));
  return path;
}

// The calls of the CUPS library that find the default printer and hand a
// spooled file to it. The library is loaded when a print takes the printer:
// it is there wherever Qt prints through CUPS, and a program that never
// prints does not hold it.
struct CupsOption {  // cups_option_t
  char* name;
  char* value;
};
using CupsPrintFile = int (*)(const char* printer, const char* file, const char* title, int count,
                              CupsOption* options);
using CupsLastErrorString = const char* (*)();
struct CupsDest {  // cups_dest_t
  char* name;
  char* instance;
  int isDefault;
  int optionCount;
  CupsOption* options;
};
using CupsGetNamedDest = CupsDest* (*)(void* http, const char* name, const char* instance);
using CupsFreeDests = void (*)(int count, CupsDest* dests);

// A call of the CUPS library; null, and why in `error`, where the library
// or the call is not there. The library stays loaded once it was.
template <class Call>
Call cupsCall(const char* name, QString* error = nullptr) {
  QLibrary cups(QStringLiteral("cups"), 2);
  const auto call = reinterpret_cast<Call>(cups.resolve(name));
  if (!call && error) *error = cups.errorString();
  return call;
}

// The printer that CUPS's own commands print on when none is named: the
// LPDEST or PRINTER variable, then the user's and the system's lpoptions
// Default line, then the server's default, as the library looks it up for
// a destination without a name. Qt takes as default only a destination
// the list marks so, and the list marks none where the user's lpoptions
// holds options for a printer (a Dest line) but no Default line. Null when
// there is no default printer; Qt's own default where the library is not
// there.
QPrinterInfo systemDefaultPrinter() {
  const auto namedDest = cupsCall<CupsGetNamedDest>("cupsGetNamedDest");
  const auto freeDests = cupsCall<CupsFreeDests>("cupsFreeDests");
  if (!namedDest || !freeDests) return QPrinterInfo::defaultPrinter();
  CupsDest* dest = namedDest(nullptr, nullptr, nullptr);
  if (!dest) return {};
  QString name = QString::fromLocal8Bit(dest->name);
  if (dest->instance) name += u'/' + QString::fromLocal8Bit(dest->instance);
  freeDests(1, dest);
  const QPrinterInfo info = QPrinterInfo::printerInfo(name);
  // A printer the library finds that Qt does not list (one found on the
  // network a moment ago): Qt's own default, where it has one.
  return info.isNull() ? QPrinterInfo::defaultPrinter() : info;
}

// The page as a job names it to CUPS: a page of the printer's own by its
// name, a custom size by its measures in points ("Custom.683x397"). Qt calls
// every custom size "Custom", which the filters resolve only where the
// queue's own default is that size: on a form the user set up for
// themselves (lpoptions), the job would fail.
QByteArray mediaName(const QPageSize& page) {
  const QString key = page.key();
  if (key.compare(QLatin1String("Custom"), Qt::CaseInsensitive) != 0 &&
      !key.startsWith(QLatin1String("Custom."), Qt::CaseInsensitive))
    return key.toUtf8();
  const QSize points = page.sizePoints();
  return "Custom." + QByteArray::number(points.width()) + 'x' + QByteArray::number(points.height());
}

// A job on the default printer goes on the paper the printer is set up with:
// its own default page (A4, Letter, a form of its own size or a size the
// user or the administrator set), drawn from the corner of its printable
// area. A printer that names no page of its own keeps the page Qt gives it
// (A4). Left to itself, Qt keeps A4 on any printer that has A4, and starts
// with margins of 10 pt however far the printer prints. `media` is set to
// the page the job names to CUPS, or to nothing when the printer names none.
std::shared_ptr<QPrinter> printerOnItsPaper(const QPrinterInfo& info, QByteArray* media) {
  auto printer = std::make_shared<QPrinter>(info, QPrinter::HighResolution);
  const QPageSize own = info.defaultPageSize();
  if (own.isValid()) printer->setPageSize(own);
  *media = own.isValid() ? mediaName(printer->pageLayout().pageSize()) : QByteArray();
  printer->setPageOrientation(QPageLayout::Portrait);
  printer->setFullPage(false);
  const QPageLayout layout = printer->pageLayout();
  printer->setPageMargins(layout.minimumMargins(), layout.units());
  return printer;
}

class PainterTarget : public PrintTarget {
 public:
  // Into a new PDF file in pdfFolder.
  PainterTarget(QString pdfFolder, WriteCall writes)
      : pdfFolder_(std::move(pdfFolder)), toPdf_(true), writes_(std::move(writes)) {}
  // To a printer set up on its paper, naming that page (none when empty).
  PainterTarget(std::shared_ptr<QPrinter> printer, QByteArray media)
      : toPdf_(false), printer_(std::move(printer)), media_(std::move(media)) {}

  ~PainterTarget() override {
    if (painter_.isActive()) painter_.end();
  }

  bool begin(const QString& jobName, QString* error) override {
    QPagedPaintDevice* device = nullptr;
    if (toPdf_) {
      // The pages are rendered in memory and written out whole at the end;
      // the temporary file that takes them is made now, so that a folder
      // that takes no file fails the job before it draws.
      const QDir dir(pdfFolder_);
      if (!dir.mkpath(QStringLiteral("."))) return fail(error, pdfError());
      file_ = std::make_shared<PendingFile>();
      if (!file_->open(uniquePdfPath(dir)).isEmpty()) return fail(error, pdfError());
      rendered_.open(QIODevice::WriteOnly);
      pdf_ = std::make_unique<QPdfWriter>(&rendered_);
      pdf_->setResolution(1200);
      pdf_->setPageSize(QPageSize(QPageSize::A4));
      pdf_->setPageOrientation(QPageLayout::Portrait);
      pdf_->setPageMargins(QMarginsF(0, 0, 0, 0));  // origin at the sheet's corner
      pdf_->setTitle(jobName);
      device = pdf_.get();
    } else {
      printer_->setDocName(jobName);
      // The printer's own pages go into a file of ours (a name without
      // ".pdf" keeps the printer's format and page), which reaches the
      // printer only when the job ends: a job given up leaves nothing.
      spool_.setFileTemplate(QDir::temp().filePath(QStringLiteral("huodan-print-XXXXXX")));
      if (!spool_.open())
        return fail(error, QStringLiteral("打印机无法开始打印：%1").arg(printer_->printerName()));
      spool_.close();
      printer_->setOutputFileName(spool_.fileName());
      jobName_ = jobName;
      device = printer_.get();
    }
    device_ = device;
    if (!painter_.begin(device)) {
      if (toPdf_) return fail(error, pdfError());
      return fail(error, QStringLiteral("打印机无法开始打印：%1").arg(printer_->printerName()));
    }
    const double scale = device->logicalDpiX() / 1440.0;
    painter_.scale(scale, scale);
    QPen pen(Qt::black);
    pen.setWidthF(kLineWidthTwips);
    painter_.setPen(pen);
    return true;
  }

  void text(double x, double y, const QString& text, const Font& font) override {
    const QFont f = qtFont(font);
    painter_.setFont(f);
    painter_.drawText(QPointF(x, y + QFontMetricsF(f).ascent()), text);
  }

  void line(double x1, double y1, double x2, double y2) override {
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  }

  void newPage() override {
    device_->newPage();
    ++pages_;
  }

  JobResult end() override {
    JobResult r;
    r.ok = painter_.end();
    if (toPdf_) {
      pdf_.reset();
      const QString error =
          r.ok ? file_->write(rendered_.data(), writes_)
               : QStringLiteral("PDF文件未能生成：%1").arg(QDir::toNativeSeparators(pdfFolder_));
      if (error.isEmpty()) {
        r.pdfPath = file_->finalPath();
        r.pending = std::move(file_);
      } else {
        r.ok = false;
        r.error = error;
      }
      file_.reset();  // a file not handed on goes
    } else {
      const QString sent = r.ok ? sendToPrinter() : QStringLiteral("打印机未能完成打印");
      if (!sent.isEmpty()) {
        r.ok = false;
        r.error = QStringLiteral("%1：%2").arg(sent, printer_->printerName());
      }
    }
    return r;
  }

  void abandon() override {
    // The pages rendered so far stay in memory or in the spool file, which
    // go with this object.
    painter_.end();
    pdf_.reset();
    file_.reset();
  }

 private:
  // Hands the spooled pages to CUPS as Qt's own printing would, with the
  // same options, but for the page (see printerOnItsPaper), and naming how
  // the pages were laid out: upright and unmirrored, one to a sheet and not
  // as a booklet, every one of them, at their own size and where they were
  // drawn. A queue's defaults (landscape in either spelling, mirrored, two
  // pages a sheet, fit to the page, a place on the sheet, odd pages only, a
  // range of pages) would otherwise turn, flip, shrink, move or drop a note
  // that was measured for the paper. What a user picks on purpose, copies
  // and sides, and the order the printer stacks its sheets in, stay as the
  // queue has them. Empty when the printer took them, else why not.
  QString sendToPrinter() {
    QList<QByteArray> values;
    std::vector<CupsOption> options;
    auto add = [&](const char* name, const QByteArray& value) {
      values << value;
      options.push_back({const_cast<char*>(name), nullptr});
    };
    if (!media_.isEmpty()) add("media", media_);
    if (printer_->copyCount() > 1) add("copies", QByteArray::number(printer_->copyCount()));
    const bool landscape = printer_->pageLayout().orientation() == QPageLayout::Landscape;
    switch (printer_->duplex()) {
      case QPrinter::DuplexNone:
        add("sides", "one-sided");
        break;
      case QPrinter::DuplexAuto:
        add("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge");
        break;
      case QPrinter::DuplexLongSide:
        add("sides", "two-sided-long-edge");
        break;
      case QPrinter::DuplexShortSide:
        add("sides", "two-sided-short-edge");
        break;
    }
    add("orientation-requested", landscape ? "4" : "3");
    add("landscape", landscape ? "true" : "false");
    add("mirror", "false");
    add("number-up", "1");
    add("booklet", "off");
    add("page-set", "all");
    add("page-ranges", "1-" + QByteArray::number(pages_));
    add("fit-to-page", "false");
    add("print-scaling", "none");
    add("position", "center");
    for (size_t i = 0; i < options.size(); ++i) options[i].value = values[qsizetype(i)].data();
    // CUPS names the printer without its instance.
    const QByteArray printer = printer_->printerName().section(u'/', 0, 0).toLocal8Bit();
    const QByteArray file = QFile::encodeName(spool_.fileName());
    QString missing;
    const auto printFile = cupsCall<CupsPrintFile>("cupsPrintFile", &missing);
    const auto lastError = cupsCall<CupsLastErrorString>("cupsLastErrorString", &missing);
    if (!printFile || !lastError)
      return QStringLiteral("打印机未能接受打印任务（%1）").arg(missing);
    const int job =
        printFile(printer.constData(), file.constData(), jobName_.toLocal8Bit().constData(),
                  int(options.size()), options.data());
    if (job > 0) return {};
    return QStringLiteral("打印机未能接受打印任务（%1）").arg(QString::fromLocal8Bit(lastError()));
  }

  QString pdfError() const {
    return QStringLiteral("无法写入PDF文件夹：%1").arg(QDir::toNativeSeparators(pdfFolder_));
  }
  static bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
  }

  QString pdfFolder_;
  bool toPdf_;
  WriteCall writes_;
  std::shared_ptr<QPrinter> printer_;  // shared with the printer taken
  QByteArray media_;                   // the page the job names to CUPS; none when empty
  QTemporaryFile spool_;               // removed with the object
  QString jobName_;
  int pages_ = 1;
  std::shared_ptr<PendingFile> file_;
  QBuffer rendered_;
  std::unique_ptr<QPdfWriter> pdf_;  // writes into rendered_, so declared after it
  QPagedPaintDevice* device_ = nullptr;
  QPainter painter_;  // declared after its devices: ends before they go
};

// The default printer as it was when taken, or the PDF file when there was
// none: its jobs go there on that paper, whatever the default becomes.
class TakenPrinter : public PrintService {
 public:
  TakenPrinter(QString pdfFolder, bool forcePdf, WriteCall writes)
      : pdfFolder_(std::move(pdfFolder)), writes_(std::move(writes)) {
    if (forcePdf) return;
    const QPrinterInfo info = systemDefaultPrinter();
    if (!info.isNull()) printer_ = printerOnItsPaper(info, &media_);
  }

  std::unique_ptr<PrintTarget> newJob() override {
    if (printer_) return std::make_unique<PainterTarget>(printer_, media_);
    return std::make_unique<PainterTarget>(pdfFolder_, writes_);
  }

  Paper paper() const override {
    if (!printer_) return a4Paper();
    // A job draws from the corner of the printable area (not the full page).
    const QRectF area = printer_->pageLayout().paintRect(QPageLayout::Point);
    return {area.width() * 20, area.height() * 20};
  }

 private:
  QString pdfFolder_;
  WriteCall writes_;
  std::shared_ptr<QPrinter> printer_;  // none: a PDF file
  QByteArray media_;
};

}  // namespace

SystemPrintService::SystemPrintService(QString pdfFolder, bool forcePdf, WriteCall writes)
    : pdfFolder_(std::move(pdfFolder)), forcePdf_(forcePdf), writes_(std::move(writes)) {}

std::unique_ptr<PrintTarget> SystemPrintService::newJob() { return take()->newJob(); }

Paper SystemPrintService::paper() const {
  return TakenPrinter(pdfFolder_, forcePdf_, writes_).paper();
}

std::unique_ptr<PrintService> SystemPrintService::take() {
  return std::make_unique<TakenPrinter>(pdfFolder_, forcePdf_, writes_);
}

}  // namespace hd::print
