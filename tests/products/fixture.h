#pragma once
// A context over a fresh program folder (fixed clock, scripted dialogs) and
// a connection of the test's own to its database.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "common/context.h"
#include "common/programfolder.h"
#include "common/tables.h"
#include "platform/db/database.h"
#include "tests/support/printers.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testcontext.h"

namespace hd::test {

// hh, pm, gg, dw, dj, bz, lrr, lrsj, pmzjm of one product.
using Product = QStringList;

struct ProductsFixture : ::testing::Test {
  ProductsFixture() : db(context->openDatabase()) {}

  // Replaces the catalogue; the running numbers are 1, 2, ...
  void setProducts(const std::vector<Product>& products) {
    db->exec("delete from pmgg");
    int n = 0;
    for (const Product& p : products)
      db->exec(
          "insert into pmgg (pmggbh, hh, pm, gg, dw, dj, bz, lrr, lrsj, pmzjm) "
          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          db::Params{QString::number(++n)} + db::Params(p.begin(), p.end()));
  }
  QString column(int rowid, const QString& name) {
    return db->scalar("select \"" + name + "\" from pmgg where rowid = ?", {rowid});
  }
  QStringList columnOfAll(const QString& name) {
    QStringList out;
    for (auto& r : db->query("select \"" + name + "\" from pmgg order by rowid"))
      out << r.values[0];
    return out;
  }
  int productCount() { return db->scalar("select count(*) from pmgg").toInt(); }

  TestContext t{QDateTime(QDate(2027, 3, 2), QTime(9, 5, 3))};
  const TempFolder& folder = t.folder();
  ScriptedDialogs* dialogs = &t.dialogs();
  AppContext* context = &t.context();
  std::unique_ptr<db::Database> db;
};

// Shows a window as its opener does and makes it the active one, so that
// focus moves can be seen.
template <class W>
void showWindow(W& w, Dialogs& dialogs) {
  dialogs.showModal(&w);
  QApplication::setActiveWindow(&w);
}

}  // namespace hd::test
