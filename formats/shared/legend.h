#pragma once
// The margin legend: short lines printed one under another down the right
// edge of a page, each from a box of the note.
#include <QStringList>
#include <vector>

#include "formats/shared/description.h"
#include "formats/shared/page.h"
#include "platform/ui/form.h"

namespace hd {

// The legend's lines from startY, one per box, in 9 points.
std::vector<PageItem> marginLegend(const QStringList& boxes, double startY);

// One legend line of the formats that keep it in their settings: its key,
// the hidden holder, the settings page's editor and the note's print box.
struct LegendLine {
  QString key, holder, editor, box;
};
// The eight lines, top to bottom.
const std::vector<LegendLine>& marginLegendLines();
// The same lines under prefixed keys ("gs4" gives the key gs4text41 held in
// gs4Text41), the last one printed from lastBox.
std::vector<LegendLine> marginLegendLines(const QString& keyPrefix, const QString& lastBox);
// Adds the legend's keys (text) in line order after the key named after, at
// the end when none, and their print boxes.
void addMarginLegend(SettingsFile& settings,
                     const std::vector<LegendLine>& lines = marginLegendLines(),
                     const QString& after = {});
// The print boxes of the lines as a window shows them: one under another
// from top at left, 360 twips apart.
std::vector<ControlSpec> marginLegendBoxes(const std::vector<LegendLine>& lines, double left,
                                           double top);
// The lines' editors on the settings page, two to a row.
std::vector<ControlSpec> marginLegendEditors(const std::vector<LegendLine>& lines);
// The print boxes of the lines.
QStringList marginLegendBoxNames(const std::vector<LegendLine>& lines);

}  // namespace hd
