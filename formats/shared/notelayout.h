#pragma once
// The note windows as data: a frame (caption, client size, tab captions),
// the control table of each page, where the record grid stands, and a goods
// grid that lays out a part's lines by role. A window's hidden boxes are
// not listed here: the window adds every box its description keeps that its
// layout does not lay out.
#include <functional>

#include "formats/shared/description.h"
#include "platform/ui/form.h"

namespace hd {

struct WindowFrame {
  QString caption;
  double width = 0, height = 0;  // the client area, in twips
  QStringList tabs = {};         // the entry window's two tab captions
};

// Where a window's record grid stands.
struct GridPlace {
  QString name;
  double left = 0, top = 0, width = 0, height = 0;
};

struct EntryLayout {
  WindowFrame frame;
  std::vector<ControlSpec> note, settings;  // the controls of the two tab pages
  GridPlace customers;
};

struct ReprintLayout {
  WindowFrame frame;
  std::vector<ControlSpec> controls;
  GridPlace notes;
  QStringList thickLines = {};  // rules drawn two pixels wide
  QString focusOnOpen = {};
};

using EntryLayoutOf = std::function<EntryLayout(const NoteDescription&)>;
using ReprintLayoutOf = std::function<ReprintLayout(const NoteDescription&)>;

// The goods grid of a window: a head over each column, then each line's
// picker button and its boxes in column order. A shown box of a line that
// no column lays out stands hidden.
struct GoodsHead {
  QString label, caption;
  double left = 0, width = 0;
};
struct GoodsColumn {
  QString NoteLine::*box;
  double left = 0, width = 0;
  unsigned flags = kNone;
};
struct GoodsGrid {
  std::vector<GoodsHead> heads;
  double headTop = 0, headHeight = 0;
  unsigned headFlags = kNone;
  std::vector<GoodsColumn> columns;
  double top = 0, pitch = 360, rowHeight = 375;
  // The picker button left of each line; none when its width is 0.
  double buttonLeft = 0, buttonWidth = 0, buttonHeight = 0;
};
std::vector<ControlSpec> goodsGridControls(const GoodsGrid& grid,
                                           const std::vector<NoteLine>& lines);
// The columns of the seven shown boxes (item number, name, unit, quantity,
// unit price, amount, remark) at lefts and widths, each with its flags.
// Every window gives quantity and unit price 1290 twips and the amount 1665:
// the least that shows 9,999,999.99 and 9,999,999,999.99 whole in the
// screen face.
std::vector<GoodsColumn> shownColumns(const double (&lefts)[7], const double (&widths)[7],
                                      const unsigned (&flags)[7]);

// Replaces the controls of the same name in specs, and adds the others.
void applyDifferences(std::vector<ControlSpec>& specs, const std::vector<ControlSpec>& differences);
// Moves each named control right after another in the table, and so in the
// Tab order, in the given order: (control, after).
void moveAfter(std::vector<ControlSpec>& specs,
               const std::vector<std::pair<QString, QString>>& moves);
// Adds a hidden box for each name that no table lays out, once.
void addHiddenBoxes(std::vector<ControlSpec>& specs, const QStringList& names,
                    const std::vector<std::vector<ControlSpec>>& laidOut);

}  // namespace hd
