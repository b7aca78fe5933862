#include "common/rules/amount.h"

#include <gtest/gtest.h>

namespace hd {
namespace {

struct Case {
  const char16_t* total;
  const char16_t* capitals;
  const char16_t* figure;
};

void check(const Case& c) {
  const QString total = QString::fromUtf16(c.total);
  EXPECT_EQ(amountInCapitals(total), QString::fromUtf16(c.capitals)) << total.toStdString();
  EXPECT_EQ(amountFigure(total), QString::fromUtf16(c.figure)) << total.toStdString();
}

TEST(Amount, SpellsTotalsInTheRangeOfTheCapitals) {
  const Case cases[] = {
      {u"0", u"整", u"￥0.00"},
      {u"", u"整", u""},
      {u"0.05", u"伍分", u"￥0.05"},
      {u"0.5", u"伍角整", u"￥0.50"},
      {u"5", u"伍元整", u"￥5.00"},
      {u"10.5", u"壹拾元零伍角整", u"￥10.50"},
      {u"100.05", u"壹佰元零伍分", u"￥100.05"},
      {u"1005", u"壹仟零伍元整", u"￥1005.00"},
      {u"10001", u"壹万零壹元整", u"￥10001.00"},
      {u"100000", u"壹拾万元整", u"￥100000.00"},
      {u"1000001.01", u"壹佰万零壹元零壹分", u"￥1000001.01"},
      {u"20000305.6", u"贰仟万零叁佰零伍元陆角整", u"￥20000305.60"},
      {u"99999999.99", u"玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分", u"￥99999999.99"},
      {u"0.07", u"柒分", u"￥0.07"},
      {u"0.29", u"贰角玖分", u"￥0.29"},
      {u"10000000", u"壹仟万元整", u"￥10000000.00"},
      {u"1.1", u"壹元壹角整", u"￥1.10"},
  };
  for (const auto& c : cases) check(c);
}

TEST(Amount, RoundsToTheFenHalfAwayFromZero) {
  const Case cases[] = {
      {u"1.005", u"壹元零壹分", u"￥1.01"},  {u"0.125", u"壹角叁分", u"￥0.13"},
      {u"0.124999", u"壹角贰分", u"￥0.12"}, {u"1.665", u"壹元陆角柒分", u"￥1.67"},
      {u"0.004", u"整", u"￥0.00"},          {u"0.005", u"壹分", u"￥0.01"},
      {u"9.995", u"壹拾元整", u"￥10.00"},   {u"-1.005", u"负壹元零壹分", u"-￥1.01"},
      {u"-0.004", u"整", u"￥0.00"},         {u"0.3333333333333333", u"叁角叁分", u"￥0.33"},
  };
  for (const auto& c : cases) check(c);
}

TEST(Amount, ReadsTheTotalByTheLeadingNumberRule) {
  const Case cases[] = {
      {u"12.5kg", u"壹拾贰元伍角整", u"￥12.50"},
      {u"1,200", u"壹元整", u"￥1.00"},
      {u"abc", u"整", u"￥0.00"},
      {u"-0", u"整", u"￥0.00"},
      {u"1E3", u"壹仟元整", u"￥1000.00"},
  };
  for (const auto& c : cases) check(c);
}

TEST(Amount, HandlesTotalsOutsideTheRangeOfTheCapitals) {
  const Case cases[] = {
      {u"-10.5", u"负壹拾元零伍角整", u"-￥10.50"}, {u"-0.07", u"负柒分", u"-￥0.07"},
      {u"100000000", u"", u"￥100000000.00"},       {u"99999999.995", u"", u"￥100000000.00"},
      {u"-100000000", u"", u"-￥100000000.00"},     {u"1E+15", u"", u"￥1000000000000000.00"},
      {u"2.5E+16", u"", u"￥25000000000000000.00"},
  };
  for (const auto& c : cases) check(c);
}

}  // namespace
}  // namespace hd
