#pragma once
// Line arithmetic of the note windows: a line's amount is its quantity times
// its unit price; the total is the sum of all amount boxes in line order.
#include <QString>
#include <QStringList>

namespace hd {

struct LineTotals {
  QString amount;  // the new text of the line's amount box
  QString total;   // the new text of the total box
};

// amounts: the texts of every amount box of the window, in line order;
// line: 0-based index of the line being recomputed.
LineTotals recalcLineAndTotal(const QString& quantity, const QString& unitPrice,
                              QStringList amounts, int line);

// The total of the amount boxes as they read: empty while every one is
// empty, and where the sum is beyond a double's range.
QString sumOfAmounts(const QStringList& amounts);

}  // namespace hd
