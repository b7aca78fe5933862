#pragma once
// The contract page of note format 7: a purchase-and-sale contract and
// delivery voucher, printed whole on blank paper. Both windows of the
// format print it from boxes of the same names, except the figure.
#include <QString>
#include <QStringList>
#include <vector>

#include "formats/shared/page.h"

namespace hd {

// The rules, then the texts, in drawing order; figureBox holds the total
// in figures.
std::vector<PageItem> contractPage(const QString& figureBox);

// The print boxes of the clause lines 1 to 6 and of the margin legend lines
// 1 to 8.
QStringList contractClauseBoxes();
QStringList contractLegendBoxes();

}  // namespace hd
