#include "platform/xls/worksheet.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace hd {
namespace {

QString fixture(const QString& name) {
  return QFileInfo(QStringLiteral(__FILE__))
      .dir()
      .filePath(QStringLiteral("../../fixtures/") + name);
}

TEST(Worksheet, TheReaderProgramReadsTheNamedSheet) {
  const Worksheet w = readWorksheet(fixture("import_customers.xls"), "SHEET1", 3);
  ASSERT_EQ(w.status, Worksheet::Read);
  EXPECT_EQ(w.rows, 7u);
  EXPECT_EQ(w.columns, 13u);
  ASSERT_EQ(w.cells.size(), 7u);
  EXPECT_EQ(w.cells[0], (QStringList{"公司名称", "电话区号", "电话"}));
  EXPECT_EQ(w.cells[2], (QStringList{"Beta Co.", "755", "13800138000"}));
  EXPECT_TRUE(w.unreadable.empty());

  // Formula cells as their results; the cells whose value cannot be read
  // are named.
  const Worksheet f = readWorksheet(fixture("import_formula_error.xls"), "sheet1", 13);
  ASSERT_EQ(f.status, Worksheet::Read);
  EXPECT_EQ(f.cells[1].mid(0, 3), (QStringList{"丙公司", "", "13900000005"}));
  EXPECT_EQ(f.unreadable,
            (std::vector<Worksheet::UnreadableCell>{{2, 2, "#N/A"}, {3, 9, "#DIV/0!"}}));

  EXPECT_EQ(readWorksheet(fixture("import_no_sheet1.xls"), "sheet1", 13).status,
            Worksheet::NoSuchSheet);
  EXPECT_EQ(readWorksheet(fixture("import_password.xls"), "sheet1", 13).status,
            Worksheet::PasswordProtected);
  // A sector zeroed over the sheet's records, over the string table or
  // within one long text; a cell style record lost.
  for (const char* name : {"import_corrupt.xls", "import_damaged_strings.xls",
                           "import_zeroed_records.xls", "import_zeroed_text.xls",
                           "import_lost_style.xls", "make_import_fixtures.py", "missing.xls"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(readWorksheet(fixture(name), "sheet1", 13).status, Worksheet::Unreadable);
  }
}

// Workbooks as other programs write them, each read cell for cell as
// LibreOffice reads it.
TEST(Worksheet, WorkbooksOfOtherWritersAreReadAsTheSpreadsheetReadsThem) {
  const std::vector<QStringList> expected{
      {"公司名称", "电话区号", "电话", "地址", "省/市", "市/县", "联系人", "传真", "手机", "邮编",
       "电子邮件", "备注", "国家"},
      {"甲贸易公司", "0571", "88886666", "文一路1号", "浙江", "杭州", "王五", "", "13900001111",
       "310012", "a@example.cn", "1", "中国"},
      {"乙商行", "021", "62345678", "南京路2号", "上海", "上海", "赵六", "021-5555", "", "200001",
       "", "2024-01-05", ""},
  };
  for (const char* name : {
           "import_stream_in_capitals.xls",  // the stream named WORKBOOK
           "import_book_in_capitals.xls",    // ...or BOOK
           "import_label_with_nul.xls",      // text cells with a NUL after the text
           "import_boolerr_of_9_bytes.xls",
           "import_type_0_with_data.xls",  // BIFF2's DIMENSIONS among the sheet's records
           "import_empty_type_0.xls",      // a record of type 0 and size 0 after each margin
           "import_broken_format.xls",     // 0.000 with a length past its record
           "import_short_format.xls",      // yyyy-mm-dd with a length one past its record
       }) {
    SCOPED_TRACE(name);
    const Worksheet w = readWorksheet(fixture(name), "sheet1", 13);
    ASSERT_EQ(w.status, Worksheet::Read);
    EXPECT_EQ(w.cells, expected);
    EXPECT_TRUE(w.unreadable.empty());
  }
}

// Whatever the reader does, the program only ever gets a sheet or a refusal.
TEST(Worksheet, AReaderThatFailsYieldsNoSheet) {
  QTemporaryDir dir;
  const QByteArray good =
      encodeWorksheet(readWorksheet(fixture("import_formula_error.xls"), "sheet1", 13));
  ASSERT_EQ(decodeWorksheet(good).cells.size(), 4u);
  ASSERT_EQ(decodeWorksheet(good).unreadable.size(), 2u);
  QFile half(dir.filePath("half"));
  ASSERT_TRUE(half.open(QIODevice::WriteOnly));
  half.write(good.left(good.size() / 2));
  half.close();

  struct Case {
    const char* name;
    const char* script;  // nullptr: no program at all
    Worksheet::Status expected;
  };
  const Case cases[] = {
      {"crash", "kill -SEGV $$", Worksheet::Unreadable},
      {"hang", "exec sleep 20", Worksheet::Unreadable},
      {"failure", "exit 3", Worksheet::Unreadable},
      {"garbage", "head -c 100000 /dev/urandom", Worksheet::Unreadable},
      {"half a sheet", "cat \"$(dirname \"$0\")/half\"", Worksheet::Unreadable},
      {"missing reader", nullptr, Worksheet::NoReader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorksheetReader reader;
    reader.program = dir.filePath(c.name);
    reader.timeoutMs = 1000;
    if (c.script) {
      QFile f(reader.program);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(QByteArray("#!/bin/sh\n") + c.script + "\n");
      f.close();
      f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QElapsedTimer t;
    t.start();
    const Worksheet w = readWorksheet(fixture("import_customers.xls"), "sheet1", 13, reader);
    EXPECT_EQ(w.status, c.expected);
    EXPECT_TRUE(w.cells.empty());
    EXPECT_LT(t.elapsed(), 10000);  // a hanging reader is ended, not waited for
  }

  // Every cut of a good hand-over is refused.
  for (qsizetype n = 0; n < good.size(); ++n)
    ASSERT_EQ(decodeWorksheet(good.left(n)).status, Worksheet::Unreadable) << n;
}

}  // namespace
}  // namespace hd
