#include "common/rules/lines.h"

#include "platform/text/numbers.h"

namespace hd {

LineTotals recalcLineAndTotal(const QString& quantity, const QString& unitPrice,
                              QStringList amounts, int line) {
  LineTotals r;
  r.amount = numberText(leadingNumber(quantity) * leadingNumber(unitPrice));
  if (line >= 0 && line < amounts.size()) amounts[line] = r.amount;
  double sum = 0;
  for (const QString& a : amounts) sum += leadingNumber(a);
  r.total = numberText(sum);
  return r;
}

}  // namespace hd
