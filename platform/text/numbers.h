#pragma once
// How numbers are read from and written into the text boxes, the database and
// the settings files. Every value lives as text; these two rules are the only
// way between text and number, so all windows agree on what a box "counts".
#include <QString>
#include <QStringView>
#include <optional>
#include <string_view>

namespace hd {

// The leading number of a text: blanks, tabs and line feeds are ignored
// wherever they stand; then an optional sign, digits with at most one point
// and an optional exponent are read up to the first character that does not
// fit. "&H"/"&O" start a hexadecimal/octal whole number. No number gives 0.
// As a figure is typed: full-width digits, point, signs and comma read as
// their plain forms, a comma between groups of three digits of the whole
// part as nothing, and a ￥ or ¥ before the digits (or after the sign) as
// nothing. "12.5kg" -> 12.5, "1,200" -> 1200, "12,34" -> 12, " 2 5" -> 25,
// "￥8" -> 8, "１００" -> 100.
double leadingNumber(QStringView text);
// The same for UTF-8 text, without converting it (the database's val()).
double leadingNumberUtf8(std::string_view text);

// The text as one number as a whole (surrounding blanks allowed), or nothing.
// Used where a typed number must not be guessed at (note lookups).
std::optional<double> wholeNumber(QStringView text);

// A number as a box shows it: 15 significant digits, no grouping, no trailing
// zeros, exponent form ("1E+15") from 1E15 on. 3 * 1.1 -> "3.3".
QString numberText(double value);
// Amounts added up one after the other as a total box adds them: each
// partial sum is the number the box shows (shownValue). Plain amounts
// ("12", "3.50") whose partial sums stay within 15 digits are added exactly
// in whole units of their smallest decimal place, which gives the same
// result without formatting every partial sum.
class RunningTotal {
 public:
  void add(std::string_view utf8Amount);
  double value() const;
  QString text() const { return numberText(value()); }
  // Every amount so far was added exactly. The exact sum does not depend on
  // the order of the amounts: any order of the same amounts gives the same
  // total, and adds every one of them exactly too.
  bool exact() const { return !general_; }

 private:
  bool addExactly(std::string_view amount);
  // All members zero is the empty total.
  bool general_ = false;  // an amount came that is not added exactly
  long long units_ = 0;   // the sum in units of 10^-scale_, until then
  int scale_ = 0;
  double sum_ = 0;  // from then on
};

// The number a box holds after showing value: leadingNumber(numberText(v)),
// without building the text.
double shownValue(double value);

}  // namespace hd
