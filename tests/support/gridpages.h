#pragma once
// The recorded page of a grid note with every offset 0, as the layout of
// the printed note gives it, for the formats that print one.
#include <QString>
#include <QStringList>
#include <utility>

namespace hd::test {

// Where a format's page differs: its number of lines, the Y of the title,
// the heading row, the totals, the remark and the signatures, the column
// rule that runs through the totals row, and the words before the capitals.
struct GridPageLayout {
  int lines;
  double titleY, headingY, totalsY, remarkY, signatureY;
  double dividerX;
  QString capitalsLabel;
};

// values: the number, the capitals, the figure and the remark.
inline QStringList expectedGridPage(const GridPageLayout& g, const QStringList& goods,
                                    const QStringList& values, double titleSize) {
  QStringList p;
  const int bottom = 2109 + 399 * (g.lines + 3), grid = 2109 + 399 * (g.lines + 1);
  for (int k = 0; k < g.lines + 4; ++k)
    p << QStringLiteral("line 399,%1-10830,%1").arg(2109 + 399 * k);
  for (int x : {399, 2052, 5187, 5928, 6783, 7923, 9063, 10830}) {
    const int end = x == 399 || x == 10830 ? bottom : x == g.dividerX ? grid + 399 : grid;
    p << QStringLiteral("line %1,2109-%1,%2").arg(x).arg(end);
  }
  auto text = [&](double x, double y, double size, const QString& s) {
    p << QStringLiteral("text %1,%2 宋体 %3 %4").arg(x).arg(y).arg(size).arg(s);
  };
  text(3990, g.titleY, titleSize, "示例贸易有限公司");
  text(4560, g.headingY, 14, "送     货     单");
  text(8550, g.headingY, 12, "№：");
  text(9291, g.headingY, 12, values[0]);
  text(456, 1767, 12, "客   户：");
  text(1767, 1767, 12, "示例客户");
  text(8550, 1767, 12, "日期：");
  text(9291, 1767, 12, "2027-3-2");
  for (auto [x, s] : {std::pair{912, "货 号"},
                      {3078, "品 名 规 格"},
                      {5244, "单 位"},
                      {6099, "数 量"},
                      {6954, "单 价"},
                      {8094, "金 额"},
                      {9405, "备 注"}})
    text(x, 2166, 12, s);
  const int xs[] = {456, 2109, 5244, 5985, 6840, 7980, 9120};
  for (int i = 0; i < 7 * g.lines; ++i)
    text(xs[i % 7], 2565 + 399 * (i / 7), 12, i < goods.size() ? goods[i] : "");
  text(456, g.totalsY, 12, g.capitalsLabel);
  text(2280, g.totalsY, 12, values[1]);
  text(7980, g.totalsY, 12, "(小写)");
  text(8835, g.totalsY, 12, values[2]);
  text(456, g.remarkY, 12, "备注：");
  text(1140, g.remarkY, 12, values[3]);
  text(456, g.signatureY, 12, "客户签名.盖章：");
  text(9633, g.signatureY, 12, "张三");
  text(7467, g.signatureY, 12, "制单人签名.盖章：");
  p << "end";
  return p;
}

}  // namespace hd::test
