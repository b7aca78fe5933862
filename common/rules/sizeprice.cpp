#include "common/rules/sizeprice.h"

#include <cmath>

#include "platform/text/numbers.h"

namespace hd {

SizePrice priceBySize(const QString& allowance, const QString& width, const QString& height,
                      const QString& pricePerSquareMetre) {
  const double a = leadingNumber(allowance);
  // Height first, then width, then the price, always in this order: another
  // order can move a value that lies on a half by its last bit.
  const double v = (a + leadingNumber(height)) * (a + leadingNumber(width)) *
                   leadingNumber(pricePerSquareMetre) / 1000000;
  // nearbyint rounds in the default mode, halves to the even neighbour.
  const double whole = std::nearbyint(v);
  return {std::isfinite(whole) ? numberText(whole + 0.0) : QString(),
          width + QChar(0x00D7) + height};
}

}  // namespace hd
