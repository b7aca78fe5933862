#pragma once
// The printer object the note pages draw on: coordinates in twips (1/1440
// inch) from the page origin, a current position, a font, text output, lines,
// new page and end of document. The job starts with the first drawing. Where
// the pages go (the default printer, a PDF file, a recording for tests) is a
// PrintTarget that the caller hands in.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/print/pendingfile.h"

namespace hd::print {

struct Font {
  QString face = QStringLiteral("宋体");
  double size = 9;  // points
  bool bold = false;
};

// One drawing operation, as the recording target keeps it.
struct Op {
  enum Kind { Text, Line, NewPage, EndDoc };
  Kind kind = Text;
  double x = 0, y = 0;    // text: top-left corner; line: first end
  double x2 = 0, y2 = 0;  // line: second end
  QString text;
  Font font;
};

// Result of a finished job.
struct JobResult {
  bool ok = false;
  QString error;    // for the user, when !ok
  QString pdfPath;  // set when the job went into a PDF file: its name, now or once kept
  // A PDF written whole that waits under a temporary name for keepFile()
  // (see Printer::holdFile); removed when the last copy of the result goes.
  std::shared_ptr<PendingFile> pending;

  // Writes a label beside a waiting PDF, by which a start after the program
  // was killed before keepFile() tells whether it takes its name (see
  // settleAbandonedFiles).
  void labelFile(const QString& label);
  // Gives a waiting PDF its name. Empty on success or when nothing waits;
  // else why not, and the file is gone.
  QString keepFile();
  // Removes a waiting PDF.
  void discardFile();
};

// What moved a text from where its page puts it, and which settings did:
// the measure of a job keeps it for a text that falls off the paper, so
// that the user can be told which setting brings it back. Settings are
// named by what the caller calls them; an empty name is none.
struct Placement {
  // How far the text was moved in all (the whole page's offsets and its
  // own shifts), in twips.
  double movedX = 0, movedY = 0;
  // The settings that moved it on their own, and by how much.
  QString ownX, ownY;
  double ownByX = 0, ownByY = 0;
  // The setting that made it larger than its page prints it.
  QString size;
};

class PrintTarget {
 public:
  virtual ~PrintTarget() = default;
  // Starts the job; false with *error set when no page can be produced.
  virtual bool begin(const QString& jobName, QString* error) = 0;
  virtual void text(double x, double y, const QString& text, const Font& font) = 0;
  // What placed the texts that follow (only a measure keeps it).
  virtual void placement(const Placement&) {}
  virtual void line(double x1, double y1, double x2, double y2) = 0;
  virtual void newPage() = 0;
  virtual JobResult end() = 0;
  // Gives the job up: nothing of it reaches the printer or a file.
  virtual void abandon() = 0;
};

// The area a target's pages are drawn on, in twips from the page origin;
// zero when the target does not know it.
struct Paper {
  double width = 0, height = 0;
  bool known() const { return width > 0 && height > 0; }
};
// A whole A4 sheet, portrait: the page of a PDF file.
Paper a4Paper();

// Hands out one target per print job.
class PrintService {
 public:
  virtual ~PrintService() = default;
  virtual std::unique_ptr<PrintTarget> newJob() = 0;
  // The paper the next job goes on.
  virtual Paper paper() const { return {}; }
  // The printer as it is set up now, taken for one print: the paper check,
  // the questions and the job all use it, so that whatever changes in the
  // meantime (another default printer, another page) no page goes on paper
  // it was not measured against. Unless a service says otherwise, its paper
  // of now and its own jobs (see newJobOn).
  virtual std::unique_ptr<PrintService> take();
  // A job of this service's that goes on `paper`, the paper it had when it
  // was taken; unless a service keeps the paper of its jobs, its next job.
  virtual std::unique_ptr<PrintTarget> newJobOn(const Paper& /*paper*/) { return newJob(); }
};

// The face actually used for a face name of the pages ("宋体", "黑体", ...).
QString installedFace(const QString& face);

// Width and height in twips of a text in a font, the same for every target.
double textWidthTwips(const QString& text, const Font& font);
double textHeightTwips(const QString& text, const Font& font);

class Printer {
 public:
  Printer(PrintService& service, QString jobName);
  // A job still open is ended, as by endDoc.
  ~Printer();

  double currentX = 0;
  double currentY = 0;
  Font font;  // every job starts with 宋体 9 pt
  // What placed the next texts; reaches only a measure of the job.
  Placement placedBy;

  void setFontName(const QString& face) { font.face = face; }
  void setFontSize(double points) { font.size = points; }
  void setBold(bool bold) { font.bold = bold; }

  // Prints at the current position (its top-left corner); then X returns to
  // 0 and Y moves down by the text's height.
  void print(const QString& text);
  // Prints at the current position and goes on on the same line: X moves by
  // the text's width, Y stays.
  void printInline(const QString& text);
  double textWidth(const QString& text) const { return textWidthTwips(text, font); }
  double textHeight(const QString& text) const { return textHeightTwips(text, font); }
  void line(double x1, double y1, double x2, double y2);
  // Ignored before the job has started; moves the position to 0, 0.
  void newPage();
  // Ends the job. A job that never drew ends with ok and nothing printed.
  // Afterwards the object is as new (position, font): the next drawing starts
  // another job.
  JobResult endDoc();
  // Gives up a job that has started: nothing of it is printed or written.
  // Afterwards the object is as new, as after endDoc.
  void abandonDoc();
  // A PDF that a job of this printer writes waits under a temporary name
  // until the result's keepFile(): for a page whose note is not stored yet.
  void holdFile() { holdFile_ = true; }

  bool started() const { return started_; }
  bool failed() const { return failed_; }

 private:
  bool ensureStarted();
  void reset();
  PrintService& service_;
  QString jobName_;
  std::unique_ptr<PrintTarget> target_;
  bool started_ = false;
  bool failed_ = false;
  bool holdFile_ = false;
  QString error_;
};

// The recording target of the tests: keeps every job's operations, and the
// paper of the printer it went to.
class RecordingPrintService : public PrintService {
 public:
  std::unique_ptr<PrintTarget> newJob() override;
  std::unique_ptr<PrintTarget> newJobOn(const Paper& paper) override;
  const std::vector<std::vector<Op>>& jobs() const { return jobs_; }
  // The paper each job went on, in the order of jobs().
  const std::vector<Paper>& jobPapers() const { return jobPapers_; }
  // The ops of the last job, or nothing.
  std::vector<Op> lastJob() const { return jobs_.empty() ? std::vector<Op>{} : jobs_.back(); }
  // Makes the next jobs fail to start, as a printer that refuses them.
  void setFailing(bool f) { failing_ = f; }
  void clear() {
    jobs_.clear();
    jobPapers_.clear();
  }
  // No paper unless set: the pages are then not measured against one.
  Paper paper() const override { return paper_; }
  void setPaper(Paper paper) { paper_ = paper; }

 private:
  friend class RecordingTarget;
  std::vector<std::vector<Op>> jobs_;
  std::vector<Paper> jobPapers_;
  bool failing_ = false;
  Paper paper_;
};

// The default printer through CUPS; with no default printer, each job goes
// into a new PDF file (A4 portrait, origin at the page's top-left corner) in
// pdfFolder, rendered in memory and written as a PendingFile. `writes` is
// how its bytes reach the file (write(2) when empty).
class SystemPrintService : public PrintService {
 public:
  explicit SystemPrintService(QString pdfFolder, bool forcePdf = false, WriteCall writes = {});
  std::unique_ptr<PrintTarget> newJob() override;
  // The printable area of the default printer's paper, or an A4 sheet.
  Paper paper() const override;
  // The default printer of now and its paper (or the PDF file, when there
  // is none), which its jobs keep whatever the default becomes.
  std::unique_ptr<PrintService> take() override;

 private:
  QString pdfFolder_;
  bool forcePdf_;
  WriteCall writes_;
};

// Readable form of a job for test expectations: one line per op, e.g.
// "text 1500,300 宋体 16 b 墨汀" or "line 100,200-5000,200".
QStringList describe(const std::vector<Op>& ops);

}  // namespace hd::print
