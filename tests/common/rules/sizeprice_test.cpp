#include "common/rules/sizeprice.h"

#include <gtest/gtest.h>

namespace hd {
namespace {

struct Case {
  const char16_t *allowance, *width, *height, *price;
  const char16_t *unitPrice, *spec;
};

TEST(SizePrice, PricesTheAreaWithTheAllowanceAndRoundsHalvesToEven) {
  const Case cases[] = {
      {u"0", u"1200", u"800", u"50", u"48", u"1200×800"},
      {u"20", u"1200", u"800", u"50", u"50", u"1200×800"},  // 50.02
      {u"-20", u"1000", u"500", u"5", u"2", u"1000×500"},   // 2.352
      // Halfway values go to the even neighbour, on both sides of zero.
      {u"0", u"1000", u"500", u"5", u"2", u"1000×500"},       // 2.5
      {u"0", u"1000", u"500", u"7", u"4", u"1000×500"},       // 3.5
      {u"0", u"1000", u"500", u"9", u"4", u"1000×500"},       // 4.5
      {u"0", u"1000", u"500", u"-5", u"-2", u"1000×500"},     // -2.5
      {u"0", u"1000", u"1000", u"-0.4", u"0", u"1000×1000"},  // -0.4 gives 0, never "-0"
      // Area first, then the price, then the division: dividing the price
      // first would give 13 (13.499…) and 16 (16.5) here.
      {u"0", u"1500", u"240", u"37.5", u"14", u"1500×240"},  // 13.5
      {u"0", u"750", u"625", u"35.2", u"17", u"750×625"},    // 16.500…04
      // Empty or non-numeric texts count as 0; the 规格 text keeps them as typed.
      {u"1000", u"", u"", u"3", u"3", u"×"},
      {u"0", u"1200", u"800", u"", u"0", u"1200×800"},
      {u"0", u" 1200", u"800mm", u"50", u"48", u" 1200×800mm"},
      {u"abc", u"1000", u"1000", u"1", u"1", u"1000×1000"},
      // A value past a double's range has no price.
      {u"0", u"1e200", u"1e200", u"1", u"", u"1e200×1e200"},
  };
  for (const Case& c : cases) {
    const SizePrice p = priceBySize(QString::fromUtf16(c.allowance), QString::fromUtf16(c.width),
                                    QString::fromUtf16(c.height), QString::fromUtf16(c.price));
    SCOPED_TRACE(QString::fromUtf16(c.spec).toStdString() + " at " +
                 QString::fromUtf16(c.price).toStdString());
    EXPECT_EQ(p.unitPrice, QString::fromUtf16(c.unitPrice));
    EXPECT_EQ(p.spec, QString::fromUtf16(c.spec));
  }
}

}  // namespace
}  // namespace hd
