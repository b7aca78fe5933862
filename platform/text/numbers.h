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
// "12.5kg" -> 12.5, "1,200" -> 1, " 2 5" -> 25, "￥8" -> 0.
double leadingNumber(QStringView text);
// The same for UTF-8 text, without converting it (the database's val()).
double leadingNumberUtf8(std::string_view text);

// The text as one number as a whole (surrounding blanks allowed), or nothing.
// Used where a typed number must not be guessed at (note lookups).
std::optional<double> wholeNumber(QStringView text);

// A number as a box shows it: 15 significant digits, no grouping, no trailing
// zeros, exponent form ("1E+15") from 1E15 on. 3 * 1.1 -> "3.3".
QString numberText(double value);

}  // namespace hd
