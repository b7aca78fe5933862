/*
 * Measures a print job instead of printing it. newJob hands out a MeasureTarget that passes each
 * text, rule, placement and page break to this PageMeasure. Each text is trimmed of blanks and
 * sized from cached font metrics. Each text or rule box widens the running spans across and down
 * and updates one record per paper edge of what reaches beyond it. The spans answer fitsAcross and
 * rulesFitAcross, and the edge records become overhangs(), tagged with page_ and copy_.
 */
#include "platform/print/pagemeasure.h"

#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <cmath>

#include "platform/print/painter_font.h"

namespace hd::print {

// The metrics of each font a job uses, made once, with the advance of each
// character it meets: a report may print many thousand rows.
struct PageMeasure::Fonts {
  // One font's metrics: height is the line height, em the pixel size in twips (points times 20, as
  // qtFont sets it), and advances caches the widths of single characters.
  struct Metrics {
    QFontMetricsF metrics;
    double height;
    double em;
    QHash<char32_t, double> advances;
    double advance(char32_t c) {
      auto it = advances.find(c);
      if (it == advances.end())
        it = advances.insert(c, metrics.horizontalAdvance(QString::fromUcs4(&c, 1)));
      return *it;
    }
  };
  // The key holds face, size and bold, the three fields qtFont reads, so Font values equal in
  // these share one entry.
  Metrics& of(const Font& font) {
    const QString key = QStringLiteral("%1/%2/%3").arg(font.face).arg(font.size).arg(font.bold);
    auto it = cache.find(key);
    if (it == cache.end()) {
      const QFontMetricsF m(qtFont(font));
      it = cache.insert(key, {m, m.height(), font.size * 20, {}});
    }
    return *it;
  }
  QHash<QString, Metrics> cache;
};

class MeasureTarget : public PrintTarget {
 public:
  explicit MeasureTarget(PageMeasure& measure) : measure_(measure) {}
  bool begin(const QString&, QString*) override { return true; }
  void text(double x, double y, const QString& text, const Font& font) override {
    measure_.text(x, y, text, font);
  }
  void placement(const Placement& placement) override { measure_.place(placement); }
  void line(double x1, double y1, double x2, double y2) override { measure_.line(x1, y1, x2, y2); }
  void newPage() override { measure_.newPage(); }
  JobResult end() override {
    JobResult r;
    r.ok = true;
    return r;
  }
  void abandon() override {}

 private:
  PageMeasure& measure_;
};

PageMeasure::PageMeasure(Paper paper) : paper_(paper), fonts_(std::make_unique<Fonts>()) {}

PageMeasure::~PageMeasure() = default;

// Only the page counter restarts, so spans, edge records and pages_ add up over several jobs
// measured here.
std::unique_ptr<PrintTarget> PageMeasure::newJob() {
  page_ = 1;
  return std::make_unique<MeasureTarget>(*this);
}

// The first pair alone sets the bounds, since the zero starting values belong to no drawing; e.g.
// add(500, 200) then add(-100, 300) gives low -100, high 500, size 600.
void PageMeasure::Span::add(double a, double b) {
  low = any ? std::min({low, a, b}) : std::min(a, b);
  high = any ? std::max({high, a, b}) : std::max(a, b);
  any = true;
}

void PageMeasure::text(double x, double y, const QString& text, const Font& font) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    unplaceable_ = true;
    return;
  }
  // Trims by index so the box starts at the first glyph; a text of blanks only is not even counted
  // as drawn.
  qsizetype first = 0, end = text.size();
  while (first < end && text.at(first).isSpace()) ++first;
  while (end > first && text.at(end - 1).isSpace()) --end;
  if (first == end) return;  // prints nothing
  if (!paper_.known()) {
    drawn_ = true;
    return;
  }
  Fonts::Metrics& m = fonts_->of(font);
  const QString shown = text.mid(first, end - first);
  // Leading blanks move the box right by their measured width; e.g. blanks 180 twips wide move a
  // text at x 1000 to 1180.
  const double left = first == 0 ? x : x + m.metrics.horizontalAdvance(text.left(first));
  // The characters' own advances, added up, come within a few twips of the
  // shaped text's width; near the right edge the shaped width decides.
  double width = 0;
  for (char32_t c : shown.toUcs4()) width += m.advance(c);
  // The summed advances are replaced by the shaped width only within one em of the right edge,
  // where a few twips decide an overhang; e.g. paper 12000 wide, em 180: a sum ending past 11820
  // is measured again.
  if (left + width > paper_.width - m.em) width = m.metrics.horizontalAdvance(shown);
  add(left, y, left + width, y + m.height, shown, placement_);
}

void PageMeasure::line(double x1, double y1, double x2, double y2) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    unplaceable_ = true;
    return;
  }
  if (!paper_.known()) {
    drawn_ = true;
    return;
  }
  rulesAcross_.add(x1, x2);
  rulesDown_.add(y1, y2);
  add(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), QString());
}

void PageMeasure::add(double left, double top, double right, double bottom, const QString& text,
                      const Placement& placement) {
  drawn_ = true;
  if (left < paper_.width && right >= 0 && top < paper_.height && bottom >= 0) onPaper_ = true;
  across_.add(left, right);
  down_.add(top, bottom);
  // How far the box passes each edge, in Edge order; e.g. paper 12000 wide, box 11800 to 12100 is
  // 100 beyond the right, and with movedX 300 byItself is 12100-300-12000 = -200, so it fits where
  // its page puts it.
  const double beyond[4] = {-left, -top, right - paper_.width, bottom - paper_.height};
  const double mx = placement.movedX, my = placement.movedY;
  const double itself[4] = {mx - left, my - top, right - mx - paper_.width,
                            bottom - my - paper_.height};
  for (int e = 0; e < 4; ++e) {
    if (beyond[e] <= 0) continue;
    Beyond& b = beyond_[e];
    Overhang& o = b.overhang;
    // Only the furthest item keeps its text, placement and byItself (ties keep the first), while
    // count grows for every item.
    if (!b.any || beyond[e] > o.by) {
      o.by = beyond[e];
      o.text = text;
      o.placement = placement;
      o.byItself = itself[e];
    }
    b.any = true;
    o.edge = Edge(e);
    ++o.count;
    // A copy or page is appended only when it differs from the last entry, and copy 0, the value
    // before setCopy, is never listed.
    if (copy_ > 0 && (o.copies.empty() || o.copies.back() != copy_)) o.copies.push_back(copy_);
    if (o.pages.empty() || o.pages.back() != page_) o.pages.push_back(page_);
  }
}

std::vector<Overhang> PageMeasure::overhangs() const {
  std::vector<Overhang> out;
  for (const Beyond& b : beyond_)
    if (b.any) out.push_back(b.overhang);
  return out;
}

bool PageMeasure::fitsAcross(Edge edge) const {
  const bool horizontal = edge == Edge::Left || edge == Edge::Right;
  return horizontal ? across_.size() <= paper_.width : down_.size() <= paper_.height;
}

bool PageMeasure::rulesFitAcross(Edge edge) const {
  const bool horizontal = edge == Edge::Left || edge == Edge::Right;
  return horizontal ? rulesAcross_.size() <= paper_.width : rulesDown_.size() <= paper_.height;
}

}  // namespace hd::print
