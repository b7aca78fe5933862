/*
 * Checks pinyinInitials, which maps each UTF-16 unit of a name to one output unit. Hanzi become
 * their initial letter and ASCII letters are upper-cased. Some other characters become "0" and
 * others pass through unchanged. It also checks py, the single-character lookup, against the GBK
 * code at which each letter's range starts.
 */
#include "common/rules/pinyin.h"

#include <gtest/gtest.h>

#include "platform/text/gbk.h"

namespace hd {
namespace {

// Builds the two-byte GBK sequence high byte first, so 0xB0A1 gives the bytes B0 A1, and decodes
// it with fromFileEncoding.
QString gbkCharacter(unsigned code) {
  QByteArray bytes;
  bytes.append(char(code >> 8)).append(char(code & 0xFF));
  return fromFileEncoding(bytes);
}

TEST(PinyinInitials, CodesEachCharacterOfAName) {
  const struct {
    const char16_t* name;
    const char16_t* code;
  } cases[] = {
      {u"张三(个人)", u"ZS(GR)"},
      {u"3M 公司", u"3M GS"},
      {u"abc", u"ABC"},
      {u"aZz", u"AZZ"},
      {u"北京", u"BJ"},
      {u"深圳市", u"SZS"},
      {u"墨汀软件", u"MTRJ"},
      {u"琦", u"Z"},
      {u"（", u"0"},
      {u"，", u"0"},
      {u"Ａ", u"0"},
      {u"啊", u"A"},
      {u"芭", u"B"},
      {u"八", u"B"},
      {u"匝", u"Z"},
      {u"咋", u"Z"},
      {u"", u""},
      {u"é", u"0"},
      {u"ß-ñ", u"ß-ñ"},
      {u"한국", u"한국"},
      {u"货😀单", u"H😀D"},
      {u"\t\n", u"\t\n"},
  };
  for (const auto& c : cases) {
    const QString name = QString::fromUtf16(c.name);
    const QString code = pinyinInitials(name);
    EXPECT_EQ(code, QString::fromUtf16(c.code)) << name.toStdString();
    // The result keeps the name's length in UTF-16 units, so the emoji's surrogate pair in 货😀单
    // stays two units and 张三(个人) stays six.
    EXPECT_EQ(code.size(), name.size()) << name.toStdString();
  }
}

TEST(PinyinInitials, LeavesALoneSurrogateAsItIs) {
  const QString lone = QString(QChar(0xD83D)) + QStringLiteral("a");
  // The unpaired high surrogate is copied as it is, while the letter after it is still
  // upper-cased.
  EXPECT_EQ(pinyinInitials(lone), QString(QChar(0xD83D)) + QStringLiteral("A"));
}

TEST(Py, EachBoundaryStartsItsLetter) {
  const struct {
    unsigned code;
    const char* letter;
  } boundaries[] = {
      {0xB0A1, "A"}, {0xB0C5, "B"}, {0xB2C1, "C"}, {0xB4EE, "D"}, {0xB6EA, "E"}, {0xB7A2, "F"},
      {0xB8C1, "G"}, {0xB9FE, "H"}, {0xBBF7, "J"}, {0xBFA6, "K"}, {0xC0AC, "L"}, {0xC2E8, "M"},
      {0xC4C3, "N"}, {0xC5B6, "O"}, {0xC5BE, "P"}, {0xC6DA, "Q"}, {0xC8BB, "R"}, {0xC8F6, "S"},
      {0xCBFA, "T"}, {0xCDDA, "W"}, {0xCEF4, "X"}, {0xD1B9, "Y"}, {0xD4D1, "Z"},
  };
  const char* previous = "0";
  for (const auto& b : boundaries) {
    // Each boundary code must give its own letter, and the code one below it the previous letter,
    // starting from "0" below the first; H to J and T to W show that letters with no range of
    // their own are skipped.
    for (auto [code, letter] : {std::pair{b.code, b.letter}, std::pair{b.code - 1, previous}}) {
      const QString c = gbkCharacter(code);
      // Stops the case if the decoded character does not map back to the same code, so py is only
      // judged on the intended character.
      ASSERT_EQ(gbkDoubleByteCode(c), code) << std::hex << code;
      EXPECT_EQ(py(c), QLatin1String(letter)) << std::hex << code << " " << c.toStdString();
    }
    previous = b.letter;
  }
  EXPECT_EQ(py(u"丂"), u"0");  // 0x8140, the first GBK hanzi
  EXPECT_EQ(py(u"齄"), u"Z");  // 0xF7FE, the last GB2312 hanzi
}

}  // namespace
}  // namespace hd
