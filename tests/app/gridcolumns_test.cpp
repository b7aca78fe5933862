// Every grid of every window that the main window opens whose columns are
// wider than the grid: its horizontal scroll bar, dragged by its thumb as a
// user drags it, shows the columns at the thumb's place.
#include <gtest/gtest.h>

#include <QTableView>

#include "app/windows.h"
#include "products/picker.h"
#include "tests/support/testcontext.h"
#include "tests/support/thumbdrag.h"

namespace hd {
namespace {

TEST(GridColumns, EveryWideGridShowsTheColumnsAtItsHorizontalThumb) {
  test::TestContext t;
  QStringList names = programWindows().names();
  names.sort();
  QStringList dragged;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    QWidget* w = programWindows().create(name, t.context(), nullptr);
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    for (QTableView* grid : w->findChildren<QTableView*>()) {
      if (!grid->isVisibleTo(w) || grid->horizontalScrollBar()->maximum() == 0) continue;
      SCOPED_TRACE(grid->objectName().toStdString());
      dragged << name + u'.' + grid->objectName();
      test::expectSidewaysThumbDragShowsTheColumns(grid);
    }
    if (w != t.context().picker.data()) delete w;
  }
  // The grids wider than their windows that users meet daily, among them.
  for (const char* grid :
       {"pmgg2.DataGrid1", "shdzf.DataGrid1", "khsz2.DataGrid1", "hdxg.DataGrid1",
        "hdxg2.DataGrid1", "shdcx3.DataGrid1", "hdcd3.DataGrid1"})
    EXPECT_TRUE(dragged.contains(QLatin1String(grid)))
        << grid << " among " << dragged.join(", ").toStdString();
}

}  // namespace
}  // namespace hd
