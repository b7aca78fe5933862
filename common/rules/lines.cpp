#include "common/rules/lines.h"

#include <cmath>

#include "platform/text/numbers.h"

namespace hd {

LineTotals recalcLineAndTotal(const QString& quantity, const QString& unitPrice,
                              QStringList amounts, int line) {
  LineTotals r;
  // A product or sum beyond a double's range has no number to show; an
  // empty box says so rather than the largest double.
  auto shown = [](double v) { return std::isfinite(v) ? numberText(v) : QString(); };
  r.amount = shown(leadingNumber(quantity) * leadingNumber(unitPrice));
  if (line >= 0 && line < amounts.size()) amounts[line] = r.amount;
  double sum = 0;
  for (const QString& a : amounts) sum += leadingNumber(a);
  r.total = shown(sum);
  return r;
}

}  // namespace hd
