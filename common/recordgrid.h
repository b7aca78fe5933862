#pragma once
// A grid over a record set. It reads only the rows it shows, a page at a
// time, and keeps the record set's current row and the grid's current row
// the same whichever side moves: a row chosen by mouse or keyboard becomes the
// record set's current row and runs the row handler, exactly as a click does.
#include <QAbstractTableModel>
#include <QHash>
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
  qint64 rowidAt(int row) const;
  int rowOf(qint64 rowid) const;  // -1 when not loaded or not in the set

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
  const db::Row* rowAt(int row) const;
  std::vector<db::Row> readPage(int page) const;
  static constexpr int kPage = 200;
  db::RecordSet* records_ = nullptr;
  std::vector<GridColumn> columns_;
  std::vector<int> fieldIndex_;
  mutable QHash<int, std::vector<db::Row>> pages_;
  int count_ = 0;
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

 private:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void chooseRow(int row, bool evenIfCurrent);
  void endEditing();
  bool writeEdits();
  RecordSetModel* model_;
  std::function<void()> rowChosen_;
  std::function<void(const QString&)> writeRefused_;
  bool syncing_ = false;
};

}  // namespace hd
