/*
 * Tests the number text rules. leadingNumber, and leadingNumberUtf8 on UTF-8 text, read the number
 * at the start of a text. wholeNumber takes a text only if the whole of it is one number.
 * numberText writes 15 significant digits. shownValue is checked against the value read back from
 * that text. RunningTotal must add amounts to the same text as rewriting the total as text after
 * each line.
 */
#include "platform/text/numbers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include <QStringList>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iomanip>

namespace hd {
namespace {

struct Reading {
  const char16_t* text;
  double value;
};

// Spaces, tabs and newlines between digits are skipped ("\t1\n2" gives 12), but \r stops the
// reading. A comma counts only before a group of exactly three digits: "12,34" gives 12 and
// "1,000,00" gives 1000. &H and &O read hex and octal up to the first digit out of range ("&O19"
// gives 1). One currency sign may come before the digits or after the sign ("￥￥3" gives 0). An
// exponent with no digits is dropped.
TEST(LeadingNumber, ReadsTheLeadingNumberOfAText) {
  const Reading cases[] = {
      {u"", 0},
      {u"12.5kg", 12.5},
      {u"1,200", 1200},
      {u" 2 5", 25},
      {u"\t1\n2", 12},
      {u"￥8", 8},
      {u"0012", 12},
      {u"12A", 12},
      {u"A12", 0},
      {u"12.5.3", 12.5},
      {u"-.5", -0.5},
      {u"+3", 3},
      {u"- 4", -4},
      {u".", 0},
      {u"-", 0},
      {u"1e", 1},
      {u"1e+", 1},
      {u"1E6", 1e6},
      {u"2.5e-3x", 0.0025},
      {u"1E+3", 1000},
      {u"1e5e3", 1e5},
      {u"&H1F", 31},
      {u"&h1f", 31},
      {u"&O17", 15},
      {u"&O19", 1},
      {u"&H", 0},
      {u"&12", 0},
      {u"\r5", 0},
      // Figures as a Chinese keyboard types them.
      {u"１２", 12},
      {u"１００.５", 100.5},
      {u"１００．５", 100.5},
      {u"－３", -3},
      {u"４箱", 4},
      {u"１，０００", 1000},
      {u"1,000,000.25", 1000000.25},
      {u"-1,000", -1000},
      {u"1, 000", 1000},
      {u"12,34", 12},
      {u"1,0000", 1},
      {u"1234,567", 1234},
      {u"1,000,00", 1000},
      {u"1.000,5", 1},
      {u",100", 0},
      {u"1,", 1},
      {u"￥100", 100},
      {u"¥1,005.00元", 1005},
      {u" ￥ 100", 100},
      {u"-￥1.50", -1.5},
      {u"￥-2", -2},
      {u"￥￥3", 0},
      {u"3￥", 3},
      {u"abc", 0},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(leadingNumber(text), c.value) << text.toStdString();
    // Every case is read in both forms, so the UTF-8 reading cannot drift from the QString one.
    EXPECT_EQ(leadingNumberUtf8(text.toStdString()), c.value) << text.toStdString();
  }
}

// The statistics read stored amounts through the UTF-8 form: on plain
// digits with a point it must round exactly as reading the text does, up to
// the longest amounts and past them.
TEST(LeadingNumber, ReadsPlainAmountsAsTheTextRounds) {
  // A fixed seed makes failures repeat. Each text has 1 to 17 digits; in three of four texts a
  // point goes anywhere in it, including first or last. strtod's result is the reference.
  std::mt19937_64 random(20261214);
  for (int k = 0; k < 20000; ++k) {
    const int count = 1 + int(random() % 17);
    std::string text;
    for (int i = 0; i < count; ++i) text += char('0' + random() % 10);
    if (random() % 4 != 0) text.insert(random() % (text.size() + 1), 1, '.');
    EXPECT_EQ(leadingNumberUtf8(text), std::strtod(text.c_str(), nullptr)) << text;
  }
  for (const char* text : {"0.1", "0.3", "9999999999.99", "999999999999999", "1234567890123456",
                           "0.000000000000001", "5.", ".5", "007.50"})
    EXPECT_EQ(leadingNumberUtf8(text), std::strtod(text, nullptr)) << text;
}

// Overflow gives ±DBL_MAX, not infinity, and underflow gives 0.
TEST(LeadingNumber, StaysFiniteBeyondTheRangeOfADouble) {
  EXPECT_EQ(leadingNumber(u"1e400"), DBL_MAX);
  EXPECT_EQ(leadingNumber(u"-1e400"), -DBL_MAX);
  EXPECT_EQ(leadingNumber(u"1e-400"), 0);
}

// Surrounding spaces are allowed, but thousands commas, currency signs, inner spaces and bare
// signs or exponents, which leadingNumber tolerates, are refused.
TEST(WholeNumber, TakesOnlyATextThatIsOneNumber) {
  EXPECT_EQ(wholeNumber(u" 13 "), 13);
  EXPECT_EQ(wholeNumber(u"-12.5"), -12.5);
  EXPECT_EQ(wholeNumber(u".5"), 0.5);
  EXPECT_EQ(wholeNumber(u"1E3"), 1000);
  for (const char16_t* text : {u"13a", u"", u"  ", u"1 3", u"1e", u"-", u".", u"1,200", u"￥8"})
    EXPECT_FALSE(wholeNumber(QString::fromUtf16(text)).has_value())
        << QString::fromUtf16(text).toStdString();
}

// 3 * 1.1 is stored just above 3.3, and 15 digits round it to 3.3. 999999999999999.9 rounds to
// 1000000000000000, which has 16 digits and so is written 1E+15. The exponent form is E+ with no
// zero padding, and -0.0 is written 0.
TEST(NumberText, WritesFifteenSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {3 * 1.1, "3.3"},
      {1.15 * 3, "3.45"},
      {0.07 * 100, "7"},
      {2 * 3, "6"},
      {0.3333333333333333 * 1, "0.333333333333333"},
      {12.5 + 1, "13.5"},
      {1e6 * 1e9, "1E+15"},
      {2.5e16, "2.5E+16"},
      {1.5e100, "1.5E+100"},
      {999999999999999, "999999999999999"},
      {999999999999999.9, "1E+15"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {-6, "-6"},
      {-0.5, "-0.5"},
      {-3 * 1.1, "-3.3"},
      {-2.5e16, "-2.5E+16"},
      {0, "0"},
      {-0.0, "0"},
      {0.00001, "0.00001"},
      {0.1 + 0.2, "0.3"},
      {100, "100"},
      {1.005, "1.005"},
      {DBL_MAX, "1.79769313486232E+308"},
  };
  for (const auto& c : cases) EXPECT_EQ(numberText(c.value), QLatin1String(c.text)) << c.text;
}

// Negative zero and NaN both write as 0.
TEST(NumberText, ReadsBackAsTheSameText) {
  for (const char* text : {"3.3", "-0.25", "1E+15", "2.5E+16", "0.333333333333333", "13.5"})
    EXPECT_EQ(numberText(leadingNumber(QString::fromLatin1(text))), QLatin1String(text)) << text;
  EXPECT_EQ(numberText(leadingNumber(u"-0")), u"0");
  EXPECT_EQ(numberText(std::nan("")), u"0");
}

}  // namespace
}  // namespace hd

namespace hd {
namespace {

// The total box's rule, one line after the other.
QString addedLineByLine(const QStringList& amounts) {
  // Each step is rounded through text. For 0.1 then 0.2, the double sum lies just above 0.3, the
  // total becomes "0.3", and the next amount is added to 0.3.
  QString total;
  for (const QString& a : amounts) total = numberText(leadingNumber(total) + leadingNumber(a));
  return total;
}

QString runningTotal(const QStringList& amounts) {
  RunningTotal t;
  // RunningTotal takes each amount as UTF-8 bytes in a std::string.
  for (const QString& a : amounts) t.add(a.toUtf8().toStdString());
  return t.text();
}

TEST(RunningTotal, AddsUpAsTheTotalBoxDoes) {
  const QList<QStringList> cases{
      {"0.1", "0.2"},
      {"0.1", "0.2", "0.3", "0.4"},
      {"1.005", "2.0049", "3"},
      {"99999999999999", "1", "0.5"},  // past 15 digits
      {"999999999999999", "0.01"},
      {"123456789.123456", "0.000001"},
      {"100", "-99.9", "0.1"},              // a negative amount
      {"12abc", " 5 ", "&H10", "1e3", ""},  // amounts read by the leading-number rule
      {"0.1", "x", "0.2"},
      {"5.", ".5", "+1", "007", "0.0000000000000001"},
      {"1e308", "1e308"},
  };
  for (const QStringList& amounts : cases) {
    SCOPED_TRACE(amounts.join(' ').toStdString());
    EXPECT_EQ(runningTotal(amounts), addedLineByLine(amounts));
  }
  // Many amounts of cents and of more decimals, as notes store them.
  quint32 seed = 12345;
  // A linear congruential generator with a fixed seed, so runs repeat. One amount in seven is a
  // third written to six decimals; the others are cents.
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int run = 0; run < 20; ++run) {
    QStringList amounts;
    for (int i = 0; i < 500; ++i) {
      const quint32 r = next();
      amounts << (r % 7 == 0 ? QString::number((r >> 8) % 100000 / 3.0, 'f', 6)
                             : QString::number((r >> 8) % 1000000 / 100.0, 'f', 2));
    }
    SCOPED_TRACE(run);
    EXPECT_EQ(runningTotal(amounts), addedLineByLine(amounts));
  }
}

TEST(ShownValue, IsTheNumberTheBoxShows) {
  // Values at 15-digit rounding edges: halves at the fifteenth digit, values just under 1 and 10,
  // and values that round up to the next power of ten.
  for (double v : {0.0,
                   0.1 + 0.2,
                   1.0 / 3,
                   -2.5,
                   1e15 + 0.3,
                   123456789.123456789,
                   1e-20,
                   1e308 * 10,
                   1.0,
                   999999999999999.9,
                   999999999999999.4,
                   1e15,
                   123456789012345.5,
                   123456789012344.5,
                   -123456789012345.5,
                   9.999999999999995,
                   9.9999999999999949,
                   0.99999999999999994,
                   1.0000000000000002,
                   4503599627370495.5})
    EXPECT_EQ(shownValue(v), leadingNumber(numberText(v))) << v;
  // Sums of amounts over every size, and numbers of every bit pattern.
  quint64 seed = 987654321;
  // Even steps build decimal amounts scaled by a power of ten from 1e-3 to 1e3. Odd steps keep a
  // random sign and mantissa and set the exponent field to 1023 + 0..51, giving magnitudes from 1
  // to just under 2^52.
  auto next = [&seed] { return seed = seed * 6364136223846793005ull + 1442695040888963407ull; };
  for (int i = 0; i < 200000; ++i) {
    const quint64 r = next();
    double v;
    if (i % 2 == 0) {
      v = double(r >> 20) / 100.0 * std::pow(10.0, double(r % 7) - 3);
    } else {
      const quint64 bits = (r & 0x800FFFFFFFFFFFFFull) | (quint64(1023 + (r >> 52) % 52) << 52);
      std::memcpy(&v, &bits, sizeof v);
    }
    // ASSERT stops at the first mismatch, so a fault does not repeat through 200000 runs.
    // Precision 17 prints v exactly.
    ASSERT_EQ(shownValue(v), leadingNumber(numberText(v))) << std::setprecision(17) << v;
  }
}

}  // namespace
}  // namespace hd
