#include "legacy/oldpage.h"

#include "common/settings/layoutsettings.h"
#include "formats/shared/legend.h"
#include "legacy/oldnote.h"
#include "platform/text/numbers.h"
#include "platform/ui/form.h"

namespace hd {

namespace {

// The table: its outer edges, the height of a row, where its parts end.
constexpr double kLeft = 399, kRight = 10830, kTop = 3135, kRow = 399;
constexpr double kLinesBottom = 6327, kTotalBottom = 6726, kBottom = 7581;

}  // namespace

QStringList oldPageSettingsKeys() {
  return oldNoteLegendKeys() + QStringList{"text68", "text69", "text65",  "text66",
                                           "text35", "text39", "text110", "text111"};
}

std::vector<PageItem> oldNotePage(double line2Size) {
  using P = PageItem;
  std::vector<PageItem> items;
  // Across: the top, under the captions, under each of the seven lines,
  // under the capitals and total row, the bottom.
  for (int i = 0; i <= 9; ++i)
    items.push_back(P::rule(kLeft, kTop + kRow * i, kRight, kTop + kRow * i));
  items.push_back(P::rule(kLeft, kBottom, kRight, kBottom));
  // Down: the borders and the column rules; the amount's left rule runs on
  // through the total row.
  items.push_back(P::rule(kLeft, kTop, kLeft, kBottom));
  for (double x : {2508, 5073, 5928, 6783}) items.push_back(P::rule(x, kTop, x, kLinesBottom));
  items.push_back(P::rule(7638, kTop, 7638, kTotalBottom));
  items.push_back(P::rule(8778, kTop, 8778, kLinesBottom));
  items.push_back(P::rule(kRight, kTop, kRight, kBottom));

  items.push_back(P::title(3990, 855, "Text25"));
  items.push_back(P::value(3990, 1368, line2Size, "Text2"));
  items.push_back(P::value(2565, 1710, 12, "Text4"));
  items.push_back(P::value(6840, 1710, 13, "Text5"));
  items.push_back(P::label(3705, 2052, 14, "送       货       单"));
  items.push_back(P::label(456, 2394, 12, "客   户："));
  items.push_back(P::value(1767, 2394, 12, "Text3"));
  items.push_back(P::label(456, 2793, 12, "地   址："));
  items.push_back(P::value(1767, 2793, 12, "Text30"));
  items.push_back(P::label(8550, 2394, 12, "№："));
  items.push_back(P::value(9291, 2394, 12, "Text42"));
  items.push_back(P::label(8550, 2793, 12, "日期："));
  items.push_back(P::value(9291, 2793, 12, "Text32"));

  constexpr double kCaptionX[7] = {912, 3078, 5244, 6156, 6954, 7980, 9120};
  const char* const kCaptions[7] = {"货 号", "品 名 规 格", "单 位", "数 量",
                                    "单 价", "金 额",       "备 注"};
  for (int i = 0; i < 7; ++i) items.push_back(P::label(kCaptionX[i], 3249, 12, kCaptions[i]));

  constexpr double kColumnX[7] = {456, 2565, 5130, 5985, 6840, 7695, 8835};
  for (int k = 0; k < 7; ++k)
    for (int c = 0; c < 7; ++c)
      items.push_back(P::value(kColumnX[c], 3591 + kRow * k, 12, oldNoteLineBox(k, c)));

  items.push_back(P::label(456, 6384, 12, "金额大写："));
  items.push_back(P::value(1539, 6384, 12, "Text98"));
  items.push_back(P::label(7980, 6384, 12, "合计："));
  items.push_back(P::value(8550, 6384, 12, "Text99"));
  items.push_back(P::label(456, 6783, 12, "备注："));
  items.push_back(P::value(1140, 6783, 12, "Text36"));
  items.push_back(P::value(1140, 7068, 12, "Text37"));
  items.push_back(P::value(1140, 7353, 12, "Text38"));
  items.push_back(P::label(456, 7695, 12, "制单人签名.盖章："));
  items.push_back(P::value(2508, 7695, 12, "Text103"));
  items.push_back(P::label(7467, 7695, 12, "客户签名.盖章："));

  QStringList legend;
  for (const QString& k : oldNoteLegendKeys()) legend << boxOfKey(k);
  const std::vector<PageItem> margin = marginLegend(legend, 3990);
  items.insert(items.end(), margin.begin(), margin.end());
  return items;
}

void drawOldNotePage(print::Printer& printer, const Form& form) {
  auto box = [&](const char* name) { return form.text(QString::fromLatin1(name)); };
  // A missing offset reads as its key's name, which counts 0; a title line
  // without a positive size takes its usual size.
  const PageOffsets offsets =
      PageOffsets::fromFields(box("Text35"), box("Text39"), QString(), box("Text110"));
  const double line2 = leadingNumber(box("Text111"));
  // A legend box that still holds its key's own name (a missing key) prints
  // nothing.
  QHash<QString, QString> legendKeys;
  for (const QString& k : oldNoteLegendKeys()) legendKeys.insert(boxOfKey(k), k);
  const BoxText boxText = [&](const QString& name) {
    const auto key = legendKeys.constFind(name);
    return key != legendKeys.cend() ? unlessKeyName(form.text(name), *key) : form.text(name);
  };
  drawPageItems(printer, offsets, oldNotePage(line2 > 0 ? line2 : 12), 0, boxText);
}

}  // namespace hd
