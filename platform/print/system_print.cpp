// Pages to the default printer, or to a PDF file when there is none.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/print/painter_font.h"
#include "platform/print/printer.h"

namespace hd::print {

namespace {

// Half a point: visible on paper, still a fine rule.
constexpr double kLineWidthTwips = 10;

QString uniquePdfPath(const QDir& dir) {
  const QString stem = QStringLiteral("送货单-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
  QString path = dir.filePath(stem + QStringLiteral(".pdf"));
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = dir.filePath(stem + QStringLiteral("-%1.pdf").arg(n));
  return path;
}

class PainterTarget : public PrintTarget {
 public:
  PainterTarget(QString pdfFolder, bool toPdf) : pdfFolder_(std::move(pdfFolder)), toPdf_(toPdf) {}

  ~PainterTarget() override {
    if (painter_.isActive()) painter_.end();
  }

  bool begin(const QString& jobName, QString* error) override {
    if (toPdf_) {
      printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
      const QDir dir(pdfFolder_);
      if (!dir.mkpath(QStringLiteral("."))) return fail(error, pdfError());
      pdfPath_ = uniquePdfPath(dir);
      printer_->setOutputFormat(QPrinter::PdfFormat);
      printer_->setOutputFileName(pdfPath_);
      printer_->setPageSize(QPageSize(QPageSize::A4));
      printer_->setPageOrientation(QPageLayout::Portrait);
      printer_->setFullPage(true);
    } else {
      const QPrinterInfo info = QPrinterInfo::defaultPrinter();
      printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
      printer_->setFullPage(false);
    }
    printer_->setDocName(jobName);
    if (!painter_.begin(printer_.get())) {
      if (toPdf_) return fail(error, pdfError());
      return fail(error, QStringLiteral("打印机无法开始打印：%1").arg(printer_->printerName()));
    }
    const double scale = printer_->resolution() / 1440.0;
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

  void newPage() override { printer_->newPage(); }

  JobResult end() override {
    JobResult r;
    r.ok = painter_.end();
    if (toPdf_) {
      if (r.ok)
        r.pdfPath = pdfPath_;
      else
        r.error = pdfError();
    } else if (!r.ok) {
      r.error = QStringLiteral("打印机未能完成打印：%1").arg(printer_->printerName());
    }
    return r;
  }

 private:
  QString pdfError() const {
    return QStringLiteral("无法写入PDF文件夹：%1").arg(QDir::toNativeSeparators(pdfFolder_));
  }
  static bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
  }

  QString pdfFolder_;
  bool toPdf_;
  QString pdfPath_;
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;  // declared after the printer: ends before it goes
};

}  // namespace

SystemPrintService::SystemPrintService(QString pdfFolder, bool forcePdf)
    : pdfFolder_(std::move(pdfFolder)), forcePdf_(forcePdf) {}

std::unique_ptr<PrintTarget> SystemPrintService::newJob() {
  const bool toPdf = forcePdf_ || QPrinterInfo::defaultPrinter().isNull();
  return std::make_unique<PainterTarget>(pdfFolder_, toPdf);
}

}  // namespace hd::print
