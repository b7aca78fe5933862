#include "formats/shared/page.h"

#include "platform/print/printer.h"

namespace hd {

void drawPageItems(print::Printer& printer, const PageOffsets& o,
                   const std::vector<PageItem>& items, double dy, const BoxText& boxText) {
  for (const PageItem& it : items) {
    if (it.kind == PageItem::Rule) {
      printer.line(o.px(it.x), o.py(it.y + dy), o.px(it.x2), o.py(it.y2 + dy));
      continue;
    }
    // Each text sets its own place and size, so nothing depends on where
    // the one before it ended.
    const bool title = it.kind == PageItem::Title;
    printer.currentX = title ? o.titleX(it.x) : o.px(it.x);
    printer.currentY = o.py(it.y + dy);
    printer.setFontSize(title ? o.titleSize : it.size);
    printer.print(it.box.isEmpty() ? it.literal : boxText(it.box));
  }
}

void drawCopies(print::Printer& printer, const PageOffsets& offsets, const Copies& copies,
                const std::function<std::vector<PageItem>(int copy)>& itemsOf,
                const BoxText& boxText) {
  for (int c = 0; c < copies.count; ++c)
    drawPageItems(printer, offsets, itemsOf(c), c * copies.step, boxText);
}

}  // namespace hd
