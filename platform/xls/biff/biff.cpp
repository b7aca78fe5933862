#include "platform/xls/biff/biff.h"

#include <QDate>
#include <QTime>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "platform/text/encoding.h"
#include "platform/text/numbers.h"

namespace hd {

namespace {

enum RecordType : quint16 {
  kFormula = 0x0006,
  kEof = 0x000A,
  kDateMode = 0x0022,
  kFilePass = 0x002F,
  kContinue = 0x003C,
  kCodePage = 0x0042,
  kBoundSheet = 0x0085,
  kCountry = 0x008C,
  kMulRk = 0x00BD,
  kMulBlank = 0x00BE,
  kRString = 0x00D6,
  kXf = 0x00E0,
  kSst = 0x00FC,
  kLabelSst = 0x00FD,
  kDimensions = 0x0200,
  kBlank = 0x0201,
  kNumber = 0x0203,
  kLabel = 0x0204,
  kBoolErr = 0x0205,
  kString = 0x0207,
  kRk = 0x027E,
  kFormat = 0x041E,
  kBof = 0x0809,
};

constexpr quint16 kBiff8 = 0x0600;
constexpr quint16 kBiff5 = 0x0500;
constexpr quint32 kMaxRows = 65536;
constexpr quint32 kMaxColumns = 256;

// Thrown where the stream is damaged: the workbook reads as Unreadable.
struct Malformed {};
// NULs in a text, which no spreadsheet shows in a cell: a zeroed sector,
// which damages the workbook even where a text cut short would not.
struct Zeroed : Malformed {};
// Thrown where the workbook was saved with a password: the records after
// it are encrypted, and nothing of them can be read without it.
struct Encrypted {};

// One record with the CONTINUE records that carry on its data, in pieces.
// A text whose characters run over into a CONTINUE record starts that piece
// with a new option byte, so the pieces must be told apart.
struct Record {
  quint16 type = 0;
  std::vector<QByteArrayView> pieces;
  QByteArrayView data() const { return pieces.front(); }
};

class Records {
 public:
  Records(QByteArrayView stream, qsizetype at) : stream_(stream), at_(at) {}
  // The next record; false at the end of the stream.
  bool next(Record& r) {
    if (at_ == stream_.size()) return false;
    r.pieces.clear();
    r.type = header(r.pieces);
    // Some writers put in a record of type 0, with data or without, among
    // sound records; it is passed over as any record the reader does not
    // use. Zeros running on where records begin, record after record, are
    // what a lost sector leaves: the records around them are not what was
    // written.
    const bool zeros = r.type == 0 && r.data().isEmpty();
    if (zeros && zerosBefore_) throw Malformed{};
    zerosBefore_ = zeros;
    while (at_ + 4 <= stream_.size() &&
           qFromLittleEndian<quint16>(stream_.data() + at_) == kContinue)
      header(r.pieces);
    return true;
  }

 private:
  quint16 header(std::vector<QByteArrayView>& pieces) {
    if (at_ < 0 || stream_.size() - at_ < 4) throw Malformed{};
    const quint16 type = qFromLittleEndian<quint16>(stream_.data() + at_);
    const quint16 size = qFromLittleEndian<quint16>(stream_.data() + at_ + 2);
    if (stream_.size() - at_ - 4 < size) throw Malformed{};
    pieces.push_back(stream_.sliced(at_ + 4, size));
    at_ += 4 + size;
    return type;
  }

  QByteArrayView stream_;
  qsizetype at_;
  bool zerosBefore_ = false;
};

// Reads a record's data across its pieces; never beyond the last.
class Cursor {
 public:
  explicit Cursor(const Record& r, qsizetype skip = 0) : pieces_(r.pieces) { this->skip(skip); }

  quint8 byte() {
    while (at_ == pieces_[piece_].size()) nextPiece();
    return quint8(pieces_[piece_][at_++]);
  }
  quint16 u16() {
    const quint16 lo = byte();
    return quint16(lo | byte() << 8);
  }
  quint32 u32() {
    const quint32 lo = u16();
    return lo | quint32(u16()) << 16;
  }
  void skip(qsizetype n) {
    while (n > 0) {
      if (at_ == pieces_[piece_].size()) nextPiece();
      const qsizetype step = std::min(n, pieces_[piece_].size() - at_);
      at_ += step;
      n -= step;
    }
  }
  // Up to n bytes of the current piece, moving on to the next when this one
  // is used up; nothing when n is 0.
  QByteArrayView take(qsizetype n) {
    if (n > 0 && at_ == pieces_[piece_].size()) nextPiece();
    const QByteArrayView part =
        pieces_[piece_].sliced(at_, std::min(n, pieces_[piece_].size() - at_));
    at_ += part.size();
    return part;
  }
  bool atPieceEnd() const { return at_ == pieces_[piece_].size(); }
  // No byte is left, in this piece or any after it.
  bool atEnd() const {
    return atPieceEnd() && std::all_of(pieces_.begin() + qsizetype(piece_) + 1, pieces_.end(),
                                       [](QByteArrayView p) { return p.isEmpty(); });
  }
  // Everything the record holds was read. Most records may hold bytes
  // beyond their contents, which writers leave and readers pass over; where
  // a record's own counts must use up all of it, bytes left over mean that
  // they do not add up, and the workbook is damaged.
  void requireEnd() const {
    if (!atEnd()) throw Malformed{};
  }
  // A record shorter than its contents is damaged.
  void nextPiece() {
    if (piece_ + 1 >= pieces_.size()) throw Malformed{};
    ++piece_;
    at_ = 0;
  }

 private:
  const std::vector<QByteArrayView>& pieces_;
  size_t piece_ = 0;
  qsizetype at_ = 0;
};

QString latin1(QByteArrayView bytes) { return QString::fromLatin1(bytes.data(), bytes.size()); }

QString utf16(QByteArrayView bytes) {
  QString s(bytes.size() / 2, Qt::Uninitialized);
  for (qsizetype i = 0; i < s.size(); ++i)
    s[i] = QChar(qFromLittleEndian<quint16>(bytes.data() + 2 * i));
  return s;
}

// What a section of a number format shows a number as. Duration: [h], [m]
// or [s] counts the time elapsed, whole days included.
enum DateKind { NoDate, Date, DateTime, Time, Duration };

// A condition in brackets that picks a section: [>100], [<=1], [<>0].
struct Condition {
  enum Op : quint8 { None, Eq, Ne, Lt, Le, Gt, Ge };
  Op op = None;
  double limit = 0;

  // Whether the value takes the section; a section without a condition
  // takes every value that comes to it.
  bool takes(double v) const {
    switch (op) {
      case None:
        return true;
      case Eq:
        return v == limit;
      case Ne:
        return v != limit;
      case Lt:
        return v < limit;
      case Le:
        return v <= limit;
      case Gt:
        return v > limit;
      case Ge:
        return v >= limit;
    }
    return true;
  }
  bool is(Op o, double l) const { return op == o && limit == l; }

  static std::optional<Condition> read(QStringView code) {
    static const std::pair<QStringView, Op> kOps[] = {
        {u"<=", Le}, {u">=", Ge}, {u"<>", Ne}, {u"<", Lt}, {u">", Gt}, {u"=", Eq},
    };
    for (const auto& [text, op] : kOps) {
      if (!code.startsWith(text)) continue;
      bool ok = false;
      const double limit = code.sliced(text.size()).trimmed().toDouble(&ok);
      if (!ok) return std::nullopt;
      return Condition{op, limit};
    }
    return std::nullopt;
  }
};

// One section of a number format code.
struct Section {
  DateKind kind = NoDate;
  int secondDecimals = 0;  // the digits of a second it shows: ss.000 is 3
  // Shows a part of the number: a digit, General, a date or a time. A
  // section that shows none shows only its text, which is all the sheet
  // has of the number there.
  bool number = false;
  QString text;          // its quoted, escaped and plain characters
  bool forText = false;  // holds @: the section for a text typed in the cell
  Condition condition;
};

// A number format code: sections split by ';', for positive numbers,
// negative numbers, zero and text, or for the values their conditions take.
class NumberFormat {
 public:
  NumberFormat() : sections_(1, general()) {}
  explicit NumberFormat(QStringView code) {
    if (code.isEmpty()) {  // as a format cut short may leave it
      sections_.push_back(general());
      return;
    }
    qsizetype at = 0;
    bool more = true;
    while (more && sections_.size() < 4) sections_.push_back(readSection(code, at, more));
    // A last section with @ is the one for text: numbers go through the
    // others, so under yyyy/m/d;@ every number is a date. With no other,
    // a number shows as General.
    if (sections_.back().forText) sections_.pop_back();
    if (sections_.empty()) sections_.push_back(general());
    first_ = sections_[0].condition;
    if (sections_.size() > 1) second_ = sections_[1].condition;
    // Without conditions of their own, two sections part at 0 (zero with
    // the positive numbers), three at 0 with zero on its own.
    if (sections_.size() > 1 && first_.op == Condition::None) first_ = {Condition::Gt, 0};
    if (sections_.size() > 2 && second_.op == Condition::None) second_ = {Condition::Lt, 0};
    if (first_.is(Condition::Gt, 0) && second_.op == Condition::None) first_.op = Condition::Ge;
  }

  // The section the sheet shows the value through, and the value it stands
  // for there. A number keeps its own sign whatever section shows it: a
  // section for negative numbers that writes no minus (负5, a red 7) still
  // stands for a negative number. A date or a time has no sign: such a
  // section shows that of the number without it. A value that no section
  // takes shows as a plain number.
  std::pair<Section, double> shown(double value) const {
    const size_t index = first_.takes(value) ? 0 : second_.takes(value) ? 1 : 2;
    const Section section = index < sections_.size() ? sections_[index] : general();
    const bool zeroLimits = first_.limit == 0 && second_.limit == 0;
    using C = Condition;
    const auto secondIs = [&](std::initializer_list<C::Op> ops) {
      return std::find(ops.begin(), ops.end(), second_.op) != ops.end();
    };
    const bool firstNegative =
        zeroLimits && ((first_.op == C::Lt && secondIs({C::None, C::Eq, C::Gt, C::Ge})) ||
                       (first_.op == C::Le && secondIs({C::None, C::Gt})));
    const bool secondNegative = zeroLimits && ((first_.op == C::Ge && second_.op == C::None) ||
                                               (first_.op == C::Gt && second_.op == C::Lt) ||
                                               (first_.op == C::None && second_.op == C::None));
    const bool dateOrTime =
        section.kind == Date || section.kind == DateTime || section.kind == Time;
    if (value < 0 && dateOrTime &&
        ((index == 0 && firstNegative) || (index == 1 && secondNegative)))
      value = -value;
    return {section, value};
  }

 private:
  static Section general() {
    Section s;
    s.number = true;
    return s;
  }

  // The section from `at` to its ';' (at is left after it; `more` says
  // whether another section follows). Quoted text, an escaped character
  // and a bracketed part (a colour, a condition, a locale, [DBNum2]) are
  // shown as they stand or not at all, so their letters make no date:
  // 0 "mins" is a number. What _ and * pad a cell with is blank.
  static Section readSection(QStringView format, qsizetype& at, bool& more) {
    Section s;
    QString letters;  // the date and time codes in order, a run of one letter once
    bool halfDay = false, elapsed = false;
    const auto letter = [&](QChar c) {
      if (letters.isEmpty() || letters.back() != c) letters += c;
    };
    more = false;
    qsizetype i = at;
    for (; i < format.size(); ++i) {
      const QChar c = format[i];
      if (c == u';') {
        more = true;
        ++i;
        break;
      }
      if (c == u'"' || c == u'[') {
        qsizetype end = format.indexOf(c == u'"' ? u'"' : u']', i + 1);
        if (end < 0) end = format.size();
        const QStringView inside = format.sliced(i + 1, end - i - 1);
        if (c == u'"') {
          s.text += inside;
        } else if (countsElapsedTime(inside)) {
          s.number = true;
          elapsed = true;
        } else if (std::optional<Condition> condition = Condition::read(inside)) {
          s.condition = *condition;
        } else if (inside.startsWith(u'$') && !inside.startsWith(u"$-")) {
          s.number = true;  // a currency symbol, which comes with the number
        }
        i = end;
        continue;
      }
      const QStringView rest = format.sliced(i);
      const QChar lower = c.toLower();
      if (c == u'\\') {
        if (i + 1 < format.size()) s.text += format[i + 1];
        ++i;
      } else if (c == u'_' || c == u'*') {
        ++i;
      } else if (c == u'@') {
        s.forText = true;
      } else if (QStringView(u"0#?%").contains(c)) {
        s.number = true;
      } else if (rest.startsWith(u"General", Qt::CaseInsensitive)) {
        s.number = true;
        i += 6;
      } else if (lower == u'e' || lower == u'g') {
        // Eras, and G/通用格式, General in a Chinese spreadsheet's own words.
        s.number = true;
      } else if (rest.startsWith(u"AM/PM", Qt::CaseInsensitive)) {
        halfDay = true;
        i += 4;
      } else if (rest.startsWith(u"A/P", Qt::CaseInsensitive)) {
        halfDay = true;
        i += 2;
      } else if (kDateLetters.contains(lower) ||
                 (lower == u'a' && rest.size() >= 3 && rest[1].toLower() == u'a' &&
                  rest[2].toLower() == u'a')) {
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run].toLower() == lower) ++run;
        letter(lower == u'a' ? u'd' : lower);  // aaa, aaaa: the day of the week
        i += run - 1;
        // ss.000: fractions of a second.
        if (lower == u's' && i + 1 < format.size() && format[i + 1] == u'.') {
          qsizetype zeros = 0;
          while (i + 2 + zeros < format.size() && format[i + 2 + zeros] == u'0') ++zeros;
          s.secondDecimals = int(std::min<qsizetype>(zeros, kMaxSecondDecimals));
          i += 1 + zeros;
        }
      } else {
        s.text += c;
      }
    }
    at = i;
    bool date = false, time = halfDay;
    for (qsizetype k = 0; k < letters.size(); ++k) {
      // m after h or before s is minutes; otherwise the month.
      const bool minutes =
          letters[k] == u'm' &&
          ((k > 0 && letters[k - 1] == u'h') || (k + 1 < letters.size() && letters[k + 1] == u's'));
      if (letters[k] == u'h' || letters[k] == u's' || minutes)
        time = true;
      else
        date = true;
    }
    s.kind = elapsed ? Duration : date && time ? DateTime : date ? Date : time ? Time : NoDate;
    s.number = s.number || s.kind != NoDate;
    // A text of blanks alone (spaces, or a colour with nothing) leaves the
    // cell empty; so does a number in the section for text.
    if (s.forText || s.text.trimmed().isEmpty()) s.text.clear();
    return s;
  }

  static constexpr QStringView kDateLetters = u"ymdhs";
  static constexpr int kMaxSecondDecimals = 6;

  // [h], [mm], [ss] and the like.
  static bool countsElapsedTime(QStringView code) {
    return !code.isEmpty() && QStringView(u"hms").contains(code[0].toLower()) &&
           std::all_of(code.begin(), code.end(),
                       [&](QChar c) { return c.toLower() == code[0].toLower(); });
  }

  std::vector<Section> sections_;
  Condition first_, second_;
};

class Workbook {
 public:
  explicit Workbook(QByteArrayView stream) : stream_(stream) {}

  // The workbook's own records up to its EOF: formats, shared strings and
  // the sheets' names and places.
  void readGlobals() {
    Records records(stream_, 0);
    Record r;
    if (!records.next(r) || r.type != kBof || r.data().size() < 4) throw Malformed{};
    version_ = qFromLittleEndian<quint16>(r.data().data());
    if (version_ != kBiff8 && version_ != kBiff5) throw Malformed{};
    while (records.next(r)) {
      switch (r.type) {
        case kEof:
          return;
        case kFilePass:
          throw Encrypted{};
        case kCodePage:
          codePage_ = Cursor(r).u16();
          break;
        case kDateMode:
          mode1904_ = Cursor(r).u16() != 0;
          break;
        case kCountry: {
          Cursor c(r);
          const quint16 program = c.u16(), system = c.u16();
          language_ = eastAsianLanguage(program).value_or(
              eastAsianLanguage(system).value_or(EastAsian::ChineseSimplified));
          break;
        }
        case kFormat:
          format(r);
          break;
        case kXf: {
          Cursor c(r, 2);
          xfFormats_.push_back(c.u16());
          c.skip(biff8() ? 16 : 12);
          break;
        }
        case kSst:
          sharedStrings(r);
          break;
        case kBoundSheet:
          boundSheet(r);
          break;
        default:
          break;
      }
    }
    throw Malformed{};  // no EOF: cut short
  }

  // Where the first sheet of that name starts, or nothing.
  std::optional<quint32> sheetOffset(const QString& name) const {
    for (const auto& [sheetName, offset] : sheets_)
      if (sheetName.compare(name, Qt::CaseInsensitive) == 0) return offset;
    return std::nullopt;
  }

  bool biff8() const { return version_ == kBiff8; }

  // A text of the record at the cursor: BIFF8 Unicode with its option byte,
  // or BIFF5 bytes in the workbook's code page. A text that runs past its
  // record damages it, or, with `asHeld`, is read as far as the record
  // holds it.
  QString text(Cursor& c, quint32 length, bool asHeld = false) const {
    QString s;
    if (biff8()) {
      const quint8 options = c.byte();
      const quint16 runs = (options & 0x08) ? c.u16() : 0;
      const quint32 extra = (options & 0x04) ? c.u32() : 0;
      s = characters(c, length, options & 0x01, asHeld);
      c.skip(qsizetype(runs) * 4 + extra);
    } else {
      s = codePageText(c, length, asHeld);
    }
    if (s.contains(QStringView(u"\0\0", 2))) throw Zeroed{};
    return s;
  }

  QString sharedString(quint32 index) const {
    if (index >= sharedStrings_.size()) throw Malformed{};
    return sharedStrings_[index];
  }

  // A cell's style is one of the workbook's: past the table, the style
  // records are not what was written, and no cell's format can be told.
  void requireStyle(quint16 xf) const {
    if (xf >= xfFormats_.size()) throw Malformed{};
  }

  // A finite number's text as the section of its format that shows it: a
  // date or time where that section shows one, the section's own text
  // where it shows no part of the number (nothing where that is blank).
  QString numberText(double value, quint16 xf) const {
    requireStyle(xf);
    const auto [section, shown] = numberFormat(xfFormats_[xf]).shown(value);
    if (!section.number || section.forText) return section.text;
    switch (section.kind) {
      case Date:
        return dateText(shown, -1);
      case DateTime:
        return dateText(shown, section.secondDecimals);
      case Time:
        return timeText(shown - std::floor(shown), section.secondDecimals);
      case Duration:
        return durationText(shown, section.secondDecimals);
      case NoDate:
        break;
    }
    return hd::numberText(shown);
  }

 private:
  // The languages whose spreadsheets give the formats 27-36 and 50-58
  // meanings of their own.
  enum class EastAsian { ChineseSimplified, ChineseTraditional, Japanese, Korean };

  // The language of a country as the COUNTRY record names it.
  static std::optional<EastAsian> eastAsianLanguage(quint16 country) {
    switch (country) {
      case 86:
        return EastAsian::ChineseSimplified;
      case 886:
        return EastAsian::ChineseTraditional;
      case 81:
        return EastAsian::Japanese;
      case 82:
        return EastAsian::Korean;
      default:
        return std::nullopt;
    }
  }

  // The formats of dates and times a workbook names by their number alone,
  // without a FORMAT record: those of every spreadsheet, and the East Asian
  // ones, which differ with the language of the spreadsheet that wrote the
  // workbook (ECMA-376, 18.8.30): 34 is a time in Chinese and a month in
  // Japanese.
  static const std::map<quint16, NumberFormat>& builtInFormats(EastAsian language) {
    static const std::array<std::map<quint16, NumberFormat>, 4> formats = [] {
      const std::pair<quint16, QStringView> everywhere[] = {
          {14, u"m/d/yy"},      {15, u"d-mmm-yy"},      {16, u"d-mmm"},     {17, u"mmm-yy"},
          {18, u"h:mm AM/PM"},  {19, u"h:mm:ss AM/PM"}, {20, u"h:mm"},      {21, u"h:mm:ss"},
          {22, u"m/d/yy h:mm"}, {45, u"mm:ss"},         {46, u"[h]:mm:ss"}, {47, u"mm:ss.0"},
      };
      // zh-cn, zh-tw, ja-jp, ko-kr: in the order of EastAsian.
      // A month of a year and a day of a month read alike in Chinese and Japanese.
      constexpr QStringView yearMonth = uR"(yyyy"年"m"月")", monthDay = uR"(m"月"d"日")";
      constexpr QStringView cnTime = uR"(上午/下午h"时"mm"分")",
                            cnSeconds = uR"(上午/下午h"时"mm"分"ss"秒")";
      constexpr QStringView twDate = u"[$-404]e/m/d", twLong = uR"([$-404]e"年"m"月"d"日")",
                            twTime = uR"(上午/下午hh"時"mm"分")",
                            twSeconds = uR"(上午/下午hh"時"mm"分"ss"秒")";
      constexpr QStringView jaDate = u"[$-411]ge.m.d", jaLong = uR"([$-411]ggge"年"m"月"d"日")";
      constexpr QStringView koLong = uR"(yyyy"年" mm"月" dd"日")", koDay = u"mm-dd",
                            koDate = u"yyyy-mm-dd";
      constexpr QStringView fullDate = uR"(yyyy"年"m"月"d"日")";
      const std::pair<quint16, std::array<QStringView, 4>> eastAsian[] = {
          {27, {yearMonth, twDate, jaDate, koLong}},
          {28, {monthDay, twLong, jaLong, koDay}},
          {29, {monthDay, twLong, jaLong, koDay}},
          {30, {u"m-d-yy", u"m/d/yy", u"m/d/yy", u"mm-dd-yy"}},
          {31, {fullDate, fullDate, fullDate, uR"(yyyy"년" mm"월" dd"일")"}},
          {32, {uR"(h"时"mm"分")", uR"(hh"時"mm"分")", uR"(h"時"mm"分")", uR"(h"시" mm"분")"}},
          {33,
           {uR"(h"时"mm"分"ss"秒")", uR"(hh"時"mm"分"ss"秒")", uR"(h"時"mm"分"ss"秒")",
            uR"(h"시" mm"분" ss"초")"}},
          {34, {cnTime, twTime, yearMonth, koDate}},
          {35, {cnSeconds, twSeconds, monthDay, koDate}},
          {36, {yearMonth, twDate, jaDate, koLong}},
          {50, {yearMonth, twDate, jaDate, koLong}},
          {51, {monthDay, twLong, jaLong, koDay}},
          {52, {yearMonth, twTime, yearMonth, koDate}},
          {53, {monthDay, twSeconds, monthDay, koDate}},
          {54, {monthDay, twLong, jaLong, koDay}},
          {55, {cnTime, twTime, yearMonth, koDate}},
          {56, {cnSeconds, twSeconds, monthDay, koDate}},
          {57, {yearMonth, twDate, jaDate, koLong}},
          {58, {monthDay, twLong, jaLong, koDay}},
      };
      std::array<std::map<quint16, NumberFormat>, 4> f;
      for (size_t language = 0; language < f.size(); ++language) {
        for (const auto& [index, code] : everywhere) f[language].emplace(index, NumberFormat(code));
        for (const auto& [index, codes] : eastAsian)
          f[language].emplace(index, NumberFormat(codes[language]));
      }
      return f;
    }();
    return formats[size_t(language)];
  }

  // A FORMAT record the workbook holds decides, also for a number that
  // names a format of its own.
  const NumberFormat& numberFormat(quint16 index) const {
    static const NumberFormat kGeneral;
    for (const auto* formats : {&customFormats_, &builtInFormats(language_)}) {
      const auto found = formats->find(index);
      if (found != formats->end()) return found->second;
    }
    return kGeneral;
  }

  // The last day a date shows: 31 December 9999; past it the number stays.
  double lastDay() const { return mode1904_ ? 2957003 : 2958465; }

  // The seconds of a time as its format rounds them, to the digits of a
  // second it shows; the fraction itself is not kept.
  static qint64 shownSeconds(double days, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::llround(days * 86400 * scale) / qint64(scale);
  }

  // The sheet's serial day numbers count 29 February 1900, a day that never
  // was, so that day 61 is 1 March 1900; in the 1904 system day 0 is
  // 1 January 1904. Days before the first read as the first. With its time
  // (secondDecimals from 0), a time rounded up to midnight takes its date
  // on to the next day, as the sheet shows it.
  QString dateText(double serial, int secondDecimals) const {
    if (serial >= lastDay() + 1) return hd::numberText(serial);
    const double whole = std::floor(serial);
    qint64 day = qint64(std::max(whole, -1.0));
    qint64 seconds = 0;
    if (secondDecimals >= 0) {
      seconds = shownSeconds(serial - whole, secondDecimals);
      if (seconds == 86400) {
        seconds = 0;
        ++day;
      }
    }
    QString text;
    if (mode1904_)
      text = QDate(1904, 1, 1).addDays(std::max<qint64>(day, 0)).toString(kDateForm);
    else if (day <= 1)
      text = QDate(1900, 1, 1).toString(kDateForm);
    else if (day == 60)
      text = QStringLiteral("1900-02-29");  // no date has it
    else
      text = QDate(1900, 1, 1).addDays(day - (day > 60 ? 1 : 0) - 1).toString(kDateForm);
    if (secondDecimals >= 0) text += QLatin1Char(' ') + clockText(int(seconds));
    return text;
  }

  // A time of day without its date stays within its day: 23:59:59.6 is
  // 23:59:59, never the midnight that starts it.
  static QString timeText(double fraction, int secondDecimals) {
    return clockText(int(std::min<qint64>(shownSeconds(fraction, secondDecimals), 86399)));
  }

  // Elapsed time as hours, minutes and seconds: 1.5 days is 36:00:00.
  QString durationText(double days, int secondDecimals) const {
    if (std::fabs(days) >= lastDay() + 1) return hd::numberText(days);
    const qint64 seconds = shownSeconds(std::fabs(days), secondDecimals);
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return QLatin1String(days < 0 && seconds > 0 ? "-" : "") + two(seconds / 3600) +
           QLatin1Char(':') + two(seconds / 60 % 60) + QLatin1Char(':') + two(seconds % 60);
  }

  static constexpr QStringView kDateForm = u"yyyy-MM-dd";

  static QString clockText(int seconds) {
    return QTime(0, 0).addSecs(seconds).toString(u"HH:mm:ss");
  }

  QString characters(Cursor& c, quint32 length, bool wide, bool asHeld) const {
    QString s;
    s.reserve(qsizetype(std::min<quint32>(length, 1 << 16)));
    while (length > 0) {
      if (asHeld && c.atEnd()) break;
      if (c.atPieceEnd()) {
        // The characters go on in a CONTINUE record, which says anew
        // whether they are one byte or two.
        c.nextPiece();
        wide = c.byte() & 0x01;
        continue;
      }
      QByteArrayView part = c.take(wide ? qsizetype(length) * 2 : qsizetype(length));
      if (wide && part.size() % 2) {  // a character cut in two
        if (!asHeld || !c.atEnd()) throw Malformed{};
        part.chop(1);
      }
      const qsizetype count = wide ? part.size() / 2 : part.size();
      s += wide ? utf16(part) : latin1(part);
      length -= quint32(count);
    }
    return s;
  }

  QString codePageText(Cursor& c, quint32 length, bool asHeld) const {
    QByteArray bytes;
    while (qsizetype(bytes.size()) < qsizetype(length) && !(asHeld && c.atEnd())) {
      const QByteArrayView part = c.take(qsizetype(length) - bytes.size());
      bytes.append(part.data(), part.size());
    }
    const std::optional<QString> s = decodeCodePage(bytes, codePage_);
    if (!s) throw Malformed{};
    return *s;
  }

  // A number format whose code runs past its record is read as far as the
  // record holds it, as spreadsheets read it. One that cannot be read at
  // all leaves the numbers it would show numbers, and the workbook is read.
  void format(const Record& r) {
    try {
      Cursor c(r);
      const quint16 index = c.u16();
      const quint32 length = biff8() ? c.u16() : c.byte();
      customFormats_.try_emplace(index, text(c, length, true));
    } catch (const Zeroed&) {
      throw;
    } catch (const Malformed&) {
    }
  }

  void sharedStrings(const Record& r) {
    Cursor c(r, 4);
    const quint32 unique = c.u32();
    sharedStrings_.clear();
    sharedStrings_.reserve(std::min<quint32>(unique, 1 << 20));
    // Some writers count more strings than they write: the table may end
    // with its data, but never within a string, and no byte of it is left
    // beyond the strings it counts.
    for (quint32 i = 0; i < unique && !c.atEnd(); ++i) {
      const quint16 length = c.u16();
      sharedStrings_.push_back(text(c, length));
    }
    c.requireEnd();
  }

  void boundSheet(const Record& r) {
    Cursor c(r);
    const quint32 offset = c.u32();
    c.skip(2);
    const quint8 length = c.byte();
    QString name = text(c, length);
    sheets_.emplace_back(std::move(name), offset);
  }

  QByteArrayView stream_;
  quint16 version_ = 0;
  quint16 codePage_ = 1252;
  bool mode1904_ = false;
  EastAsian language_ = EastAsian::ChineseSimplified;
  std::vector<quint16> xfFormats_;
  std::map<quint16, NumberFormat> customFormats_;
  std::vector<QString> sharedStrings_;
  std::vector<std::pair<QString, quint32>> sheets_;
};

// The cells of the sheet as its records give them.
class Cells {
 public:
  explicit Cells(int maxColumns) : maxColumns_(quint32(std::max(maxColumns, 0))) {}

  void dimensions(quint32 rows, quint32 columns) {
    if (rows > kMaxRows || columns > kMaxColumns) throw Malformed{};
    rows_ = std::max(rows_, rows);
    columns_ = std::max(columns_, columns);
  }
  void set(quint32 row, quint32 column, const QString& text) {
    if (Cell* cell = at(row, column)) *cell = {text, {}};
  }
  void unreadable(quint32 row, quint32 column, const QString& error) {
    if (Cell* cell = at(row, column)) *cell = {{}, error};
  }
  // A cell without a value still makes the sheet as large.
  void blank(quint32 row, quint32 column) { at(row, column); }

  void fill(Worksheet& sheet) const {
    sheet.rows = rows_;
    sheet.columns = columns_;
    const quint32 wanted = std::min(columns_, maxColumns_);
    sheet.cells.assign(rows_, QStringList(qsizetype(wanted)));
    for (quint32 r = 0; r < grid_.size(); ++r) {
      for (quint32 c = 0; c < grid_[r].size() && c < wanted; ++c) {
        const Cell& cell = grid_[r][c];
        sheet.cells[r][c] = cell.text;
        if (cell.error) sheet.unreadable.push_back({r, c, *cell.error});
      }
    }
  }

 private:
  struct Cell {
    QString text;
    std::optional<QString> error;  // set when the value cannot be read
  };

  Cell* at(quint32 row, quint32 column) {
    // Cell records have 16-bit places, so the grid stays within 65536 rows.
    rows_ = std::max(rows_, row + 1);
    columns_ = std::max(columns_, column + 1);
    if (column >= maxColumns_) return nullptr;
    if (grid_.size() <= row) grid_.resize(row + 1);
    std::vector<Cell>& cells = grid_[row];
    if (cells.size() <= column) cells.resize(column + 1);
    return &cells[column];
  }

  quint32 maxColumns_;
  quint32 rows_ = 0;
  quint32 columns_ = 0;
  std::vector<std::vector<Cell>> grid_;
};

double rkValue(quint32 rk) {
  double value;
  if (rk & 0x02) {
    value = double(qint32(rk) >> 2);
  } else {
    const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return (rk & 0x01) ? value / 100 : value;
}

double f64(Cursor& c) {
  quint64 bits = c.u32();
  bits |= quint64(c.u32()) << 32;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The texts the sheet shows for its error values; nothing for a code it
// does not know.
QString errorText(quint8 code) {
  static const std::pair<quint8, const char*> kTexts[] = {
      {0x00, "#NULL!"}, {0x07, "#DIV/0!"}, {0x0F, "#VALUE!"}, {0x17, "#REF!"},
      {0x1D, "#NAME?"}, {0x24, "#NUM!"},   {0x2A, "#N/A"},
  };
  for (const auto& [known, text] : kTexts)
    if (known == code) return QString::fromLatin1(text);
  return {};
}

class SheetReader {
 public:
  SheetReader(const Workbook& book, Cells& cells) : book_(book), cells_(cells) {}

  void read(QByteArrayView stream, quint32 offset) {
    if (offset >= quint64(stream.size())) throw Malformed{};
    Records records(stream, qsizetype(offset));
    Record r;
    if (!records.next(r) || r.type != kBof) throw Malformed{};
    // A chart within the sheet is a substream of its own, BOF to EOF.
    int depth = 1;
    while (records.next(r)) {
      if (r.type == kBof) {
        ++depth;
      } else if (r.type == kEof) {
        if (--depth == 0) return;
      } else if (depth == 1) {
        record(r);
      }
    }
    throw Malformed{};  // no EOF: cut short
  }

 private:
  void record(const Record& r) {
    Cursor c(r);
    switch (r.type) {
      case kDimensions: {
        const bool biff8 = book_.biff8();
        c.skip(biff8 ? 4 : 2);
        const quint32 rows = biff8 ? c.u32() : c.u16();
        c.skip(2);
        const quint16 columns = c.u16();
        c.skip(2);
        cells_.dimensions(rows, columns);
        return;
      }
      case kString:
        formulaText(c);
        return;
      case kBlank:
      case kNumber:
      case kRk:
      case kLabel:
      case kLabelSst:
      case kRString:
      case kBoolErr:
      case kFormula:
      case kMulRk:
      case kMulBlank:
        break;
      default:
        return;
    }
    // A cell: a formula before it that wanted its text in a STRING record
    // got none, and stays unreadable.
    pending_.reset();
    const quint16 row = c.u16();
    const quint16 column = c.u16();
    switch (r.type) {
      case kMulRk:
      case kMulBlank:
        multiple(r, row, column);
        return;
      case kFormula:
        formula(r, row, column);
        return;
      default:
        break;
    }
    const quint16 xf = c.u16();
    book_.requireStyle(xf);
    // Bytes a cell record holds beyond its value are passed over.
    switch (r.type) {
      case kBlank:
        cells_.blank(row, column);
        break;
      case kNumber:
        number(row, column, f64(c), xf);
        break;
      case kRk:
        number(row, column, rkValue(c.u32()), xf);
        break;
      case kLabel:
      case kRString: {
        const quint16 length = c.u16();
        const QString text = book_.text(c, length);
        // A rich text's runs of formatting follow its characters.
        if (r.type == kRString) {
          const quint16 runs = book_.biff8() ? c.u16() : c.byte();
          c.skip(qsizetype(runs) * (book_.biff8() ? 4 : 2));
        }
        cells_.set(row, column, text);
        break;
      }
      case kLabelSst:
        cells_.set(row, column, book_.sharedString(c.u32()));
        break;
      case kBoolErr: {
        const quint8 value = c.byte();
        const bool error = c.byte();
        if (error)
          cells_.unreadable(row, column, errorText(value));
        else
          cells_.set(row, column, value ? QStringLiteral("1") : QStringLiteral("0"));
        break;
      }
      default:
        break;
    }
  }

  // A sheet shows no number for NaN or infinity; such a value is not one
  // the user typed or a formula could keep.
  void number(quint16 row, quint32 column, double value, quint16 xf) {
    if (std::isfinite(value))
      cells_.set(row, column, book_.numberText(value, xf));
    else
      cells_.unreadable(row, column, {});
  }

  // MULRK and MULBLANK: a row of cells, the last column at the end.
  void multiple(const Record& r, quint16 row, quint16 first) {
    const qsizetype size = r.data().size() - 6, each = r.type == kMulRk ? 6 : 2;
    if (size < each || size % each) throw Malformed{};
    const qsizetype count = size / each;
    Cursor c(r, 4);
    for (qsizetype i = 0; i < count; ++i) {
      const quint16 xf = c.u16();
      book_.requireStyle(xf);
      const quint32 column = first + quint32(i);
      if (r.type == kMulRk)
        number(row, column, rkValue(c.u32()), xf);
      else
        cells_.blank(row, column);
    }
    if (c.u16() != first + count - 1) throw Malformed{};
    c.requireEnd();
  }

  // The result the workbook keeps beside the formula: a number, or, where
  // its last two bytes are FFFF, a type byte: text (in the STRING record
  // that follows), boolean, error or empty text.
  void formula(const Record& r, quint16 row, quint16 column) {
    if (r.data().size() < 14) {
      cells_.unreadable(row, column, {});
      return;
    }
    Cursor c(r, 4);
    const quint16 xf = c.u16();
    book_.requireStyle(xf);
    const QByteArrayView result = r.data().sliced(6, 8);
    if (quint8(result[6]) != 0xFF || quint8(result[7]) != 0xFF) {
      number(row, column, f64(c), xf);
      return;
    }
    switch (quint8(result[0])) {
      case 0:
        pending_ = {row, column};
        cells_.unreadable(row, column, {});  // until its STRING record comes
        break;
      case 1:
        cells_.set(row, column, result[2] ? QStringLiteral("1") : QStringLiteral("0"));
        break;
      case 2:
        cells_.unreadable(row, column, errorText(quint8(result[2])));
        break;
      case 3:
        cells_.set(row, column, {});
        break;
      default:
        cells_.unreadable(row, column, {});
        break;
    }
  }

  void formulaText(Cursor& c) {
    if (!pending_) return;
    const auto [row, column] = *pending_;
    pending_.reset();
    try {
      const quint16 length = c.u16();
      cells_.set(row, column, book_.text(c, length));
    } catch (const Zeroed&) {
      throw;
    } catch (const Malformed&) {
      // A text cut short: the cell stays unreadable.
    }
  }

  const Workbook& book_;
  Cells& cells_;
  std::optional<std::pair<quint16, quint16>> pending_;
};

}  // namespace

Worksheet readWorkbookStream(QByteArrayView stream, const QString& sheetName, int maxColumns) {
  Worksheet sheet;
  try {
    Workbook book(stream);
    book.readGlobals();
    const std::optional<quint32> offset = book.sheetOffset(sheetName);
    if (!offset) {
      sheet.status = Worksheet::NoSuchSheet;
      return sheet;
    }
    Cells cells(maxColumns);
    SheetReader(book, cells).read(stream, *offset);
    cells.fill(sheet);
    sheet.status = Worksheet::Read;
  } catch (const Malformed&) {
    sheet = Worksheet{};
  } catch (const Encrypted&) {
    sheet = Worksheet{};
    sheet.status = Worksheet::PasswordProtected;
  }
  return sheet;
}

}  // namespace hd
