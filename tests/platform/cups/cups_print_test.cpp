// Jobs on the default printer, through a CUPS server of the test's own: cupsd
// on a socket in a temporary folder, with queues that are stopped, so that
// each job stays in the server's spool, where its document and the options
// it was sent with are read back. Nothing of the machine's own printing is
// used or changed.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "platform/print/printer.h"
#include "tests/support/printers.h"

inline void PrintTo(const QSizeF& s, std::ostream* os) { *os << s.width() << " x " << s.height(); }

namespace hd::print {
namespace {

// One page size of a test printer, in points, with the area it prints on
// (from its left and bottom edges, as a printer describes it).
struct Size {
  const char* name;
  int width, height;
  int left, bottom, right, top;
};

// The description of a test printer: every one has the same sizes, A4 and
// a form of its own without margins, and Letter with margins of 18 pt left,
// 15 pt right, 36 pt top and 24 pt bottom; they differ in their default, in
// whether they take sizes of the user's own, and in what they print.
QByteArray ppd(const QByteArray& defaultSize, bool customSizes = false,
               const QByteArray& filter = "application/pdf 0 -") {
  const Size sizes[] = {{"A4", 595, 842, 0, 0, 595, 842},
                        {"Letter", 612, 792, 18, 24, 597, 756},
                        {"Form241x140", 683, 397, 0, 0, 683, 397}};
  QByteArray text =
      "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
      "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"TEST.PPD\"\n"
      "*Manufacturer: \"Test\"\n*Product: \"(Test)\"\n*ModelName: \"Test\"\n"
      "*ShortNickName: \"Test\"\n*NickName: \"Test\"\n*PSVersion: \"(3010) 0\"\n"
      "*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n"
      "*FileSystem: False\n*Throughput: \"1\"\n*TTRasterizer: Type42\n"
      "*cupsFilter: \"" +
      filter + "\"\n*OpenUI *PageSize: PickOne\n*DefaultPageSize: " + defaultSize + "\n";
  for (const Size& s : sizes)
    text += QByteArray("*PageSize ") + s.name + ": \"<</PageSize[" + QByteArray::number(s.width) +
            " " + QByteArray::number(s.height) + "]>>setpagedevice\"\n";
  text += "*CloseUI: *PageSize\n*OpenUI *PageRegion: PickOne\n*DefaultPageRegion: " + defaultSize +
          "\n";
  for (const Size& s : sizes)
    text += QByteArray("*PageRegion ") + s.name + ": \"<</PageSize[" + QByteArray::number(s.width) +
            " " + QByteArray::number(s.height) + "]>>setpagedevice\"\n";
  text += "*CloseUI: *PageRegion\n*DefaultImageableArea: " + defaultSize + "\n";
  for (const Size& s : sizes)
    text += QByteArray("*ImageableArea ") + s.name + ": \"" + QByteArray::number(s.left) + " " +
            QByteArray::number(s.bottom) + " " + QByteArray::number(s.right) + " " +
            QByteArray::number(s.top) + "\"\n";
  text += "*DefaultPaperDimension: " + defaultSize + "\n";
  for (const Size& s : sizes)
    text += QByteArray("*PaperDimension ") + s.name + ": \"" + QByteArray::number(s.width) + " " +
            QByteArray::number(s.height) + "\"\n";
  if (customSizes)
    text +=
        "*HWMargins: 0 0 0 0\n*VariablePaperSize: True\n*MaxMediaWidth: 100000\n"
        "*MaxMediaHeight: 100000\n"
        "*CustomPageSize True: \"pop pop pop <</PageSize[5 -2 roll]>>setpagedevice\"\n"
        "*ParamCustomPageSize Width: 1 points 36 100000\n"
        "*ParamCustomPageSize Height: 2 points 36 100000\n"
        "*ParamCustomPageSize Orientation: 3 int 0 3\n"
        "*ParamCustomPageSize WidthOffset: 4 points 0 0\n"
        "*ParamCustomPageSize HeightOffset: 5 points 0 0\n";
  return text;
}

bool writeFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The values of one attribute in a job's control file, which the server
// keeps as an IPP message, as they stand there.
QList<QByteArray> jobAttributeValues(const QString& controlFile, const QByteArray& wanted) {
  QFile f(controlFile);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray d = f.readAll();
  auto number = [&](qsizetype at) { return (uchar(d[at]) << 8) | uchar(d[at + 1]); };
  QList<QByteArray> values;
  QByteArray name;
  for (qsizetype i = 8; i < d.size();) {
    const uchar tag = uchar(d[i++]);
    if (tag == 0x03) break;    // end of the attributes
    if (tag < 0x10) continue;  // a group starts
    if (i + 2 > d.size()) break;
    const int nameLength = number(i);
    if (i + 2 + nameLength + 2 > d.size()) break;
    if (nameLength) name = d.mid(i + 2, nameLength);
    i += 2 + nameLength;
    const int valueLength = number(i);
    if (name == wanted) values << d.mid(i + 2, valueLength);
    i += 2 + valueLength;
  }
  return values;
}

QStringList jobAttribute(const QString& controlFile, const QByteArray& wanted) {
  QStringList values;
  for (const QByteArray& v : jobAttributeValues(controlFile, wanted))
    values << QString::fromUtf8(v);
  return values;
}

// An attribute's one value as a number: an integer or enum (four bytes), a
// boolean (one); -1 when it has no such value.
int numberValue(const QList<QByteArray>& v) {
  if (v.size() != 1) return -1;
  if (v[0].size() == 1) return uchar(v[0][0]);
  if (v[0].size() != 4) return -1;
  return (uchar(v[0][0]) << 24) | (uchar(v[0][1]) << 16) | (uchar(v[0][2]) << 8) | uchar(v[0][3]);
}

// A job's state as the server keeps it (IPP enum): 3 pending, 5 processing,
// 6 stopped, 9 completed; 0 when not known.
int jobState(const QString& controlFile) {
  return std::max(numberValue(jobAttributeValues(controlFile, "job-state")), 0);
}

// The server, started once for the tests of this program.
class OwnCups {
 public:
  // The queues that print their jobs, each on the page its administrator
  // set up and with the defaults it set (lpadmin -o NAME-default=VALUE, as
  // printers.conf keeps them); all take sizes of the user's own.
  struct PrintingQueue {
    const char* name;
    const char* page;
    QByteArray defaults;
  };
  static constexpr const char* kServerDefault = "hd-custom";
  static std::vector<PrintingQueue> printingQueues() {
    return {
        {"hd-custom", "A4", {}},
        {"hd-custom-set", "Custom.241x140mm", {}},
        {"hd-turned", "Custom.241x140mm", "Option orientation-requested 4\n"},
        {"hd-a4-turned", "A4", "Option orientation-requested 4\n"},
        {"hd-two-up", "A4", "Option number-up 2\nOption number-up-layout btlr\n"},
        {"hd-fit", "Letter", "Option fit-to-page true\nOption print-scaling fit\n"},
        {"hd-odd", "A4", "Option page-set odd\n"},
        {"hd-landscape", "Custom.241x140mm", "Option landscape true\n"},
        {"hd-mirror", "A4", "Option mirror true\n"},
        {"hd-page-2", "A4", "Option page-ranges 2\n"},
        {"hd-booklet", "A4", "Option booklet true\n"},
    };
  }

  // The queues: stopped, each with the page it is set up with by default;
  // "hd-refusing" takes no jobs, "hd-raw" has no description of its own.
  // The printing queues above print their jobs: "hd-custom", on A4 unless
  // told, "hd-custom-set", on a form its administrator set as its size, and
  // the others with defaults of their administrator's. Where the filters of
  // cups-filters are there, they run them as on a real printer and write
  // what they print into printed/; else they hand the document on as it is.
  bool start(const QString& cupsd, QString* why) {
    QDir root(dir_.path());
    for (const char* sub : {"etc/ppd", "spool", "cache", "state", "tmp", "log", "printed"})
      root.mkpath(QString::fromLatin1(sub));
    const QString p = dir_.path();
    // The filters run as a user of their own, who must reach the spool.
    QFile::setPermissions(p, QFile::permissions(p) | QFile::ExeOther | QFile::ExeGroup);
    QByteArray printers;
    auto queue = [&](const char* name, bool accepting, const QByteArray& device = "/dev/null",
                     const char* state = "Stopped", const QByteArray& defaults = {}) {
      // The server's own default is the default only where neither LPDEST
      // nor the user's lpoptions names another.
      const QByteArray tag =
          std::string_view(name) == kServerDefault ? "DefaultPrinter" : "Printer";
      printers += "<" + tag + " " + name + ">\nInfo test\nDeviceURI file://" + device +
                  "\nState " + state + "\nAccepting " + (accepting ? "Yes" : "No") +
                  "\nShared No\n" + defaults + "</" + tag + ">\n";
    };
    bool written =
        writeFile(p + "/etc/cupsd.conf",
                  "Listen " + socket().toUtf8() +
                      "\nBrowsing No\nWebInterface No\nLogLevel warn\nDefaultAuthType None\n"
                      "DirtyCleanInterval 0\n"
                      "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                      "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n") &&
        writeFile(p + "/etc/cups-files.conf",
                  ("ServerRoot " + p + "/etc\nRequestRoot " + p + "/spool\nCacheDir " + p +
                   "/cache\nStateDir " + p + "/state\nTempDir " + p + "/tmp\nErrorLog " + p +
                   "/log/error_log\nAccessLog " + p + "/log/access_log\nPageLog " + p +
                   "/log/page_log\nFileDevice Yes\n")
                      .toUtf8());
    for (const auto& [name, page] : {std::pair{"hd-letter", "Letter"},
                                     {"hd-a4", "A4"},
                                     {"hd-form", "Form241x140"},
                                     {"hd-refusing", "A4"}}) {
      written = written && writeFile(p + "/etc/ppd/" + name + ".ppd", ppd(page));
      queue(name, std::string_view(name) != "hd-refusing");
    }
    queue("hd-raw", true);
    const QByteArray through = filtered() ? "application/vnd.cups-pdf 0 -" : "application/pdf 0 -";
    for (const PrintingQueue& q : printingQueues()) {
      written = written && writeFile(p + "/etc/ppd/" + q.name + ".ppd", ppd(q.page, true, through));
      queue(q.name, true, printed(q.name).toUtf8(), "Idle", q.defaults);
    }
    if (!written || !writeFile(p + "/etc/printers.conf", printers)) {
      *why = QStringLiteral("the server's files could not be written");
      return false;
    }

    // The server goes with this program, however it ends.
    server_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    server_.setProcessChannelMode(QProcess::ForwardedChannels);
    server_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), p + "/etc/cupsd.conf",
                          QStringLiteral("-s"), p + "/etc/cups-files.conf"});
    for (int waited = 0; waited < 15000 && server_.state() != QProcess::NotRunning; waited += 50) {
      if (listening()) return true;
      QThread::msleep(50);
    }
    QFile log(p + "/log/error_log");
    *why = QStringLiteral("cupsd did not start: ") +
           (log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString());
    return false;
  }

  ~OwnCups() {
    server_.terminate();
    if (!server_.waitForFinished(5000)) server_.kill();
    server_.waitForFinished(5000);
  }

  QString socket() const { return dir_.filePath(QStringLiteral("cups.sock")); }
  bool listening() const {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socket());
    if (path.size() >= qsizetype(sizeof address.sun_path)) return false;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool connected =
        fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) ::close(fd);
    return connected;
  }
  QString root() const { return dir_.path(); }
  // Whether the jobs of "hd-custom" run the filters a real printer runs.
  static bool filtered() {
    return QFileInfo(QStringLiteral("/usr/lib/cups/filter/pdftopdf")).isExecutable();
  }
  // Where a queue that prints writes what its filters printed last.
  QString printed(const QString& queue) const {
    return dir_.filePath(QStringLiteral("printed/") + queue);
  }

  // The document of the job the server took last.
  QString lastDocument() const {
    const QStringList docs = QDir(dir_.filePath(QStringLiteral("spool")))
                                 .entryList({QStringLiteral("d*-001")}, QDir::Files, QDir::Name);
    return docs.isEmpty() ? QString() : dir_.filePath(QStringLiteral("spool/") + docs.last());
  }
  QString lastControlFile() const {
    const QFileInfo doc(lastDocument());
    return doc.dir().filePath(QStringLiteral("c") + doc.fileName().mid(1, 5));
  }
  // An attribute of the job the server took last, from its control file,
  // which the server writes a moment after it took the job.
  QStringList lastJobAttribute(const QByteArray& name) const {
    QStringList values;
    for (const QByteArray& v : lastJobValues(name)) values << QString::fromUtf8(v);
    return values;
  }
  int lastJobNumber(const QByteArray& name) const { return numberValue(lastJobValues(name)); }
  // The ranges of an attribute such as page-ranges, first to last.
  QList<QPair<int, int>> lastJobRanges(const QByteArray& name) const {
    QList<QPair<int, int>> ranges;
    for (const QByteArray& v : lastJobValues(name))
      if (v.size() == 8) ranges << qMakePair(numberValue({v.left(4)}), numberValue({v.mid(4)}));
    return ranges;
  }
  // The state the job the server took last ends in: completed, or stopped
  // with the printer; 0 when it has not ended within half a minute.
  int lastJobEnd() const {
    const QString control = lastControlFile();
    for (int waited = 0; waited < 30000; waited += 50) {
      const int state = jobState(control);
      if (state >= 6) return state;
      if (state == 3 && printerStopped(lastJobAttribute("job-printer-uri").value(0))) return 6;
      QThread::msleep(50);
    }
    return 0;
  }
  // Whether the server stopped a queue (by its URI or name), as it does when
  // a job's filters fail.
  bool printerStopped(const QString& queue) const {
    const QString name = queue.section(u'/', -1);
    QFile f(dir_.filePath(QStringLiteral("etc/printers.conf")));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QString conf = QString::fromUtf8(f.readAll());
    const qsizetype at = conf.indexOf(QStringLiteral("<Printer %1>").arg(name));
    const qsizetype end = conf.indexOf(QStringLiteral("</Printer>"), at);
    return at >= 0 && conf.mid(at, end - at).contains(QStringLiteral("\nState Stopped"));
  }

 private:
  QList<QByteArray> lastJobValues(const QByteArray& name) const {
    const QString control = lastControlFile();
    for (int waited = 0; waited < 5000; waited += 20) {
      if (!jobAttribute(control, "job-name").isEmpty()) return jobAttributeValues(control, name);
      QThread::msleep(20);
    }
    return {"(no control file)"};
  }

  QTemporaryDir dir_;
  QProcess server_;
};

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A document's first page size and the top-left corners of its words, in
// points from the page's top-left corner.
struct Document {
  QSizeF page;
  QList<QPointF> words;  // of every page, in order
  int pages = 0;
};
Document readDocument(const QString& path) {
  const QString bbox = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, "-"});
  Document d;
  static const QRegularExpression page(
      QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)")re"));
  static const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)")re"));
  for (auto it = page.globalMatch(bbox); it.hasNext(); ++d.pages) {
    const auto m = it.next();
    if (d.pages == 0) d.page = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
  }
  for (auto it = word.globalMatch(bbox); it.hasNext();) {
    const auto m = it.next();
    d.words << QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
  }
  return d;
}

// Pages (one unless told), each with a word at the origin, one further in
// and a rule.
JobResult printPage(PrintService& service, int pages = 1) {
  Printer p(service, QStringLiteral("送货单"));
  p.setFontSize(12);
  for (int page = 0; page < pages; ++page) {
    if (page > 0) p.newPage();
    p.currentX = 0;
    p.currentY = 0;
    p.print(QStringLiteral("送货单"));
    p.currentX = 2880;
    p.currentY = 1440;
    p.print(QStringLiteral("客户"));
    p.line(0, 2000, 5000, 2000);
  }
  return p.endDoc();
}

class CupsPrinting : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
      skip_ = "pdftotext is not installed";
      return;
    }
    const QString cupsd = QStandardPaths::findExecutable(
        QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (cupsd.isEmpty()) {
      skip_ = "cupsd is not installed";
      return;
    }
    server_ = std::make_unique<OwnCups>();
    if (QString why; !server_->start(cupsd, &why)) {
      failed_ = why.toStdString();
      server_.reset();
      return;
    }
    // Set before the first call to the CUPS library of this program, which
    // keeps the server it finds first. The machine's client files are not
    // read, and the default printer is picked per test, over the user's; the
    // user's own options (lpoptions) are the test's, in a home of its own.
    qputenv("CUPS_SERVER", server_->socket().toUtf8());
    qputenv("CUPS_SERVERROOT", (server_->root() + "/client").toUtf8());
    qputenv("HOME", (server_->root() + "/home").toUtf8());
    qunsetenv("PRINTER");
  }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    ASSERT_TRUE(failed_.empty()) << failed_;
  }
  static void useDefault(const char* queue) { qputenv("LPDEST", queue); }

  // The same page as the PDF written without a printer puts it.
  static Document pdfPage() {
    QTemporaryDir dir;
    SystemPrintService pdf(dir.path(), true);
    const JobResult r = printPage(pdf);
    return r.ok ? readDocument(r.pdfPath) : Document{};
  }

  // The job the server took last completed on the queue, which it left
  // running. Where the filters ran, what they gave the printer has that
  // page, give or take the point they round sizes to, and is returned.
  static std::optional<Document> expectPrintedOn(const char* queue, QSizeF sheet) {
    EXPECT_EQ(server_->lastJobEnd(), 9);  // completed
    EXPECT_FALSE(server_->printerStopped(queue));
    if (!OwnCups::filtered()) return std::nullopt;
    Document printed = readDocument(server_->printed(queue));
    EXPECT_NEAR(printed.page.width(), sheet.width(), 1);
    EXPECT_NEAR(printed.page.height(), sheet.height(), 1);
    return printed;
  }

  static std::unique_ptr<OwnCups> server_;
  static std::string skip_, failed_;
  QTemporaryDir pdfFolder_;  // where a job would go without a printer
};
std::unique_ptr<OwnCups> CupsPrinting::server_;
std::string CupsPrinting::skip_, CupsPrinting::failed_;

struct OwnPaper {
  const char* queue;
  QSizeF sheet;       // points
  QMarginsF margins;  // points: left, top, right, bottom
  const char* media;  // the page the job names; empty: none
};

// The default printer's own page, whatever it is, and its printable area:
// the job's document has that page, the words lie the printable area's
// corner away from where the PDF puts them, the job asks for that page
// (or for none when the printer names none), and the paper check measures
// against that printable area.
TEST_F(CupsPrinting, TheJobAndThePaperCheckTakeThePrintersOwnPaper) {
  const OwnPaper cases[] = {
      {"hd-letter", {612, 792}, {18, 36, 15, 24}, "Letter"},
      {"hd-form", {683, 397}, {0, 0, 0, 0}, "Form241x140"},
      {"hd-a4", {595, 842}, {0, 0, 0, 0}, "A4"},
      {"hd-raw", {595, 842}, {0, 0, 0, 0}, ""},
  };
  const Document pdf = pdfPage();
  ASSERT_EQ(pdf.page, QSizeF(595, 842));
  ASSERT_EQ(pdf.words.size(), 2);
  for (const OwnPaper& c : cases) {
    SCOPED_TRACE(c.queue);
    useDefault(c.queue);
    SystemPrintService service(pdfFolder_.path());
    const Paper paper = service.paper();
    EXPECT_NEAR(paper.width, (c.sheet.width() - c.margins.left() - c.margins.right()) * 20, 1);
    EXPECT_NEAR(paper.height, (c.sheet.height() - c.margins.top() - c.margins.bottom()) * 20, 1);

    const QString before = server_->lastDocument();
    const JobResult r = printPage(service);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.pdfPath.isEmpty());
    ASSERT_NE(server_->lastDocument(), before);
    const Document job = readDocument(server_->lastDocument());
    EXPECT_EQ(job.page, c.sheet);
    ASSERT_EQ(job.words.size(), pdf.words.size());
    for (qsizetype i = 0; i < job.words.size(); ++i) {
      EXPECT_NEAR(job.words[i].x(), pdf.words[i].x() + c.margins.left(), 0.01);
      EXPECT_NEAR(job.words[i].y(), pdf.words[i].y() + c.margins.top(), 0.01);
    }
    EXPECT_EQ(server_->lastJobAttribute("media"),
              *c.media ? QStringList{QString::fromLatin1(c.media)} : QStringList{});
  }
}

// The user's own default printer and its options, as `lpoptions -p QUEUE -o
// OPTION` keeps them, while the object lives.
class UserOptions {
 public:
  explicit UserOptions(const QByteArray& line) {
    QDir().mkpath(folder());
    writeFile(file(), line + "\n");
    // The user's default is no default beside LPDEST.
    qunsetenv("LPDEST");
  }
  ~UserOptions() { QFile::remove(file()); }

 private:
  static QString folder() { return qEnvironmentVariable("HOME") + "/.cups"; }
  static QString file() { return folder() + "/lpoptions"; }
};

struct SetUpSize {
  const char* userOption;  // lpoptions; none: the queue's own default
  const char* queue;
  QSizeF sheet;       // points
  QMarginsF margins;  // points: left, top, right, bottom
  const char* media;
};

// A size of the user's own (lpoptions, in each of its spellings), the
// administrator's (lpadmin -o PageSize=...) or the driver's: the job's
// document has that page, it names that page to CUPS in a form the filters
// resolve, and it completes on that paper without stopping the queue.
TEST_F(CupsPrinting, ASizeOfTheUsersOrTheAdministratorsOwnPrintsOnIt) {
  const SetUpSize cases[] = {
      {"media=Custom.241x140mm", "hd-custom", {683, 397}, {}, "Custom.683x397"},
      {"PageSize=Custom.241x140mm", "hd-custom", {683, 397}, {}, "Custom.683x397"},
      // The driver's form of that size.
      {"media=custom_form_241x140mm", "hd-custom", {683, 397}, {}, "Form241x140"},
      {"", "hd-custom-set", {683, 397}, {}, "Custom.683x397"},
      {"media=Letter", "hd-custom", {612, 792}, {18, 36, 15, 24}, "Letter"},
  };
  if (!OwnCups::filtered())
    std::cout << "[ NOTE     ] without cups-filters the queues take the document unfiltered, "
                 "and what they print is not read back\n";
  for (const SetUpSize& c : cases) {
    SCOPED_TRACE(*c.userOption ? c.userOption : c.queue);
    std::optional<UserOptions> options;
    if (*c.userOption)
      options.emplace(QByteArray("Default ") + c.queue + ' ' + c.userOption);
    else
      useDefault(c.queue);
    SystemPrintService service(pdfFolder_.path());
    const Paper paper = service.paper();
    EXPECT_NEAR(paper.width, (c.sheet.width() - c.margins.left() - c.margins.right()) * 20, 1);
    EXPECT_NEAR(paper.height, (c.sheet.height() - c.margins.top() - c.margins.bottom()) * 20, 1);

    QFile::remove(server_->printed(c.queue));
    const JobResult r = printPage(service);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(readDocument(server_->lastDocument()).page, c.sheet);
    EXPECT_EQ(server_->lastJobAttribute("media"), QStringList{QString::fromLatin1(c.media)});
    expectPrintedOn(c.queue, c.sheet);
  }
}

// A user who set options for a printer (lpoptions -p Q -o ...) before it
// became the system's default has a Dest line for it and no Default line:
// the job goes to the server's default printer, where lp prints, on the
// user's paper, not to a PDF file.
TEST_F(CupsPrinting, TheServersDefaultTakesTheJobWhereTheUserOnlySetItsOptions) {
  UserOptions options(QByteArray("Dest ") + OwnCups::kServerDefault + " media=Custom.241x140mm");
  SystemPrintService service(pdfFolder_.path());
  EXPECT_NEAR(service.paper().height, 397 * 20, 1);
  QFile::remove(server_->printed(OwnCups::kServerDefault));
  const QString before = server_->lastDocument();
  const JobResult r = printPage(service);
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_TRUE(r.pdfPath.isEmpty()) << r.pdfPath.toStdString();
  EXPECT_TRUE(QDir(pdfFolder_.path()).isEmpty());
  ASSERT_NE(server_->lastDocument(), before);
  EXPECT_TRUE(server_->lastJobAttribute("job-printer-uri")
                  .value(0)
                  .endsWith(QStringLiteral("/") + OwnCups::kServerDefault));
  EXPECT_EQ(server_->lastJobAttribute("media"), QStringList{"Custom.683x397"});
  expectPrintedOn(OwnCups::kServerDefault, {683, 397});
}

// What a queue's administrator set as its defaults (landscape in either
// spelling, mirrored, two pages a sheet or a booklet, fit to the page, odd
// pages only, a range of pages) changes nothing on the pages: the job names
// them upright and unmirrored, one a sheet, every one, at their own size,
// and the filters print every word where the document put it.
TEST_F(CupsPrinting, AQueuesDefaultsNeitherTurnNorTileNorShrinkNorDropPages) {
  const struct {
    const char* queue;
    QSizeF sheet;  // points
  } cases[] = {{"hd-turned", {683, 397}},
               {"hd-a4-turned", {595, 842}},
               {"hd-two-up", {595, 842}},
               {"hd-fit", {612, 792}},
               {"hd-odd", {595, 842}},
               {"hd-landscape", {683, 397}},
               {"hd-mirror", {595, 842}},
               {"hd-page-2", {595, 842}},
               {"hd-booklet", {595, 842}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queue);
    useDefault(c.queue);
    SystemPrintService service(pdfFolder_.path());
    QFile::remove(server_->printed(c.queue));
    const JobResult r = printPage(service, 2);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const Document sent = readDocument(server_->lastDocument());
    EXPECT_EQ(sent.page, c.sheet);
    ASSERT_EQ(sent.pages, 2);
    ASSERT_EQ(sent.words.size(), 4);
    EXPECT_EQ(server_->lastJobNumber("orientation-requested"), 3);  // portrait
    EXPECT_EQ(server_->lastJobNumber("number-up"), 1);
    EXPECT_EQ(server_->lastJobAttribute("page-set"), QStringList{"all"});
    EXPECT_EQ(server_->lastJobNumber("fit-to-page"), 0);
    EXPECT_EQ(server_->lastJobAttribute("print-scaling"), QStringList{"none"});
    EXPECT_EQ(server_->lastJobNumber("landscape"), 0);
    EXPECT_EQ(server_->lastJobNumber("mirror"), 0);
    EXPECT_EQ(server_->lastJobAttribute("booklet"), QStringList{"off"});
    EXPECT_EQ(server_->lastJobAttribute("position"), QStringList{"center"});
    EXPECT_EQ(server_->lastJobRanges("page-ranges"), (QList<QPair<int, int>>{{1, 2}}));
    const std::optional<Document> filtered = expectPrintedOn(c.queue, c.sheet);
    if (!filtered) continue;
    const Document& printed = *filtered;
    EXPECT_EQ(printed.pages, 2);
    EXPECT_EQ(printed.words.size(), sent.words.size());
    if (printed.words.size() != sent.words.size()) continue;
    for (qsizetype i = 0; i < sent.words.size(); ++i) {
      EXPECT_NEAR(printed.words[i].x(), sent.words[i].x(), 1) << i;
      EXPECT_NEAR(printed.words[i].y(), sent.words[i].y(), 1) << i;
    }
  }
}

// The printer is taken once for a print: its job goes to that printer, on
// the paper measured, though the default printer changed in between; and a
// print taken without a printer stays a PDF file.
TEST_F(CupsPrinting, AJobGoesToThePrinterAndPaperItWasMeasuredOn) {
  useDefault("hd-a4");
  SystemPrintService service(pdfFolder_.path());
  const std::unique_ptr<PrintService> taken = service.take();
  useDefault("hd-form");
  EXPECT_NEAR(service.paper().height, 397 * 20, 1);
  EXPECT_NEAR(taken->paper().height, 842 * 20, 1);
  const JobResult r = printPage(*taken);
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_EQ(readDocument(server_->lastDocument()).page, QSizeF(595, 842));
  EXPECT_EQ(server_->lastJobAttribute("media"), QStringList{"A4"});
  EXPECT_TRUE(server_->lastJobAttribute("job-printer-uri").value(0).endsWith("/hd-a4"));

  useDefault("hd-none");  // no such printer: no default
  const std::unique_ptr<PrintService> none = service.take();
  useDefault("hd-form");
  const QString before = server_->lastDocument();
  const JobResult pdf = printPage(*none);
  ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
  EXPECT_TRUE(pdf.pdfPath.startsWith(pdfFolder_.path())) << pdf.pdfPath.toStdString();
  EXPECT_EQ(readDocument(pdf.pdfPath).page, QSizeF(595, 842));
  EXPECT_EQ(server_->lastDocument(), before);
}

// A printer that takes no jobs: the job fails, naming the printer, and the
// server holds nothing of it.
TEST_F(CupsPrinting, ARefusedJobFailsAndLeavesNothing) {
  useDefault("hd-refusing");
  SystemPrintService service(pdfFolder_.path());
  const QString before = server_->lastDocument();
  const JobResult r = printPage(service);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.error.startsWith(QStringLiteral("打印机未能接受打印任务")))
      << r.error.toStdString();
  EXPECT_TRUE(r.error.endsWith(QStringLiteral("：hd-refusing"))) << r.error.toStdString();
  EXPECT_TRUE(r.pdfPath.isEmpty());
  EXPECT_TRUE(QDir(pdfFolder_.path()).isEmpty());
  EXPECT_EQ(server_->lastDocument(), before);
}

}  // namespace
}  // namespace hd::print
