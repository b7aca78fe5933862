/*
 * Checks the conversions between the twips stored in the layout file and the millimetres shown in
 * the settings boxes, at 57 twips per millimetre. It also checks the reading and writing of keys
 * in that INI-style file and the page offsets built from four field texts. The conversions read a
 * leading number, as in "3mm", and count empty or non-numeric text as 0.
 */
#include "common/settings/layoutsettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace hd {
namespace {

TEST(LayoutSettings, TwipsShownAsMillimetres) {
  // 100 twips is 100/57 = 1.754385964912280…, shown to 15 significant digits; -171/57 gives
  // exactly -3.
  const std::pair<const char*, const char*> cases[] = {
      {"570", "10"},   {"100", "1.75438596491228"}, {"", "0"}, {"gs4text35", "0"}, {"-171", "-3"},
      {"85.5", "1.5"},
  };
  for (const auto& [twips, mm] : cases) {
    SCOPED_TRACE(twips);
    EXPECT_EQ(twipsToMillimetreText(twips), mm);
  }
}

TEST(LayoutSettings, MillimetresStoredAsTwips) {
  const std::pair<const char*, const char*> cases[] = {
      {"2", "114"},  {"-1.5", "-85.5"},           {"", "0"}, {"3mm", "171"}, {"宽", "0"},
      {"10", "570"}, {"1.75438596491228", "100"},
  };
  for (const auto& [mm, twips] : cases) {
    SCOPED_TRACE(mm);
    EXPECT_EQ(millimetreToTwipsText(QString::fromUtf8(mm)), twips);
  }
  // A stored value survives being shown and saved again unchanged.
  EXPECT_EQ(millimetreToTwipsText(twipsToMillimetreText("100")), "100");
}

TEST(LayoutSettings, SettingsPagesShowMillimetresToTwoDecimals) {
  // Two decimals with trailing zeros dropped: 29/57 = 0.5087… shows 0.51, ±0.2 twips round to 0
  // with no sign, and 5700057/57 is exactly 100001.
  const std::pair<const char*, const char*> cases[] = {
      {"570", "10"},   {"100", "1.75"}, {"-100", "-1.75"}, {"85.5", "1.5"}, {"", "0"},
      {"text35", "0"}, {"0.2", "0"},    {"-0.2", "0"},     {"29", "0.51"},  {"5700057", "100001"},
  };
  for (const auto& [twips, mm] : cases) {
    SCOPED_TRACE(twips);
    EXPECT_EQ(shownMillimetreText(twips), mm);
  }
}

TEST(LayoutSettings, ABoxSavedAsShownKeepsTheStoredTwipsInFull) {
  struct Case {
    const char* stored;
    const char* box;  // what the box holds at "保存"
    const char* saved;
  };
  // As shown, the stored twips in full (a missing key as the 0 it shows);
  // typed over, the box's own millimetres.
  const Case cases[] = {
      {"100", "1.75", "100"},    {"-100", "-1.75", "-100"}, {"text35", "0", "0"},
      {"100", "1.750", "99.75"}, {"100", "2", "114"},       {"100", "", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " / " + c.box);
    // A box whose text equals the shown text keeps the stored value. Any other text, even 1.750
    // against 1.75, is converted, giving 1.75 × 57 = 99.75.
    EXPECT_EQ(savedTwipsText(c.stored, shownMillimetreText(c.stored), c.box), c.saved);
  }
}

TEST(LayoutSettings, ReadAndWriteKeys) {
  QTemporaryDir dir;
  const QString file = QStringLiteral("vrek1.ini");
  const QStringList keys{"gs4text35", "gs4text36", "gs4text39"};
  // A key the file lacks, here before the file even exists, reads back as the key's own name.
  EXPECT_EQ(LayoutFile(dir.path(), file, keys).key("gs4text35"), "gs4text35");

  ASSERT_TRUE(writeLayoutKey(dir.path(), file, "gs4text35", "570"));
  ASSERT_TRUE(writeLayoutKey(dir.path(), file, "gs4text36", ""));
  QFile f(dir.filePath(file));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The write makes a MyApp section with CRLF line ends, keeps an empty value as an empty
  // assignment, and leaves unwritten keys out.
  EXPECT_EQ(f.readAll(), QByteArray("[MyApp]\r\ngs4text35=570\r\ngs4text36=\r\n"));
  f.close();

  EXPECT_EQ(LayoutFile(dir.path(), file, keys).key("gs4text35"), "570");
  EXPECT_EQ(LayoutFile(dir.path(), file, keys).key("gs4text36"), "");
  EXPECT_EQ(LayoutFile(dir.path(), file, keys).key("gs4text39"), "gs4text39");

  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The section name is rewritten in capitals to show that reading matches it regardless of letter
  // case.
  f.write("[MYAPP]\r\ngs4text39=-57\r\n");
  f.close();
  EXPECT_EQ(LayoutFile(dir.path(), file, keys).key("gs4text39"), "-57");
}

TEST(LayoutSettings, TitleSize) {
  // A title size that is not a positive number falls back to 16; the first three fields play no
  // part in it.
  const std::pair<const char*, double> cases[] = {
      {"gs4text110", 16}, {"0", 16}, {"-3", 16}, {"", 16}, {"13", 13}, {"14.5", 14.5},
  };
  for (const auto& [field, size] : cases) {
    SCOPED_TRACE(field);
    EXPECT_EQ(PageOffsets::fromFields("", "", "", field).titleSize, size);
  }
}

TEST(LayoutSettings, PrintOffsets) {
  // px adds the first field, py the second, and titleX both the first and the third, so
  // titleX(1000) is 1000 + 114 + 57 = 1171.
  const PageOffsets o = PageOffsets::fromFields("114", "-85.5", "57", "12");
  EXPECT_EQ(o.px(1000), 1114);
  EXPECT_EQ(o.py(1000), 914.5);
  EXPECT_EQ(o.titleX(1000), 1171);

  // Fields left holding a missing key's name count as 0.
  const PageOffsets none =
      PageOffsets::fromFields("gs4text35", "gs4text39", "gs4text68", "gs4text110");
  EXPECT_EQ(none.px(360), 360);
  EXPECT_EQ(none.py(720), 720);
  EXPECT_EQ(none.titleX(360), 360);

  // The sum is formed in double and then rounded once to single precision.
  const PageOffsets fine = PageOffsets::fromFields("0.1", "0", "0.2", "");
  EXPECT_EQ(fine.px(0.2), double(float(0.1 + 0.2)));
  EXPECT_EQ(fine.titleX(1e7), double(float(0.1 + 1e7 + 0.2)));
  // At 1e7 a float step is 1, so the 0.3 added in double is lost by the single-precision rounding.
  EXPECT_NE(fine.titleX(1e7), 0.1 + 1e7 + 0.2);
}

}  // namespace
}  // namespace hd
