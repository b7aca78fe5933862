#pragma once
// Looks into the real file dialog while QtDialogs shows it: the entries of
// its type list and the cells of its file list, read once the folder has
// been read in the background.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace hd::test {

// Runs f on the file dialog that the next modal loop shows. A dialog that f
// leaves open is cancelled, so that a failing test ends.
inline void onNextFileDialog(std::function<void(QFileDialog&)> f) {
  QTimer::singleShot(0, [f = std::move(f)] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    f(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the file dialog was left open";
      dialog->reject();
    }
  });
}

inline QStringList fileTypes(const QFileDialog& dialog) {
  QStringList out;
  if (auto* combo = dialog.findChild<QComboBox*>("fileTypeCombo"))
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
  return out;
}

// The cells of each listed file (name, size, type, date), in name order,
// once `expected` is among them.
inline QList<QStringList> listedFiles(const QFileDialog& dialog, const QString& expected) {
  auto* view = dialog.findChild<QListView*>("listView");
  const auto rows = [view] {
    QList<QStringList> out;
    if (!view) return out;
    const QAbstractItemModel* m = view->model();
    const QModelIndex root = view->rootIndex();
    for (int r = 0; r < m->rowCount(root); ++r) {
      QStringList cells;
      for (int c = 0; c < m->columnCount(root); ++c)
        cells << m->index(r, c, root).data().toString();
      out << cells;
    }
    std::sort(out.begin(), out.end(), [](const QStringList& a, const QStringList& b) {
      return a[0].compare(b[0], Qt::CaseInsensitive) < 0;
    });
    return out;
  };
  (void)QTest::qWaitFor(
      [&] {
        const QList<QStringList> now = rows();
        return std::any_of(now.begin(), now.end(),
                           [&](const QStringList& row) { return row[0] == expected; });
      },
      5000);
  return rows();
}

// Clicks a listed file, as the user picks it.
inline void clickListed(const QFileDialog& dialog, const QString& name) {
  auto* view = dialog.findChild<QListView*>("listView");
  const QAbstractItemModel* m = view->model();
  for (int r = 0; r < m->rowCount(view->rootIndex()); ++r) {
    const QModelIndex index = m->index(r, 0, view->rootIndex());
    if (index.data().toString() == name)
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  }
}

inline QStringList names(const QList<QStringList>& rows) {
  QStringList out;
  for (const QStringList& row : rows) out << row[0];
  return out;
}

}  // namespace hd::test
