#pragma once
// What the tests of the maintenance windows share: a program folder, a look
// into any database file, whole-file comparisons, and a way to damage one
// page of a table the way a failing disk would.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

#include "platform/db/database.h"
#include "platform/ui/form.h"
#include "tests/app/appfixture.h"
#include "tests/support/printers.h"

namespace hd::test {

struct Maintenance : AppFixture {
  QString dbPath() const { return context->databasePath(); }
  QString file(const QString& name) const { return folder.file(name); }

  template <class W>
  W& show() {
    auto w = std::make_unique<W>(*context);
    W& ref = *w;
    window = std::move(w);
    window->show();
    QApplication::setActiveWindow(window.get());
    return ref;
  }
  void click(const QString& button) { window->button(button)->click(); }

  // One column of a table of any database file, in table order.
  static QStringList column(const QString& path, const QString& table, const QString& col) {
    auto db = db::Database::open(path);
    QStringList out;
    for (const db::Row& r : db->query("select " + col + " from " + table + " order by rowid"))
      out << r.values.value(0);
    return out;
  }
  static QByteArray bytes(const QString& path) {
    if (path.isEmpty()) return {};
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static void writeBytes(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
  }
  // Appends note lines numbered from..to (shdhm), with room-taking texts so
  // that they fill many pages.
  static void addLines(const QString& path, int from, int to) {
    auto db = db::Database::open(path);
    db->exec(
        "with recursive n(i) as (select ? union all select i + 1 from n where i < ?) "
        "insert into shdmx (shdhm, khmc, pm, bz) "
        "select i, '客户' || i, '产品', substr(hex(zeroblob(60)), 1, 100) from n",
        {from, to});
  }
  QStringList shown() const {
    QStringList out;
    for (const auto& s : dialogs->shown()) out << s.spec.text;
    return out;
  }
  const ScriptedDialogs::Shown& lastBox() const { return dialogs->shown().back(); }

  // Files of the program folder whose names contain text, hidden ones too.
  QStringList filesWith(const QString& text) const {
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).filter(text);
  }

  std::unique_ptr<Form> window;
};

struct MaintenanceTest : ::testing::Test, Maintenance {};

// The page size of a database file and the first page of a table in it.
struct TableStart {
  int pageSize = 0;
  int page = 0;
};
inline TableStart tableStart(const QString& path, const QString& table) {
  auto db = db::Database::open(path);
  return {db->scalar("pragma page_size").toInt(),
          db->scalar("select rootpage from sqlite_master where name = ?", {table}).toInt()};
}

// Overwrites a page with bytes that no page can hold; returns its number.
inline int overwritePage(QFile& f, int page, int pageSize) {
  f.seek(qint64(page - 1) * pageSize);
  f.write(QByteArray(pageSize, char(0x5A)));
  return page;
}

// Overwrites one leaf page in the middle of a table; returns its page number.
inline int damageMiddleLeaf(const QString& path, const QString& table) {
  auto [pageSize, page] = tableStart(path, table);
  QFile f(path);
  if (!f.open(QIODevice::ReadWrite)) return 0;
  auto be = [](const QByteArray& d, int at, int n) {
    quint32 v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | quint8(d[at + i]);
    return v;
  };
  for (;;) {
    f.seek(qint64(page - 1) * pageSize);
    const QByteArray d = f.read(pageSize);
    const int h = page == 1 ? 100 : 0;
    if (quint8(d[h]) == 0x0D) break;  // a table leaf
    if (quint8(d[h]) != 0x05) return 0;
    const int cells = int(be(d, h + 3, 2));
    const int cell = int(be(d, h + 12 + 2 * (cells / 2), 2));
    page = int(be(d, cell, 4));
  }
  return overwritePage(f, page, pageSize);
}

// Overwrites the first page of a table (the root of its tree, which holds no
// rows once the table spans many pages); returns its page number.
inline int damageFirstPage(const QString& path, const QString& table) {
  const auto [pageSize, page] = tableStart(path, table);
  QFile f(path);
  if (page < 2 || !f.open(QIODevice::ReadWrite)) return 0;
  return overwritePage(f, page, pageSize);
}

}  // namespace hd::test
