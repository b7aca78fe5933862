#pragma once
// A printed page as data: rules and texts at constants in twips that the
// print offsets move, drawn once per copy of the sheet.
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
};

// How many times a sheet carries the page, each copy `step` twips below the
// one before, in one job.
struct Copies {
  int count = 1;
  double step = 0;
};

using BoxText = std::function<QString(const QString& box)>;

// Draws page items at the offsets, dy twips lower; a value item prints
// boxText(box).
void drawPageItems(print::Printer& printer, const PageOffsets& offsets,
                   const std::vector<PageItem>& items, double dy, const BoxText& boxText);

// Draws every copy of a sheet; itemsOf(copy) is what copy (0-based) prints.
void drawCopies(print::Printer& printer, const PageOffsets& offsets, const Copies& copies,
                const std::function<std::vector<PageItem>(int copy)>& itemsOf,
                const BoxText& boxText);

}  // namespace hd
