#include "platform/text/dates.h"

#include <QRegularExpression>

namespace hd {

QString shortDate(const QDate& d) {
  return QStringLiteral("%1-%2-%3")
      .arg(d.year(), 4, 10, QLatin1Char('0'))
      .arg(d.month())
      .arg(d.day());
}

QString longDate(const QDate& d) {
  return QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
}

QString timeText(const QTime& t) {
  return QStringLiteral("%1:%2:%3")
      .arg(t.hour())
      .arg(t.minute(), 2, 10, QLatin1Char('0'))
      .arg(t.second(), 2, 10, QLatin1Char('0'));
}

std::optional<QDate> parseStoredDate(QStringView text) {
  static const QRegularExpression re(QStringLiteral(
      R"(^\s*(\d{1,4})([-/.])(\d{1,2})\2(\d{1,2})(?:[ T]+\d{1,2}:\d{1,2}(?::\d{1,2})?)?\s*$)"));
  auto m = re.match(text.toString());
  if (!m.hasMatch()) return std::nullopt;
  QDate d(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
  if (!d.isValid()) return std::nullopt;
  return d;
}

}  // namespace hd
