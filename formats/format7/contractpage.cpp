/*
 * Draws the format-7 contract page as a flat list of page items: first the table rules, then
 * labels and box values at fixed positions, then the shared margin legend. The table is built from
 * 285-high bands starting at 2850. A head row, four goods lines, a totals row and a payment row
 * span the full width, and six clause bands follow, starting at the label cell's edge. Header
 * values, line cells and totals come from the part's boxes, while payment and clause values come
 * from fixed box names.
 */
#include "formats/format7/contractpage.h"

#include "formats/shared/legend.h"

namespace hd {

namespace {

// Item number, name and spec, unit, quantity, unit price, amount, remark.
constexpr double kColumns[] = {456, 2109, 5244, 5985, 6840, 7980, 9120};

}  // namespace

QStringList contractClauseBoxes() {
  return {"Text65", "Text31", "Text38", "Text66", "Text69", "Text70"};
}

std::vector<PageItem> contractPage(const NotePart& part) {
  const HeaderBoxes& h = part.header;
  // Worked: kTop + 7 × 285 = 4845 is the last full-width rule, and 4845 + 6 × 285 = 6555 is
  // kBottom.
  constexpr double kLeft = 399, kRight = 10830, kTop = 2850, kBottom = 6555, kBand = 285;
  // kGoodsBottom = 2850 + 5 × 285, below the head row and four lines. The column rules and the
  // upper part of the label cell's edge stop there.
  constexpr double kLabelEdge = 2052, kGoodsBottom = 4275;
  using P = PageItem;
  std::vector<PageItem> items;
  // Across: the heads, four lines, totals and payment rows over the full
  // width; the clause bands right of their label cell; the bottom edge.
  for (int i = 0; i < 8; ++i)
    items.push_back(P::rule(kLeft, kTop + kBand * i, kRight, kTop + kBand * i));
  for (int i = 1; i <= 5; ++i) {
    const double y = 4845 + kBand * i;
    items.push_back(P::rule(kLabelEdge, y, kRight, y));
  }
  items.push_back(P::rule(kLeft, kBottom, kRight, kBottom));
  // Down: the borders, the label cell's edge, the column rules of the goods.
  items.push_back(P::rule(kLeft, kTop, kLeft, kBottom));
  items.push_back(P::rule(kLabelEdge, kTop, kLabelEdge, kGoodsBottom));
  // The label cell's edge skips the totals and payment rows, 4275 to 4845, whose texts run across
  // x = 2052.
  items.push_back(P::rule(kLabelEdge, 4845, kLabelEdge, kBottom));
  for (double x : {5187, 5928, 6783, 7923, 9063})
    items.push_back(P::rule(x, kTop, x, kGoodsBottom));
  items.push_back(P::rule(kRight, kTop, kRight, kBottom));

  items.push_back(P::label(3705, 1140, 16, "购销合同及送货凭证"));
  items.push_back(P::label(399, 1710, 12, "单据编号："));
  items.push_back(P::value(1539, 1710, 12, h.number));
  items.push_back(P::label(399, 1995, 12, "发货日期："));
  items.push_back(P::value(1539, 1995, 12, h.date));
  items.push_back(P::label(399, 2280, 12, "购货单位(乙方)："));
  items.push_back(P::value(2166, 2280, 12, h.customer));
  items.push_back(P::label(4845, 2280, 12, "电话："));
  items.push_back(P::value(5529, 2280, 12, h.phone));
  items.push_back(P::label(7239, 2280, 12, "供货单位(甲方)："));
  items.push_back(P::value(9120, 2280, 12, h.title));
  items.push_back(P::label(399, 2565, 12, "购进如下产品，共同遵守如下责任条款："));
  const std::pair<double, const char*> heads[] = {
      {912, "货 号"},  {3078, "品 名 规 格"}, {5244, "单 位"}, {6099, "数 量"},
      {6954, "单 价"}, {8094, "金 额"},       {9405, "备 注"}};
  for (auto [x, t] : heads) items.push_back(P::label(x, 2907, 12, t));
  for (int k = 0; k < int(part.lines.size()); ++k) {
    const QStringList boxes = part.lines[k].shown();
    for (int c = 0; c < 7; ++c)
      items.push_back(P::value(kColumns[c], 3192 + kBand * k, 12, boxes[c]));
  }
  items.push_back(P::label(456, 4332, 12, "合计金额(大写)"));
  items.push_back(P::value(2280, 4332, 12, part.total.capitals));
  items.push_back(P::label(7980, 4332, 12, "(小写)"));
  items.push_back(P::value(8835, 4332, 12, part.total.figure));
  items.push_back(P::label(456, 4617, 12, "付款方式："));
  items.push_back(P::value(1596, 4617, 12, "Text93"));
  items.push_back(P::label(2850, 4617, 12, "付款期限："));
  items.push_back(P::value(3990, 4617, 12, "Text91"));
  items.push_back(P::label(7410, 4617, 12, "备注："));
  items.push_back(P::value(8265, 4617, 12, "Text92"));
  items.push_back(P::label(1026, 5415, 12, "备注："));
  const QStringList clauses = contractClauseBoxes();
  // Clause i's value sits at 4845 + 285 × i, in the bands right of the label cell.
  for (int i = 0; i < 6; ++i) items.push_back(P::value(2109, 4845 + kBand * i, 12, clauses[i]));
  items.push_back(P::label(456, 6954, 12, "收货单位及经手人(盖章)："));
  items.push_back(P::value(9633, 6954, 12, h.preparer));
  items.push_back(P::label(6897, 6954, 12, "送货单位及经手人(盖章)："));
  // The legend comes last, built by the shared legend helpers and given 2850, the table's top.
  for (const PageItem& it : marginLegend(marginLegendBoxNames(marginLegendLines()), 2850))
    items.push_back(it);
  return items;
}

}  // namespace hd
