#pragma once
// The program's date and time forms, defined once.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>

namespace hd {

QString shortDate(const QDate& d);  // "2027-3-2": note dates, entry dates
QString longDate(const QDate& d);   // "2027年3月2日": the status-bar clock
QString timeText(const QTime& t);   // "9:05:03"

// A date as stored in a text column: y-M-d, y/M/d, y.M.d or y年M月d日,
// optionally followed by a time. Anything else gives nothing.
std::optional<QDate> parseStoredDate(QStringView text);

// The same reading, as the year, month and day of a day that exists:
// for callers that only take the date apart again (the database's
// textdate()), without the calendar arithmetic of a QDate.
struct DateParts {
  int year, month, day;
};
std::optional<DateParts> parseStoredDateParts(QStringView text);

}  // namespace hd
