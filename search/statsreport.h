#pragma once
// The statistics report: a ruled table of stored lines, thirty to a page,
// under a title block on the first page, closed by the totals line.
#include <QString>
#include <QStringList>

namespace hd {

namespace print {
class Printer;
}

struct StatsReportTexts {
  QString company;
  QString startDate;
  QString endDate;
  QString capitals;  // total in Chinese capitals
  QString figure;    // total as "￥0.00"
};

// Columns of a report row, in their printed order.
extern const QStringList kStatsReportColumns;  // shdhm, rq, hh, pm, gg, dw, sl, dj, je

class StatsReport {
 public:
  static constexpr int kRowsPerPage = 30;

  StatsReport(print::Printer& printer, StatsReportTexts texts);
  // Prints one row (values in the order of kStatsReportColumns), starting a
  // new page after the thirtieth row of a page.
  void addRow(const QStringList& values);
  // Closes the last page and prints the totals line; the caller ends the
  // document.
  void finish();

  static qint64 pagesFor(qint64 rows) { return (rows + kRowsPerPage - 1) / kRowsPerPage; }

 private:
  void startPage();
  void closePage();
  void text(double x, double y, double size, const QString& s);

  print::Printer& printer_;
  StatsReportTexts texts_;
  int onPage_ = 0;  // rows on the current page
  bool pageOpen_ = false;
  bool first_ = true;
};

}  // namespace hd
