#include "platform/text/numbers.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace hd {

namespace {

template <class Ch>
bool ignorable(Ch c) {
  return c == Ch(' ') || c == Ch('\t') || c == Ch('\n');
}

template <class Str>
double radixNumber(const Str& s, size_t i, int radix) {
  double v = 0;
  for (; i < s.size(); ++i) {
    char16_t c = char16_t(s[i]);
    int d;
    if (c >= u'0' && c <= u'9') {
      d = c - u'0';
    } else if (c >= u'a' && c <= u'f') {
      d = c - u'a' + 10;
    } else if (c >= u'A' && c <= u'F') {
      d = c - u'A' + 10;
    } else {
      break;
    }
    if (d >= radix) break;
    v = v * radix + d;
  }
  return v;
}

// Parses sign, digits, point and exponent from s[i..]; returns the number of
// characters taken (0 when no digit was seen) and the text of the number.
// With `grouped`, a comma that stands between groups of three digits of the
// whole part ("1,000,000") is passed over as nothing; any other comma ends
// the number.
template <class Str>
size_t scanDecimal(const Str& s, std::string* out, bool grouped = false) {
  size_t i = 0;
  std::string t;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) t += char(s[i++]);
  bool digits = false;
  bool point = false;
  int group = 0;          // digits since the start of the whole part or its last comma
  bool commas = false;    // a comma was passed over
  auto isDigit = [&](size_t at) { return at < s.size() && s[at] >= u'0' && s[at] <= u'9'; };
  while (i < s.size()) {
    char16_t c = s[i];
    if (c >= u'0' && c <= u'9') {
      digits = true;
      if (!point) ++group;
    } else if (c == u'.' && !point) {
      point = true;
    } else if (c == u',' && grouped && !point && group > 0 && group <= 3 &&
               (!commas || group == 3) && isDigit(i + 1) && isDigit(i + 2) && isDigit(i + 3) &&
               !isDigit(i + 4)) {
      commas = true;
      group = 0;
      ++i;
      continue;
    } else {
      break;
    }
    t += char(c);
    ++i;
  }
  if (!digits) return 0;
  if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
    size_t j = i + 1;
    std::string e = "e";
    if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) e += char(s[j++]);
    size_t start = j;
    while (j < s.size() && s[j] >= u'0' && s[j] <= u'9') e += char(s[j++]);
    if (j > start) {
      t += e;
      i = j;
    }
  }
  *out = t;
  return i;
}

// Each of them exactly a double.
constexpr double kPowers10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// An amount as the program stores it: an optional '+', digits and at most
// one point, with at least one and at most 15 digits, so that the digits
// make an exact whole number; `scale` is how many stand after the point.
struct PlainDecimal {
  long long digits = 0;
  int scale = 0;
};
std::optional<PlainDecimal> plainDecimal(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '+') ++i;
  PlainDecimal d;
  int count = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (++count > 15) return std::nullopt;
      d.digits = d.digits * 10 + (c - '0');
      if (point) ++d.scale;
    } else {
      return std::nullopt;
    }
  }
  if (count == 0) return std::nullopt;
  return d;
}

double finite(double v) {
  if (std::isnan(v)) return 0;
  if (std::isinf(v)) return v > 0 ? DBL_MAX : -DBL_MAX;
  return v;
}

// A character as a figure typed with a Chinese keyboard means it: the
// full-width digits, point, signs and comma of an input method in full-width
// mode stand for their plain forms.
char16_t plainForm(char16_t c) {
  if (c >= u'０' && c <= u'９') return char16_t(u'0' + (c - u'０'));
  switch (c) {
    case u'．':
      return u'.';
    case u'－':
      return u'-';
    case u'＋':
      return u'+';
    case u'，':
      return u',';
    default:
      return c;
  }
}

bool currencySign(char16_t c) { return c == u'￥' || c == u'¥'; }

template <class Str, class Ch>
double leadingNumberOf(const Ch* p, size_t n) {
  Str s;
  s.reserve(n);
  for (size_t i = 0; i < n; ++i)
    if (!ignorable(p[i])) s += Ch(plainForm(char16_t(p[i])));
  if (s.size() >= 2 && s[0] == Ch('&')) {
    if (s[1] == Ch('H') || s[1] == Ch('h')) return radixNumber(s, 2, 16);
    if (s[1] == Ch('O') || s[1] == Ch('o')) return radixNumber(s, 2, 8);
  }
  // A currency sign before the figure, or between its sign and its digits
  // ("-￥1.50", as a total is shown), counts as nothing.
  if (!s.empty() && currencySign(char16_t(s[0]))) {
    s.erase(0, 1);
  } else if (s.size() >= 2 && (s[0] == Ch('-') || s[0] == Ch('+')) &&
             currencySign(char16_t(s[1]))) {
    s.erase(1, 1);
  }
  std::string num;
  if (scanDecimal(s, &num, true) == 0) return 0;
  return finite(std::strtod(num.c_str(), nullptr));
}

}  // namespace

double leadingNumber(QStringView text) {
  return leadingNumberOf<std::u16string>(reinterpret_cast<const char16_t*>(text.utf16()),
                                         size_t(text.size()));
}

double leadingNumberUtf8(std::string_view text) {
  // A stored amount is exactly a double, as is 10^scale, and one division
  // of two exact doubles rounds as reading the text does. The statistics
  // read every stored line's amount.
  if (const auto d = plainDecimal(text)) return double(d->digits) / kPowers10[d->scale];
  // A text of ASCII alone is read byte by byte; any other character may be
  // a full-width figure or a currency sign, which are read as characters.
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return leadingNumber(QString::fromUtf8(text));
  return leadingNumberOf<std::string>(text.data(), text.size());
}

std::optional<double> wholeNumber(QStringView text) {
  QString t = text.toString().trimmed();
  std::u16string s(reinterpret_cast<const char16_t*>(t.utf16()), t.size());
  std::string num;
  size_t used = scanDecimal(s, &num);
  if (used == 0 || used != s.size()) return std::nullopt;
  return finite(std::strtod(num.c_str(), nullptr));
}

QString numberText(double value) {
  value = finite(value);
  if (value == 0) return QStringLiteral("0");
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
  // buf: d.dddddddddddddde[+-]xx
  std::string all(buf);
  size_t epos = all.find('e');
  std::string digits = all.substr(0, 1) + all.substr(2, epos - 2);
  int exp = std::stoi(all.substr(epos + 1));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = value < 0 ? "-" : "";
  if (exp >= 15) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "E+%02d", exp);
    out += e;
  } else if (exp >= 0) {
    std::string intPart = digits.substr(0, std::min<size_t>(digits.size(), exp + 1));
    intPart.append(exp + 1 - intPart.size(), '0');
    out += intPart;
    if (digits.size() > size_t(exp + 1)) out += "." + digits.substr(exp + 1);
  } else {
    out += "0." + std::string(-exp - 1, '0') + digits;
  }
  return QString::fromStdString(out);
}

namespace {

constexpr long long kFifteenDigits = 1000000000000000LL;  // 10^15

long long pow10(int n) {
  long long p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

}  // namespace

// Without negative amounts no partial sum cancels, and a sum of at most 15
// significant digits is what rounding the double sum to 15 digits gives.
bool RunningTotal::addExactly(std::string_view a) {
  PlainDecimal d;  // an empty amount adds nothing
  if (!a.empty()) {
    const auto read = plainDecimal(a);
    if (!read) return false;  // anything else takes the general rule
    d = *read;
  }
  long long digits = d.digits;
  const int scale = d.scale;
  if (scale > scale_) {
    if (scale - scale_ > 15 || units_ >= kFifteenDigits / pow10(scale - scale_)) return false;
    units_ *= pow10(scale - scale_);
    scale_ = scale;
  } else if (scale < scale_) {
    if (digits >= kFifteenDigits / pow10(scale_ - scale)) return false;
    digits *= pow10(scale_ - scale);
  }
  if (units_ + digits >= kFifteenDigits) return false;
  units_ += digits;
  return true;
}

void RunningTotal::add(std::string_view amount) {
  if (!general_) {
    const long long units = units_;
    const int scale = scale_;
    if (addExactly(amount)) return;
    units_ = units;
    scale_ = scale;
    sum_ = value();
    general_ = true;
  }
  sum_ = shownValue(sum_ + leadingNumberUtf8(amount));
}

double RunningTotal::value() const {
  if (general_) return sum_;
  // The nearest double to units_ * 10^-scale_, as reading its text gives.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lldE-%d", units_, scale_);
  return std::strtod(buf, nullptr);
}

namespace {

// The compiler's 128-bit whole number: a 53-bit mantissa times a power of
// five up to 5^14.
__extension__ typedef unsigned __int128 Wide;

}  // namespace

double shownValue(double value) {
  // From 1 to 10^15, where amounts and totals lie, the 15 significant
  // digits are found exactly in whole numbers: value is m * 2^k, and
  // value * 10^p rounded half to even is the 15-digit number d. d / 10^p is
  // then one division of two exact doubles, which rounds to the nearest
  // double as reading the text back does. A total of many lines takes this
  // step once a line.
  const double a = std::fabs(value);
  if (a >= 1 && a < 1e15) {
    int k = 0;
    const auto m = static_cast<unsigned long long>(std::ldexp(std::frexp(a, &k), 53));
    k -= 53;
    int e = 0;
    while (a >= kPowers10[e + 1]) ++e;
    const int p = 14 - e;
    unsigned long long five = 1;
    for (int i = 0; i < p; ++i) five *= 5;
    const Wide n = static_cast<Wide>(m) * five;  // * 2^(k + p)
    const int shift = k + p;
    unsigned long long d;
    if (shift >= 0) {
      d = static_cast<unsigned long long>(n << shift);
    } else {
      const Wide q = n >> -shift;
      const Wide rest = n - (q << -shift);
      const Wide half = static_cast<Wide>(1) << (-shift - 1);
      d = static_cast<unsigned long long>(q) + ((rest > half || (rest == half && (q & 1))) ? 1 : 0);
    }
    const double shown = static_cast<double>(d) / kPowers10[p];
    return value < 0 ? -shown : shown;
  }
  // numberText keeps the 15 significant digits of %.14e; the text it makes
  // reads back as the same decimal number.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", finite(value));
  return finite(std::strtod(buf, nullptr));
}

}  // namespace hd
