#include "common/rules/lines.h"

#include <cmath>

#include "platform/text/numbers.h"

namespace hd {

LineTotals recalcLineAndTotal(const QString& quantity, const QString& unitPrice,
                              QStringList amounts, int line) {
  LineTotals r;
  // A product or sum beyond a double's range has no number to show; an
  // empty box says so rather than the largest double.
  const double amount = leadingNumber(quantity) * leadingNumber(unitPrice);
  r.amount = std::isfinite(amount) ? numberText(amount) : QString();
  if (line >= 0 && line < amounts.size()) amounts[line] = r.amount;
  r.total = sumOfAmounts(amounts);
  return r;
}

QString sumOfAmounts(const QStringList& amounts) {
  double sum = 0;
  bool any = false;
  for (const QString& a : amounts) {
    sum += leadingNumber(a);
    any |= !a.isEmpty();
  }
  return any && std::isfinite(sum) ? numberText(sum) : QString();
}

}  // namespace hd
