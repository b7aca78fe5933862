#include "common/recordgrid.h"

#include <QHeaderView>
#include <algorithm>
#include <optional>

#include "platform/ui/form.h"

namespace hd {

void RecordSetModel::bind(db::RecordSet* records, std::vector<GridColumn> columns) {
  beginResetModel();
  records_ = records;
  columns_ = std::move(columns);
  fieldIndex_.clear();
  const QStringList& names = records_->fieldNames();
  for (const GridColumn& c : columns_) {
    int found = -1;
    for (int i = 0; i < names.size() && found < 0; ++i)
      if (names[i].compare(c.field, Qt::CaseInsensitive) == 0) found = i;
    fieldIndex_.push_back(found);
  }
  pages_.clear();
  pending_.clear();
  count_ = int(records_->recordCount());
  endResetModel();
}

void RecordSetModel::reload() {
  beginResetModel();
  pages_.clear();
  pending_.clear();
  count_ = records_ ? int(records_->recordCount()) : 0;
  endResetModel();
}

const db::Row* RecordSetModel::rowAt(int row) const {
  if (!records_ || row < 0 || row >= count_) return nullptr;
  int page = row / kPage;
  auto it = pages_.find(page);
  if (it == pages_.end()) {
    std::vector<db::Row> rows;
    try {
      rows = readPage(page);
    } catch (const db::DbError&) {
      return nullptr;  // an unreadable page shows empty; the program goes on
    }
    if (pages_.size() > 50) {
      // Keeps memory bounded on long scrolls, and the neighbours that let
      // the next page be read by walking.
      std::vector<db::Row> before = pages_.take(page - 1), after = pages_.take(page + 1);
      pages_.clear();
      if (!before.empty()) pages_.insert(page - 1, std::move(before));
      if (!after.empty()) pages_.insert(page + 1, std::move(after));
    }
    it = pages_.insert(page, std::move(rows));
  }
  int i = row % kPage;
  return i < int(it->size()) ? &(*it)[i] : nullptr;
}

// Next to a page already read, the rows are reached by walking from its
// edge row by rowid: an offset makes the engine step over every row before
// it, a visible pause on each page deep into a large table.
std::vector<db::Row> RecordSetModel::readPage(int page) const {
  auto walk = [this](qint64 from, bool forward) -> std::optional<std::vector<db::Row>> {
    db::RecordSet cursor(*records_);  // leaves the window's current row alone
    if (!cursor.moveToRowid(from)) return std::nullopt;
    std::vector<db::Row> rows;
    rows.reserve(kPage);
    while (int(rows.size()) < kPage) {
      if (forward)
        cursor.moveNext();
      else
        cursor.movePrevious();
      if (cursor.eof() || cursor.bof()) break;
      rows.push_back({cursor.rowid(), cursor.values()});
    }
    if (forward) return rows;
    if (int(rows.size()) != kPage) return std::nullopt;  // the set changed under the pages
    std::reverse(rows.begin(), rows.end());
    return rows;
  };
  auto before = pages_.constFind(page - 1);
  if (before != pages_.cend() && int(before->size()) == kPage)
    if (auto rows = walk(before->back().rowid, true)) return std::move(*rows);
  auto after = pages_.constFind(page + 1);
  if (after != pages_.cend() && !after->empty())
    if (auto rows = walk(after->front().rowid, false)) return std::move(*rows);
  return records_->page(qint64(page) * kPage, kPage);
}

qint64 RecordSetModel::rowidAt(int row) const {
  const db::Row* r = rowAt(row);
  return r ? r->rowid : 0;
}

int RecordSetModel::rowOf(qint64 rowid) const {
  for (auto it = pages_.begin(); it != pages_.end(); ++it)
    for (size_t i = 0; i < it->size(); ++i)
      if ((*it)[i].rowid == rowid) return it.key() * kPage + int(i);
  return -1;
}

int RecordSetModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count_;
}

int RecordSetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const db::Row* r = rowAt(index.row());
  if (!r) return {};
  const QString& field = columns_[index.column()].field;
  if (r->rowid == pendingRowid_ && pending_.contains(field)) return pending_.value(field);
  int f = fieldIndex_[index.column()];
  return f >= 0 && f < r->values.size() ? r->values[f] : QString();
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Horizontal && section < int(columns_.size())) return columns_[section].caption;
  return {};
}

Qt::ItemFlags RecordSetModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  return editable_ ? f | Qt::ItemIsEditable : f;
}

bool RecordSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!editable_ || role != Qt::EditRole) return false;
  const db::Row* r = rowAt(index.row());
  if (!r) return false;
  if (pendingRowid_ != r->rowid) {
    pending_.clear();
    pendingRowid_ = r->rowid;
  }
  pending_.insert(columns_[index.column()].field, value.toString());
  emit dataChanged(index, index);
  return true;
}

bool RecordSetModel::writePending(QString* error) {
  if (pending_.isEmpty()) return true;
  try {
    QStringList sets;
    db::Params params;
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      sets << QStringLiteral("\"%1\" = ?").arg(it.key());
      params << it.value();
    }
    params << pendingRowid_;
    records_->database().exec(QStringLiteral("update \"%1\" set %2 where rowid = ?")
                                  .arg(records_->table(), sets.join(", ")),
                              params);
  } catch (const db::DbError& e) {
    if (error) *error = e.message();
    return false;
  }
  pending_.clear();
  pages_.clear();
  return true;
}

void RecordSetModel::dropPending() {
  if (pending_.isEmpty()) return;
  const int row = rowOf(pendingRowid_);
  pending_.clear();
  if (row >= 0) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

RecordGrid::RecordGrid(QWidget* parent) : QTableView(parent), model_(new RecordSetModel(this)) {
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setFixedWidth(px(300));
  horizontalHeader()->setHighlightSections(false);
  // A click on the row that is already current picks it again, as on any
  // other row: its values replace what the boxes show.
  connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (!syncing_ && index.isValid() && index.row() == currentIndex().row())
      chooseRow(index.row(), true);
  });
}

void RecordGrid::bind(db::RecordSet* records, std::vector<GridColumn> columns) {
  syncing_ = true;
  model_->bind(records, columns);
  for (size_t i = 0; i < columns.size(); ++i) setColumnWidth(int(i), px(columns[i].widthTwips));
  syncing_ = false;
  showCurrent();
}

void RecordGrid::rebind() {
  syncing_ = true;
  model_->reload();
  syncing_ = false;
  showCurrent();
}

void RecordGrid::showCurrent() {
  db::RecordSet* rs = model_->records();
  if (!rs) return;
  syncing_ = true;
  qint64 pos = rs->absolutePosition();
  if (pos >= 0 && pos < model_->rowCount()) {
    QModelIndex idx = model_->index(int(pos), std::max(0, currentIndex().column()));
    setCurrentIndex(idx);
    scrollTo(idx);
  } else {
    setCurrentIndex({});
  }
  syncing_ = false;
}

void RecordGrid::setEditable(bool on) {
  model_->setEditable(on);
  setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                     : QAbstractItemView::NoEditTriggers);
}

void RecordGrid::endEditing() {
  if (state() != QAbstractItemView::EditingState) return;
  // The open editor is the visible child of the viewport; closed ones stay
  // there hidden until they are deleted.
  for (QWidget* w : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!w->isVisible()) continue;
    commitData(w);
    closeEditor(w, QAbstractItemDelegate::NoHint);
  }
}

bool RecordGrid::writeEdits() {
  if (!model_->hasPending()) return true;
  QString error;
  const bool written = model_->writePending(&error);
  if (!written) {
    model_->dropPending();
    if (writeRefused_) writeRefused_(error);
  }
  viewport()->update();
  return written;
}

bool RecordGrid::commitEdits() {
  endEditing();
  return writeEdits();
}

void RecordGrid::dropEdits() {
  endEditing();
  model_->dropPending();
}

void RecordGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);  // commits an open editor
  if (current.row() != previous.row()) writeEdits();
  if (syncing_ || !current.isValid() || current.row() == previous.row()) return;
  chooseRow(current.row(), false);
}

void RecordGrid::chooseRow(int row, bool evenIfCurrent) {
  db::RecordSet* rs = model_->records();
  qint64 rowid = model_->rowidAt(row);
  if (!rs || rowid == 0 || (rowid == rs->rowid() && !evenIfCurrent)) return;
  try {
    if (!rs->moveToRowid(rowid)) {
      // The row is gone since the grid read it (deleted in another window):
      // show the rows as they are now rather than an empty row.
      rebind();
      return;
    }
  } catch (const db::DbError&) {
    return;  // the database could not be read; the window stays as it was
  }
  if (rowChosen_) rowChosen_();
}

}  // namespace hd
