// The grid note for other numbers of lines and another geometry: a
// five-line page whose title and heading stand lower, whose totals divider
// is the quantity rule, and whose footer stands further below its rules;
// its lines keep the holders the format gives.
#include <gtest/gtest.h>

#include "formats/shared/gridnote.h"

namespace hd {
namespace {

TEST(GridPage, FiveLinesWithTheirOwnGeometry) {
  GridNoteFormat f;
  f.numeral = QStringLiteral("三");
  f.lineCount = 5;
  f.page.titleY = 1026;
  f.page.headingY = 1425;
  f.page.totalsDividerX = 5928;
  f.page.footGap = 114;
  f.page.signatureGap = 285;
  f.page.labels.capitals = QStringLiteral("合计金额(大写)");
  f.holders = {{"Text37", "Text38"},
               {"Text39", "Text40"},
               {"Text41", "Text43"},
               {"Text44", "Text45"},
               {"Text46", "Text47"}};
  NoteDescription d = describeGridNote(f);
  d.entry.header.number = QStringLiteral("Text49");
  const std::vector<PageItem> page = d.entry.page.items(d.entry, 0);

  int rules = 0, texts = 0;
  for (const PageItem& it : page) (it.kind == PageItem::Rule ? rules : texts)++;
  EXPECT_EQ(rules, 17);
  EXPECT_EQ(texts, 59);

  auto at = [&](int i) {
    const PageItem& it = page[size_t(i)];
    return QStringLiteral("%1,%2-%3,%4 %5%6")
        .arg(it.x)
        .arg(it.y)
        .arg(it.x2)
        .arg(it.y2)
        .arg(it.literal, it.box)
        .toStdString();
  };
  const std::pair<int, const char*> expected[] = {
      {0, "399,2109-10830,2109 "},            // the grid's top edge
      {8, "399,5301-10830,5301 "},            // its bottom edge, below the remark row
      {9, "399,2109-399,5301 "},              // the left edge, full height
      {12, "5928,2109-5928,4902 "},           // the quantity rule runs through the totals row
      {14, "7923,2109-7923,4503 "},           // the amount rule stops at the lines
      {17, "3990,1026-0,0 Text25"},           // the title
      {20, "9291,1425-0,0 Text49"},           // the number
      {32 + 28 + 3, "5985,4161-0,0 Text80"},  // line 5's quantity
      {67, "456,4617-0,0 合计金额(大写)"},
      {71, "456,5016-0,0 备注："},
      {74, "9633,5586-0,0 Text103"},
  };
  for (auto [i, item] : expected) EXPECT_EQ(at(i), item) << i;
  EXPECT_EQ(d.entry.lines[4].tag, "货单格式三5");
  EXPECT_EQ(d.entry.lines[2].nameHolder, "Text41");
  EXPECT_EQ(d.entry.lines[2].specHolder, "Text43");
}

}  // namespace
}  // namespace hd
