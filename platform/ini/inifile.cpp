#include "platform/ini/inifile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/text/gbk.h"

namespace hd {

namespace {

// The file is searched as bytes, so that a large file is neither split into
// lines nor decoded as a whole; only the names and the value that matter are.

const QByteArray kCrLf("\r\n");
const QByteArray kUtf8Mark("\xEF\xBB\xBF");

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArrayView trimBlanks(QByteArrayView s) {
  qsizetype b = 0;
  qsizetype e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.sliced(b, e - b);
}

QString trimmedName(const QString& name) {
  qsizetype b = 0;
  qsizetype e = name.size();
  while (b < e && (name[b] == u' ' || name[b] == u'\t')) ++b;
  while (e > b && (name[e - 1] == u' ' || name[e - 1] == u'\t')) --e;
  return name.mid(b, e - b);
}

unsigned byteAt(QByteArrayView s, qsizetype i) {
  return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u;
}

// Byte length of the character at p. In GB18030 a trail byte can be an ASCII
// letter or ']', so characters must be stepped over whole; in UTF-8 no byte
// of a longer character is ASCII, so stepping by bytes is enough.
qsizetype charLength(QByteArrayView s, qsizetype p, bool gbk) {
  if (!gbk) return 1;
  const unsigned c = byteAt(s, p);
  if (c < 0x81 || c == 0xFF) return 1;
  const unsigned c2 = byteAt(s, p + 1);
  return std::min<qsizetype>(c2 >= 0x30 && c2 <= 0x39 ? 4 : 2, s.size() - p);
}

// Names compare with only ASCII letters folded.
bool sameName(QByteArrayView a, QByteArrayView b, bool gbk) {
  if (a.size() != b.size()) return false;
  for (qsizetype p = 0; p < a.size();) {
    const qsizetype n = charLength(a, p, gbk);
    if (n == 1) {
      char x = a[p], y = b[p];
      if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
      if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
      if (x != y) return false;
    } else if (a.sliced(p, n) != b.sliced(p, n)) {
      return false;
    }
    p += n;
  }
  return true;
}

struct LineSpan {
  qsizetype begin = 0;
  qsizetype textEnd = 0;  // before "\r\n" or "\n"
  qsizetype next = 0;     // after the line end
  bool hasEnd() const { return next > textEnd; }
};

// The name of a "[name]" line.
std::optional<QByteArrayView> sectionName(QByteArrayView text, bool gbk) {
  const QByteArrayView t = trimBlanks(text);
  if (!t.startsWith('[')) return std::nullopt;
  for (qsizetype p = 1; p < t.size(); p += charLength(t, p, gbk))
    if (t[p] == ']') return trimBlanks(t.sliced(1, p - 1));
  return std::nullopt;
}

struct KeyLine {
  QByteArrayView name;
  QByteArrayView value;  // after '=', untrimmed
};

// '=' never occurs inside a multi-byte character of either encoding.
std::optional<KeyLine> keyLine(QByteArrayView text) {
  const QByteArrayView t = trimBlanks(text);
  if (t.isEmpty() || t.startsWith(';')) return std::nullopt;
  const qsizetype eq = t.indexOf('=');
  if (eq < 0) return std::nullopt;
  return KeyLine{trimBlanks(t.first(eq)), t.sliced(eq + 1)};
}

// Where keys are, or where a key would go, in the first section of its name.
struct Place {
  bool sectionFound = false;
  std::vector<std::optional<LineSpan>> keys;  // the first line of each key
  LineSpan lastContent;  // the section's last line that is not blank, or its header
};

// One pass over the lines, however many keys are looked for.
Place locate(QByteArrayView body, bool gbk, QByteArrayView section,
             const std::vector<QByteArray>& keys) {
  Place place;
  place.keys.resize(keys.size());
  size_t missing = keys.size();
  qsizetype p = 0;
  while (p < body.size()) {
    LineSpan line;
    line.begin = p;
    const qsizetype nl = body.indexOf('\n', p);
    line.next = nl < 0 ? body.size() : nl + 1;
    line.textEnd = nl < 0 ? body.size() : (nl > p && body[nl - 1] == '\r' ? nl - 1 : nl);
    p = line.next;
    const QByteArrayView text = body.sliced(line.begin, line.textEnd - line.begin);
    const auto header = sectionName(text, gbk);
    if (!place.sectionFound) {
      if (header && sameName(*header, section, gbk)) {
        place.sectionFound = true;
        place.lastContent = line;
      }
      continue;
    }
    if (header) break;
    if (const auto k = keyLine(text)) {
      for (size_t i = 0; i < keys.size(); ++i) {
        if (place.keys[i] || !sameName(k->name, keys[i], gbk)) continue;
        place.keys[i] = line;
        --missing;
      }
      if (missing == 0) break;
    }
    if (!trimBlanks(text).isEmpty()) place.lastContent = line;
  }
  return place;
}

QByteArrayView unquote(QByteArrayView v) {
  if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) return v.sliced(1, v.size() - 2);
  return v;
}

// The longest UTF-8 sequence in the bytes (1 when all are ASCII), or 0 when
// they are not valid UTF-8.
int longestUtf8Sequence(QByteArrayView d) {
  int longest = 1;
  for (qsizetype p = 0; p < d.size();) {
    const unsigned c = byteAt(d, p);
    int n = 1;
    unsigned lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (c < 0x80) {
      // Settings files are mostly ASCII: skip it eight bytes at a time.
      quint64 word;
      while (p + 8 <= d.size() &&
             (std::memcpy(&word, d.data() + p, 8), (word & 0x8080808080808080ULL) == 0))
        p += 8;
      if (byteAt(d, p) < 0x80) ++p;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return 0;
    }
    if (p + n > d.size()) return 0;
    const unsigned c2 = byteAt(d, p + 1);
    if (c2 < lo || c2 > hi) return 0;
    for (int i = 2; i < n; ++i)
      if ((byteAt(d, p + i) & 0xC0) != 0x80) return 0;
    longest = std::max(longest, n);
    p += n;
  }
  return longest;
}

// Chinese text in UTF-8 is made of three-byte sequences whose bytes also pair
// up as valid GBK codes, so "valid in both" cannot decide. GBK text is valid
// UTF-8 only by chance, and then reads as two-byte sequences (Latin, Greek,
// Cyrillic letters): so a file is taken as UTF-8 when it is valid UTF-8 and
// holds a longer sequence.
IniFile::Encoding detectEncoding(QByteArrayView data) {
  if (data.startsWith(kUtf8Mark)) return IniFile::Encoding::Utf8WithMark;
  return longestUtf8Sequence(data) >= 3 ? IniFile::Encoding::Utf8 : IniFile::Encoding::Gbk;
}

}  // namespace

IniFile::IniFile(const QString& path) {
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) setData(file.readAll());
}

void IniFile::setData(QByteArray data) {
  data_ = std::move(data);
  encoding_ = detectEncoding(data_);
  bodyStart_ = encoding_ == Encoding::Utf8WithMark ? kUtf8Mark.size() : 0;
}

QByteArray IniFile::encode(const QString& text) const {
  return encoding_ == Encoding::Gbk ? toFileEncoding(text) : text.toUtf8();
}

QString IniFile::decode(QByteArrayView bytes) const {
  return encoding_ == Encoding::Gbk ? fromFileEncoding(bytes.toByteArray())
                                    : QString::fromUtf8(bytes);
}

std::vector<std::optional<QString>> IniFile::values(const QString& section,
                                                    const QStringList& keys) const {
  const bool gbk = encoding_ == Encoding::Gbk;
  const QByteArrayView body = QByteArrayView(data_).sliced(bodyStart_);
  std::vector<QByteArray> wanted;
  for (const QString& key : keys) wanted.push_back(encode(trimmedName(key)));
  const Place place = locate(body, gbk, encode(trimmedName(section)), wanted);
  std::vector<std::optional<QString>> out;
  for (const auto& line : place.keys) {
    if (!line) {
      out.emplace_back();
      continue;
    }
    const QByteArrayView value =
        unquote(trimBlanks(keyLine(body.sliced(line->begin, line->textEnd - line->begin))->value));
    // The limit is the same for both encodings, so a file reads alike in either.
    const QByteArray inCodePage = gbk ? value.toByteArray() : toFileEncoding(decode(value));
    out.emplace_back(fromFileEncoding(cutEncoded(inCodePage, kMaxValueBytes)));
  }
  return out;
}

QString IniFile::value(const QString& section, const QString& key,
                       const QString& defaultValue) const {
  return values(section, {key}).front().value_or(defaultValue);
}

QString IniFile::read(const QString& path, const QString& section, const QString& key,
                      const QString& defaultValue) {
  return IniFile(path).value(section, key, defaultValue);
}

bool IniFile::write(const QString& path, const QString& section, const QString& key,
                    const QString& value, QString* error) {
  IniFile file;
  QFile existing(path);
  if (existing.exists()) {
    if (!existing.open(QIODevice::ReadOnly)) {
      if (error)
        *error = QStringLiteral("无法读取设置文件 %1：%2")
                     .arg(QDir::toNativeSeparators(path), existing.errorString());
      return false;
    }
    file.setData(existing.readAll());
    existing.close();
  }

  QString flat = value;
  flat.replace(u'\r', u' ').replace(u'\n', u' ');
  const bool gbk = file.encoding_ == Encoding::Gbk;
  const QByteArray encodedKey = file.encode(key);
  const QByteArray encodedValue = file.encode(flat);
  const QByteArray& data = file.data_;
  const QByteArrayView body = QByteArrayView(data).sliced(file.bodyStart_);
  const Place place =
      locate(body, gbk, file.encode(trimmedName(section)), {file.encode(trimmedName(key))});

  // The new bytes replace [from, to) of the body.
  qsizetype from = body.size(), to = body.size();
  QByteArray insert;
  if (!place.sectionFound) {
    if (!body.isEmpty() && !body.endsWith('\n')) insert += kCrLf;
    insert += '[' + file.encode(section) + ']' + kCrLf;
    insert += encodedKey + '=' + encodedValue + kCrLf;
  } else if (place.keys.front()) {
    const LineSpan& line = *place.keys.front();
    const QByteArrayView text = body.sliced(line.begin, line.textEnd - line.begin);
    from = line.begin;
    to = line.next;
    insert = trimBlanks(text.first(text.indexOf('='))).toByteArray() + '=' + encodedValue + kCrLf;
  } else {
    const LineSpan& last = place.lastContent;
    from = to = last.next;
    if (!last.hasEnd()) insert += kCrLf;
    insert += encodedKey + '=' + encodedValue + kCrLf;
  }
  const qsizetype at = file.bodyStart_;
  const QByteArray out = data.left(at + from) + insert + data.mid(at + to);

  QSaveFile save(path);
  if (!save.open(QIODevice::WriteOnly) || save.write(out) != out.size() || !save.commit()) {
    if (error)
      *error = QStringLiteral("无法写入设置文件 %1：%2")
                   .arg(QDir::toNativeSeparators(path), save.errorString());
    return false;
  }
  return true;
}

}  // namespace hd
