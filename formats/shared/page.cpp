/*
 * Draws a note page as a list of items: rules between two points, fixed texts, box texts and
 * titles. Each text is placed at the page offsets plus its own position and the shift read from
 * its shift boxes, rounded to single precision. Each text also carries a Placement recording what
 * moved it and by how much. drawCopies draws the items once per copy, each copy one step further
 * down.
 */
#include "formats/shared/page.h"

#include "platform/print/printer.h"
#include "platform/text/numbers.h"

namespace hd {

namespace {

double shift(const QString& box, const BoxText& boxText) {
  // A missing shift box moves nothing; otherwise the box's leading number is the shift.
  return box.isEmpty() ? 0 : leadingNumber(boxText(box));
}

// Rounds a position to single precision.
double single(double v) { return double(float(v)); }

// What moved an item from its place on the page: the offsets, its own
// shifts, and for a title its shift and a size above the page's own.
print::Placement placement(const PageOffsets& o, const PageItem& it, const BoxText& boxText) {
  print::Placement p;
  if (it.kind == PageItem::Title) {
    p.ownByX = o.titleShift;
    // Title shift and size are named as moving the title only when they differ from the page's
    // own.
    if (o.titleShift != 0) p.ownX = kTitleShiftSetting;
    if (o.titleSize > PageOffsets::kDefaultTitleSize) p.size = kTitleSizeSetting;
  } else {
    p.ownByX = shift(it.xShift, boxText);
    p.ownByY = shift(it.yShift, boxText);
    if (p.ownByX != 0) p.ownX = it.xShift;
    if (p.ownByY != 0) p.ownY = it.yShift;
  }
  p.movedX = o.x + p.ownByX;
  p.movedY = o.y + p.ownByY;
  return p;
}

}  // namespace

const QString kTitleShiftSetting = QStringLiteral("title shift");
const QString kTitleSizeSetting = QStringLiteral("title size");

QString pageFace(const QString& setting, const QString& key) {
  return unlessKeyName(setting, key).isEmpty() ? QStringLiteral("宋体") : setting;
}

double itemX(const PageOffsets& o, const PageItem& it, const BoxText& boxText) {
  if (it.kind == PageItem::Title) return o.titleX(it.x);
  // The offset and the item's place are summed before the shift, then rounded.
  return single((o.x + it.x) + shift(it.xShift, boxText));
}

double itemY(const PageOffsets& o, const PageItem& it, double dy, const BoxText& boxText) {
  return single((o.y + (it.y + dy)) + shift(it.yShift, boxText));
}

void drawPageItems(print::Printer& printer, const PageOffsets& o,
                   const std::vector<PageItem>& items, double dy, const BoxText& boxText) {
  for (const PageItem& it : items) {
    if (it.kind == PageItem::Rule) {
      // Rules go through the page's own mapping and no shift boxes.
      printer.line(o.px(it.x), o.py(it.y + dy), o.px(it.x2), o.py(it.y2 + dy));
      continue;
    }
    // Each text sets its own place, size and face, so nothing depends on
    // where the one before it ended.
    const bool title = it.kind == PageItem::Title;
    printer.currentX = itemX(o, it, boxText);
    printer.currentY = itemY(o, it, dy, boxText);
    printer.placedBy = placement(o, it, boxText);
    printer.setFontSize(title ? o.titleSize : it.size);
    // With no face, the printer keeps its current one.
    if (!o.face.isEmpty()) printer.setFontName(o.face);
    printer.print(it.box.isEmpty() ? it.literal : boxText(it.box));
  }
}

void drawCopies(print::Printer& printer, const PageOffsets& offsets, const Copies& copies,
                const std::function<std::vector<PageItem>(int copy)>& itemsOf,
                const BoxText& boxText, const std::function<void(int copy)>& beforeCopy) {
  for (int c = 0; c < copies.count; ++c) {
    if (beforeCopy) beforeCopy(c);
    // Copy c is drawn c steps lower: with a step of 5000, the third copy is drawn 10000 lower.
    drawPageItems(printer, offsets, itemsOf(c), c * copies.step, boxText);
  }
}

}  // namespace hd
