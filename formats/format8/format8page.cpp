/*
 * Ties the format-8 page record to names and prints it. kTexts and kLineColumns map field names to
 * members of Format8PageValues; fieldOf resolves a name to a pointer into a record, plain names by
 * table lookup and indexed names by pattern. format8Values fills a record by reading each source
 * box through boxText and storing the text in the named field. PrintFormat8Page draws the cached
 * page items at the record's offsets, resolving each value item's name through the same lookup,
 * then ends the job. format8LineField and format8LegendField build names of the indexed form the
 * pattern parses, so sources and items meet in one record.
 */
#include "formats/format8/format8page.h"

#include <QRegularExpression>

#include "formats/shared/legend.h"

namespace hd {

namespace {

using Text = QString Format8PageValues::*;
// Looked up linearly by exact name; a name found here never reaches the indexed pattern.
const std::pair<const char*, Text> kTexts[] = {
    {"CompanyName", &Format8PageValues::CompanyName},
    {"NoteNumber", &Format8PageValues::NoteNumber},
    {"CustomerName", &Format8PageValues::CustomerName},
    {"NoteDate", &Format8PageValues::NoteDate},
    {"CustomerAddress", &Format8PageValues::CustomerAddress},
    {"CustomerPhone", &Format8PageValues::CustomerPhone},
    {"CustomerMobile", &Format8PageValues::CustomerMobile},
    {"TotalInCapitals", &Format8PageValues::TotalInCapitals},
    {"TotalFigure", &Format8PageValues::TotalFigure},
    {"NoteRemark", &Format8PageValues::NoteRemark},
    {"SenderAddress", &Format8PageValues::SenderAddress},
    {"SenderPhone", &Format8PageValues::SenderPhone},
    {"SenderMobile", &Format8PageValues::SenderMobile},
    {"Preparer", &Format8PageValues::Preparer},
};

// A line's fields in column order, with the X each prints at.
using LineText = QString Format8Line::*;
// One goods column: its field suffix, the member it reads and the X each line prints that column
// at.
struct LineColumn {
  const char* name;
  LineText member;
  double x;
};
// The table's index is the column number format8LineField takes and the order pageItems prints; it
// must follow NoteLine::shown().
const LineColumn kLineColumns[] = {
    {"ItemNumber", &Format8Line::ItemNumber, 456},
    {"NameAndSpec", &Format8Line::NameAndSpec, 2109},
    {"Unit", &Format8Line::Unit, 5244},
    {"Quantity", &Format8Line::Quantity, 5985},
    {"UnitPrice", &Format8Line::UnitPrice, 6840},
    {"Amount", &Format8Line::Amount, 7980},
    {"Remark", &Format8Line::Remark, 9120},
};

// One body serves both field() overloads: with a const record, decltype(&v.CompanyName) is const
// QString*, otherwise QString*.
template <class Values>
auto fieldOf(Values& v, const QString& name) -> decltype(&v.CompanyName) {
  for (const auto& [n, member] : kTexts)
    if (name == QLatin1String(n)) return &(v.*member);
  // Group 1 picks the array, group 2 the 1-based index, group 3 an optional member;
  // "Lines[3].Quantity" gives Lines, 3 and Quantity.
  static const QRegularExpression indexed(
      QStringLiteral(R"(^(Lines|MarginLegend)\[(\d+)\](?:\.(\w+))?$)"));
  const QRegularExpressionMatch m = indexed.match(name);
  if (!m.hasMatch()) return nullptr;
  // An index of 0, or one too long for int (toInt then returns 0), gives k = -1 and so null.
  const int k = m.captured(2).toInt() - 1;
  // Legend entries take no suffix; "MarginLegend[2]" gives MarginLegend[1], while
  // "MarginLegend[2].Unit" and "MarginLegend[9]" give null.
  if (m.captured(1) == u"MarginLegend")
    return k >= 0 && k < int(v.MarginLegend.size()) && m.captured(3).isEmpty() ? &v.MarginLegend[k]
                                                                               : nullptr;
  // A line name needs a suffix; "Lines[2]" alone matches no column name, since none is empty, and
  // ends in null below.
  if (k < 0 || k >= int(v.Lines.size())) return nullptr;
  for (const LineColumn& c : kLineColumns)
    if (m.captured(3) == QLatin1String(c.name)) return &(v.Lines[k].*c.member);
  return nullptr;
}

std::vector<PageItem> pageItems() {
  // Twelve rules 399 apart from 2508 reach 2508 + 11·399 = 6897 = kBottom; rule 8 lies at 5700
  // (kGoodsBottom) and rule 9 at 6099 (kTotalsBottom).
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
  // At x 7923 the rule runs to 6099, splitting the totals row between the capitals and the figure;
  // the other column rules stop at 5700.
  for (double x : {2052, 5187, 5928, 6783, 7923, 9063})
    items.push_back(P::rule(x, kTop, x, x == 7923 ? kTotalsBottom : kGoodsBottom));
  items.push_back(P::rule(kRight, kTop, kRight, kBottom));

  items.push_back(P::title(3990, 855, "CompanyName"));
  items.push_back(P::label(4560, 1368, 14, "送     货     单"));
  items.push_back(P::label(8550, 1368, 12, "№："));
  items.push_back(P::value(9291, 1368, 12, "NoteNumber"));
  items.push_back(P::label(456, 1767, 12, "客户名称："));
  items.push_back(P::value(1767, 1767, 12, "CustomerName"));
  items.push_back(P::label(8550, 1767, 12, "日期："));
  items.push_back(P::value(9291, 1767, 12, "NoteDate"));
  items.push_back(P::label(456, 2166, 12, "客户地址："));
  items.push_back(P::value(1767, 2166, 12, "CustomerAddress"));
  items.push_back(P::label(6555, 2166, 12, "联系电话："));
  items.push_back(P::value(7695, 2166, 12, "CustomerPhone"));
  items.push_back(P::value(9405, 2166, 12, "CustomerMobile"));
  const std::pair<double, const char*> heads[] = {
      {912, "货 号"},  {3078, "品 名 规 格"}, {5244, "单 位"}, {6099, "数 量"},
      {6954, "单 价"}, {8094, "金 额"},       {9405, "备 注"}};
  for (auto [x, t] : heads) items.push_back(P::label(x, 2565, 12, t));

  for (int k = 1; k <= 7; ++k)
    for (int c = 0; c < int(std::size(kLineColumns)); ++c)
      items.push_back(
          P::value(kLineColumns[c].x, 2964 + kRow * (k - 1), 12, format8LineField(k, c)));
  items.push_back(P::label(456, 5757, 12, "合计金额(大写)"));
  items.push_back(P::value(2280, 5757, 12, "TotalInCapitals"));
  items.push_back(P::label(7980, 5757, 12, "(小写)"));
  items.push_back(P::value(8835, 5757, 12, "TotalFigure"));
  items.push_back(P::label(456, 6156, 12, "备注："));
  items.push_back(P::value(1140, 6156, 12, "NoteRemark"));
  items.push_back(P::label(456, 6555, 12, "发货人地址："));
  items.push_back(P::value(1767, 6555, 12, "SenderAddress"));
  items.push_back(P::label(6555, 6555, 12, "联系电话："));
  items.push_back(P::value(7695, 6555, 12, "SenderPhone"));
  items.push_back(P::value(9405, 6555, 12, "SenderMobile"));
  items.push_back(P::label(456, 6954, 12, "客户签名.盖章："));
  items.push_back(P::value(9633, 6954, 12, "Preparer"));
  items.push_back(P::label(7467, 6954, 12, "制单人签名.盖章："));
  // The eight names run from MarginLegend[1] to MarginLegend[8], matching the record's eight-entry
  // array.
  QStringList legend;
  for (int k = 1; k <= 8; ++k) legend << format8LegendField(k);
  for (const PageItem& it : marginLegend(legend, 2850)) items.push_back(it);
  return items;
}

}  // namespace

// Both overloads forward to fieldOf, which returns a pointer of matching constness.
const QString* Format8PageValues::field(const QString& name) const { return fieldOf(*this, name); }
QString* Format8PageValues::field(const QString& name) { return fieldOf(*this, name); }

// Lines from 1, columns from 0: format8LineField(2, 3) gives "Lines[2].Quantity".
QString format8LineField(int line, int column) {
  return QStringLiteral("Lines[%1].%2").arg(line).arg(QLatin1String(kLineColumns[column].name));
}

QString format8LegendField(int line) { return QStringLiteral("MarginLegend[%1]").arg(line); }

// The offsets are copied across, then each pair reads its box; a field name the record lacks is
// skipped after the read, and a later pair for the same field overwrites an earlier one.
Format8PageValues format8Values(const PageOffsets& offsets, const Format8Sources& sources,
                                const BoxText& boxText) {
  Format8PageValues v;
  v.XOffset = offsets.x;
  v.YOffset = offsets.y;
  v.TitleShift = offsets.titleShift;
  v.TitleSize = offsets.titleSize;
  for (const auto& [field, box] : sources) {
    const QString text = boxText(box);
    if (QString* f = v.field(field)) *f = text;
  }
  return v;
}

const std::vector<PageItem>& format8PageItems() {
  // Built on the first call and shared by later calls; C++ makes that first initialisation happen
  // once even across threads.
  static const std::vector<PageItem> items = pageItems();
  return items;
}

print::JobResult PrintFormat8Page(print::Printer& printer, const Format8PageValues& values) {
  PageOffsets offsets;
  offsets.x = values.XOffset;
  offsets.y = values.YOffset;
  offsets.titleShift = values.TitleShift;
  offsets.titleSize = values.TitleSize;
  // A value item whose name the record lacks prints an empty text.
  drawPageItems(printer, offsets, format8PageItems(), 0, [&values](const QString& name) {
    const QString* f = values.field(name);
    return f ? *f : QString();
  });
  return printer.endDoc();
}

}  // namespace hd
