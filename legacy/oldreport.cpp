/*
 * Prints the old notes report as a ruled table that runs over as many pages as it needs. The first
 * entry of r.rows serves as the column headings, and the rest are notes. Each page repeats the
 * heading block and the headings row, then takes up to kOldReportNotesPerPage notes. The do-while
 * prints at least one page even with no rows. The footer with the print time and total follows the
 * last page's table.
 */
#include "legacy/oldreport.h"

#include "platform/print/printer.h"

namespace hd {

namespace {

constexpr double kLeft = 570, kTableTop = 800, kRow = 300;

void headingBlock(print::Printer& p, const OldNoteReport& r) {
  p.currentX = 4000;
  p.currentY = 10;
  p.setFontSize(12);
  p.print(QStringLiteral("送  货  单  报  表"));
  p.setBold(true);
  p.currentX = 600;
  p.currentY = 600;
  p.setFontSize(10);
  p.print(QStringLiteral("送货帐务清单"));
  p.currentX = 5100;
  p.currentY = 600;
  for (const QString& part :
       {QStringLiteral("开始日期： "), r.from, QStringLiteral("结束日期： "), r.to})
    p.printInline(part);
  p.line(kLeft, kTableTop, 9800, kTableTop);
  p.setBold(false);
}

}  // namespace

void printOldNoteReport(print::Printer& p, const OldNoteReport& r) {
  const double* w = r.widths;
  // Rule and text places of columns 0 to 5; the amount stands from the date
  // column's rule.
  const double b1 = kLeft + 2 * w[0], b2 = b1 + w[1] + 200, b3 = b2 + w[2] + 1000,
               b4 = b3 + w[3] + 500, b5 = b4 + w[4] + 500, right = b5 + w[5] + 1000;
  // With every width at 1000, b1 = 570 + 2000 = 2570, b2 = 3770, b3 = 5770, b4 = 7270, b5 = 8770
  // and right = 10770.
  const double ruleX[6] = {kLeft, b1, b2, b3, b4, b5};
  const double textX[6] = {600, b1 + 10, b2 + 50, b3 + 300, b3 + 1600, b5 + 600};

  auto row = [&](const QStringList& cells, double y) {
    p.setFontSize(9);
    for (int c = 0; c < 6; ++c) {
      // A column with zero or negative width gets no rule and no text, but its width still counts
      // in the places above.
      if (w[c] <= 0) continue;
      p.line(ruleX[c], y, ruleX[c], y + kRow);
      // Rows shorter than six cells print blanks for the missing ones, because value() returns an
      // empty string for an index out of range.
      const QString text = cells.value(c);
      if (text.isEmpty()) continue;
      p.currentX = textX[c];
      p.currentY = y + 50;
      p.print(text);
    }
    p.line(right, y, right, y + kRow);
    p.line(kLeft, y + kRow, right, y + kRow);
  };

  const QStringList headings = r.rows.empty() ? QStringList() : r.rows.front();
  // The count excludes the headings row, so notes are r.rows[1] through r.rows[notes].
  const std::size_t notes = r.rows.empty() ? 0 : r.rows.size() - 1;
  std::size_t next = 1;
  double bottom = kTableTop;
  do {
    // A new page starts only before the second and later pages.
    if (next > 1) p.newPage();
    headingBlock(p, r);
    row(headings, kTableTop);
    bottom = kTableTop + kRow;
    for (int i = 0; i < kOldReportNotesPerPage && next <= notes; ++i, ++next) {
      row(r.rows[next], bottom);
      bottom += kRow;
    }
  } while (next <= notes);

  // On the last page the footer text is printed at bottom + 400, above a rule at bottom + 600.
  p.line(kLeft, bottom + 600, right, bottom + 600);
  p.currentX = 870;
  p.currentY = bottom + 400;
  p.setFontSize(10);
  for (const QString& part :
       {QStringLiteral("打印日期和时间:"), r.printedAt, QStringLiteral("    总计金额："), r.total,
        QStringLiteral("  元       公司盖章：")})
    p.printInline(part);
}

}  // namespace hd
