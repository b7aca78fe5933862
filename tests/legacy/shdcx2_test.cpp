/*
 * Tests the printed-notes report window. Command8 and Command9 both search by customer name and
 * date range into the report grid, and only Command8 writes the total into Text3. Command4 prints
 * the grid as a paged report after measuring it against the sheet, and Command7 exports the notes
 * of the last search to the spreadsheet named in Text15. Voided note 120 and April note 7 never
 * appear, so a March search lists 112, 12 and 8. One test prints an OldNoteReport straight to PDF
 * and reads the pages back with pdfinfo and pdftotext.
 */
#include "legacy/shdcx2.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>

#include "legacy/oldreport.h"
#include "platform/print/printer.h"
#include "tests/legacy/shbfixture.h"
#include "tests/support/tempfolder.h"
#include "tests/support/xlsxsheet.h"

namespace hd {
namespace {

using test::legacy::ShbFixture;

struct Shdcx2Test : ::testing::Test, ShbFixture {
  void SetUp() override { w = open<Shdcx2>(); }
  void search(const QString& button, const QString& name, QDate from = QDate(2024, 3, 1),
              QDate to = QDate(2024, 3, 31)) {
    w->setText("Text7", name);
    w->setDates(from, to);
    w->button(button)->click();
  }
  // Absent cells read as empty, so a cleared row compares equal to eight empty strings.
  QStringList gridRow(int r) {
    QStringList out;
    for (int c = 0; c < w->reportGrid()->columnCount(); ++c) {
      const QTableWidgetItem* i = w->reportGrid()->item(r, c);
      out << (i ? i->text() : QString());
    }
    return out;
  }
  std::unique_ptr<Shdcx2> w;
};

TEST_F(Shdcx2Test, BothSearchesListPrintedNotesAndOnlyOneTotals) {
  EXPECT_EQ(w->windowTitle(), "送货单查询");
  // Text15 starts on the program folder; the export test later overwrites it with the target file.
  EXPECT_EQ(w->text("Text15"), QDir::toNativeSeparators(t.context().folder()));
  const QString first = db->scalar("select gsmc from khb order by rowid");
  EXPECT_EQ(w->text("Text7"), first);
  // A letter code that matches nothing, answered No: the first customer.
  w->setText("Text7", "x");
  // Text1 takes a letter code that matches no customer; with No queued, the name box goes back to
  // the first customer and focus moves to Command1.
  w->setText("Text1", "QQQQ");
  t.dialogs().answer(Answer::No);
  w->button("Command2")->click();
  EXPECT_EQ(t.dialogs().lastText(), "没有查询到客户，是否重新查询？");
  EXPECT_EQ(w->text("Text7"), first);
  EXPECT_EQ(w->focusedName(), "Command1");
  search("Command8", "");
  ASSERT_EQ(w->reportGrid()->rowCount(), 4);
  EXPECT_EQ(gridRow(0), (QStringList{"NO。", "送货单编号", "客户名称", "送货日期", "合计金额",
                                     "发 货 人", "", ""}));
  // Rows keep the stored date text, 2024/3/31 and 2024-03-01 alike, and column 0 numbers the rows
  // from 1.
  EXPECT_EQ(gridRow(1), (QStringList{"1", "112", "O'Brien Ltd", "2024/3/31", "50", "", "", ""}));
  EXPECT_EQ(gridRow(2).mid(0, 6),
            (QStringList{"2", "12", "华南公司", "2024-03-01", "1234.5", "李四"}));
  EXPECT_EQ(gridRow(3).mid(0, 2), (QStringList{"3", "8"}));
  // 50 + 1234.5, plus nothing for note 8, which stores no hj, gives 1284.5.
  EXPECT_EQ(w->text("Text3"), "1284.5");

  // Nothing found: the cells go, the rows stay; the total box says 0, or
  // keeps its text after the export search.
  search("Command9", "华北");
  EXPECT_EQ(t.dialogs().lastText(), "无此商品");
  EXPECT_EQ(t.dialogs().shown().back().spec.title, "墨汀货单打印");
  EXPECT_EQ(w->reportGrid()->rowCount(), 4);
  EXPECT_EQ(gridRow(1), QStringList(8, QString()));
  // Command9 leaves Text3 alone even when nothing is found; only Command8 sets it to 0 on an empty
  // result.
  EXPECT_EQ(w->text("Text3"), "1284.5");
  search("Command8", "华北");
  EXPECT_EQ(w->text("Text3"), "0");
  // Only 12 matches in March: the other notes containing 华 are voided 120 and April's 7.
  search("Command9", "华");
  EXPECT_EQ(gridRow(1).mid(0, 2), (QStringList{"1", "12"}));
  // Still 0 from the Command8 search, because Command9 found rows but set no total.
  EXPECT_EQ(w->text("Text3"), "0");
}

TEST_F(Shdcx2Test, TheReportOfThreeNotesByPosition) {
  search("Command8", "");
  w->button("Command4")->click();
  const auto ops = t.printing().lastJob();
  QStringList d = print::describe(ops);
  // Rules of the headings row: the column rules, the right edge, the bottom.
  for (const char* rule :
       {"line 570,800-570,1100", "line 1170,800-1170,1100", "line 2270,800-2270,1100",
        "line 5070,800-5070,1100", "line 6470,800-6470,1100", "line 7870,800-7870,1100",
        "line 9800,800-9800,1100", "line 570,800-9800,800", "line 570,2000-9800,2000",
        "line 570,2600-9800,2600"})
    EXPECT_TRUE(d.contains(rule)) << rule;
  bool amount = false;
  for (const print::Op& op : ops)
    if (op.text == "1234.5") amount = op.x == 6670 && op.y == 1450;
  EXPECT_TRUE(amount);
  QString footer;
  for (const print::Op& op : ops)
    if (op.kind == print::Op::Text && op.y == 2400) footer += op.text;
  EXPECT_EQ(footer, "打印日期和时间:2027-3-2 9:05:03    总计金额：1284.5  元       公司盖章：");
}

TEST_F(Shdcx2Test, ALongReportGoesOnOnFurtherPages) {
  // Forty-five extra March notes for one customer make the grid run past the first page.
  for (int i = 0; i < 45; ++i)
    add({{"khmc", "长单公司"},
         {"shdhm", QString::number(1000 + i)},
         {"rq", "2024-03-05"},
         {"shdzt", kStatePrinted}});
  search("Command8", "长单");
  w->button("Command4")->click();
  const auto ops = t.printing().lastJob();
  int pages = 1;
  QStringList secondPage;
  for (const print::Op& op : ops) {
    if (op.kind == print::Op::NewPage)
      ++pages;
    else if (pages == 2 && op.kind == print::Op::Text)
      secondPage << op.text;
  }
  EXPECT_EQ(pages, 2);
  // Guards the reads up to index 6 below.
  ASSERT_GE(secondPage.size(), 12);
  EXPECT_EQ(secondPage.mid(0, 4),
            (QStringList{"送  货  单  报  表", "送货帐务清单", "开始日期： ", "2024-3-1"}));
  EXPECT_EQ(secondPage[6], "NO。");
  // Row numbers 41 and 45 land on page two, under a repeated title and heading row.
  EXPECT_TRUE(secondPage.contains("41"));
  EXPECT_TRUE(secondPage.contains("45"));
  EXPECT_TRUE(secondPage.contains("  元       公司盖章："));
}

TEST_F(Shdcx2Test, TheReportIsMeasuredAgainstTheSheetFirst) {
  // A name of 72 characters runs past the right edge of A4 in the customer column.
  add({{"khmc", QString(70, QChar(u'长')) + "公司"},
       {"shdhm", "1001"},
       {"rq", "2024-03-05"},
       {"shdzt", kStatePrinted}});
  search("Command8", "");
  t.printing().setPaper(print::a4Paper());
  w->button("Command4")->click();  // No, the default
  ASSERT_EQ(t.dialogs().texts().size(), 1u);
  // The message quotes the text cut to twelve characters and an ellipsis.
  EXPECT_TRUE(t.dialogs().lastText().startsWith("“长长长长长长长长长长长长…”超出纸张右边 "))
      << t.dialogs().lastText().toStdString();
  EXPECT_TRUE(t.dialogs().lastText().endsWith("毫米，请把过长的文字改短。是否仍然打印？"));
  // Refusing leaves no job; the same click with Yes queued prints exactly one.
  EXPECT_TRUE(t.printing().jobs().empty());
  t.dialogs().answer(Answer::Yes);
  w->button("Command4")->click();
  EXPECT_EQ(t.printing().jobs().size(), 1u);
}

TEST(OldNoteReportPdf, FortyFiveNotesMakeTwoA4PagesWhoseTextReadsBack) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "no pdftotext";
  test::TempFolder folder;
  OldNoteReport r;
  r.rows.push_back({"NO。", "送货单编号", "客户名称", "送货日期", "合计金额", "发 货 人"});
  for (int i = 1; i <= 45; ++i)
    r.rows.push_back(
        {QString::number(i), QString::number(1000 + i), "长单公司", "2024-03-05", "10", "张三"});
  r.from = "2024-3-1";
  r.to = "2024-3-31";
  r.total = "450";
  r.printedAt = "2027-3-2 9:05:03";
  print::SystemPrintService pdf(folder.path(), true);
  print::Printer printer(pdf, "送货单报表");
  printOldNoteReport(printer, r);
  const print::JobResult job = printer.endDoc();
  ASSERT_TRUE(job.ok) << job.error.toStdString();
  auto run = [&](const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    // Output is read only once the tool ends or 30 seconds pass; a tool that fails yields empty
    // text, and the checks below then fail.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  const QString info = run("pdfinfo", {job.pdfPath});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\b"))) << info.toStdString();
  // Either 841 or 842 is accepted as the rounded A4 height in points.
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595[.0-9]* x 84[12]")))
      << info.toStdString();  // A4
  QStringList pages = run("pdftotext", {job.pdfPath, "-"}).split('\f');
  ASSERT_GE(pages.size(), 2);
  // Spaced-out words read back as separate words, perhaps on lines of their own.
  for (QString& page : pages) page.remove(QRegularExpression("\\s"));
  EXPECT_TRUE(pages[0].contains("货单报表")) << pages[0].left(60).toStdString();
  // 1040 is the 40th note, so the first page holds at least forty rows, while 1045 and the total
  // come on page two.
  EXPECT_TRUE(pages[0].contains("1040"));
  EXPECT_TRUE(pages[1].contains("送货帐务清单"));
  EXPECT_TRUE(pages[1].contains("1045"));
  EXPECT_TRUE(pages[1].contains("总计金额：450"));
}

TEST_F(Shdcx2Test, TheExportWritesTheNotesOfTheLastSearch) {
  if (QStandardPaths::findExecutable("unzip").isEmpty()) GTEST_SKIP() << "unzip is not installed";
  add({{"khmc", "零号公司"},
       {"shdhm", "0012"},
       {"rq", "2024-03-20"},
       {"hj", "7"},
       {"shrqm", "王五"},
       {"shdzt", kStatePrinted}});
  const QStringList header{"送货单号码", "客户名称", "送货日期", "合计", "送货人"};
  const QString file = t.folder().file("notes.xlsx");
  auto exportNow = [&] {
    w->setText("Text15", file);
    // The first export creates the file; the second finds it there and needs Yes to the replace
    // question.
    if (QFile::exists(file)) t.dialogs().answer(Answer::Yes);  // replace it
    w->button("Command7")->click();
    EXPECT_EQ(t.dialogs().lastText(), "数据成功导出");
    EXPECT_EQ(t.dialogs().shown().back().spec.title, "提示窗口");
    return test::readSheet(file);
  };
  for (const char* button : {"Command8", "Command9"}) {
    search(button, "零号");
    // The export takes the result of the last search, not the current text of the name box.
    w->setText("Text7", "华");  // changing the name afterwards changes nothing
    const test::Sheet sheet = exportNow();
    ASSERT_EQ(sheet.rows.size(), 2u) << button;
    EXPECT_EQ(sheet.rows[0], header);
    EXPECT_EQ(sheet.rows[1], (QStringList{"0012", "零号公司", "2024-03-20", "7", "王五"}));
    // Only column index 3, the total, is a number cell; the others stay text, so 0012 keeps its
    // leading zeros.
    EXPECT_EQ(sheet.numbers[1], QList<int>{3});  // the total, which a spreadsheet adds up
  }
  // With no path, the export refuses and puts focus back on Text15.
  w->setText("Text15", "");
  w->button("Command7")->click();
  EXPECT_EQ(t.dialogs().lastText(), "请选择保存位置");
  EXPECT_EQ(w->focusedName(), "Text15");
}

}  // namespace
}  // namespace hd
