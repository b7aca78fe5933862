#pragma once
#include "formats/shared/gridnote.h"

namespace hd {

// Note format 3: the five-line grid note printed complete on the top third
// of a blank sheet, one copy per job.
const GridNoteFormat& formatThree();

// The heading every format-3 page prints unless a caller gives another.
extern const QString kFormatThreeHeading;

// The page of the five-line note: its rules and texts, with the amount in
// figures from figureBox, heading printed as the heading and everything dy
// twips lower. The entry window, the five-line formats that share it and the
// reprints all print through this one routine.
std::vector<PageItem> formatThreePage(const std::vector<NoteLine>& lines, const QString& figureBox,
                                      const QString& heading = kFormatThreeHeading, double dy = 0);

// The entry window of note format 3.
class Svrek3 : public GridNoteWindow {
 public:
  explicit Svrek3(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd

namespace hd {

// Note format 4: format 3's note three times on one sheet, 5700 twips apart,
// in one job, with its own settings file and eight content texts that it
// carries through that file unchanged.
const GridNoteFormat& formatFour();

// The entry window of note format 4.
class Svrek4 : public GridNoteWindow {
 public:
  explicit Svrek4(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
