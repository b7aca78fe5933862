#pragma once
// The check every print job passes before it starts: its pages are drawn
// into a measurement against the paper of the print target, so that nothing
// is printed off the sheet without the user being asked, and a page that no
// paper can hold is not printed at all.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/print/pagemeasure.h"

class QWidget;

namespace hd {

class AppContext;

// How a window's messages name what it prints and what moves it.
struct PaperCheckTexts {
  QString page;   // "货单", "统计报表"
  QString title;  // of the question
  // Where the settings that move the whole page are ("打印设置"; empty: in
  // the window itself), and their names; no advice to move the page when
  // the names are empty.
  QString settings;
  QString across, down;  // "左右偏移", "上下偏移"
  // How the messages name a setting that moved a text on its own (a
  // shift, a size) by the name the drawing gave it; empty: not named.
  std::function<QString(const QString& setting)> settingName = {};
};

// Draws the job on the measurement (a printer on it, as on the real one).
using MeasuredJob = std::function<void(print::PageMeasure& measure)>;

enum class PaperVerdict {
  Fits,
  // A position no paper can hold, or nothing of the page on the paper:
  // nothing may be printed.
  Refused,
  // Part of the page reaches beyond the paper.
  Overhangs,
};

struct PaperCheck {
  PaperVerdict verdict = PaperVerdict::Fits;
  QString message;  // the refusal, or the question
};

// Measures the job against the paper and words what falls off: which part
// (copy or page), what, beyond which edge, how many millimetres, and what
// brings it back: the setting that moved it there on its own (its shift),
// else the setting that made it larger and the whole page's offset, else,
// when no move brings it back, a shorter text where the text itself is
// longer than the paper holds.
PaperCheck measureAgainstPaper(const print::Paper& paper, const PaperCheckTexts& texts,
                               const MeasuredJob& job);

// Takes the default printer for one job and checks the job against its
// paper with the user: a refusal is told, an overhang asked about (No the
// default). The printer the job goes to, which keeps the paper it was
// measured on whatever the default becomes meanwhile; null when the job
// must not start.
std::unique_ptr<print::PrintService> printerForJob(AppContext& context, QWidget* parent,
                                                   const PaperCheckTexts& texts,
                                                   const MeasuredJob& job);

}  // namespace hd
