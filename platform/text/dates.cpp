/*
 * Formats dates and times in the program's short, long and clock forms, and reads stored date text
 * back in a single pass over its characters. parseStoredDateParts does the reading and checks that
 * the day exists; parseStoredDate only turns its result into a QDate.
 */
#include "platform/text/dates.h"

namespace hd {

// Only the year is zero-padded, to four digits: year 27, March 2 gives "0027-3-2".
QString shortDate(const QDate& d) {
  return QStringLiteral("%1-%2-%3")
      .arg(d.year(), 4, 10, QLatin1Char('0'))
      .arg(d.month())
      .arg(d.day());
}

QString longDate(const QDate& d) {
  return QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
}

// The hour stays unpadded while minutes and seconds take two digits, so 9:05:03 rather than
// 09:05:03.
QString timeText(const QTime& t) {
  return QStringLiteral("%1:%2:%3")
      .arg(t.hour())
      .arg(t.minute(), 2, 10, QLatin1Char('0'))
      .arg(t.second(), 2, 10, QLatin1Char('0'));
}

std::optional<DateParts> parseStoredDateParts(QStringView text) {
  // Hand-written rather than a regular expression: the statistics run it on
  // every stored line.
  qsizetype i = 0;
  const qsizetype n = text.size();
  auto blanks = [&] {
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
  };
  // Takes one to maxDigits digits and fails when none are found or another digit follows, so a
  // five-digit year like "20271-3-2" is refused instead of being split.
  auto number = [&](int maxDigits, int* out) {
    int digits = 0, v = 0;
    while (i < n && digits < maxDigits && text[i] >= u'0' && text[i] <= u'9') {
      v = v * 10 + (text[i].unicode() - u'0');
      ++i;
      ++digits;
    }
    *out = v;
    return digits > 0 && !(i < n && text[i] >= u'0' && text[i] <= u'9');
  };
  blanks();
  int y, m, d;
  if (!number(4, &y) || i >= n) return std::nullopt;
  const QChar sep = text[i];
  if (sep == u'年') {
    // The long form the program shows, typed into a date box.
    ++i;
    if (!number(2, &m) || i >= n || text[i] != u'月') return std::nullopt;
    ++i;
    if (!number(2, &d) || i >= n || text[i] != u'日') return std::nullopt;
    ++i;
  } else {
    // The month and day must be divided by the same separator that followed the year: "2027-3/2"
    // gives nothing.
    if (sep != u'-' && sep != u'/' && sep != u'.') return std::nullopt;
    ++i;
    if (!number(2, &m) || i >= n || text[i] != sep) return std::nullopt;
    ++i;
    if (!number(2, &d)) return std::nullopt;
  }
  // The time is checked for shape only, as hour:minute with optional seconds, and its values are
  // not ranged; trailing spaces or a lone 'T' after the date are accepted.
  if (i < n && (text[i] == u' ' || text[i] == u'T')) {
    while (i < n && (text[i] == u' ' || text[i] == u'T')) ++i;
    if (i < n) {
      int h, mi, sec;
      if (!number(2, &h) || i >= n || text[i] != u':') return std::nullopt;
      ++i;
      if (!number(2, &mi)) return std::nullopt;
      if (i < n && text[i] == u':') {
        ++i;
        if (!number(2, &sec)) return std::nullopt;
      }
    }
  }
  blanks();
  if (i != n) return std::nullopt;
  // The day must exist: "2027-2-30" reads in full but gives nothing here.
  if (!QDate::isValid(y, m, d)) return std::nullopt;
  return DateParts{y, m, d};
}

std::optional<QDate> parseStoredDate(QStringView text) {
  const auto parts = parseStoredDateParts(text);
  if (!parts) return std::nullopt;
  return QDate(parts->year, parts->month, parts->day);
}

}  // namespace hd
