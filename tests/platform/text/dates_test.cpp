/*
 * Checks the date and time texts and the parser for stored dates. Month, day and hour are not
 * zero-padded; minutes and seconds always have two digits. parseStoredDate accepts -, / or . as
 * separators, surrounding spaces, a trailing h:mm or h:mm:ss time, and the 年月日 form.
 */
#include "platform/text/dates.h"

#include <gtest/gtest.h>

namespace hd {
namespace {

TEST(DateTexts, WriteTheProgramsForms) {
  EXPECT_EQ(shortDate(QDate(2027, 3, 2)), u"2027-3-2");
  EXPECT_EQ(shortDate(QDate(2024, 12, 31)), u"2024-12-31");
  EXPECT_EQ(longDate(QDate(2027, 3, 2)), u"2027年3月2日");
  EXPECT_EQ(longDate(QDate(2024, 12, 31)), u"2024年12月31日");
  EXPECT_EQ(timeText(QTime(9, 5, 3)), u"9:05:03");
  EXPECT_EQ(timeText(QTime(0, 0, 0)), u"0:00:00");
  EXPECT_EQ(timeText(QTime(23, 59, 59)), u"23:59:59");
}

TEST(ParseStoredDate, ReadsTheStoredForms) {
  struct Case {
    const char16_t* text;
    QDate date;
  };
  const Case cases[] = {
      {u"2027-3-2", QDate(2027, 3, 2)},         {u"2027/03/02", QDate(2027, 3, 2)},
      {u"2027.3.2", QDate(2027, 3, 2)},         {u" 2027-3-2 ", QDate(2027, 3, 2)},
      {u"2027-3-2 9:05:03", QDate(2027, 3, 2)}, {u"2027-3-2 9:05", QDate(2027, 3, 2)},
      {u"2027年3月2日", QDate(2027, 3, 2)},     {u"2024-2-29", QDate(2024, 2, 29)},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(parseStoredDate(text), c.date) << text.toStdString();
  }
}

// Refused: mixed separators, days that do not exist such as 2023-2-29, missing parts, digits run
// together, full-width digits, and an hour given without minutes.
TEST(ParseStoredDate, RefusesEverythingElse) {
  for (const char16_t* text :
       {u"", u"abc", u"2027-3/2", u"2027-2-30", u"2023-2-29", u"2027-13-1", u"2027-3", u"2027-3-2x",
        u"2027年3月2", u"2027年3-2日", u"20270302", u"２０２７-３-２", u"2027-3-2 9"})
    EXPECT_FALSE(parseStoredDate(QString::fromUtf16(text)).has_value())
        << QString::fromUtf16(text).toStdString();
}

}  // namespace
}  // namespace hd
