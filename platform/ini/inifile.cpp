#include "platform/ini/inifile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <optional>
#include <vector>

#include "platform/text/gbk.h"

namespace hd {

namespace {

// One line of the file: its bytes without the line end, and the line end as
// found ("\r\n", "\n" or nothing on a last line), so untouched lines go back
// byte for byte.
struct Line {
  QByteArray text;
  QByteArray end;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray trimBlanks(const QByteArray& s) {
  qsizetype b = 0;
  qsizetype e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.mid(b, e - b);
}

// Only ASCII letters fold: other characters must match exactly.
bool sameName(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    char16_t x = a[i].unicode();
    char16_t y = b[i].unicode();
    if (x >= u'A' && x <= u'Z') x += u'a' - u'A';
    if (y >= u'A' && y <= u'Z') y += u'a' - u'A';
    if (x != y) return false;
  }
  return true;
}

QString trimmedName(const QString& name) {
  qsizetype b = 0;
  qsizetype e = name.size();
  while (b < e && (name[b] == u' ' || name[b] == u'\t')) ++b;
  while (e > b && (name[e - 1] == u' ' || name[e - 1] == u'\t')) --e;
  return name.mid(b, e - b);
}

std::vector<Line> splitLines(const QByteArray& data) {
  std::vector<Line> lines;
  qsizetype p = 0;
  while (p < data.size()) {
    qsizetype nl = data.indexOf('\n', p);
    if (nl < 0) {
      lines.push_back({data.mid(p), {}});
      break;
    }
    qsizetype textEnd = nl;
    if (textEnd > p && data[textEnd - 1] == '\r') --textEnd;
    lines.push_back({data.mid(p, textEnd - p), data.mid(textEnd, nl + 1 - textEnd)});
    p = nl + 1;
  }
  return lines;
}

// The section name of a "[name]" line. The line is decoded before looking for
// the bracket, since a GBK trail byte can equal ']'.
std::optional<QString> sectionName(const Line& line) {
  QByteArray t = trimBlanks(line.text);
  if (!t.startsWith('[')) return std::nullopt;
  QString decoded = fromFileEncoding(t);
  qsizetype close = decoded.indexOf(u']');
  if (close < 0) return std::nullopt;
  return trimmedName(decoded.mid(1, close - 1));
}

struct KeyLine {
  QString name;
  QByteArray value;  // raw bytes after '=', untrimmed
};

// '=' never occurs inside a GB18030 multi-byte character, so the raw byte
// split is safe.
std::optional<KeyLine> keyLine(const Line& line) {
  QByteArray t = trimBlanks(line.text);
  if (t.isEmpty() || t.startsWith(';')) return std::nullopt;
  qsizetype eq = t.indexOf('=');
  if (eq < 0) return std::nullopt;
  return KeyLine{trimmedName(fromFileEncoding(t.left(eq))), t.mid(eq + 1)};
}

// Where a section lies in the lines: its header and the line after its last
// line (the next header or the end).
struct SectionSpan {
  size_t header;
  size_t end;
};

std::optional<SectionSpan> findSection(const std::vector<Line>& lines, const QString& section) {
  const QString wanted = trimmedName(section);
  for (size_t i = 0; i < lines.size(); ++i) {
    auto name = sectionName(lines[i]);
    if (!name || !sameName(*name, wanted)) continue;
    size_t end = i + 1;
    while (end < lines.size() && !sectionName(lines[end])) ++end;
    return SectionSpan{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> findKey(const std::vector<Line>& lines, const SectionSpan& span,
                              const QString& key) {
  const QString wanted = trimmedName(key);
  for (size_t i = span.header + 1; i < span.end; ++i) {
    auto k = keyLine(lines[i]);
    if (k && sameName(k->name, wanted)) return i;
  }
  return std::nullopt;
}

QByteArray unquote(const QByteArray& v) {
  if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) return v.mid(1, v.size() - 2);
  return v;
}

const QByteArray kCrLf("\r\n");

}  // namespace

QString IniFile::read(const QString& path, const QString& section, const QString& key,
                      const QString& defaultValue) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return defaultValue;
  const std::vector<Line> lines = splitLines(file.readAll());
  auto span = findSection(lines, section);
  if (!span) return defaultValue;
  auto at = findKey(lines, *span, key);
  if (!at) return defaultValue;
  QByteArray value = unquote(trimBlanks(keyLine(lines[*at])->value));
  return fromFileEncoding(cutEncoded(value, kMaxValueBytes));
}

bool IniFile::write(const QString& path, const QString& section, const QString& key,
                    const QString& value, QString* error) {
  QString flat = value;
  flat.replace(u'\r', u' ').replace(u'\n', u' ');
  const QByteArray encodedKey = toFileEncoding(key);
  const QByteArray encodedValue = toFileEncoding(flat);

  std::vector<Line> lines;
  QFile existing(path);
  if (existing.exists()) {
    if (!existing.open(QIODevice::ReadOnly)) {
      if (error)
        *error = QStringLiteral("无法读取设置文件 %1：%2")
                     .arg(QDir::toNativeSeparators(path), existing.errorString());
      return false;
    }
    lines = splitLines(existing.readAll());
    existing.close();
  }

  auto newLine = [](const QByteArray& text) { return Line{text, kCrLf}; };
  auto span = findSection(lines, section);
  if (!span) {
    if (!lines.empty() && lines.back().end.isEmpty()) lines.back().end = kCrLf;
    lines.push_back(newLine('[' + toFileEncoding(section) + ']'));
    lines.push_back(newLine(encodedKey + '=' + encodedValue));
  } else if (auto at = findKey(lines, *span, key)) {
    const QByteArray storedKey = trimBlanks(lines[*at].text.left(lines[*at].text.indexOf('=')));
    lines[*at] = newLine(storedKey + '=' + encodedValue);
  } else {
    size_t last = span->header;
    for (size_t i = span->header + 1; i < span->end; ++i)
      if (!trimBlanks(lines[i].text).isEmpty()) last = i;
    if (lines[last].end.isEmpty()) lines[last].end = kCrLf;
    lines.insert(lines.begin() + qsizetype(last + 1), newLine(encodedKey + '=' + encodedValue));
  }

  QByteArray data;
  for (const Line& line : lines) data += line.text + line.end;

  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
    if (error)
      *error = QStringLiteral("无法写入设置文件 %1：%2")
                   .arg(QDir::toNativeSeparators(path), out.errorString());
    return false;
  }
  return true;
}

}  // namespace hd
