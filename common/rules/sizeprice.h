#pragma once
// Goods priced by area: a width and a height in millimetres, each with the
// same allowance added, at a price per square metre.
#include <QString>

namespace hd {

struct SizePrice {
  QString unitPrice;  // whole, halves to the even neighbour; empty beyond a double
  QString spec;       // width text, "×", height text, as typed
};

SizePrice priceBySize(const QString& allowance, const QString& width, const QString& height,
                      const QString& pricePerSquareMetre);

}  // namespace hd
