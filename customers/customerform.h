#pragma once
// What the customer windows share: the customer validation ladder, the boxes
// of the management and search windows with their columns, the customer grid
// and the look of the windows.
#include <QColor>
#include <QString>
#include <functional>
#include <vector>

#include "common/dberrors.h"
#include "common/recordedit.h"
#include "common/recordgrid.h"

class QWidget;

namespace hd {

class Form;
class Dialogs;
// The titles and the two texts in which the windows' ladders differ.
struct CustomerLadderTexts {
  QString emptyTitle;     // a required box left empty
  QString tooLongTitle;   // a box longer than its limit
  QString questionTitle;  // an optional box left empty
  QString postcode6TooLong = QStringLiteral("邮编6不能大于1个字");
  QString addressTooLong = QStringLiteral("地址不能大于50个字");
};

// The ladder in its fixed order; boxOf gives the box that holds a column.
std::vector<FieldCheck> customerLadder(const std::function<QString(const QString& column)>& boxOf,
                                       const CustomerLadderTexts& texts);

// The detail boxes of the management and search windows and their columns.
const std::vector<BoxColumn>& customerBoxes();  // Text1 .. Text18
QString customerBoxOf(const QString& column);

std::vector<GridColumn> customerGridColumns();

}  // namespace hd
