/*
 * Builds the margin legend in two forms: the page items printed down the right edge of a page, and
 * the settings entries and window controls that feed them. marginLegendLines gives the eight
 * shared lines, and its overload copies them under a format's key prefix. addMarginLegend
 * registers their keys and print boxes in a SettingsFile. The box, editor and name functions lay
 * out or list the same lines in the same order, so line i of each matches.
 */
#include "formats/shared/legend.h"

namespace hd {

std::vector<PageItem> marginLegend(const QStringList& boxes, double startY) {
  // Every line prints at X 10887 twips, 285 twips under the one before: with startY 3000 the third
  // box stands at 3570.
  constexpr double kX = 10887, kPitch = 285, kSize = 9;
  std::vector<PageItem> items;
  for (int i = 0; i < boxes.size(); ++i)
    items.push_back(PageItem::value(kX, startY + kPitch * i, kSize, boxes[i]));
  return items;
}

const std::vector<LegendLine>& marginLegendLines() {
  // A function-local static, built on the first call and shared by every caller; the overload
  // below copies it before changing anything.
  static const std::vector<LegendLine> lines{
      {"text41", "Text41", "Text51", "Text1"},  {"text43", "Text43", "Text54", "Text4"},
      {"text44", "Text44", "Text55", "Text5"},  {"text45", "Text45", "Text56", "Text13"},
      {"text46", "Text46", "Text59", "Text20"}, {"text63", "Text63", "Text60", "Text28"},
      {"text47", "Text47", "Text61", "Text30"}, {"text105", "Text105", "Text64", "Text71"},
  };
  return lines;
}

std::vector<LegendLine> marginLegendLines(const QString& keyPrefix, const QString& lastBox) {
  std::vector<LegendLine> lines = marginLegendLines();
  for (LegendLine& l : lines) {
    l.key.prepend(keyPrefix);
    l.holder.prepend(keyPrefix);
  }
  // Only the last line's print box is replaced; every line's key and holder take the prefix, and
  // the editors keep their names.
  lines.back().box = lastBox;
  return lines;
}

void addMarginLegend(SettingsFile& settings, const std::vector<LegendLine>& lines,
                     const QString& after) {
  std::vector<SettingsKey> keys;
  for (const LegendLine& l : lines) {
    keys.push_back({l.key, l.holder, l.editor, SettingsKey::Text, SettingsKey::None});
    settings.printed.push_back({l.key, l.box});
  }
  // An empty after appends the keys at the end of the list; the print boxes are always appended in
  // line order.
  if (after.isEmpty())
    settings.keys.insert(settings.keys.end(), keys.begin(), keys.end());
  else
    settings.insertAfter(after, keys);
}

std::vector<ControlSpec> marginLegendBoxes(const std::vector<LegendLine>& lines, double left,
                                           double top) {
  std::vector<ControlSpec> c;
  for (int i = 0; i < int(lines.size()); ++i)
    c.push_back({Kind::TextBox, lines[i].box, "", left, top + 360.0 * i, 615, 375});
  return c;
}

std::vector<ControlSpec> marginLegendEditors(const std::vector<LegendLine>& lines) {
  std::vector<ControlSpec> c;
  for (int i = 0; i < int(lines.size()); ++i)
    c.push_back({Kind::TextBox, lines[i].editor, "", i % 2 ? 5760. : 4920., 600 + 360.0 * (i / 2),
                 855, 375});
  return c;
}

QStringList marginLegendBoxNames(const std::vector<LegendLine>& lines) {
  QStringList boxes;
  for (const LegendLine& l : lines) boxes << l.box;
  return boxes;
}

}  // namespace hd
