#pragma once
// A grid over a record set. It reads only the rows it shows, a page at a
// time, and keeps the record set's current row and the grid's current row
// the same whichever side moves: a row chosen by mouse or keyboard becomes the
// record set's current row and runs the row handler, exactly as a click does.
//
// The table view keeps a little memory and work for every row it knows of,
// which over millions of stored lines is more than the rest of the program.
// So a large set is shown through a window of rows that moves with the
// user: the view knows only the window's rows, the grid's own scroll bar
// spans the whole set, and keys and the scroll bar move the window when
// they reach past it.
#include <QAbstractTableModel>
#include <QHash>
#include <QScrollBar>
#include <QTableView>
#include <functional>
#include <vector>

#include "platform/db/database.h"

namespace hd {

struct GridColumn {
  QString field;
  QString caption;
  double widthTwips = 1500;
};

class RecordSetModel : public QAbstractTableModel {
 public:
  explicit RecordSetModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  void bind(db::RecordSet* records, std::vector<GridColumn> columns);
  void reload();  // the record set was re-run or changed
  db::RecordSet* records() const { return records_; }
  const std::vector<GridColumn>& columns() const { return columns_; }
  // Rows are the view's rows: row r is the set's row base() + r.
  qint64 rowidAt(int row) const;
  int rowOf(qint64 rowid) const;  // -1 when not loaded, not in the set or outside the window

  // The rows of the set, and the first of them the view's rows begin with.
  qint64 total() const { return total_; }
  qint64 base() const { return base_; }
  int windowRows() const { return window_; }
  void setWindowRows(int rows) { window_ = rows; }
  // Moves the window so that it holds the set's row `row` about in its
  // middle; false when it did not move (it held the row already, unless
  // recenter).
  bool placeWindow(qint64 row, bool recenter = false);

  // Editing in place (off by default): a changed cell is kept until
  // writePending() stores its row.
  void setEditable(bool e) { editable_ = e; }
  bool hasPending() const { return !pending_.isEmpty(); }
  // Stores the pending cells of one row (by rowid); returns false and keeps
  // them when the database refuses, with *error set.
  bool writePending(QString* error);
  // Forgets the pending cells; the row shows its stored values again.
  void dropPending();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  const db::Row* rowAt(qint64 setRow) const;  // by the set's row
  std::vector<db::Row> readPage(qint64 page) const;
  void countRows();
  // A jump reads the page or two the screen shows, so pages hold little
  // more than a screen; the grid keeps kKeptRows of the rows it read.
  static constexpr int kPage = 50;
  static constexpr int kKeptRows = 10000;
  db::RecordSet* records_ = nullptr;
  std::vector<GridColumn> columns_;
  std::vector<int> fieldIndex_;
  mutable QHash<qint64, std::vector<db::Row>> pages_;
  qint64 total_ = 0;
  qint64 base_ = 0;
  int count_ = 0;  // the view's rows
  // The view keeps about 13 bytes a row of the window (its header's
  // sections): 2,000 rows are many screens, and a score of open grids keep
  // a few hundred kilobytes between them rather than 5 MB.
  int window_ = 2000;
  bool editable_ = false;
  qint64 pendingRowid_ = 0;
  QHash<QString, QString> pending_;  // field -> new text
};

class RecordGrid : public QTableView {
 public:
  explicit RecordGrid(QWidget* parent = nullptr);
  void bind(db::RecordSet* records, std::vector<GridColumn> columns);
  // Shows the record set afresh (after a search or a requery) and selects
  // its current row.
  void rebind();
  // Selects the record set's current row in the grid without running the
  // row handler.
  void showCurrent();
  // Runs after the user made another row current.
  void onRowChosen(std::function<void()> f) { rowChosen_ = std::move(f); }
  RecordSetModel* recordModel() const { return model_; }

  // Lets the user overwrite cells in place. A changed row is written when
  // another row becomes current (also when the program moves it) or by
  // commitEdits(); a write the database refuses goes to the refusal handler
  // and the row shows its stored values again.
  void setEditable(bool on);
  void onWriteRefused(std::function<void(const QString& message)> f) {
    writeRefused_ = std::move(f);
  }
  // Ends an open cell editor and writes the pending row; false when the
  // database refused it (already told through the refusal handler).
  bool commitEdits();
  // Ends an open cell editor and forgets the changes not written yet.
  void dropEdits();

  // The scroll bar over the whole set, in the place of the view's own one
  // while the set is larger than the rows the view holds.
  QScrollBar* setScrollBar() const { return bar_; }

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  // Moves the window to hold the set's row; the current row stays current
  // when the window still holds it.
  void moveWindowTo(qint64 setRow, bool recenter = false);
  int visibleRows() const;
  void updateSetScrollBar();
  void viewScrolled(int value);
  bool nearWindowEnd() const;
  void setScrolled(int value);
  void chooseRow(int row, bool evenIfCurrent);
  void endEditing();
  bool writeEdits();
  RecordSetModel* model_;
  std::function<void()> rowChosen_;
  std::function<void(const QString&)> writeRefused_;
  bool syncing_ = false;
  QScrollBar* bar_ = nullptr;
  bool scrolling_ = false;
  bool movingWindow_ = false;
  bool recenterQueued_ = false;
};

}  // namespace hd
