#include "customers/khxxdr.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/recordgrid.h"
#include "tests/customers/customerfixture.h"

namespace hd {
namespace {

QString fixture(const QString& name) {
  return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../fixtures/") + name);
}

QString deliveredTemplate() {
  return QFileInfo(QStringLiteral(__FILE__))
      .dir()
      .filePath(QStringLiteral("../../resources/khb.xls"));
}

const QString kTitle = QStringLiteral("客户导入");

struct KhxxdrTest : ::testing::Test, test::CustomerFixture {
  // Puts a workbook into the program folder as khb.xls and opens the window.
  Khxxdr& open(const QString& workbook) {
    if (!workbook.isEmpty()) {
      EXPECT_TRUE(QFile::copy(workbook, folder.file("khb.xls"))) << workbook.toStdString();
    }
    w = std::make_unique<Khxxdr>(*context);
    w->show();
    return *w;
  }
  QStringList listed() const {
    QStringList out;
    QAbstractItemModel* m = w->grid()->model();
    for (int r = 0; r < m->rowCount(); ++r) out << m->data(m->index(r, 0)).toString();
    return out;
  }
  QStringList row(int rowid) {
    auto rows = db->query("select * from khb where rowid = ?", {rowid});
    return rows.empty() ? QStringList() : rows.front().values;
  }
  const ScriptedDialogs::Shown& lastBox() const { return dialogs->shown().back(); }
  std::unique_ptr<Khxxdr> w;
};

QStringList customer(const QString& name, QStringList fields, const QString& code) {
  QStringList r{name};
  r += fields;
  r << code;
  return r;
}

TEST_F(KhxxdrTest, ImportsEveryNamedRowOfTheSheet) {
  open(fixture("import_customers.xls"));
  EXPECT_EQ(w->windowTitle(), "客户信息导入");
  EXPECT_EQ(w->size(), QSize(px(11880), px(8490)));
  EXPECT_TRUE(dialogs->shown().empty());
  EXPECT_EQ(listed(), QStringList{"示例客户"});
  w->button("Command4")->click();
  ASSERT_EQ(dialogs->shown().size(), 1u);
  EXPECT_EQ(lastBox().spec.text, "恭喜你，信息已成功导入");
  EXPECT_EQ(lastBox().spec.title, kTitle);
  EXPECT_EQ(lastBox().spec.icon, Icon::Information);
  EXPECT_FALSE(w->isVisible());

  const QString n = "无";
  const std::vector<QStringList> expected{
      customer("华东贸易公司",
               {"0571", "88886666", "文一路1号", "浙江", "杭州", "王五", "0571-1234", "13900001111",
                "3", "1", "0", "0", "1", "2", "a@example.cn", "老客户", "中国"},
               "HDMYGS"),
      // Number cells as the program writes numbers.
      customer("Beta Co.",
               {"755", "13800138000", n, n, n, n, n, n, "1", "0", "0", "0", "8", "0", n, "12.5", n},
               "BETA CO."),
      // The row without a name is left out.
      customer("张三(个人)", {n, n, n, n, n, n, n, n, "1", "2", "3", "4", n, n, n, n, n}, "ZS(GR)"),
      customer("丁商行", {n, n, n, n, n, n, n, n, "1", "2", "3", "4", "5", "6", n, n, n}, "DSX"),
      // Repeats are imported: only the first row is guarded.
      customer("华东贸易公司", {n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n}, "HDMYGS"),
  };
  EXPECT_EQ(test::CustomerFixture::column("gsmc"),
            (QStringList{"示例客户", "华东贸易公司", "Beta Co.", "张三(个人)", "丁商行",
                         "华东贸易公司"}));
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(row(int(i) + 2), expected[i]) << i;
  // The workbook read beside the window thread, then a bar over the rows stored.
  ASSERT_EQ(dialogs->progressShown().size(), 2u);
  EXPECT_EQ(dialogs->progressLabels(),
            (QStringList{"正在读取客户资料，请稍候…", "正在导入客户资料，请稍候…"}));
  EXPECT_TRUE(dialogs->progressShown()[0].beside);
  EXPECT_EQ(dialogs->progressShown()[1].steps, (std::vector<qint64>{1, 2, 3, 4, 5}));
  EXPECT_EQ(dialogs->progressShown()[1].total, 5);
}

// A spreadsheet program keeps each formula's last result beside it: that is
// what the user sees in the cell, and what is stored.
TEST_F(KhxxdrTest, FormulaCellsAreImportedAsTheirResults) {
  open(fixture("import_formulas.xls"));
  w->button("Command4")->click();
  ASSERT_EQ(dialogs->shown().size(), 1u);
  EXPECT_EQ(lastBox().spec.text, "恭喜你，信息已成功导入");
  const QString n = "无";
  // A number as a number cell gives it, a date as a date cell, a boolean as
  // 1 or 0, an empty text as an empty cell; the long text is kept in two
  // records of the workbook.
  EXPECT_EQ(row(2),
            customer("甲公司",
                     {"0571", "13900000005", "文一路1号", "浙江", "杭州", n, n, "13800138000", "1",
                      "0", "0", "0", "2", "0", "a@example.cn", "1", "中国"},
                     "JGS"));
  EXPECT_EQ(row(3), customer("乙商行",
                             {n, "25", QString(4200, u'长'), n, n, n, n, n, "0", n, n, n, n, n, n,
                              "2024-01-05", "0.3"},
                             pinyinInitials(QStringLiteral("乙商行"))));
}

// Number cells are stored as the spreadsheet shows their numbers: a format's
// quoted text, colours or locale never make a number a date, elapsed time
// keeps its days, and day 0 of the 1904 date system is its first day.
TEST_F(KhxxdrTest, NumberCellsAreImportedAsTheirFormatsShowThem) {
  const QString n = "无", d = "2023-03-15", t = "18:00:00";
  const struct {
    const char* workbook;
    std::vector<QStringList> rows;
  } cases[] = {
      {"import_number_formats.xls",
       {customer("数字格式公司",
                 {"250", "250", "250", "7", "42", "42", "123", "36:00:00", n, n, n, n, n, n,
                  "36:00:00", "23:59:59", "36:00:00"},
                 pinyinInitials(QStringLiteral("数字格式公司"))),
        customer("日期格式公司",
                 {"2024-01-05", "2024-01-05 12:00:00", "2024-01-05", "18:00:00", "00:00:30",
                  "2024-01-06 00:00:00", n, n, n, n, n, n, n, n, n, n, n},
                 pinyinInitials(QStringLiteral("日期格式公司")))}},
      {"import_dates_1904.xls",
       {customer("1904公司",
                 {"1904-01-01", "1904-01-02", "2024-01-05", "1904-01-01 12:00:00", n, n, n, n, n, n,
                  n, n, n, n, n, n, n},
                 pinyinInitials(QStringLiteral("1904公司")))}},
      // The section that shows the number decides whether it is a date, a
      // time or a number, with its own sign whether the section writes a
      // minus, a word (负5), a colour or nothing; a section that shows no
      // part of it stores its text, and leaves the cell empty where that is
      // blank; numbers go past a last section with @. Weekdays are dates;
      // thousandths of a second keep 23:59:59.914 in its day.
      {"import_format_sections.xls",
       {customer("格式分段公司",
                 {n, "50", d, "-1", d, d, d, d, "1", "0", "0", "0", "8", "0", "2023-03-15 23:59:59",
                  "23:59:59", "-5"},
                 pinyinInitials(QStringLiteral("格式分段公司"))),
        customer("格式分段商行",
                 {"1900-07-18", "-5", "-36:00:00", "-36:00:00", n, n, "2023-03-15 12:00:00", "-5",
                  "5", n, n, n, n, n, "-3.5", "36:00:00", "2023-03-16 00:00:00"},
                 pinyinInitials(QStringLiteral("格式分段商行"))),
        customer("正负号公司",
                 {"-5", "-3", "-7", "-2.4697", "-3.5", "-7", "-36:00:00", "06:00:00", n, n, n, n, n,
                  n, d, "-12.5", "-8"},
                 pinyinInitials(QStringLiteral("正负号公司"))),
        customer("只有文字公司",
                 {n, n, "n/a", "正", "负", "零", n, n, n, n, n, n, n, n, "-", "(负)", "多"},
                 pinyinInitials(QStringLiteral("只有文字公司"))),
        customer(
            "文本分段公司",
            {"-1", d, d, t, "0", "n", "5", "5", n, n, n, n, n, n, n, "z", "2023-03-15 12:00:00"},
            pinyinInitials(QStringLiteral("文本分段公司")))}},
      // Formats a workbook names by number alone: Chinese dates and times
      // where it names no country, Japanese ones where it names Japan.
      {"import_east_asian_dates.xls",
       {customer("中文日期公司", {d, d, d, d, d, t, t, t, n, n, n, n, n, n, t, d, d},
                 pinyinInitials(QStringLiteral("中文日期公司"))),
        customer("中文日期商行", {d, d, d, d, t, t, d, d, n, n, n, n, n, n, n, n, n},
                 pinyinInitials(QStringLiteral("中文日期商行")))}},
      {"import_east_asian_dates_japan.xls",
       {customer("日文日期公司", {d, d, d, d, d, t, t, d, n, n, n, n, n, n, d, d, d},
                 pinyinInitials(QStringLiteral("日文日期公司"))),
        customer("日文日期商行", {d, d, d, d, d, d, d, d, n, n, n, n, n, n, n, n, n},
                 pinyinInitials(QStringLiteral("日文日期商行")))}},
  };
  int stored = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.workbook);
    QFile::remove(folder.file("khb.xls"));
    dialogs->clear();
    open(fixture(c.workbook));
    w->button("Command4")->click();
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(lastBox().spec.text, "恭喜你，信息已成功导入");
    for (const QStringList& expected : c.rows) EXPECT_EQ(row(++stored), expected);
  }
}

// Workbooks that other programs wrote: the stream named in capitals, text
// cells with a NUL after the text.
TEST_F(KhxxdrTest, WorkbooksOfOtherWritersImportEveryCustomer) {
  const QString n = "无";
  const std::vector<QStringList> expected{
      customer("甲贸易公司",
               {"0571", "88886666", "文一路1号", "浙江", "杭州", "王五", n, "13900001111", "3", "1",
                "0", "0", "1", "2", "a@example.cn", "1", "中国"},
               pinyinInitials(QStringLiteral("甲贸易公司"))),
      customer("乙商行",
               {"021", "62345678", "南京路2号", "上海", "上海", "赵六", "021-5555", n, "2", "0",
                "0", "0", "0", "1", n, "2024-01-05", n},
               pinyinInitials(QStringLiteral("乙商行"))),
  };
  for (const char* workbook : {"import_stream_in_capitals.xls", "import_label_with_nul.xls"}) {
    SCOPED_TRACE(workbook);
    setCustomers({});
    QFile::remove(folder.file("khb.xls"));
    dialogs->clear();
    open(fixture(workbook));
    w->button("Command4")->click();
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(lastBox().spec.text, "恭喜你，信息已成功导入");
    QStringList wanted;
    for (const QStringList& customer : expected) wanted << customer.join('|');
    EXPECT_EQ(table(), wanted);
  }
}

TEST_F(KhxxdrTest, ASheetNamedSheet1IsFound) {
  open(fixture("import_capital_sheet_name.xls"));
  w->button("Command4")->click();
  EXPECT_EQ(lastBox().spec.text, "恭喜你，信息已成功导入");
  EXPECT_EQ(test::CustomerFixture::column("gsmc"), (QStringList{"示例客户", "戊公司"}));
}

TEST_F(KhxxdrTest, AFirstCustomerAlreadyStoredStopsTheWholeImport) {
  setCustomers({{"华东贸易公司"}});
  Khxxdr& window = open(fixture("import_customers.xls"));
  for (int press = 0; press < 2; ++press) {
    window.button("Command4")->click();
    EXPECT_EQ(lastBox().spec.text, "此客户已存在,不能重复导入");
    EXPECT_EQ(lastBox().spec.title, kTitle);
    EXPECT_EQ(lastBox().spec.icon, Icon::Warning);
  }
  EXPECT_EQ(test::CustomerFixture::column("gsmc"), QStringList{"华东贸易公司"});
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(listed(), QStringList{"华东贸易公司"});
}

TEST_F(KhxxdrTest, ARowThatCannotBeStoredUndoesTheImportAndIsNamed) {
  db->exec(
      "create trigger refuse before insert on khb when new.gsmc = '丁商行' "
      "begin select raise(abort, 'refused'); end");
  Khxxdr& window = open(fixture("import_customers.xls"));
  window.button("Command4")->click();
  ASSERT_EQ(dialogs->shown().size(), 1u);
  const QString message = lastBox().spec.text;
  EXPECT_TRUE(message.contains("第6行")) << message.toStdString();
  EXPECT_TRUE(message.contains("丁商行")) << message.toStdString();
  EXPECT_EQ(lastBox().spec.title, kTitle);
  EXPECT_EQ(test::CustomerFixture::column("gsmc"), QStringList{"示例客户"});
  EXPECT_TRUE(window.isVisible());
}

TEST_F(KhxxdrTest, AWorkbookThatCannotBeImportedIsToldAtOpeningAndWritesNothing) {
  const struct {
    const char* name;
    QString workbook;
    const char* message;  // a part of it
  } cases[] = {
      {"no workbook", "", "找不到客户资料文件"},
      {"not a workbook", fixture("make_import_fixtures.py"), "不是 Excel 97-2003 工作簿"},
      {"damaged workbook", fixture("import_corrupt.xls"), "无法读取"},
      // A zeroed sector in the string table: the first customer's remark
      // would end in NULs and the other names read empty.
      {"damaged string table", fixture("import_damaged_strings.xls"), "文件已损坏"},
      // The first customer's long remark with a zeroed sector in it, the
      // sheet's cells zeroed, a cell style lost so that cells would read
      // another's format.
      {"zeroed text", fixture("import_zeroed_text.xls"), "文件已损坏"},
      {"zeroed cells", fixture("import_zeroed_records.xls"), "文件已损坏"},
      {"a lost style", fixture("import_lost_style.xls"), "文件已损坏"},
      {"no sheet1", fixture("import_no_sheet1.xls"), "没有工作表 sheet1"},
      {"five columns", fixture("import_few_columns.xls"), "只有 5 列"},
      {"the delivered template", deliveredTemplate(), "没有客户资料"},
      // The nameless row before it, with #N/A in its third cell, is no
      // customer and is passed over.
      {"a formula's error", fixture("import_formula_error.xls"),
       "工作表 sheet1 第4行第10列（单元格 J4）是错误值 #DIV/0!，不能导入。"},
      {"a password", fixture("import_password.xls"),
       "khb.xls：这个工作簿设有密码。请在表格程序中打开它，取消密码后保存，再导入。"},
      {"a number cell holding NaN", fixture("import_not_a_number.xls"),
       "工作表 sheet1 第2行第3列（单元格 C2）的值读不出来"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(folder.file("khb.xls"));
    dialogs->clear();
    open(c.workbook);
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_TRUE(lastBox().spec.text.contains(c.message)) << lastBox().spec.text.toStdString();
    EXPECT_EQ(lastBox().spec.title, kTitle);
    w->button("Command4")->click();
    EXPECT_EQ(dialogs->shown().size(), 2u);
    EXPECT_EQ(test::CustomerFixture::column("gsmc"), QStringList{"示例客户"});
    EXPECT_TRUE(w->isVisible());
  }
}

TEST(KhxxdrRows, ThePostcodeIsSplitAndEmptyFieldsBecomeNone) {
  QStringList cells(13);
  cells[0] = "A";
  cells[9] = "12345678";
  QStringList v = customerFromSheetRow(cells);
  ASSERT_EQ(v.size(), 19);
  EXPECT_EQ(v.mid(9, 6), (QStringList{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(v[1], "无");
  EXPECT_EQ(v[18], "A");
  cells[9] = "";
  v = customerFromSheetRow(cells);
  EXPECT_EQ(v.mid(9, 6), QStringList(6, "无"));
}

}  // namespace
}  // namespace hd
