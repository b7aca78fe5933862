/*
 * Builds a named date box with a calendar popup, shown as year-month-day without zero padding,
 * placed by a twips rectangle on its parent.
 */
#include "search/datepicker.h"

#include <QDateEdit>

#include "platform/ui/form.h"

namespace hd {

QDateEdit* makeDatePicker(QWidget* parent, const QString& name, double left, double top,
                          double width, double height) {
  auto* d = new QDateEdit(parent);
  d->setObjectName(name);
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("yyyy-M-d"));
  d->setGeometry(twipsRect(left, top, width, height));
  return d;
}

}  // namespace hd
