#pragma once
// A program folder with stored note lines and the search window over it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "common/recordgrid.h"
#include "common/tables.h"
#include "platform/db/database.h"
#include "search/shdcx3.h"
#include "tests/support/printers.h"
#include "tests/support/storedlines.h"
#include "tests/support/testcontext.h"

namespace hd::test {

// One stored line; the columns the search window reads.
struct StoredLine {
  StoredLine(QString number, QString customer, QString date, QString product, QString amount,
             QString lineState = kStatePrinted)
      : shdhm(std::move(number)),
        khmc(std::move(customer)),
        rq(std::move(date)),
        pm(std::move(product)),
        je(std::move(amount)),
        state(std::move(lineState)) {}
  QString shdhm, khmc, rq, pm, je, state;
  QString hh, gg, dw, sl, dj, bz, shr;
};

inline void storeLine(db::Database& db, const StoredLine& l) {
  insertStoredLine(db, {{"shdxtbh", "X" + l.shdhm},
                        {"shdhm", l.shdhm},
                        {"khmc", l.khmc},
                        {"dz", "地址" + l.khmc},
                        {"rq", l.rq},
                        {"hh", l.hh},
                        {"pm", l.pm},
                        {"gg", l.gg},
                        {"dw", l.dw},
                        {"sl", l.sl},
                        {"dj", l.dj},
                        {"je", l.je},
                        {"bz", l.bz},
                        {"shr", l.shr},
                        {"shdzt", l.state}});
}

// n printed lines dated date: number k, product "品k", amount k (k = 1..n).
inline void storeNumberedLines(db::Database& db, qint64 n, const QString& date) {
  QStringList values;
  for (const QString& c : kShdmxColumns) {
    if (c == "shdxtbh")
      values << "'X' || x";
    else if (c == "shdhm")
      values << "x";
    else if (c == "khmc")
      values << "'客户'";
    else if (c == "rq")
      values << "?2";
    else if (c == "hh")
      values << "printf('%04d', x)";
    else if (c == "pm")
      values << "'品' || x";
    else if (c == "je")
      values << "x";
    else if (c == "shdzt")
      values << "?3";
    else
      values << "''";
  }
  db.exec(
      "with recursive c(x) as (select 1 union all select x + 1 from c where x < ?1) "
      "insert into shdmx select " +
          values.join(", ") + " from c",
      {n, date, kStatePrinted});
}

// The search window over a fresh program folder.
struct Shdcx3Env {
  ~Shdcx3Env() { delete w.data(); }

  void open() {
    w = new Shdcx3(t.context());
    ASSERT_TRUE(w->loaded());
    w->show();
    QApplication::processEvents();
  }
  // Runs the statistics query on the given filters and dates.
  void query(const QString& company, const QString& product, QDate from, QDate to) {
    w->setText("Text7", company);
    w->setText("Text2", product);
    w->setDates(from, to);
    w->queryPrintedNoteLines();
  }
  // The result's note numbers in grid order.
  QStringList shownNumbers() const {
    QStringList out;
    auto* m = w->resultGrid()->recordModel();
    for (int r = 0; r < m->rowCount(); ++r)
      out << m->data(m->index(r, 1), Qt::DisplayRole).toString();
    return out;
  }

  TestContext t;
  std::unique_ptr<db::Database> db = t.db();
  QPointer<Shdcx3> w;
};

struct Shdcx3Fixture : ::testing::Test, Shdcx3Env {};

}  // namespace hd::test
