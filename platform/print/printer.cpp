/*
 * Holds the printing pieces every target shares: the Qt font and twip metrics, the Printer that
 * turns drawing calls into one job on a PrintTarget, and JobResult's handling of a PDF waiting
 * under a temporary name. It also holds a wrapper that freezes a service's paper and the test
 * target that records operations. A Printer asks its service for a target at the first drawing,
 * sends each drawing to it, and returns to its fresh state after endDoc or abandonDoc.
 */
#include "platform/print/printer.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSize>
#include <algorithm>
#include <cmath>

#include "platform/print/painter_font.h"

namespace hd::print {

namespace {

const QString kSongFace = QStringLiteral("AR PL UMing CN");
const QString kHeiFace = QStringLiteral("WenQuanYi Zen Hei");

// At most two decimals with trailing zeros and point dropped: 1500.00 gives "1500", 12.50 gives
// "12.5", and a tiny negative printed as "-0" gives "0".
QString number(double v) {
  QString s = QString::number(v, 'f', 2);
  while (s.endsWith(u'0')) s.chop(1);
  if (s.endsWith(u'.')) s.chop(1);
  return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

}  // namespace

// Millimetres to twips at 1440 per inch over 25.4 mm per inch; A4's 210 mm gives about 11906.
Paper a4Paper() {
  const QSizeF mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
  return {mm.width() * 1440 / 25.4, mm.height() * 1440 / 25.4};
}

// The two page face names map to fixed faces; another name is kept only when the font database
// lists it (case ignored), else kSongFace.
QString installedFace(const QString& face) {
  if (face == QStringLiteral("宋体")) return kSongFace;
  if (face == QStringLiteral("黑体")) return kHeiFace;
  if (!face.isEmpty() && QFontDatabase::families().contains(face, Qt::CaseInsensitive)) return face;
  return kSongFace;
}

QFont qtFont(const Font& font) {
  QFont f(installedFace(font.face));
  // 9 pt gives 180; the floor of 1 keeps a zero or tiny size from giving pixel size 0.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 20))));
  f.setBold(font.bold);
  // Unhinted outlines keep the measured widths the same on screen and paper.
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

double textWidthTwips(const QString& text, const Font& font) {
  return QFontMetricsF(qtFont(font)).horizontalAdvance(text);
}

// The text is ignored, so print() of an empty text still moves down one line height.
double textHeightTwips(const QString& /*text*/, const Font& font) {
  return QFontMetricsF(qtFont(font)).height();
}

void JobResult::labelFile(const QString& label) {
  // Without it, a kill before keepFile() costs the file, never the note.
  if (pending && !label.isEmpty()) pending->label(label);
}

// The pending file is released either way, so a second call returns empty; on failure no file
// bears pdfPath, hence it is cleared.
QString JobResult::keepFile() {
  if (!pending) return {};
  const QString error = pending->keep();
  pending.reset();
  if (!error.isEmpty()) pdfPath.clear();
  return error;
}

// Dropping this share removes the temporary file only when no other copy of the result still holds
// it, as PendingFile's destructor discards.
void JobResult::discardFile() {
  if (!pending) return;
  pending.reset();
  pdfPath.clear();
}

namespace {

// A service's paper of one moment; its jobs are still the service's own.
class PaperOfNow : public PrintService {
 public:
  // The paper is read once here; each later job gets it through newJobOn. The wrapped service must
  // outlive the wrapper.
  explicit PaperOfNow(PrintService& service) : service_(service), paper_(service.paper()) {}
  std::unique_ptr<PrintTarget> newJob() override { return service_.newJobOn(paper_); }
  Paper paper() const override { return paper_; }

 private:
  PrintService& service_;
  Paper paper_;
};

}  // namespace

std::unique_ptr<PrintService> PrintService::take() { return std::make_unique<PaperOfNow>(*this); }

Printer::Printer(PrintService& service, QString jobName)
    : service_(service), jobName_(std::move(jobName)) {}

Printer::~Printer() {
  // An open job goes out when its printer object goes, as if ended.
  if (started_) endDoc();
}

// A failed start sticks until reset: later drawing does nothing and endDoc reports error_, which
// gets a default message when the target gave none.
bool Printer::ensureStarted() {
  if (failed_) return false;
  if (started_) return true;
  target_ = service_.newJob();
  QString error;
  if (!target_ || !target_->begin(jobName_, &error)) {
    failed_ = true;
    error_ = error.isEmpty() ? QStringLiteral("无法开始打印") : error;
    target_.reset();
    return false;
  }
  started_ = true;
  return true;
}

void Printer::print(const QString& text) {
  if (!ensureStarted()) return;
  // Sent before each text so a measure pairs every text with what placed it.
  target_->placement(placedBy);
  target_->text(currentX, currentY, text, font);
  currentX = 0;
  currentY += textHeight(text);
}

void Printer::printInline(const QString& text) {
  if (!ensureStarted()) return;
  target_->placement(placedBy);
  target_->text(currentX, currentY, text, font);
  currentX += textWidth(text);
}

void Printer::line(double x1, double y1, double x2, double y2) {
  if (!ensureStarted()) return;
  target_->line(x1, y1, x2, y2);
}

// Never starts a job: a page break before any drawing is dropped.
void Printer::newPage() {
  if (!started_ || failed_) return;
  target_->newPage();
  currentX = 0;
  currentY = 0;
}

// A failed start gives not ok with its error; a started job gives the target's result, its PDF
// kept at once unless holdFile was called, a rename failure making it not ok; a job that never
// drew gives ok.
JobResult Printer::endDoc() {
  JobResult result;
  if (failed_) {
    result.error = error_;
  } else if (started_) {
    result = target_->end();
    if (!holdFile_)
      if (QString error = result.keepFile(); !error.isEmpty()) {
        result.ok = false;
        result.error = error;
      }
  } else {
    result.ok = true;
  }
  // holdFile_ is not reset, so holding carries over to later jobs of this printer.
  reset();
  return result;
}

void Printer::abandonDoc() {
  if (started_) target_->abandon();
  reset();
}

void Printer::reset() {
  // Back to the state of a fresh object: the next drawing starts a new job.
  target_.reset();
  started_ = false;
  failed_ = false;
  error_.clear();
  currentX = 0;
  currentY = 0;
  font = Font{};
  placedBy = Placement{};
}

class RecordingTarget : public PrintTarget {
 public:
  RecordingTarget(RecordingPrintService& service, Paper paper) : service_(service), paper_(paper) {}

  // Adds the empty job and its paper together, keeping both lists the same length.
  bool begin(const QString& /*jobName*/, QString* error) override {
    if (service_.failing_) {
      if (error) *error = QStringLiteral("打印机拒绝了打印任务");
      return false;
    }
    service_.jobs_.emplace_back();
    service_.jobPapers_.push_back(paper_);
    job_ = service_.jobs_.size() - 1;
    return true;
  }
  void text(double x, double y, const QString& text, const Font& font) override {
    Op op;
    op.kind = Op::Text;
    op.x = x;
    op.y = y;
    op.text = text;
    op.font = font;
    add(op);
  }
  void line(double x1, double y1, double x2, double y2) override {
    Op op;
    op.kind = Op::Line;
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    add(op);
  }
  void newPage() override {
    Op op;
    op.kind = Op::NewPage;
    add(op);
  }
  JobResult end() override {
    Op op;
    op.kind = Op::EndDoc;
    add(op);
    JobResult r;
    r.ok = true;
    return r;
  }
  // An abandoned job is no job: it leaves the list.
  void abandon() override {
    // Removes the ops and the paper at the same index, keeping both lists aligned.
    service_.jobs_.erase(service_.jobs_.begin() + qsizetype(job_));
    service_.jobPapers_.erase(service_.jobPapers_.begin() + qsizetype(job_));
  }

 private:
  // By index: the service's job list may grow while this job runs.
  void add(const Op& op) { service_.jobs_.at(job_).push_back(op); }
  RecordingPrintService& service_;
  Paper paper_;
  size_t job_ = 0;
};

std::unique_ptr<PrintTarget> RecordingPrintService::newJob() { return newJobOn(paper_); }

std::unique_ptr<PrintTarget> RecordingPrintService::newJobOn(const Paper& paper) {
  return std::make_unique<RecordingTarget>(*this, paper);
}

QStringList describe(const std::vector<Op>& ops) {
  QStringList out;
  for (const Op& op : ops) {
    switch (op.kind) {
      case Op::Text:
        out << QStringLiteral("text %1,%2 %3 %4%5 %6")
                   .arg(number(op.x), number(op.y), op.font.face, number(op.font.size),
                        op.font.bold ? QStringLiteral(" b") : QString(), op.text);
        break;
      case Op::Line:
        out << QStringLiteral("line %1,%2-%3,%4")
                   .arg(number(op.x), number(op.y), number(op.x2), number(op.y2));
        break;
      case Op::NewPage:
        out << QStringLiteral("newpage");
        break;
      case Op::EndDoc:
        out << QStringLiteral("end");
        break;
    }
  }
  return out;
}

}  // namespace hd::print
