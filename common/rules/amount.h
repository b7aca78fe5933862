#pragma once
// A note's total in figures ("￥1005.00") and in Chinese capitals
// ("壹仟零伍元整"). Both are spelled from the same amount: the total read by
// the leading-number rule and rounded to the fen, so they never disagree.
#include <QString>

namespace hd {

// Capitals of the total; "负" before a negative amount; empty from
// 100,000,000 yuan on, where the ten place units run out. The empty total
// and zero give "整".
QString amountInCapitals(const QString& totalText);

// The total as "￥0.00" ("-￥1.50" when negative); the empty total gives the
// empty text.
QString amountFigure(const QString& totalText);

}  // namespace hd
