#pragma once
// A printed page as data: rules and texts at constants in twips that the
// print offsets move, drawn once per copy of the sheet. A value may also be
// moved by boxes of its own (a shift the user keeps for one item, a column
// or a line), and a page may print every item in one chosen face.
#include <QString>
#include <functional>
#include <vector>

#include "common/settings/layoutsettings.h"

namespace hd {

namespace print {
class Printer;
}

// One thing drawn on a page. A text prints a literal or the text of a box.
struct PageItem {
  enum Kind { Rule, Text, Title };
  Kind kind = Text;
  double x = 0, y = 0, x2 = 0, y2 = 0;
  double size = 12;  // points; a Title takes the settings' title size
  QString literal;
  QString box;
  // Boxes whose values move this item right and down; none when empty.
  QString xShift = {}, yShift = {};
  static PageItem rule(double x1, double y1, double x2, double y2) {
    return {Rule, x1, y1, x2, y2, 0, {}, {}};
  }
  static PageItem label(double x, double y, double size, const QString& t) {
    return {Text, x, y, 0, 0, size, t, {}};
  }
  static PageItem value(double x, double y, double size, const QString& b) {
    return {Text, x, y, 0, 0, size, {}, b};
  }
  static PageItem title(double x, double y, const QString& b) {
    return {Title, x, y, 0, 0, 0, {}, b};
  }
  // A value at 12 pt moved by its own shift boxes.
  static PageItem shifted(double x, const QString& xShift, double y, const QString& yShift,
                          const QString& b) {
    return {Text, x, y, 0, 0, 12, {}, b, xShift, yShift};
  }
};

// How many times a sheet carries the page, each copy `step` twips below the
// one before, in one job.
struct Copies {
  int count = 1;
  double step = 0;
};

using BoxText = std::function<QString(const QString& box)>;

// The names under which a page tells what moved a title: its shift and its
// size from the settings.
extern const QString kTitleShiftSetting, kTitleSizeSetting;

// The face a page prints in from the text of its face setting: the job's
// own "宋体" when empty or still the key's own name (a key never saved). A
// face the printer does not have prints in the printer layer's fallback.
QString pageFace(const QString& setting, const QString& key);

// Where an item lands: (offset + constant) + shift, summed in double, in
// the single precision the printer takes. A shift box is read by its
// leading number.
double itemX(const PageOffsets& offsets, const PageItem& item, const BoxText& boxText);
double itemY(const PageOffsets& offsets, const PageItem& item, double dy, const BoxText& boxText);

// Draws page items at the offsets, dy twips lower; a value item prints
// boxText(box). Each text sets its place, its size and, when the offsets
// name a face, its face before it prints, and tells the printer what moved
// it: the page offsets and the settings that moved it on their own, named
// by the boxes that hold them (an item's shift boxes), and for a title
// kTitleShiftSetting and, when it prints larger than the page's own size,
// kTitleSizeSetting.
void drawPageItems(print::Printer& printer, const PageOffsets& offsets,
                   const std::vector<PageItem>& items, double dy, const BoxText& boxText);

// Draws every copy of a sheet; itemsOf(copy) is what copy (0-based) prints.
// beforeCopy, when given, is told each copy before it is drawn.
void drawCopies(print::Printer& printer, const PageOffsets& offsets, const Copies& copies,
                const std::function<std::vector<PageItem>(int copy)>& itemsOf,
                const BoxText& boxText, const std::function<void(int copy)>& beforeCopy = {});

}  // namespace hd
