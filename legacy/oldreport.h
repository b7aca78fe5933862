#pragma once
// The report of `shdcx2`: the listed old notes as ruled rows under a
// heading block, with the total and the printing time below.
#include <QString>
#include <QStringList>
#include <vector>

namespace hd {

namespace print {
class Printer;
}

struct OldNoteReport {
  // The grid's rows, the heading row first, each with the texts of columns
  // 0 to 5, and the widths of those columns on screen (twips).
  std::vector<QStringList> rows;
  double widths[6] = {300, 900, 1800, 900, 900, 930};
  QString from, to;  // the dates as printed
  QString total;
  QString printedAt;  // date and time
};

// Notes a page holds under its headings row.
constexpr int kOldReportNotesPerPage = 40;

// Prints the report on the printer's paper: a page holds the heading block,
// the headings row and 40 notes; each further page repeats the heading block
// and the headings row; the closing rule and the footer follow the last row.
void printOldNoteReport(print::Printer& printer, const OldNoteReport& report);

}  // namespace hd
