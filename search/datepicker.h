#pragma once
// The date pickers of the search windows: a day without a time of day,
// shown in the program's short date form, with a calendar to pick from. Their
// width shows the widest date ("2027-12-28") whole in the screen face.
#include <QString>

class QDateEdit;
class QWidget;

namespace hd {

QDateEdit* makeDatePicker(QWidget* parent, const QString& name, double left, double top,
                          double width = 1545, double height = 375);

}  // namespace hd
