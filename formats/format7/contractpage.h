#pragma once
// The contract page of note format 7: a purchase-and-sale contract and
// delivery voucher, printed whole on blank paper from the boxes of the
// window's part and the format's own boxes of payment, clauses and legend.
#include <QString>
#include <QStringList>
#include <vector>

#include "formats/shared/description.h"

namespace hd {

// The rules, then the texts, in drawing order.
std::vector<PageItem> contractPage(const NotePart& part);

// The print boxes of the clause lines 1 to 6.
QStringList contractClauseBoxes();

}  // namespace hd
