#include "formats/format8/format8page.h"

#include "formats/shared/legend.h"

namespace hd {

namespace {

// Item number, name and spec, unit, quantity, unit price, amount, remark.
constexpr double kColumns[] = {456, 2109, 5244, 5985, 6840, 7980, 9120};

}  // namespace

std::vector<PageItem> format8Page(const std::vector<NoteLine>& lines) {
  constexpr double kLeft = 399, kRight = 10830, kTop = 2508, kRow = 399;
  constexpr double kGoodsBottom = 5700, kTotalsBottom = 6099, kBottom = 6897;
  using P = PageItem;
  std::vector<PageItem> items;
  // Across: the caption row, seven lines, totals, remark and sender rows.
  for (int k = 0; k < 12; ++k)
    items.push_back(P::rule(kLeft, kTop + kRow * k, kRight, kTop + kRow * k));
  // Down: the left edge, the column rules (the amount's on through the
  // totals row), the right edge.
  items.push_back(P::rule(kLeft, kTop, kLeft, kBottom));
  for (double x : {2052, 5187, 5928, 6783, 7923, 9063})
    items.push_back(P::rule(x, kTop, x, x == 7923 ? kTotalsBottom : kGoodsBottom));
  items.push_back(P::rule(kRight, kTop, kRight, kBottom));

  items.push_back(P::title(3990, 855, "Text25"));
  items.push_back(P::label(4560, 1368, 14, "送     货     单"));
  items.push_back(P::label(8550, 1368, 12, "№："));
  items.push_back(P::value(9291, 1368, 12, "Text42"));
  items.push_back(P::label(456, 1767, 12, "客户名称："));
  items.push_back(P::value(1767, 1767, 12, "Text3"));
  items.push_back(P::label(8550, 1767, 12, "日期："));
  items.push_back(P::value(9291, 1767, 12, "Text32"));
  items.push_back(P::label(456, 2166, 12, "客户地址："));
  items.push_back(P::value(1767, 2166, 12, "Text31"));
  items.push_back(P::label(6555, 2166, 12, "联系电话："));
  items.push_back(P::value(7695, 2166, 12, "Text37"));
  items.push_back(P::value(9405, 2166, 12, "Text58"));
  const std::pair<double, const char*> heads[] = {
      {912, "货 号"},  {3078, "品 名 规 格"}, {5244, "单 位"}, {6099, "数 量"},
      {6954, "单 价"}, {8094, "金 额"},       {9405, "备 注"}};
  for (auto [x, t] : heads) items.push_back(P::label(x, 2565, 12, t));

  for (int k = 0; k < int(lines.size()); ++k) {
    const QStringList boxes = lines[k].shown();
    for (int c = 0; c < 7; ++c)
      items.push_back(P::value(kColumns[c], 2964 + kRow * k, 12, boxes[c]));
  }
  items.push_back(P::label(456, 5757, 12, "合计金额(大写)"));
  items.push_back(P::value(2280, 5757, 12, "Text98"));
  items.push_back(P::label(7980, 5757, 12, "(小写)"));
  items.push_back(P::value(8835, 5757, 12, "Text69"));
  items.push_back(P::label(456, 6156, 12, "备注："));
  items.push_back(P::value(1140, 6156, 12, "Text65"));
  items.push_back(P::label(456, 6555, 12, "发货人地址："));
  items.push_back(P::value(1767, 6555, 12, "Text38"));
  items.push_back(P::label(6555, 6555, 12, "联系电话："));
  items.push_back(P::value(7695, 6555, 12, "Text70"));
  items.push_back(P::value(9405, 6555, 12, "Text62"));
  items.push_back(P::label(456, 6954, 12, "客户签名.盖章："));
  items.push_back(P::value(9633, 6954, 12, "Text103"));
  items.push_back(P::label(7467, 6954, 12, "制单人签名.盖章："));
  QStringList legend;
  for (const LegendLine& l : marginLegendLines()) legend << l.box;
  for (const PageItem& it : marginLegend(legend, 2850)) items.push_back(it);
  return items;
}

}  // namespace hd
