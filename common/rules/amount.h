#pragma once
// A note's total in figures ("￥1005.00") and in Chinese capitals
// ("壹仟零伍元整"). Both are spelled from the same amount: the total read by
// the leading-number rule and rounded to the fen, so they never disagree.
#include <QString>
#include <QStringList>

namespace hd {

// Capitals of the total; "负" before a negative amount; empty from
// 100,000,000 yuan on, where the ten place units run out. The empty total
// and zero give "整".
QString amountInCapitals(const QString& totalText);

// The total as "￥0.00" ("-￥1.50" when negative); the empty total gives the
// empty text.
QString amountFigure(const QString& totalText);

// The total as stationery with a box per digit shows it: eight cells from the
// hundred-thousands of yuan down to the fen.
struct AmountCells {
  // The amount in fen spelled digit by digit, "负" first when negative.
  QString digits;
  // Left to right: the digits right-aligned, "⊙" before the first one. All
  // eight are empty when the amount needs more than eight cells, so no older
  // total's digits stand beside a new figure.
  QStringList cells;
  // The total's text as typed, followed by "元".
  QString figure;
  // The amount needs more than the eight cells, which stay empty.
  bool overflow = false;
};
AmountCells amountCells(const QString& totalText);

}  // namespace hd
