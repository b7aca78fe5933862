#pragma once
// A job measured against its paper before it goes out: a print service whose
// jobs draw nowhere and keep, for each edge of the paper, what reaches beyond
// it. Texts are measured at their print face and size with the fonts the
// targets draw with, from the first glyph to the last (blanks around a text
// print nothing); rules from end to end.
#include <QString>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/print/printer.h"

namespace hd::print {

enum class Edge { Left, Top, Right, Bottom };

// What a job draws beyond one edge of the paper.
struct Overhang {
  Edge edge = Edge::Left;
  double by = 0;  // twips beyond the edge, of the item that reaches furthest
  QString text;   // that item's text; empty for a rule
  // What placed that text, and how far it reaches beyond the edge where its
  // page puts it, before anything moved it (0 or less: it fits there).
  Placement placement;
  double byItself = 0;
  int count = 0;  // items beyond this edge
  // The copies (from 1) and the pages (from 1) those items belong to, in
  // order; no copies unless the drawing marked them.
  std::vector<int> copies, pages;
};

class PageMeasure : public PrintService {
 public:
  explicit PageMeasure(Paper paper);
  ~PageMeasure() override;

  std::unique_ptr<PrintTarget> newJob() override;
  Paper paper() const override { return paper_; }

  // What is drawn from now on belongs to this copy of the sheet (from 1).
  void setCopy(int copy) { copy_ = copy; }

  // The most pages a job measured here had.
  int pages() const { return pages_; }
  // A position no paper can hold: a coordinate that is not a finite number.
  bool unplaceable() const { return unplaceable_; }
  // Something was drawn and none of it falls on the paper.
  bool nothingOnPaper() const { return paper_.known() && drawn_ && !onPaper_; }
  // One per edge that something reaches beyond, left, top, right, bottom.
  std::vector<Overhang> overhangs() const;
  // Whether the whole drawing, or its rules alone, is no wider (across:
  // left and right) or no higher than the paper, so that moving it could
  // bring every part onto the sheet.
  bool fitsAcross(Edge edge) const;
  bool rulesFitAcross(Edge edge) const;

 private:
  friend class MeasureTarget;
  struct Fonts;
  void text(double x, double y, const QString& text, const Font& font);
  void line(double x1, double y1, double x2, double y2);
  void newPage() { pages_ = std::max(pages_, ++page_); }
  void add(double left, double top, double right, double bottom, const QString& text,
           const Placement& placement = {});
  void place(const Placement& placement) { placement_ = placement; }

  struct Span {
    double low = 0, high = 0;
    bool any = false;
    void add(double a, double b);
    double size() const { return any ? high - low : 0; }
  };
  struct Beyond {
    Overhang overhang;
    bool any = false;
  };

  Paper paper_;
  std::unique_ptr<Fonts> fonts_;
  int copy_ = 0;
  Placement placement_;
  int page_ = 1;
  int pages_ = 1;
  bool unplaceable_ = false;
  bool drawn_ = false;
  bool onPaper_ = false;
  Span across_, down_, rulesAcross_, rulesDown_;
  std::array<Beyond, 4> beyond_;
};

}  // namespace hd::print
