#include "platform/text/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace hd {
namespace {

struct Reading {
  const char16_t* text;
  double value;
};

TEST(LeadingNumber, ReadsTheLeadingNumberOfAText) {
  const Reading cases[] = {
      {u"", 0},
      {u"12.5kg", 12.5},
      {u"1,200", 1},
      {u" 2 5", 25},
      {u"\t1\n2", 12},
      {u"￥8", 0},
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
      {u"１２", 0},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(leadingNumber(text), c.value) << text.toStdString();
  }
}

TEST(LeadingNumber, StaysFiniteBeyondTheRangeOfADouble) {
  EXPECT_EQ(leadingNumber(u"1e400"), DBL_MAX);
  EXPECT_EQ(leadingNumber(u"-1e400"), -DBL_MAX);
  EXPECT_EQ(leadingNumber(u"1e-400"), 0);
}

TEST(WholeNumber, TakesOnlyATextThatIsOneNumber) {
  EXPECT_EQ(wholeNumber(u" 13 "), 13);
  EXPECT_EQ(wholeNumber(u"-12.5"), -12.5);
  EXPECT_EQ(wholeNumber(u".5"), 0.5);
  EXPECT_EQ(wholeNumber(u"1E3"), 1000);
  for (const char16_t* text : {u"13a", u"", u"  ", u"1 3", u"1e", u"-", u".", u"1,200", u"￥8"})
    EXPECT_FALSE(wholeNumber(QString::fromUtf16(text)).has_value())
        << QString::fromUtf16(text).toStdString();
}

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

TEST(NumberText, ReadsBackAsTheSameText) {
  for (const char* text : {"3.3", "-0.25", "1E+15", "2.5E+16", "0.333333333333333", "13.5"})
    EXPECT_EQ(numberText(leadingNumber(QString::fromLatin1(text))), QLatin1String(text)) << text;
  EXPECT_EQ(numberText(leadingNumber(u"-0")), u"0");
  EXPECT_EQ(numberText(std::nan("")), u"0");
}

}  // namespace
}  // namespace hd
