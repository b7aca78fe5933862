/*
 * Tests a Printer against two services: a RecordingPrintService that keeps each job as a list of
 * Ops, checked as text through describe(), and a SystemPrintService that writes PDFs into a
 * folder, checked by reading the file back with pdftotext. The Printer keeps a cursor (currentX,
 * currentY, in twips) and a current font. print draws at the cursor, then moves it down one text
 * height and back to x 0; printInline moves it right by the text's width. A job opens only at the
 * first drawing and closes with endDoc, abandonDoc or the Printer's destruction, after which
 * cursor and font start again from their defaults. Full disks, read-only folders and short writes
 * come from test::FullDisk, test::PermissionsHold and write callbacks passed to the service.
 */
#include "platform/print/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFontDatabase>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

#include "tests/support/filefaults.h"

namespace hd::print {
namespace {

// Turns UTF-8 literals into a QStringList, so expected lines compare directly with describe()'s
// output.
QStringList lines(std::initializer_list<const char*> l) {
  QStringList out;
  for (const char* s : l) out << QString::fromUtf8(s);
  return out;
}

// Worked case: from (1500, 300), printInline draws 客户： there and leaves x at 1500 + wA. print then
// draws 墨汀 at that x, returns x to 0 and lowers y by h9. A second print lowers y by another h9.
TEST(Printer, PrintMovesDownAndInlineMovesRight) {
  RecordingPrintService service;
  Printer p(service, QStringLiteral("t"));
  const Font f9;
  const double h9 = textHeightTwips(QStringLiteral("客户"), f9);
  const double wA = textWidthTwips(QStringLiteral("客户："), f9);
  ASSERT_GT(h9, 0);
  ASSERT_GT(wA, 0);

  p.currentX = 1500;
  p.currentY = 300;
  p.printInline(QStringLiteral("客户："));
  EXPECT_DOUBLE_EQ(p.currentX, 1500 + wA);
  EXPECT_DOUBLE_EQ(p.currentY, 300);
  p.print(QStringLiteral("墨汀"));
  EXPECT_DOUBLE_EQ(p.currentX, 0);
  EXPECT_DOUBLE_EQ(p.currentY, 300 + h9);
  p.print(QStringLiteral("x"));
  EXPECT_DOUBLE_EQ(p.currentY, 300 + 2 * h9);

  // ops[0] is the inline text; ops[1] shows that print draws where printInline left the cursor,
  // and ops[2] that it draws on the next line.
  const std::vector<Op> ops = service.lastJob();
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_DOUBLE_EQ(ops[1].x, 1500 + wA);
  EXPECT_DOUBLE_EQ(ops[1].y, 300);
  EXPECT_DOUBLE_EQ(ops[2].x, 0);
  EXPECT_DOUBLE_EQ(ops[2].y, 300 + h9);
}

// The line advance uses the font set when print is called, not the default 9 pt.
TEST(Printer, HeightFollowsTheCurrentFont) {
  RecordingPrintService service;
  Printer p(service, QStringLiteral("t"));
  p.setFontSize(20);
  p.print(QStringLiteral("T"));
  Font f20;
  f20.size = 20;
  EXPECT_DOUBLE_EQ(p.currentY, textHeightTwips(QStringLiteral("T"), f20));
  // A 20 pt line is about 400 twips high; leading varies by face.
  EXPECT_GT(p.currentY, 380);
  EXPECT_LT(p.currentY, 560);
}

// Each text line reads kind, position, face, size, a "b" when bold, then the text. Font settings
// survive newPage: 二 is still in 黑体, now at 10.5 pt and not bold. One job in total shows that
// destroying the Printer after endDoc opens no second one.
TEST(Printer, RecordsOpsWithFontsAndDefaultFace) {
  RecordingPrintService service;
  {
    Printer p(service, QStringLiteral("t"));
    p.currentX = 10;
    p.print(QStringLiteral("默认"));
    p.line(100, 200, 5000, 200.5);
    p.setFontName(QStringLiteral("黑体"));
    p.setFontSize(16);
    p.setBold(true);
    p.currentX = 1500;
    p.currentY = 300.25;
    p.print(QStringLiteral("墨汀"));
    p.setFontSize(10.5);
    p.setBold(false);
    p.newPage();
    EXPECT_DOUBLE_EQ(p.currentX, 0);
    EXPECT_DOUBLE_EQ(p.currentY, 0);
    p.print(QStringLiteral("二"));
    EXPECT_TRUE(p.endDoc().ok);
  }
  EXPECT_EQ(describe(service.lastJob()), lines({
                                             "text 10,0 宋体 9 默认",
                                             "line 100,200-5000,200.5",
                                             "text 1500,300.25 黑体 16 b 墨汀",
                                             "newpage",
                                             "text 0,0 黑体 10.5 二",
                                             "end",
                                         }));
  EXPECT_EQ(service.jobs().size(), 1u);
}

// Moving the cursor, changing the font and calling newPage open no job and record nothing. The
// line's own coordinates are used, not currentX.
TEST(Printer, JobStartsWithTheFirstDrawing) {
  RecordingPrintService service;
  Printer p(service, QStringLiteral("t"));
  p.currentX = 500;
  p.setFontSize(12);
  p.newPage();  // nothing to break yet
  EXPECT_FALSE(p.started());
  EXPECT_TRUE(service.jobs().empty());

  p.line(0, 0, 10, 0);
  EXPECT_TRUE(p.started());
  EXPECT_EQ(service.jobs().size(), 1u);
  EXPECT_EQ(describe(service.lastJob()), lines({"line 0,0-10,0"}));
}

// With nothing drawn, endDoc succeeds with an empty pdfPath and sends no job to the service.
TEST(Printer, JobWithoutDrawingPrintsNothing) {
  RecordingPrintService service;
  Printer p(service, QStringLiteral("t"));
  const JobResult r = p.endDoc();
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.pdfPath.isEmpty());
  EXPECT_TRUE(service.jobs().empty());
}

// The second job's text is drawn at 0,0 in 宋体 9 and is not bold, so neither the cursor nor the
// font carries over from the first job.
TEST(Printer, NextJobStartsFresh) {
  RecordingPrintService service;
  Printer p(service, QStringLiteral("t"));
  p.setFontName(QStringLiteral("黑体"));
  p.setFontSize(14);
  p.setBold(true);
  p.print(QStringLiteral("一"));
  ASSERT_TRUE(p.endDoc().ok);
  EXPECT_FALSE(p.started());
  p.print(QStringLiteral("二"));
  p.endDoc();
  ASSERT_EQ(service.jobs().size(), 2u);
  EXPECT_EQ(describe(service.jobs()[1]), lines({"text 0,0 宋体 9 二", "end"}));
}

// Once the service refuses the job, failed() is true while started() stays false. Every later
// drawing call records nothing, and endDoc reports the failure with a non-empty message.
TEST(Printer, FailingTargetFailsTheJob) {
  RecordingPrintService service;
  service.setFailing(true);
  Printer p(service, QStringLiteral("t"));
  p.print(QStringLiteral("一"));
  EXPECT_TRUE(p.failed());
  EXPECT_FALSE(p.started());
  p.line(0, 0, 1, 1);
  p.newPage();
  p.printInline(QStringLiteral("二"));
  const JobResult r = p.endDoc();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.isEmpty());
  EXPECT_TRUE(service.jobs().empty());
}

// Destroying a Printer whose job is still open ends that job, which records "end".
TEST(Printer, OpenJobEndsWithThePrinterObject) {
  RecordingPrintService service;
  {
    Printer p(service, QStringLiteral("t"));
    p.print(QStringLiteral("一"));
  }
  EXPECT_EQ(describe(service.lastJob()), lines({"text 0,0 宋体 9 一", "end"}));
}

// installedFace maps page face names to installed families; unknown and empty names fall back to
// the same family as 宋体. The second loop checks that those families exist here, so a failure there
// points to the machine's fonts, not to the mapping.
TEST(Faces, PageFacesMapToInstalledFonts) {
  const struct {
    const char* face;
    const char* installed;
  } cases[] = {
      {"宋体", "AR PL UMing CN"},
      {"黑体", "WenQuanYi Zen Hei"},
      {"WenQuanYi Zen Hei", "WenQuanYi Zen Hei"},
      {"没有这种字体", "AR PL UMing CN"},
      {"", "AR PL UMing CN"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(installedFace(QString::fromUtf8(c.face)), QString::fromUtf8(c.installed)) << c.face;
  for (const char* face : {"AR PL UMing CN", "WenQuanYi Zen Hei"})
    EXPECT_TRUE(QFontDatabase::families().contains(QString::fromUtf8(face))) << face;
}

// There are 20 twips to a point, so a one-em character at 9 pt is 180 twips and at 18 pt 360.
// Three characters measure three times one, to within 0.01.
TEST(Metrics, WidthGrowsWithTextAndSize) {
  Font f;
  const double one = textWidthTwips(QStringLiteral("汉"), f);
  // A CJK character is one em wide: 9 pt = 180 twips.
  EXPECT_NEAR(one, 180, 1);
  EXPECT_NEAR(textWidthTwips(QStringLiteral("汉汉汉"), f), 3 * one, 0.01);
  f.size = 18;
  EXPECT_NEAR(textWidthTwips(QStringLiteral("汉"), f), 360, 1);
}

// describe rounds to two decimals and drops trailing zeros: 0.125 becomes 0.13 and 2.999 becomes
// 3. 1e6 is written in full. A default-built Op is described as text in 宋体.
TEST(Describe, TrimsNumbers) {
  std::vector<Op> ops(2);
  ops[0].x = 1500.0;
  ops[0].y = 0.125;
  ops[0].text = QStringLiteral("a");
  ops[0].font.size = 14.25;
  ops[1].kind = Op::Line;
  ops[1].x = -57;
  ops[1].y = 1.1;
  ops[1].x2 = 2.999;
  ops[1].y2 = 1e6;
  EXPECT_EQ(describe(ops), lines({"text 1500,0.13 宋体 14.25 a", "line -57,1.1-3,1000000"}));
}

// --- PDF output ------------------------------------------------------------

QString pdftotext(const QString& option, const QString& path) {
  // Passing "-" sends the extracted text to standard output; a run longer than 30 s gives an empty
  // string.
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {option, path, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Top-left corner, in points, of the first word on the first page.
QPointF firstWordCorner(const QString& path) {
  // Takes xMin and yMin of the first <word> element in the -bbox output. (-1, -1) when no word is
  // found, which fails the callers' nearness checks.
  static const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)")re"));
  const QRegularExpressionMatch m = word.match(pdftotext(QStringLiteral("-bbox"), path));
  return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble())
                      : QPointF(-1, -1);
}

// The parameter is a face name, where "" keeps the default face. SetUp skips the test when
// pdftotext is not installed.
class PdfOutput : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
      GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_TRUE(dir_.isValid());
  }
  QTemporaryDir dir_;
};

TEST_P(PdfOutput, TextReadsBackAsPrinted) {
  const QString sample = QStringLiteral("送货单 户 客户名称 金额合计(大写) 壹佰元整 ￥100.00");
  SystemPrintService service(dir_.path(), true);
  JobResult r;
  {
    Printer p(service, QStringLiteral("送货单"));
    if (*GetParam()) p.setFontName(QString::fromUtf8(GetParam()));
    p.currentX = 1440;
    p.currentY = 1440;
    p.setFontSize(12);
    p.print(sample);
    p.line(1440, 2000, 10000, 2000);
    r = p.endDoc();
  }
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  ASSERT_TRUE(QFileInfo::exists(r.pdfPath));
  EXPECT_TRUE(r.pdfPath.startsWith(dir_.path()));
  const QString text = pdftotext(QStringLiteral("-layout"), r.pdfPath);
  EXPECT_TRUE(text.contains(sample)) << text.toStdString();
  EXPECT_FALSE(text.contains(QChar(0x2F3E))) << text.toStdString();  // Kangxi radical 户

  // 1440 twips = 72 pt from the sheet's corner; the text's top, not its baseline.
  const QPointF corner = firstWordCorner(r.pdfPath);
  EXPECT_NEAR(corner.x(), 72, 0.5);
  EXPECT_NEAR(corner.y(), 72, 1);
}

INSTANTIATE_TEST_SUITE_P(Faces, PdfOutput, ::testing::Values("", "黑体"));

// The folder lies under a plain file, so it cannot be created. The job fails at its first drawing,
// and the error starts with a fixed prefix and names the folder.
TEST(PdfFolder, UnwritableFolderFailsTheJob) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString blocker = dir.filePath(QStringLiteral("file"));
  QFile f(blocker);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString folder = blocker + QStringLiteral("/pdf");  // under a plain file
  SystemPrintService service(folder, true);
  Printer p(service, QStringLiteral("t"));
  p.print(QStringLiteral("一"));
  EXPECT_TRUE(p.failed());
  const JobResult r = p.endDoc();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.error.startsWith(QStringLiteral("无法写入PDF文件夹："))) << r.error.toStdString();
  EXPECT_TRUE(r.error.contains(QStringLiteral("pdf")));
}

// A page the disk does not take whole is a failed job, and no file is left
// in the folder: neither a fragment under the page's name nor the temporary.
TEST(PdfFolder, APageNotWrittenWholeFailsTheJobAndLeavesNoFile) {
  // One page printed into a given folder. A first run with no limit measures the whole PDF's size,
  // so the cases below can cut the disk off at 0 bytes, halfway, and one byte short.
  auto printPage = [](const QString& folder) {
    SystemPrintService service(folder, true);
    Printer p(service, QStringLiteral("t"));
    p.setFontSize(20);
    p.print(QStringLiteral("送货单 客户名称 金额合计"));
    p.line(0, 2000, 10000, 2000);
    return p.endDoc();
  };
  qint64 whole = 0;
  {
    QTemporaryDir dir;
    const JobResult r = printPage(dir.path());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    whole = QFileInfo(r.pdfPath).size();
    ASSERT_GT(whole, 1000);
  }
  struct Case {
    const char* what;
    qint64 diskTakes;  // bytes a file may grow to; -1: no limit
    bool readOnlyFolder;
  };
  const Case cases[] = {
      {"disk full from the first byte", 0, false},
      {"disk full half way", whole / 2, false},
      {"disk full one byte short", whole - 1, false},
      {"read-only folder", -1, true},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("pdf"));
    ASSERT_TRUE(QDir().mkpath(folder));
    JobResult r;
    {
      // The holds live in optionals inside this block, so limits and permissions apply only while
      // the page prints and are lifted before the checks.
      std::optional<test::PermissionsHold> hold;
      std::optional<test::FullDisk> full;
      if (c.readOnlyFolder) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        hold.emplace();
      }
      if (c.diskTakes >= 0) full.emplace(rlim_t(c.diskTakes));
      r = printPage(folder);
    }
    // Write permission is given back so the folder can be listed and QTemporaryDir can remove it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_TRUE(r.pdfPath.isEmpty()) << c.what;
    EXPECT_TRUE(r.error.contains(QStringLiteral("PDF"))) << c.what << ": " << r.error.toStdString();
    // QDir::Hidden is included so that a leftover dot-named .part temporary would also show.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList()) << c.what;
  }
}

// A device that takes a page only in part, then nothing more, as a disk
// that fills up: the job fails, says the disk is full, and leaves no file.
TEST(PdfFolder, APageTakenInPartSaysTheDiskIsFull) {
  QTemporaryDir dir;
  long taken = 0;
  // The callback lets 4096 bytes through in total, then returns 0 on every later call. For
  // example, a first call of 6000 bytes writes 4096, and the next call gets n = 0, so it returns
  // 0.
  SystemPrintService service(dir.path(), true, [&taken](int fd, const char* data, long size) {
    const long n = std::min(size, 4096 - taken);
    if (n <= 0) return 0L;
    taken += n;
    return long(::write(fd, data, size_t(n)));
  });
  Printer p(service, QStringLiteral("t"));
  p.print(QStringLiteral("送货单 客户名称 金额合计"));
  const JobResult r = p.endDoc();
  EXPECT_FALSE(r.ok);
  // taken is exactly 4096, so the service kept writing up to the limit before it reported a full
  // disk.
  EXPECT_EQ(taken, 4096);
  EXPECT_TRUE(r.error.startsWith(QStringLiteral("PDF文件未能完整写入，磁盘已满")))
      << r.error.toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A held PDF takes its name only when kept; one never kept leaves nothing.
TEST(PdfFolder, AHeldPageTakesItsNameOnlyWhenKept) {
  // With holdFile, endDoc gives a pending result: pdfPath names the PDF, but only ".<name>.part"
  // exists. keepFile renames it and returns an empty string on success. discardFile removes it and
  // clears pdfPath.
  for (const bool kept : {true, false}) {
    SCOPED_TRACE(kept);
    QTemporaryDir dir;
    SystemPrintService service(dir.path(), true);
    Printer p(service, QStringLiteral("t"));
    p.holdFile();
    p.print(QStringLiteral("送货单"));
    JobResult r = p.endDoc();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_TRUE(r.pending);
    EXPECT_FALSE(QFileInfo::exists(r.pdfPath));
    const QStringList waiting = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(waiting, QStringList{"." + QFileInfo(r.pdfPath).fileName() + ".part"});
    if (kept) {
      EXPECT_EQ(r.keepFile(), QString());
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                QStringList{QFileInfo(r.pdfPath).fileName()});
      QFile f(r.pdfPath);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const QByteArray pdf = f.readAll();
      EXPECT_TRUE(pdf.startsWith("%PDF"));
      EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    } else {
      r.discardFile();
      EXPECT_EQ(r.pdfPath, QString());
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
  }
}

// A job given up leaves no job and no file, and the next one starts fresh.
TEST(Printer, AnAbandonedJobLeavesNothing) {
  // The same steps run on both services, against a job count and file list taken beforehand.
  // abandonDoc must leave both unchanged, and the same Printer must then finish a new job.
  RecordingPrintService recording;
  QTemporaryDir dir;
  SystemPrintService pdf(dir.path(), true);
  for (PrintService* service :
       {static_cast<PrintService*>(&recording), static_cast<PrintService*>(&pdf)}) {
    const size_t jobs = recording.jobs().size();
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    Printer p(*service, QStringLiteral("t"));
    p.print(QStringLiteral("一"));
    p.newPage();
    p.line(0, 0, 10, 0);
    p.abandonDoc();
    EXPECT_FALSE(p.started());
    EXPECT_EQ(recording.jobs().size(), jobs);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);
    p.print(QStringLiteral("二"));
    EXPECT_TRUE(p.endDoc().ok);
  }
  EXPECT_EQ(describe(recording.lastJob()), lines({"text 0,0 宋体 9 二", "end"}));
  // Only the second job's PDF is in the folder; the abandoned one left nothing.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// Both missing levels, a and b, are created, and the PDF lands directly in b with a .pdf suffix.
TEST(PdfFolder, MissingFolderIsCreated) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.filePath(QStringLiteral("a/b"));
  SystemPrintService service(folder, true);
  Printer p(service, QStringLiteral("t"));
  p.print(QStringLiteral("一"));
  const JobResult r = p.endDoc();
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_EQ(QFileInfo(r.pdfPath).absolutePath(), QFileInfo(folder).absoluteFilePath());
  EXPECT_TRUE(r.pdfPath.endsWith(QStringLiteral(".pdf")));
}

}  // namespace
}  // namespace hd::print
