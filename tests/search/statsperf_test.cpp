// Timings over a million stored lines; run by hand:
//   search_tests --gtest_also_run_disabled_tests --gtest_filter='*StatsPerf*'
#include <QElapsedTimer>

#include "tests/search/shdcx3fixture.h"

namespace hd {
namespace {

// Disabled by its name, so it runs only when disabled tests are asked for.
TEST(StatsPerf, DISABLED_QueryOverAYearAndExportOverAMillionLines) {
  test::Shdcx3Env f;
  {
    // One transaction around the million inserts, committed once.
    db::Transaction tx(*f.db);
    // Five lines a note, dates over eight years, one note in fifty voided.
    QStringList values;
    for (const QString& c : kShdmxColumns) {
      if (c == "shdxtbh")
        values << "printf('%d', 20270101000000 + x / 5)";
      else if (c == "shdhm")
        values << "x / 5 + 1";
      else if (c == "khmc")
        values << "'客户' || (x / 5 % 1000)";
      else if (c == "rq")
        values
            << "printf('%d-%d-%d', 2020 + x / 125000, 1 + x / 5 / 2000 % 12, 1 + x / 5 / 70 % 28)";
      else if (c == "pm")
        values << "'品名' || (x % 1000)";
      else if (c == "je")
        values << "printf('%.2f', x % 997 / 10.0)";
      else if (c == "shdzt")
        values << "case when x / 5 % 50 = 0 then '已作废' else '已打印' end";
      else
        values << "'" + c + "'";
    }
    f.db->exec(
        "with recursive c(x) as (select 0 union all select x + 1 from c where x < 999999) "
        "insert into shdmx select " +
        values.join(", ") + " from c");
    tx.commit();
  }
  f.open();
  QElapsedTimer timer;
  timer.start();
  f.query("", "", QDate(2021, 1, 1), QDate(2021, 12, 31));
  std::printf("query over a year: %lld ms, %s lines, total %s\n", timer.elapsed(),
              qPrintable(f.w->text("Text18")), qPrintable(f.w->text("Text13")));
  timer.restart();
  f.query("客户1", "", QDate(2020, 1, 1), QDate(2027, 12, 31));
  std::printf("query with a customer over all years: %lld ms, %s lines\n", timer.elapsed(),
              qPrintable(f.w->text("Text18")));
  // The 2022 query runs before the timer restarts, so only the export is timed.
  f.query("", "", QDate(2022, 1, 1), QDate(2022, 12, 31));
  timer.restart();
  f.w->setText("Text15", f.t.folder().file("year.xlsx"));
  f.w->exportGridToSpreadsheet();
  std::printf("export of %s lines: %lld ms (%s)\n", qPrintable(f.w->text("Text18")),
              timer.elapsed(), qPrintable(f.t.dialogs().lastText()));
  timer.restart();
  // The queued Yes answers the print question, so the report runs through.
  f.t.dialogs().answer(Answer::Yes);
  f.w->printStatisticsReport();
  std::printf("report of %s lines: %lld ms, %zu ops\n", qPrintable(f.w->text("Text18")),
              timer.elapsed(), f.t.printing().lastJob().size());
}

}  // namespace
}  // namespace hd
