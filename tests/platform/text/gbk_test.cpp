/*
 * Tests the GBK helpers. gbkDoubleByteCode gives a code only for characters encoded in two bytes.
 * toFileEncoding and fromFileEncoding round-trip text, including characters outside that range.
 * Damaged bytes decode to U+FFFD. cutEncoded shortens bytes to a limit at a character boundary.
 */
#include "platform/text/gbk.h"

#include <gtest/gtest.h>

namespace hd {
namespace {

TEST(GbkDoubleByteCode, GivesTheCodeOfDoubleByteCharactersOnly) {
  EXPECT_EQ(gbkDoubleByteCode(u"啊"), 0xB0A1u);
  EXPECT_EQ(gbkDoubleByteCode(u"张"), 0xD5C5u);
  EXPECT_EQ(gbkDoubleByteCode(u"（"), 0xA3A8u);
  EXPECT_EQ(gbkDoubleByteCode(u"Ａ"), 0xA3C1u);
  // ASCII, an emoji, a Hangul syllable and the empty string all give no value.
  for (const char16_t* single : {u"A", u"1", u" ", u"😀", u"한", u""})
    EXPECT_FALSE(gbkDoubleByteCode(QString::fromUtf16(single)).has_value())
        << QString::fromUtf16(single).toStdString();
}

TEST(FileEncoding, RoundTripsEveryCharacter) {
  const QString text = QStringLiteral("货单 abc（一）😀한");
  const QByteArray bytes = toFileEncoding(text);
  EXPECT_EQ(bytes.left(4), QByteArray("\xBB\xF5\xB5\xA5"));
  EXPECT_EQ(fromFileEncoding(bytes), text);
}

TEST(FileEncoding, DecodesWhatItCanOfDamagedBytes) {
  // A cut-off double-byte character at the end, and a stray byte between.
  EXPECT_EQ(fromFileEncoding(QByteArray("\xBB\xF5\xB5")), QStringLiteral("货\uFFFD"));
  EXPECT_EQ(fromFileEncoding(QByteArray("a\xFF"
                                        "b")),
            QStringLiteral("a\uFFFDb"));
}

// Worked case: with max 7, a, b and 货 fill 4 bytes, and 😀 would end at byte 8, so the cut stops at
// 4. With max 3, 货 would end at byte 4, so only ab is kept.
TEST(CutEncoded, NeverSplitsACharacter) {
  const QByteArray bytes = toFileEncoding(u"ab货😀c");  // 1 + 1 + 2 + 4 + 1 bytes
  const struct {
    int max;
    QString kept;
  } cases[] = {
      {0, ""},     {2, "ab"},    {3, "ab"},     {4, "ab货"},
      {7, "ab货"}, {8, "ab货😀"}, {9, "ab货😀c"}, {50, "ab货😀c"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fromFileEncoding(cutEncoded(bytes, c.max)), c.kept) << c.max;
}

}  // namespace
}  // namespace hd
