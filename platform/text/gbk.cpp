#include "platform/text/gbk.h"

#include "platform/text/encoding.h"

namespace hd {

namespace {

// Byte length of the GB18030 character starting at p (1, 2 or 4).
int charLength(const QByteArray& s, int p) {
  auto b = [&](int i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
  unsigned c = b(p);
  if (c < 0x81 || c == 0xFF) return 1;
  unsigned c2 = b(p + 1);
  if (c2 >= 0x30 && c2 <= 0x39) return 4;
  return 2;
}

}  // namespace

std::optional<unsigned> gbkDoubleByteCode(QStringView oneCharacter) {
  auto r = convertEncoding("GBK", "UTF-8", oneCharacter.toString().toUtf8());
  if (!r || r->size() != 2) return std::nullopt;
  return static_cast<unsigned char>((*r)[0]) * 256u + static_cast<unsigned char>((*r)[1]);
}

QByteArray toFileEncoding(QStringView text) {
  auto r = convertEncoding("GB18030", "UTF-8", text.toString().toUtf8());
  return r ? *r : text.toString().toUtf8();
}

QString fromFileEncoding(const QByteArray& bytes) {
  // A file may end in the middle of a character or hold stray bytes; decode
  // what can be decoded rather than losing the whole value.
  auto r = convertEncoding("UTF-8", "GB18030", bytes);
  if (r) return QString::fromUtf8(*r);
  QString out;
  int p = 0;
  while (p < bytes.size()) {
    int n = charLength(bytes, p);
    auto one = convertEncoding("UTF-8", "GB18030", bytes.mid(p, n));
    out += one ? QString::fromUtf8(*one) : QString(QChar(0xFFFD));
    p += n;
  }
  return out;
}

QByteArray cutEncoded(const QByteArray& encoded, int maxBytes) {
  if (encoded.size() <= maxBytes) return encoded;
  int p = 0;
  while (p < encoded.size()) {
    int n = charLength(encoded, p);
    if (p + n > maxBytes) break;
    p += n;
  }
  return encoded.left(p);
}

}  // namespace hd
