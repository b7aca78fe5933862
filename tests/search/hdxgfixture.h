#pragma once
// A program folder whose stored note lines are the ones a test asks for,
// and helpers to drive the grids of the stored-line windows.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "common/recordgrid.h"
#include "common/tables.h"
#include "platform/db/database.h"
#include "tests/support/printers.h"
#include "tests/support/storedlines.h"
#include "tests/support/testcontext.h"

namespace hd::test::hdxg {

struct StoredLine {
  QString shdhm;
  QString hh = "A1";
  QString sl = "2";
  QString state = kStatePrinted;
  QString khmc = "甲公司";
  QString pm = "螺丝";
  QString gg = "M3";
  QString dw = "个";
  QString dj = "1.5";
  QString je = "3";
};

struct StoredLinesFixture {
  StoredLinesFixture() { QApplication::setQuitOnLastWindowClosed(false); }

  void setLines(const std::vector<StoredLine>& lines) {
    db->exec("delete from shdmx");
    for (const StoredLine& l : lines)
      insertStoredLine(*db,
                       {{"shdhm", l.shdhm},
                        {"khmc", l.khmc},
                        {"hh", l.hh},
                        {"pm", l.pm},
                        {"gg", l.gg},
                        {"dw", l.dw},
                        {"sl", l.sl},
                        {"dj", l.dj},
                        {"je", l.je},
                        {"rq", "2027-3-2"},
                        {"shr", "张三"},
                        {"shdzt", l.state}},
                       true);
  }

  // One column of every stored line, in table order.
  QStringList column(const QString& name) {
    QStringList out;
    for (const db::Row& r : db->query("select " + name + " from shdmx order by rowid"))
      out << r.values.value(0);
    return out;
  }
  QStringList table() {
    QStringList out;
    for (const db::Row& r : db->query("select * from shdmx order by rowid"))
      out << r.values.join('|');
    return out;
  }

  // Shows the window as its opener does and makes it the active one.
  template <class W>
  std::unique_ptr<W> open() {
    auto w = std::make_unique<W>(t.context());
    t.dialogs().showModal(w.get());
    QApplication::setActiveWindow(w.get());
    return w;
  }

  static QStringList gridColumn(RecordGrid* g, int column) {
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
      out << g->model()->index(r, column).data().toString();
    return out;
  }
  static void clickRow(RecordGrid* g, int row) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(row, 0)).center());
  }
  // Opens the cell's editor and types over its text, as a user does; the
  // change is committed by whatever the user does next.
  static void typeIntoCell(RecordGrid* g, int row, int column, const QString& text) {
    const QModelIndex index = g->model()->index(row, column);
    g->setFocus();
    g->setCurrentIndex(index);
    g->edit(index);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) editor = e;  // closed editors linger hidden until deleted
    ASSERT_TRUE(editor);
    editor->selectAll();
    editor->insert(text);
  }
  static void keyDown(RecordGrid* g) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target && g->isAncestorOf(target) ? target : g, Qt::Key_Down);
  }

  test::TestContext t;
  std::unique_ptr<db::Database> db = t.db();
};

}  // namespace hd::test::hdxg
