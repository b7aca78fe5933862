/*
 * Draws the statistics report on a print::Printer: a first-page header with company and dates,
 * then on each page a heading band, rows at a fixed pitch and vertical column rules closed when
 * the page ends. The caller feeds rows through addRow and must end with finish, which closes the
 * last page and prints the totals line.
 */
#include "search/statsreport.h"

#include <array>

#include "platform/print/printer.h"

namespace hd {

// The order matches kHeads and the window's row boxes; the same index selects field, heading and
// box.
const QStringList kStatsReportColumns{"shdhm", "rq", "hh", "pm", "gg", "dw", "sl", "dj", "je"};

namespace {

constexpr double kLeft = 399;
constexpr double kRight = 10830;
constexpr double kBandTop = 1710;
constexpr double kBandBottom = 2110;
constexpr double kFoot = 14570;
constexpr double kPitch = 400;
constexpr double kHeadY = 1767;
constexpr double kTextInset = 57;

// Ten rules bound nine columns; each column's text starts kTextInset to the right of its left
// rule.
constexpr std::array<double, 10> kRules{399, 1539, 2679, 4104, 5529, 6954, 7524, 8208, 9462, 10830};
const std::array<QString, 9> kHeads{"单号",  "送货日期", "货号",  "品 名 ", " 规 格",
                                    "单 位", "数 量",    "单 价", "金 额"};

}  // namespace

StatsReport::StatsReport(print::Printer& printer, StatsReportTexts texts)
    : printer_(printer), texts_(std::move(texts)) {}

void StatsReport::text(double x, double y, double size, const QString& s) {
  printer_.currentX = x;
  printer_.currentY = y;
  printer_.setFontSize(size);
  printer_.print(s);
}

void StatsReport::startPage() {
  if (first_) {
    text(4104, 855, 14, QStringLiteral("统 计 报 表"));
    text(456, 1368, 10, QStringLiteral("公司名称："));
    text(1368, 1368, 10, texts_.company);
    text(7011, 1368, 10, QStringLiteral("开始日期："));
    text(7923, 1368, 10, texts_.startDate);
    text(9006, 1368, 10, QStringLiteral("结束日期："));
    text(9918, 1368, 10, texts_.endDate);
    first_ = false;
  } else {
    printer_.newPage();
  }
  printer_.line(kLeft, kBandTop, kRight, kBandTop);
  printer_.line(kLeft, kBandBottom, kRight, kBandBottom);
  for (size_t c = 0; c < kHeads.size(); ++c) text(kRules[c] + kTextInset, kHeadY, 10, kHeads[c]);
  printer_.line(kLeft, kFoot, kRight, kFoot);
  onPage_ = 0;
  pageOpen_ = true;
}

// With three rows on the page the rules run from 1710 down to 2110 + 3 × 400 = 3310.
void StatsReport::closePage() {
  // The column rules reach the bottom of the page's last row.
  const double bottom = kBandBottom + kPitch * onPage_;
  for (double x : kRules) printer_.line(x, kBandTop, x, bottom);
  pageOpen_ = false;
}

// A full page is closed before a new one opens, so a page holds at most kRowsPerPage rows; row n's
// text sits at 1767 + 400n with its underline at 2110 + 400n.
void StatsReport::addRow(const QStringList& values) {
  if (pageOpen_ && onPage_ == kRowsPerPage) closePage();
  if (!pageOpen_) startPage();
  ++onPage_;
  const double y = kHeadY + kPitch * onPage_;
  for (size_t c = 0; c < kHeads.size(); ++c)
    text(kRules[c] + kTextInset, y, 9, c < size_t(values.size()) ? values[c] : QString());
  printer_.line(kLeft, kBandBottom + kPitch * onPage_, kRight, kBandBottom + kPitch * onPage_);
}

void StatsReport::finish() {
  if (!pageOpen_) startPage();  // an empty result still gets its page and totals
  const int m = onPage_;
  closePage();
  // The totals line sits 57 below the last row's underline: 2167 + 400m against 2110 + 400m.
  const double y = 2167 + kPitch * m;
  text(456, y, 9, QStringLiteral("金额合计(大写)"));
  text(1881, y, 9, texts_.capitals);
  text(8949, y, 9, QStringLiteral("(小写)"));
  text(9519, y, 9, texts_.figure);
}

}  // namespace hd
