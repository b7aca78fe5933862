/*
 * Rounds a total's text to whole fen once, in fenOf, and spells that one amount three ways:
 * capitals with place units, a yuan figure, and capitals one per box. Each speller reads only
 * fenOf's digits and sign.
 */
#include "common/rules/amount.h"

#include <cmath>

#include "platform/text/numbers.h"

namespace hd {

namespace {

struct Fen {
  bool negative = false;
  QString digits;  // whole fen, no leading zeros, "0" for none
};

// Rounds on the total's 15-digit decimal text rather than on the double, so a
// total that reads 1.005 rounds up like the operator expects, though the double
// lies just below it.
Fen fenOf(const QString& totalText) {
  const double value = leadingNumber(totalText);
  const QString text = numberText(std::fabs(value));  // "12.5", "0.001", "2.5E+16"

  // An exponent shifts the point: "2.5E+16" gives digits "25" with 17 whole digits. A negative
  // exponent can leave intDigits at zero or below, where digitAt pads with '0'.
  const qsizetype e = text.indexOf(u'E');
  const QString mantissa = e < 0 ? text : text.left(e);
  const qsizetype point = mantissa.indexOf(u'.');
  QString digits = mantissa;
  qsizetype intDigits = point < 0 ? mantissa.size() : point;
  if (point >= 0) digits.remove(point, 1);
  if (e >= 0) intDigits += text.mid(e + 1).toInt();

  auto digitAt = [&](qsizetype i) { return i >= 0 && i < digits.size() ? digits[i] : QChar(u'0'); };
  QString fen;
  for (qsizetype i = 0; i < intDigits + 2; ++i) fen += digitAt(i);
  // Half up on the third decimal: "1.005" takes "100", then its '5' makes "101". "9.995" carries
  // through every nine, so "999" becomes "1000".
  if (digitAt(intDigits + 2) >= u'5') {
    qsizetype i = fen.size() - 1;
    for (; i >= 0 && fen[i] == u'9'; --i) fen[i] = u'0';
    if (i >= 0)
      fen[i] = QChar(fen[i].unicode() + 1);
    else
      fen.prepend(u'1');
  }
  qsizetype lead = 0;
  while (lead < fen.size() - 1 && fen[lead] == u'0') ++lead;
  fen = fen.mid(lead);
  if (fen.isEmpty()) fen = QStringLiteral("0");

  // A negative total that rounds to "0", such as -0.001, loses its sign.
  return {value < 0 && fen != u"0", fen};
}

}  // namespace

QString amountInCapitals(const QString& totalText) {
  static const QString kDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
  static const QString kUnits = QStringLiteral("仟佰拾万仟佰拾元角分");

  const Fen fen = fenOf(totalText);
  const QString& s = fen.digits;
  if (s.size() > kUnits.size()) return QString();

  QString out = fen.negative ? QStringLiteral("负") : QString();
  const QString units = kUnits.right(s.size());
  // Zeros are counted rather than written, so a run of them becomes one 零 before the next nonzero
  // digit. "100500" takes the units 仟佰拾元角分 from the right and reads 壹仟零伍元, then 整.
  int zeros = 0;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const int d = s[i].unicode() - u'0';
    const QChar unit = units[i];
    if (d == 0) {
      // 万 and 元 name their group even when its last digit is zero.
      if (unit == u'万' || unit == u'元') out += unit;
      ++zeros;
    } else {
      if (zeros > 0) out += u'零';
      out += kDigits[d];
      out += unit;
      zeros = 0;
    }
  }
  if (s.endsWith(u'0')) out += u'整';
  return out;
}

QString amountFigure(const QString& totalText) {
  if (totalText.isEmpty()) return QString();
  const Fen fen = fenOf(totalText);
  // Padded to at least three digits so that a yuan part exists: 5 fen becomes "005" and "￥0.05".
  const QString s = fen.digits.rightJustified(3, u'0');
  return (fen.negative ? QStringLiteral("-￥") : QStringLiteral("￥")) + s.left(s.size() - 2) +
         u'.' + s.right(2);
}

AmountCells amountCells(const QString& totalText) {
  static const QString kDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
  constexpr qsizetype kCells = 8;

  const Fen fen = fenOf(totalText);
  AmountCells out;
  if (fen.negative) out.digits += u'负';
  for (QChar c : fen.digits) out.digits += kDigits[c.unicode() - u'0'];
  const qsizetype n = out.digits.size();
  // n counts "负" too, so a negative amount gives its sign a cell and overflows one digit sooner.
  out.overflow = n > kCells;
  for (qsizetype i = 0; i < kCells; ++i) {
    if (n > kCells)
      out.cells << QString();
    else
      out.cells << (i < kCells - n ? QStringLiteral("⊙") : QString(out.digits[i - (kCells - n)]));
  }
  out.figure = totalText + u'元';
  return out;
}

}  // namespace hd
