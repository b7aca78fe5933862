/*
 * Checks how a total typed as text is spelled in Chinese capitals, written as a ￥ figure, and
 * split into eight amount cells. Each `Case` gives the input text with the expected capitals and
 * figure, and `check` compares both results. The tests cover rounding to the fen, half away from
 * zero, and reading only the number at the start of the text. They also cover totals outside the
 * range the capitals can spell, where the capitals are empty while the figure still prints.
 */
#include "common/rules/amount.h"

#include <gtest/gtest.h>

namespace hd {
namespace {

// UTF-16 literals, so the full-width and Chinese characters compare exactly.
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
  // Empty text gives "整" but an empty figure, while "0" gives "￥0.00".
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
  // For example, 9.995 rounds up to 10.00 and is spelled as ten yuan, and -0.004 rounds to zero
  // and loses its sign.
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
  // A comma counts only in the "1,200" form; in "12,34" the number ends at the comma. Full-width
  // digits, a leading ￥ and an exponent are read, and text without a number reads as zero.
  const Case cases[] = {
      {u"12.5kg", u"壹拾贰元伍角整", u"￥12.50"},
      {u"1,200", u"壹仟贰佰元整", u"￥1200.00"},
      {u"12,34", u"壹拾贰元整", u"￥12.00"},
      {u"１０１０", u"壹仟零壹拾元整", u"￥1010.00"},
      {u"￥1,010.5", u"壹仟零壹拾元零伍角整", u"￥1010.50"},
      {u"-￥1.50", u"负壹元伍角整", u"-￥1.50"},
      {u"abc", u"整", u"￥0.00"},
      {u"-0", u"整", u"￥0.00"},
      {u"1E3", u"壹仟元整", u"￥1000.00"},
  };
  for (const auto& c : cases) check(c);
}

TEST(Amount, HandlesTotalsOutsideTheRangeOfTheCapitals) {
  // From one hundred million upward the capitals are empty; 99999999.995 rounds up into that
  // range.
  const Case cases[] = {
      {u"-10.5", u"负壹拾元零伍角整", u"-￥10.50"}, {u"-0.07", u"负柒分", u"-￥0.07"},
      {u"100000000", u"", u"￥100000000.00"},       {u"99999999.995", u"", u"￥100000000.00"},
      {u"-100000000", u"", u"-￥100000000.00"},     {u"1E+15", u"", u"￥1000000000000000.00"},
      {u"2.5E+16", u"", u"￥25000000000000000.00"},
  };
  for (const auto& c : cases) check(c);
}

struct CellsCase {
  const char16_t* total;
  const char16_t* digits;
  const char16_t* cells;  // eight characters, or empty for eight empty cells
};

TEST(AmountCells, SpellsTheTotalRoundedToTheFenIntoEightCells) {
  // `digits` are the total in fen without leading zeros: 100 is 10000 fen, "壹零零零零". They are
  // right-aligned in eight cells padded with "⊙". Nine or more characters set `overflow` and leave
  // every cell empty, while `digits` is still given.
  const CellsCase cases[] = {
      {u"1234.5", u"壹贰叁肆伍零", u"⊙⊙壹贰叁肆伍零"},
      {u"999999.99", u"玖玖玖玖玖玖玖玖", u"玖玖玖玖玖玖玖玖"},
      {u"0.05", u"伍", u"⊙⊙⊙⊙⊙⊙⊙伍"},
      {u"0.01", u"壹", u"⊙⊙⊙⊙⊙⊙⊙壹"},
      {u"0", u"零", u"⊙⊙⊙⊙⊙⊙⊙零"},
      {u"", u"零", u"⊙⊙⊙⊙⊙⊙⊙零"},
      {u"abc", u"零", u"⊙⊙⊙⊙⊙⊙⊙零"},
      {u"1.15", u"壹壹伍", u"⊙⊙⊙⊙⊙壹壹伍"},
      {u"0.29", u"贰玖", u"⊙⊙⊙⊙⊙⊙贰玖"},
      {u"100", u"壹零零零零", u"⊙⊙⊙壹零零零零"},
      {u"100.1", u"壹零零壹零", u"⊙⊙⊙壹零零壹零"},
      {u"123.45", u"壹贰叁肆伍", u"⊙⊙⊙壹贰叁肆伍"},
      {u"1e5", u"壹零零零零零零零", u"壹零零零零零零零"},
      {u"12abc", u"壹贰零零", u"⊙⊙⊙⊙壹贰零零"},
      {u"1,234.5", u"壹贰叁肆伍零", u"⊙⊙壹贰叁肆伍零"},
      {u"１２,34", u"壹贰零零", u"⊙⊙⊙⊙壹贰零零"},
      // Amounts that are not whole fen are rounded as the capitals round them.
      {u"12.345", u"壹贰叁伍", u"⊙⊙⊙⊙壹贰叁伍"},
      {u"3.495", u"叁伍零", u"⊙⊙⊙⊙⊙叁伍零"},
      {u"0.495", u"伍零", u"⊙⊙⊙⊙⊙⊙伍零"},
      {u"1234.5678", u"壹贰叁肆伍柒", u"⊙⊙壹贰叁肆伍柒"},
      {u"0.004", u"零", u"⊙⊙⊙⊙⊙⊙⊙零"},
      {u"-0.004", u"零", u"⊙⊙⊙⊙⊙⊙⊙零"},
      // "负" takes a cell of its own.
      {u"-5", u"负伍零零", u"⊙⊙⊙⊙负伍零零"},
      {u"-99999.99", u"负玖玖玖玖玖玖玖", u"负玖玖玖玖玖玖玖"},
      // Too long for eight cells: all of them empty.
      {u"1000000", u"壹零零零零零零零零", u""},
      {u"999999.995", u"壹零零零零零零零零", u""},
      {u"-100000", u"负壹零零零零零零零", u""},
      {u"1E+15", u"壹零零零零零零零零零零零零零零零零零", u""},
  };
  for (const CellsCase& c : cases) {
    const QString total = QString::fromUtf16(c.total);
    SCOPED_TRACE(total.toStdString());
    const AmountCells r = amountCells(total);
    EXPECT_EQ(r.digits, QString::fromUtf16(c.digits));
    const QString cells = QString::fromUtf16(c.cells);
    // There are always eight cells, even on overflow.
    ASSERT_EQ(r.cells.size(), 8);
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(r.cells[i], cells.isEmpty() ? QString() : QString(cells[i])) << "cell " << i;
    EXPECT_EQ(r.overflow, cells.isEmpty());
    // `figure` is the input text unchanged plus "元", not the rounded amount.
    EXPECT_EQ(r.figure, total + u'元');
  }
}

TEST(AmountCells, ATotalBeyondTheRangeOfADoubleLeavesTheCellsEmpty) {
  // Totals beyond the range of a double, and the largest finite double, overflow the cells.
  // `figure` still echoes the text.
  for (const char* total : {"1e400", "-1e400", "1.7976931348623157e308"}) {
    const AmountCells r = amountCells(total);
    EXPECT_EQ(r.cells, QStringList(8, QString())) << total;
    EXPECT_TRUE(r.overflow) << total;
    EXPECT_EQ(r.figure, QString(total) + "元");
  }
}

}  // namespace
}  // namespace hd
