#include "common/rules/pinyin.h"

#include <algorithm>
#include <iterator>

#include "platform/text/gbk.h"

namespace hd {

namespace {

struct Boundary {
  unsigned code;
  char letter;
};

// The first character of each letter's range in GBK order (I, U and V have
// none). The ranges follow the codes, not the readings, so the level-2 hanzi,
// which are ordered by radical, all fall into Z.
constexpr Boundary kBoundaries[] = {
    {0xB0A1, 'A'},  // 啊
    {0xB0C5, 'B'},  // 芭
    {0xB2C1, 'C'},  // 擦
    {0xB4EE, 'D'},  // 搭
    {0xB6EA, 'E'},  // 蛾
    {0xB7A2, 'F'},  // 发
    {0xB8C1, 'G'},  // 噶
    {0xB9FE, 'H'},  // 哈
    {0xBBF7, 'J'},  // 击
    {0xBFA6, 'K'},  // 喀
    {0xC0AC, 'L'},  // 垃
    {0xC2E8, 'M'},  // 妈
    {0xC4C3, 'N'},  // 拿
    {0xC5B6, 'O'},  // 哦
    {0xC5BE, 'P'},  // 啪
    {0xC6DA, 'Q'},  // 期
    {0xC8BB, 'R'},  // 然
    {0xC8F6, 'S'},  // 撒
    {0xCBFA, 'T'},  // 塌
    {0xCDDA, 'W'},  // 挖
    {0xCEF4, 'X'},  // 昔
    {0xD1B9, 'Y'},  // 压
    {0xD4D1, 'Z'},  // 匝
};

}  // namespace

QString py(QStringView oneCharacter) {
  if (oneCharacter.size() == 1 && oneCharacter[0].unicode() < 0x80) {
    const char16_t c = oneCharacter[0].unicode();
    return QString(QChar(c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c));
  }
  if (auto code = gbkDoubleByteCode(oneCharacter)) {
    auto next = std::upper_bound(std::begin(kBoundaries), std::end(kBoundaries), *code,
                                 [](unsigned c, const Boundary& b) { return c < b.code; });
    if (next == std::begin(kBoundaries)) return QStringLiteral("0");
    return QString(QLatin1Char(std::prev(next)->letter));
  }
  return oneCharacter.toString();
}

QString pinyinInitials(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype n =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    out += py(text.mid(i, n));
    i += n;
  }
  return out;
}

}  // namespace hd
