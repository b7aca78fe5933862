#include "platform/xls/biff/biff.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QtEndian>
#include <cstring>
#include <limits>

namespace hd {
namespace {

// Workbook streams record by record, as the tests need them.
QByteArray u16(quint16 v) {
  char b[2];
  qToLittleEndian(v, b);
  return QByteArray(b, 2);
}
QByteArray u32(quint32 v) {
  char b[4];
  qToLittleEndian(v, b);
  return QByteArray(b, 4);
}
QByteArray f64(double v) {
  quint64 bits;
  std::memcpy(&bits, &v, 8);
  return u32(quint32(bits)) + u32(quint32(bits >> 32));
}
QByteArray rec(quint16 type, const QByteArray& body) {
  return u16(type) + u16(quint16(body.size())) + body;
}
QByteArray cell(quint16 type, quint16 row, quint16 column, const QByteArray& rest, quint16 xf = 0) {
  return rec(type, u16(row) + u16(column) + u16(xf) + rest);
}
// Characters one byte each, or UTF-16, after their option byte.
QByteArray chars(const QString& s, bool wide) {
  if (!wide) return QByteArray(1, '\0') + s.toLatin1();
  QByteArray out(1, '\1');
  for (QChar c : s) out += u16(c.unicode());
  return out;
}

// A custom number format, and the cell style (XF record) that shows it.
QByteArray numberFormat(quint16 index, const QString& code) {
  return rec(0x041E, u16(index) + u16(quint16(code.size())) + chars(code, true));
}
QByteArray cellStyle(quint16 format, int rest = 16) {
  return rec(0x00E0, u16(0) + u16(format) + QByteArray(rest, '\0'));
}

constexpr quint16 kFormula = 0x0006, kContinue = 0x003C, kSst = 0x00FC, kLabelSst = 0x00FD,
                  kNumber = 0x0203, kBoolErr = 0x0205, kString = 0x0207, kShrFmla = 0x04BC,
                  kMulRk = 0x00BD, kMulBlank = 0x00BE, kRString = 0x00D6, kDimensions = 0x0200,
                  kBlank = 0x0201, kLabel = 0x0204, kRk = 0x027E;

QByteArray formula(quint16 row, quint16 column, const QByteArray& result, quint16 xf = 0) {
  // The formula's tokens do not matter to the reader: a constant 1.
  return cell(kFormula, row, column,
              result + u16(0) + u32(0) + u16(3) + QByteArray("\x1e\x01\x00", 3), xf);
}
QByteArray special(quint8 type, quint8 value = 0) {
  return QByteArray(1, char(type)) + '\0' + char(value) + QByteArray(3, '\0') + "\xff\xff";
}
QByteArray string(const QString& s, bool wide = false) {
  return rec(kString, u16(quint16(s.size())) + chars(s, wide));
}

struct Book {
  quint16 version = 0x0600;
  QList<QByteArray> globals;  // after the BOF; a General style follows them
  QList<QByteArray> sheet;    // between the sheet's BOF and EOF
  QString sheetName = "sheet1";

  QByteArray stream() const {
    const QByteArray bof = rec(0x0809, u16(version) + u16(0x0005) + QByteArray(12, '\0'));
    QByteArray name = version == 0x0600
                          ? QByteArray(1, char(sheetName.size())) + chars(sheetName, false)
                          : QByteArray(1, char(sheetName.size())) + sheetName.toLatin1();
    QByteArray head = bof + globals.join() + cellStyle(0, version == 0x0600 ? 16 : 12);
    const QByteArray eof = rec(0x000A, {});
    const quint32 at = quint32(head.size() + 4 + 6 + name.size() + eof.size());
    head += rec(0x0085, u32(at) + u16(0) + name) + eof;
    return head + rec(0x0809, u16(version) + u16(0x0010) + QByteArray(12, '\0')) + sheet.join() +
           eof;
  }
  Worksheet read(int columns = 13) const { return readWorkbookStream(stream(), "Sheet1", columns); }
};

QStringList row(const Worksheet& w, int r) {
  return r < int(w.cells.size()) ? w.cells[r] : QStringList();
}

TEST(Biff, FormulaCellsReadAsTheResultTheWorkbookKeeps) {
  Book book;
  book.sheet = {
      formula(0, 0, f64(13900000005)),
      formula(0, 1, f64(0.1 + 0.2)),
      formula(0, 2, special(0)),
      string("0571"),
      formula(0, 3, special(1, 1)),
      formula(0, 4, special(1, 0)),
      formula(0, 5, special(3)),
      // The first cell of a shared formula: its text after the SHRFMLA record.
      formula(0, 6, special(0)),
      rec(kShrFmla, QByteArray(10, '\0')),
      string("文一路1号", true),
      // A text carried on in a CONTINUE record that changes to two bytes a
      // character.
      formula(0, 7, special(0)),
      rec(kString, u16(6) + chars("abc", false)) + rec(kContinue, chars("杭州市", true)),
  };
  const Worksheet w = book.read();
  ASSERT_EQ(w.status, Worksheet::Read);
  EXPECT_EQ(row(w, 0),
            (QStringList{"13900000005", "0.3", "0571", "1", "0", "", "文一路1号", "abc杭州市"}));
  EXPECT_TRUE(w.unreadable.empty());
}

// A number shows as a date or a time only where its format's own codes say
// so; text in quotes, escaped characters and bracketed parts are shown as
// they stand. The section of the format that shows the value decides.
TEST(Biff, NumberCellsReadAsTheirFormatShowsThem) {
  const double dayEnd = 1 - 0.4 / 86400;        // 23:59:59.6
  const double lastMicrosecond = 45000.999999;  // 23:59:59.914
  const struct {
    const char* code;
    double value;
    const char* expected;
  } cases[] = {
      {"0 \"items\"", 250, "250"},
      {"#,##0 \"m/s\"", 250, "250"},
      {"0\" ms\"", 250, "250"},
      {"0 \"mins\"", 7, "7"},
      {"[Cyan]0;[Magenta]-0", 42, "42"},
      {"[MAGENTA]0;[RED]\\-0", 42, "42"},
      {"[DBNum2][$-804]General", 123, "123"},
      {"0.0\\h", 2.5, "2.5"},
      {"0_m*s", 3, "3"},
      {"0.00_);[Red]\\(0.00\\)", 3.5, "3.5"},
      {"0;yyyy-mm-dd", 45296, "45296"},  // the first section for positive numbers
      {"0 \"days", 4, "4"},              // a quote left open runs to the end
      {"General", 12.5, "12.5"},
      {"0.00E+00", 12345, "12345"},
      // Elapsed time keeps its whole days.
      {"[h]:mm", 1.5, "36:00:00"},
      {"[hh]:mm:ss", 1.5, "36:00:00"},
      {"[mm]:ss", 1.5, "36:00:00"},
      {"[s]", 0.25, "06:00:00"},
      {"[h]:mm", -1.5, "-36:00:00"},
      {"[h]:mm", 1e12, "1000000000000"},
      // A time of day without its date stays in its day; with its date it
      // may round on to the next.
      {"hh:mm:ss", dayEnd, "23:59:59"},
      {"hh:mm:ss", 1.5, "12:00:00"},
      {"h:mm AM/PM", 0.75, "18:00:00"},
      {"mm:ss", 30.0 / 86400, "00:00:30"},
      {"[$-804]上午/下午h\"时\"mm\"分\"", 0.25, "06:00:00"},
      {"yyyy-mm-dd hh:mm:ss", 45296 + dayEnd, "2024-01-06 00:00:00"},
      {"yyyy-mm-dd hh:mm", 45296.5, "2024-01-05 12:00:00"},
      {"d-mmm-yy h:mm", 45296.25, "2024-01-05 06:00:00"},
      {"yyyy-mm-dd", 45296 + dayEnd, "2024-01-05"},
      {"yyyy\"年\"m\"月\"d\"日\"", 45296, "2024-01-05"},
      {"[DBNum1][$-804]yyyy\"年\"m\"月\"", 45296, "2024-01-05"},
      {"m/d", 45296, "2024-01-05"},
      {"mmm-yy", 45296, "2024-01-05"},
      // Sections: positive;negative;zero, or as their conditions take the
      // value. A number keeps its sign whatever section shows it, with a
      // minus, brackets, a word, a colour or nothing; a date has none.
      {"yyyy-mm-dd;;", 45296, "2024-01-05"},
      {"yyyy-mm-dd;0", -1, "-1"},
      {"0;yyyy-mm-dd", -45296, "2024-01-05"},
      {"0;-0", -5, "-5"},
      {"0;\"-\"0", -5, "-5"},
      {"0;\\-0", -5, "-5"},
      {"0.00_);\\(0.00\\)", -3.5, "-3.5"},
      {"0;\"负\"0", -5, "-5"},
      {"#,##0.00\"元\";\"欠\"#,##0.00\"元\"", -3, "-3"},
      {"0;[Red]0", -7, "-7"},
      {"#,##0.00000000;[Red]#,##0.00000000", -2.4697, "-2.4697"},
      {"0;[$USD]", -5, "-5"},  // a currency symbol comes with the number
      {"0;%", -5, "-5"},
      {"G/通用格式", 12.5, "12.5"},  // General in a Chinese spreadsheet's words
      {"G/通用格式;\"x\"", -12.5, "x"},
      // A section that shows no part of the number shows its text, and
      // nothing where that is empty or blank.
      {"yyyy-mm-dd;;", 0, ""},
      {"0;-0;", 0, ""},
      {"0;[Red]", -5, ""},
      {"0;;0", -5, ""},
      {"General;General;", 0, ""},
      {";;;", 5, ""},
      {"0;\"\"", -1, ""},
      {"0;\" \"", -1, ""},
      {"0;[Blue]\"\"", -1, ""},
      {"0;_(", -5, ""},
      {"_-* #,##0_-;\"\";_-* #,##0_-;_-@_-", -108, ""},
      {"[=0]\"\";yyyy-mm-dd", 0, ""},
      {"0;\"n/a\"", -2, "n/a"},
      {"\"正\";\"负\";\"零\"", 1.5, "正"},
      {"\"正\";\"负\";\"零\"", -1, "负"},
      {"\"正\";\"负\";\"零\"", 0, "零"},
      {"_-* #,##0_-;-* #,##0_-;_-* \"-\"_-;_-@_-", 0, "-"},
      {"0;[Red]\"负\"", -5, "负"},
      {"0;\\-\\-", -5, "--"},
      {"0;(负)", -5, "(负)"},
      {"0;\" a \"*b", -5, " a "},
      {"[>3]\"big\";0", 5, "big"},
      // @ marks the section for text: numbers go through the others, and
      // show nothing in an @ section they come to before the last.
      {"yyyy-mm-dd;@", 45296, "2024-01-05"},
      {"0.00;@", -1, "-1"},
      {"yyyy/m/d;@", 45000, "2023-03-15"},
      {"yyyy\"年\"m\"月\"d\"日\";@", 45000, "2023-03-15"},
      {"0;\"n\";@", 0, "0"},
      {"0;\"n\";@", -5, "n"},
      {"@", 5, "5"},
      {"\"x\"@", 5, "5"},
      {"0;@;\"z\"", -5, ""},
      {"0;@;\"z\"", 0, "z"},
      {"0;\\@", -5, "@"},
      {"[>100]yyyy-mm-dd;0.00", 50, "50"},
      {"[>100]yyyy-mm-dd;0.00", 200, "1900-07-18"},
      {"[>999999]yyyy-mm-dd;000000", 100080, "100080"},
      {"[<=1]0.00;yyyy-mm-dd", 45000, "2023-03-15"},
      {"[<=1]0.00;yyyy-mm-dd", 1, "1"},
      {"[>100]0;yyyy-mm-dd;0", 5, "5"},       // the third for what neither takes
      {"[>100]0;[<-100]yyyy-mm-dd", 5, "5"},  // ...or General where there is none
      {"[>100]yyyy-mm-dd", 5, "5"},
      {"[<0]0;0", -5, "-5"},  // the first stands for negative numbers
      {"[<0]hh:mm;0", -0.25, "06:00:00"},
      {"[<-1]0;0", -5, "-5"},
      {"[>=10]0;[=5]yyyy-mm-dd;0", 5, "1900-01-05"},
      {"[<>5]0;yyyy-mm-dd", 5, "1900-01-05"},
      {"[h]:mm;[h]:mm", -1.5, "-36:00:00"},
      {"[h]:mm;-[h]:mm", -1.5, "-36:00:00"},
      {"0;hh:mm", -0.25, "06:00:00"},
      {"\"a;b\"0;yyyy-mm-dd", -45296, "2024-01-05"},  // a quoted ; parts no sections
      // Weekdays are dates.
      {"aaaa", 45000, "2023-03-15"},
      {"aaa", 45000, "2023-03-15"},
      {"[$-804]aaaa", 45000, "2023-03-15"},
      {"dddd", 45000, "2023-03-15"},
      {"ddd", 45000, "2023-03-15"},
      {"aaaa hh:mm", 45000.5, "2023-03-15 12:00:00"},
      {"0 a", 5, "5"},
      // A time is rounded as far as its format shows: to thousandths of a
      // second with ss.000, which keep it in its day.
      {"yyyy/m/d h:mm:ss.000", lastMicrosecond, "2023-03-15 23:59:59"},
      {"yyyy/m/d h:mm:ss", lastMicrosecond, "2023-03-16 00:00:00"},
      {"yyyy-mm-dd hh:mm:ss.0", 45000.99999999, "2023-03-16 00:00:00"},
      {"hh:mm:ss.000", 0.999999, "23:59:59"},
      {"hh:mm:ss.000", 0.9999999999, "23:59:59"},
      {"[h]:mm:ss.00", 1.5 + 0.6 / 86400, "36:00:00"},
      {"[h]:mm:ss", 1.5 + 0.6 / 86400, "36:00:01"},
  };
  Book book;
  for (quint16 i = 0; i < std::size(cases); ++i) {
    book.globals << numberFormat(164 + i, QString::fromUtf8(cases[i].code));
    book.globals << cellStyle(164 + i);
    book.sheet << cell(kNumber, i, 0, f64(cases[i].value), i);
  }
  // Built-in formats: a date, a date with its time, elapsed hours.
  for (quint16 format : {14, 22, 46}) book.globals << cellStyle(format);
  const quint16 builtIn = quint16(std::size(cases));
  for (quint16 k = 0; k < 3; ++k)
    book.sheet << cell(kNumber, builtIn, k, f64(45296.5), builtIn + k);
  const Worksheet w = book.read(3);
  ASSERT_EQ(w.status, Worksheet::Read);
  for (quint16 i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(row(w, i).value(0), cases[i].expected) << cases[i].code;
  EXPECT_EQ(row(w, builtIn), (QStringList{"2024-01-05", "2024-01-05 12:00:00", "1087116:00:00"}));
}

TEST(Biff, DatesOfBothDateSystems) {
  const struct {
    bool from1904;
    double value;
    const char* expected;
  } cases[] = {
      {true, 0, "1904-01-01"},        {true, 0.5, "1904-01-01"},
      {true, 1, "1904-01-02"},        {true, 45296 - 1462, "2024-01-05"},
      {true, -1, "1904-01-01"},       {true, 2957003, "9999-12-31"},
      {true, 2957004, "2957004"},     {false, 1, "1900-01-01"},
      {false, 60, "1900-02-29"},      {false, 61, "1900-03-01"},
      {false, 2958465, "9999-12-31"}, {false, 2958466, "2958466"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Book book;
    if (c.from1904) book.globals << rec(0x0022, u16(1));
    book.globals << cellStyle(14);
    book.sheet = {cell(kNumber, 0, 0, f64(c.value))};
    EXPECT_EQ(row(book.read(), 0).value(0), c.expected);
  }
  Book book;
  book.globals = {rec(0x0022, u16(1)), cellStyle(22)};
  book.sheet = {cell(kNumber, 0, 0, f64(0.5))};
  EXPECT_EQ(row(book.read(), 0).value(0), "1904-01-01 12:00:00");
}

TEST(Biff, ACellWhoseValueCannotBeReadIsNamed) {
  Book book;
  book.sheet = {
      formula(1, 0, special(2, 0x07)),
      formula(1, 1, special(2, 0x2A)),
      cell(kBoolErr, 1, 2, "\x17\x01"),
      // A text result whose STRING record never comes: another cell follows.
      formula(1, 3, special(0)),
      cell(kNumber, 1, 4, f64(5)),
      // ...or is cut short.
      formula(1, 5, special(0)),
      rec(kString, u16(10) + chars("abc", false)),
      // A result of no known type, and a record too short to hold one.
      formula(1, 6, special(9)),
      cell(kFormula, 1, 7, f64(1).left(4)),
      // The last cell's text is missing at the sheet's end.
      formula(2, 0, special(0)),
  };
  const Worksheet w = book.read();
  ASSERT_EQ(w.status, Worksheet::Read);
  using U = Worksheet::UnreadableCell;
  EXPECT_EQ(w.unreadable, (std::vector<U>{{1, 0, "#DIV/0!"},
                                          {1, 1, "#N/A"},
                                          {1, 2, "#REF!"},
                                          {1, 3, ""},
                                          {1, 5, ""},
                                          {1, 6, ""},
                                          {1, 7, ""},
                                          {2, 0, ""}}));
  EXPECT_EQ(row(w, 1).value(4), "5");
  for (const U& u : w.unreadable) EXPECT_EQ(w.cells[u.row][u.column], "");
  // Beyond the columns asked for, nothing is read.
  EXPECT_EQ(book.read(1).unreadable, (std::vector<U>{{1, 0, "#DIV/0!"}, {2, 0, ""}}));
}

// NaN and infinity are no number a sheet shows: such a cell is named as
// unreadable, whichever record holds it, as a formula with such a result is.
TEST(Biff, ANumberCellWithoutANumberIsNamed) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  Book book;
  book.sheet = {
      cell(kNumber, 0, 0, f64(nan)),
      cell(kNumber, 0, 1, f64(inf)),
      cell(kNumber, 0, 2, f64(-inf)),
      cell(kRk, 0, 3, u32(0x7FF00000)),  // the top bits of infinity
      cell(kMulRk, 0, 4, u32(0x7FF80000) + u16(0) + u32(2 << 2 | 0x02) + u16(5)),
      formula(0, 6, f64(inf)),
      cell(kNumber, 0, 7, f64(std::numeric_limits<double>::max())),
  };
  const Worksheet w = book.read();
  ASSERT_EQ(w.status, Worksheet::Read);
  using U = Worksheet::UnreadableCell;
  EXPECT_EQ(
      w.unreadable,
      (std::vector<U>{{0, 0, ""}, {0, 1, ""}, {0, 2, ""}, {0, 3, ""}, {0, 4, ""}, {0, 6, ""}}));
  EXPECT_EQ(row(w, 0).value(5), "2");
  EXPECT_EQ(row(w, 0).value(7), "1.79769313486232E+308");
}

// A record may hold bytes beyond its contents, which other writers leave
// and readers pass over. A record shorter than its contents, a string
// table that does not add up, a cell's style past the style table, NULs
// running on in a text or zeros running on where records begin (as a
// zeroed sector leaves them) are damage, and nothing of the workbook is
// taken.
TEST(Biff, ARecordWhoseContentsDoNotAddUpMakesTheWorkbookUnreadable) {
  // The table counts three strings and holds two: it ends with its data.
  const QByteArray strings = u16(2) + chars("甲乙", true) + u16(1) + chars("x", false);
  const QByteArray format = numberFormat(164, "0.00"), style = cellStyle(164),
                   sst = rec(kSst, u32(3) + u32(3) + strings),
                   dimensions = rec(kDimensions, u32(0) + u32(2) + u16(0) + u16(8) + u16(0));
  Book good;
  good.globals = {format, style, sst};
  good.sheet = {
      dimensions,
      cell(kLabelSst, 0, 0, u32(0)),
      cell(kNumber, 0, 1, f64(2.5)),
      cell(kRk, 0, 2, u32(2 << 2 | 0x02)),
      cell(kLabel, 0, 3, u16(2) + chars("ab", false)),
      cell(kRString, 0, 4, u16(2) + chars("cd", false) + u16(1) + u32(0)),  // one run of a font
      cell(kMulRk, 0, 5, u32(3 << 2 | 0x02) + u16(0) + u32(4 << 2 | 0x02) + u16(6)),
      cell(kBoolErr, 0, 7, QByteArray("\x01\x00", 2)),
      cell(kBlank, 1, 0, {}),
      cell(kMulBlank, 1, 1, u16(0) + u16(2)),
      formula(1, 3, special(0)),
      rec(kString, u16(2) + chars("ef", false)),
  };
  const Worksheet w = good.read();
  ASSERT_EQ(w.status, Worksheet::Read);
  EXPECT_EQ(row(w, 0), (QStringList{"甲乙", "2.5", "2", "ab", "cd", "3", "4", "1"}));
  EXPECT_EQ(row(w, 1).value(3), "ef");
  EXPECT_TRUE(w.unreadable.empty());

  struct Case {
    const char* name;
    QList<QByteArray> globals;  // in place of the good ones where not empty
    int at;                     // the sheet's record replaced, or -1
    QByteArray record;
  };
  const Case passedOver[] = {
      {"number format with bytes after it",
       {rec(0x041E, u16(164) + u16(4) + chars("0.00", true) + "x"), style, sst},
       -1,
       {}},
      {"cell style with bytes after it", {format, cellStyle(164, 18), sst}, -1, {}},
      {"date system of three bytes", {format, style, sst, rec(0x0022, u16(0) + "x")}, -1, {}},
      {"dimensions too long", {}, 0, rec(kDimensions, u32(0) + u32(2) + u16(0) + u16(8) + u32(0))},
      {"shared string cell too long", {}, 1, cell(kLabelSst, 0, 0, u32(0) + u16(0))},
      {"number too long", {}, 2, cell(kNumber, 0, 1, f64(2.5) + u16(0))},
      {"RK number too long", {}, 3, cell(kRk, 0, 2, u32(2 << 2 | 0x02) + "x")},
      {"text longer than it says", {}, 4, cell(kLabel, 0, 3, u16(2) + chars("abc", false))},
      {"text with a NUL after it", {}, 4, cell(kLabel, 0, 3, u16(2) + chars("ab", true) + u16(0))},
      {"rich text with bytes after its runs",
       {},
       5,
       cell(kRString, 0, 4, u16(2) + chars("cd", false) + u16(1) + u32(0) + u16(0))},
      {"boolean of 9 bytes", {}, 7, cell(kBoolErr, 0, 7, QByteArray("\x01\x00\x00", 3))},
      {"blank too long", {}, 8, cell(kBlank, 1, 0, u16(0))},
      {"formula's text with a byte after it", {}, 11, rec(kString, u16(2) + chars("efg", false))},
      // BIFF2's DIMENSIONS, which some writers still put in.
      {"record of type 0 with data",
       {},
       0,
       dimensions + rec(0, u16(0) + u16(2) + u16(0) + u16(8) + u16(0))},
      {"lone records of type 0 and size 0",
       {format, rec(0, {}), style, rec(0, {}), sst},
       0,
       rec(0, {}) + dimensions + rec(0, {})},
  };
  for (const Case& c : passedOver) {
    SCOPED_TRACE(c.name);
    Book book = good;
    if (!c.globals.isEmpty()) book.globals = c.globals;
    if (c.at >= 0) book.sheet[c.at] = c.record;
    const Worksheet r = book.read();
    ASSERT_EQ(r.status, Worksheet::Read);
    EXPECT_EQ(r.cells, w.cells);
    EXPECT_TRUE(r.unreadable.empty());
  }

  const Case damaged[] = {
      {"string table with bytes left over",
       {format, style, rec(kSst, u32(1) + u32(1) + strings)},
       -1,
       {}},
      {"string cut short",
       {format, style,
        rec(kSst, u32(2) + u32(2) + u16(2) + chars("甲乙", true) + u16(5) + chars("x", false))},
       -1,
       {}},
      {"character cut in two",
       {format, style, rec(kSst, u32(1) + u32(1) + u16(2) + chars("甲乙", true).chopped(1))},
       -1,
       {}},
      // Zeros read as empty strings, one to three bytes, until the count is
      // reached with bytes left.
      {"string table of zeros",
       {format, style,
        rec(kSst, u32(3) + u32(3) + u16(2) + chars("甲乙", true) + QByteArray(12, '\0'))},
       -1,
       {}},
      {"NULs in a shared string",
       {format, style,
        rec(kSst, u32(1) + u32(1) + u16(4) + chars(QStringView(u"甲\0\0乙", 4).toString(), true))},
       -1,
       {}},
      {"cell style too short", {format, cellStyle(164, 14), sst}, -1, {}},
      {"date system of one byte", {format, style, sst, rec(0x0022, "\x01")}, -1, {}},
      {"RK number too short", {}, 3, cell(kRk, 0, 2, u16(0x0A))},
      {"text shorter than it says", {}, 4, cell(kLabel, 0, 3, u16(3) + chars("ab", false))},
      {"NULs in a text",
       {},
       4,
       cell(kLabel, 0, 3, u16(4) + chars(QStringView(u"a\0\0b", 4).toString(), true))},
      {"rich text without its runs",
       {},
       5,
       cell(kRString, 0, 4, u16(2) + chars("cd", false) + u16(2) + u32(0))},
      {"row of numbers that ends in another column",
       {},
       6,
       cell(kMulRk, 0, 5, u32(0x0E) + u16(0) + u32(0x12) + u16(7))},
      {"row of numbers with half a cell",
       {},
       6,
       cell(kMulRk, 0, 5, u32(0x0E) + u16(0) + u32(0x12) + u16(0) + u16(6))},
      {"boolean too short", {}, 7, cell(kBoolErr, 0, 7, QByteArray("\x01", 1))},
      {"row of blanks without its cells", {}, 9, cell(kMulBlank, 1, 1, {})},
      {"NULs in a formula's text",
       {},
       11,
       rec(kString, u16(3) + chars(QStringView(u"e\0\0", 3).toString(), false))},
      // The good book has the styles 0 and 1.
      {"text in a style past the table", {}, 4, cell(kLabel, 0, 3, u16(1) + chars("a", false), 2)},
      {"number in a style past the table", {}, 2, cell(kNumber, 0, 1, f64(2.5), 2)},
      {"row of numbers in a style past the table",
       {},
       6,
       cell(kMulRk, 0, 5, u32(0x0E) + u16(2) + u32(0x12) + u16(6))},
      {"row of blanks in a style past the table", {}, 9, cell(kMulBlank, 1, 1, u16(2) + u16(2))},
      {"formula in a style past the table", {}, 10, formula(1, 3, special(0), 2)},
      // A zeroed stretch over whole records reads as records of no type.
      {"zeros in place of records", {}, 2, QByteArray(14 + 10, '\0')},
      {"zeros in place of cell styles", {format, QByteArray(24, '\0'), sst}, -1, {}},
      {"two records of type 0 and size 0", {}, 2, QByteArray(8, '\0')},
  };
  for (const Case& c : damaged) {
    SCOPED_TRACE(c.name);
    Book bad = good;
    if (!c.globals.isEmpty()) bad.globals = c.globals;
    if (c.at >= 0) bad.sheet[c.at] = c.record;
    EXPECT_EQ(bad.read().status, Worksheet::Unreadable);
  }
}

// A number format whose code runs past its record is read as far as the
// record holds it, half a character dropped; one that cannot be read at
// all leaves the numbers it would show numbers.
TEST(Biff, ANumberFormatCutShortIsReadAsFarAsItsRecordHoldsIt) {
  const struct {
    const char* name;
    QByteArray record;
    const char* expected;
  } cases[] = {
      {"one character short", rec(0x041E, u16(164) + u16(11) + chars("yyyy-mm-dd", false)),
       "2024-01-05"},
      {"far past its record", rec(0x041E, u16(164) + u16(40) + chars("yyyy-mm-dd", true)),
       "2024-01-05"},
      {"a character cut in two",
       rec(0x041E, u16(164) + u16(10) + chars("yyyy-mm-dd", true).chopped(1)), "2024-01-05"},
      {"without its characters", rec(0x041E, u16(164) + u16(10) + QByteArray(1, '\0')), "45296"},
      {"without its option byte", rec(0x041E, u16(164) + u16(10)), "45296"},
      {"without its length", rec(0x041E, u16(164) + "\x0a"), "45296"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Book book;
    book.globals = {c.record, cellStyle(164)};
    book.sheet = {cell(kNumber, 0, 0, f64(45296))};
    const Worksheet w = book.read();
    ASSERT_EQ(w.status, Worksheet::Read);
    EXPECT_EQ(row(w, 0).value(0), c.expected);
  }
  // An Excel 95 format, in bytes of the workbook's code page.
  Book book;
  book.version = 0x0500;
  book.globals = {rec(0x041E, u16(164) + "\x0b" + "yyyy-mm-dd"), cellStyle(164, 12)};
  book.sheet = {cell(kNumber, 0, 0, f64(45296))};
  EXPECT_EQ(row(book.read(), 0).value(0), "2024-01-05");
}

// Formats 27-36 and 50-58 are dates and times that a workbook names by
// their number alone; which is which depends on the language of the
// spreadsheet that wrote it, as its COUNTRY record names it: Chinese where
// it names none of them. A FORMAT record the workbook holds still decides.
TEST(Biff, EastAsianFormatsWithoutARecordAreDatesAndTimesOfTheWorkbooksLanguage) {
  const quint16 formats[] = {27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
                             50, 51, 52, 53, 54, 55, 56, 57, 58};
  const QString d = "2023-03-15", t = "18:00:00";
  const QStringList chinese{d, d, d, d, d, t, t, t, t, d, d, d, d, d, d, t, t, d, d};
  const QStringList taiwanese{d, d, d, d, d, t, t, t, t, d, d, d, t, t, d, t, t, d, d};
  const QStringList japaneseOrKorean{d, d, d, d, d, t, t, d, d, d, d, d, d, d, d, d, d, d, d};
  const struct {
    const char* name;
    QByteArray country;  // the COUNTRY record, if any
    QStringList expected;
  } cases[] = {
      {"no country", {}, chinese},
      {"China", rec(0x008C, u16(86) + u16(86)), chinese},
      {"Taiwan", rec(0x008C, u16(886) + u16(886)), taiwanese},
      {"Japan", rec(0x008C, u16(81) + u16(81)), japaneseOrKorean},
      {"Korea", rec(0x008C, u16(82) + u16(82)), japaneseOrKorean},
      {"another country", rec(0x008C, u16(1) + u16(1)), chinese},
      // An English spreadsheet on a Japanese system.
      {"Japanese system", rec(0x008C, u16(1) + u16(81)), japaneseOrKorean},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Book book;
    if (!c.country.isEmpty()) book.globals << c.country;
    for (quint16 k = 0; k < std::size(formats); ++k) {
      book.globals << cellStyle(formats[k]);
      book.sheet << cell(kNumber, 0, k, f64(45000.75), k);
    }
    EXPECT_EQ(row(book.read(int(std::size(formats))), 0), c.expected);
  }
  Book book;
  book.globals = {numberFormat(31, "0.00"), cellStyle(31), cellStyle(14)};
  book.sheet = {cell(kNumber, 0, 0, f64(45000.75)), cell(kNumber, 0, 1, f64(45000.75), 1)};
  EXPECT_EQ(row(book.read(2), 0), (QStringList{"45000.75", "2023-03-15"}));
  // A COUNTRY record too short for its two countries is damaged.
  book.globals << rec(0x008C, u16(81));
  EXPECT_EQ(book.read().status, Worksheet::Unreadable);
}

// After the password record everything is encrypted: the workbook is not
// damaged, it needs its password.
TEST(Biff, AWorkbookSavedWithAPasswordIsToldFromDamage) {
  Book book;
  book.globals = {rec(0x002F, u16(1) + u16(1) + u16(1) + QByteArray(48, '\x5a')),
                  rec(kSst, QByteArray(20, '\x33'))};
  book.sheet = {cell(kLabelSst, 0, 0, u32(0))};
  const Worksheet w = book.read();
  EXPECT_EQ(w.status, Worksheet::PasswordProtected);
  EXPECT_TRUE(w.cells.empty());
}

TEST(Biff, SharedStringsRunOnIntoContinueRecords) {
  Book book;
  // Three strings; the second's characters break into a CONTINUE record,
  // one byte each before and two after.
  book.globals = {
      rec(kSst, u32(3) + u32(3) + u16(2) + chars("甲乙", true) + u16(5) + chars("ab", false)) +
      rec(kContinue, chars("丙丁戊", true) + u16(1) + chars("x", false))};
  book.sheet = {cell(kLabelSst, 0, 0, u32(0)), cell(kLabelSst, 0, 1, u32(1)),
                cell(kLabelSst, 0, 2, u32(2))};
  EXPECT_EQ(row(book.read(), 0), (QStringList{"甲乙", "ab丙丁戊", "x"}));
}

TEST(Biff, AnExcel95WorkbookReadsInItsCodePage) {
  Book book;
  book.version = 0x0500;
  const QByteArray gbk = "\xBA\xBC\xD6\xDD";  // 杭州 in code page 936
  book.globals = {rec(0x0042, u16(936))};
  book.sheet = {cell(0x0204, 0, 0, u16(4) + gbk), formula(0, 1, special(0)),
                rec(kString, u16(4) + gbk), formula(0, 2, f64(100020))};
  const Worksheet w = book.read();
  ASSERT_EQ(w.status, Worksheet::Read);
  EXPECT_EQ(row(w, 0), (QStringList{"杭州", "杭州", "100020"}));
}

// The reader meets damaged files: whatever the bytes, it gives a sheet or
// a refusal and never reads beyond them (the sanitizer build checks).
TEST(Biff, ADamagedStreamGivesASheetOrARefusal) {
  Book book;
  // The cells' style shows 0 and 2 through the format's last section,
  // which shows only its text.
  book.globals = {numberFormat(164, "[>100]yyyy-mm-dd h:mm:ss.00;0;\"-\""), cellStyle(164),
                  rec(kSst, u32(2) + u32(2) + u16(3) + chars("abc", false)) +
                      rec(kContinue, u16(2) + chars("是的", true))};
  book.sheet = {rec(0x0200, u32(0) + u32(3) + u16(0) + u16(3) + u16(0)),
                cell(kLabelSst, 0, 0, u32(1)),
                formula(1, 1, special(0)),
                string("abc"),
                cell(0x00BD, 2, 0, u32(0x02) + u16(0) + u32(0x0A) + u16(1)),
                cell(0x0204, 2, 2, u16(2) + chars("ok", false))};
  const QByteArray good = book.stream();
  const Worksheet w = readWorkbookStream(good, "sheet1", 13);
  ASSERT_EQ(w.status, Worksheet::Read);
  EXPECT_EQ(w.cells,
            (std::vector<QStringList>{{"是的", "", ""}, {"", "abc", ""}, {"-", "-", "ok"}}));

  for (qsizetype n = 0; n < good.size(); ++n) {
    const Worksheet cut = readWorkbookStream(good.left(n), "sheet1", 13);
    ASSERT_NE(cut.status, Worksheet::Read) << n;
  }
  QRandomGenerator random(66);
  for (int i = 0; i < 20000; ++i) {
    QByteArray bad = good;
    for (int k = random.bounded(1, 4); k > 0; --k)
      bad[random.bounded(int(bad.size()))] = char(random.bounded(256));
    const Worksheet r = readWorkbookStream(bad, "sheet1", 13);
    if (r.status != Worksheet::Read) continue;
    for (const QStringList& cells : r.cells) ASSERT_LE(cells.size(), 13);
    for (const Worksheet::UnreadableCell& u : r.unreadable) ASSERT_LT(u.row, r.cells.size());
  }
}

}  // namespace
}  // namespace hd
