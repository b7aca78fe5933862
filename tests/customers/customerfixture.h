#pragma once
// A program folder whose customer table holds the rows a test asks for, and
// a context with scripted dialogs to open the customer windows on.
#include <QApplication>
#include <memory>

#include "common/context.h"
#include "common/programfolder.h"
#include "common/rules/pinyin.h"
#include "common/tables.h"
#include "platform/db/database.h"
#include "platform/ui/form.h"
#include "tests/support/printers.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testcontext.h"

namespace hd::test {

struct Customer {
  QString name;
  QString areaCode = "0571";
  QString phone = "88886666";
  QString contact = "王五";
  QString mobile = "13900001111";
};

// A complete row that passes every test of the ladder.
inline QStringList customerRow(const Customer& c) {
  return {c.name,
          c.areaCode,
          c.phone,
          "地址",
          "浙江",
          "杭州",
          c.contact,
          "暂无",
          c.mobile,
          "3",
          "1",
          "0",
          "0",
          "0",
          "0",
          "暂无",
          "暂无",
          "中国",
          pinyinInitials(c.name)};
}

struct CustomerFixture {
  CustomerFixture() : db(context->openDatabase()) {}

  void setCustomers(const std::vector<Customer>& customers) {
    db->exec("delete from khb");
    for (const Customer& c : customers) {
      QStringList marks;
      db::Params params;
      for (const QString& v : customerRow(c)) {
        marks << "?";
        params << v;
      }
      db->exec("insert into khb values (" + marks.join(',') + ")", params);
    }
  }

  // One column of every customer, in table order.
  QStringList column(const QString& name) {
    QStringList out;
    for (const db::Row& r : db->query("select " + name + " from khb order by rowid"))
      out << r.values.value(0);
    return out;
  }
  // Every customer row, its values joined.
  QStringList table() {
    QStringList out;
    for (const db::Row& r : db->query("select * from khb order by rowid"))
      out << r.values.join('|');
    return out;
  }
  QStringList row(const QString& name) {
    auto rows = db->query("select * from khb where gsmc = ?", {name});
    return rows.empty() ? QStringList() : rows.front().values;
  }

  // Shows the window as its opener does and makes it the active one, so
  // that focus moves as for a user.
  template <class W>
  std::unique_ptr<W> open() {
    auto w = std::make_unique<W>(*context);
    context->dialogs().showModal(w.get());
    QApplication::setActiveWindow(w.get());
    return w;
  }

  TestContext t{QDateTime(QDate(2027, 3, 2), QTime(9, 0))};
  const TempFolder& folder = t.folder();
  ScriptedDialogs* dialogs = &t.dialogs();
  AppContext* context = &t.context();
  std::unique_ptr<db::Database> db;
};

}  // namespace hd::test
