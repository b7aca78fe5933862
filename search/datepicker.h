#pragma once
// The date pickers of the search windows: a day without a time of day,
// shown in the program's short date form, with a calendar to pick from.
#include <QString>

class QDateEdit;
class QWidget;

namespace hd {

QDateEdit* makeDatePicker(QWidget* parent, const QString& name, double left, double top,
                          double width = 1455, double height = 375);

}  // namespace hd
