/*
 * Builds and adjusts the control tables of note windows. goodsGridControls lays out the goods
 * grid's headings and one row per line, and shownColumns pairs seven line boxes with their
 * positions. applyDifferences, moveAfter and addHiddenBoxes then change a table by control name.
 * Order in a table matters: moveAfter changes where a control stands, which the header treats as
 * Tab order.
 */
#include "formats/shared/notelayout.h"

#include <QSet>
#include <algorithm>

#include "platform/ui/form.h"

namespace hd {

std::vector<ControlSpec> goodsGridControls(const GoodsGrid& grid,
                                           const std::vector<NoteLine>& lines) {
  std::vector<ControlSpec> c;
  for (const GoodsHead& h : grid.heads)
    c.push_back({Kind::Label, h.label, h.caption, h.left, grid.headTop, h.width, grid.headHeight,
                 grid.headFlags});
  for (int k = 0; k < int(lines.size()); ++k) {
    const NoteLine& l = lines[k];
    const double top = grid.top + grid.pitch * k;
    if (grid.buttonWidth > 0 && !l.button.isEmpty())
      c.push_back({Kind::Button, l.button, "··", grid.buttonLeft, top, grid.buttonWidth,
                   grid.buttonHeight});
    QStringList laidOut;
    for (const GoodsColumn& col : grid.columns) {
      // col.box picks which of the line's box names this column shows.
      const QString& box = l.*col.box;
      if (box.isEmpty()) continue;
      c.push_back({Kind::TextBox, box, "", col.left, top, col.width, grid.rowHeight, col.flags});
      laidOut << box;
    }
    // Any box the line names but no column showed still gets a hidden text box, once, so the
    // window holds every box of the line.
    for (const QString& box :
         {l.hh, l.name, l.spec, l.width, l.height, l.dw, l.sl, l.dj, l.je, l.bz})
      if (!box.isEmpty() && !laidOut.contains(box))
        c.push_back({Kind::TextBox, box, "", 0, 0, 0, 0, kHidden});
  }
  return c;
}

std::vector<GoodsColumn> shownColumns(const double (&lefts)[7], const double (&widths)[7],
                                      const unsigned (&flags)[7]) {
  // Column i takes lefts[i], widths[i] and flags[i]: item number, name, unit, quantity, price,
  // amount, then remark.
  QString NoteLine::*const boxes[] = {&NoteLine::hh, &NoteLine::name, &NoteLine::dw, &NoteLine::sl,
                                      &NoteLine::dj, &NoteLine::je,   &NoteLine::bz};
  std::vector<GoodsColumn> columns;
  for (int i = 0; i < 7; ++i) columns.push_back({boxes[i], lefts[i], widths[i], flags[i]});
  return columns;
}

void applyDifferences(std::vector<ControlSpec>& specs,
                      const std::vector<ControlSpec>& differences) {
  for (const ControlSpec& d : differences) {
    auto it = std::find_if(specs.begin(), specs.end(),
                           [&](const ControlSpec& s) { return s.name == d.name; });
    // The first control of the same name is replaced whole, not merged; a difference with a new
    // name is appended at the end.
    if (it != specs.end())
      *it = d;
    else
      specs.push_back(d);
  }
}

void moveAfter(std::vector<ControlSpec>& specs,
               const std::vector<std::pair<QString, QString>>& moves) {
  auto named = [&specs](const QString& name) {
    return std::find_if(specs.begin(), specs.end(),
                        [&](const ControlSpec& s) { return s.name == name; });
  };
  for (const auto& [name, after] : moves) {
    auto it = named(name);
    // Both controls must exist; otherwise the move is logged and skipped, and the later moves
    // still run.
    if (it == specs.end() || named(after) == specs.end()) {
      qCCritical(lcFormNames) << "no control named" << name << "or" << after;
      continue;
    }
    const ControlSpec moved = *it;
    specs.erase(it);
    // after is looked up again because the erase moved the controls behind it; moves run in order,
    // so each sees the ones before it.
    specs.insert(named(after) + 1, moved);
  }
}

void addHiddenBoxes(std::vector<ControlSpec>& specs, const QStringList& names,
                    const std::vector<std::vector<ControlSpec>>& laidOut) {
  QSet<QString> present;
  for (const std::vector<ControlSpec>& table : laidOut)
    for (const ControlSpec& c : table) present.insert(c.name);
  for (const ControlSpec& c : specs) present.insert(c.name);
  for (const QString& n : names) {
    // Empty names and names already in specs or in any laid-out table are skipped, so each hidden
    // box is added once.
    if (n.isEmpty() || present.contains(n)) continue;
    present.insert(n);
    specs.push_back({Kind::TextBox, n, "", 0, 0, 0, 0, kHidden});
  }
}

}  // namespace hd
