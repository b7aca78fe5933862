#include "common/recordgrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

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
  countRows();
  endResetModel();
}

void RecordSetModel::reload() {
  beginResetModel();
  pages_.clear();
  pending_.clear();
  countRows();
  endResetModel();
}

void RecordSetModel::countRows() {
  // Over a large table the map of its rows is read beside the window thread
  // meanwhile, for the first page the user drags to.
  if (records_) records_->expectRowsAnywhere();
  total_ = records_ ? records_->recordCount() : 0;
  base_ = 0;
  count_ = int(std::min<qint64>(total_, window_));
}

bool RecordSetModel::placeWindow(qint64 row, bool recenter) {
  if (!recenter && row >= base_ && row < base_ + count_) return false;
  const qint64 base =
      std::clamp<qint64>(row - window_ / 2, 0, std::max<qint64>(0, total_ - count_));
  if (base == base_) return false;
  // A reset to the same number of rows: the view keeps what it has for them.
  beginResetModel();
  base_ = base;
  endResetModel();
  return true;
}

const db::Row* RecordSetModel::rowAt(qint64 setRow) const {
  if (!records_ || setRow < 0 || setRow >= total_) return nullptr;
  const qint64 page = setRow / kPage;
  auto it = pages_.find(page);
  if (it == pages_.end()) {
    std::vector<db::Row> rows;
    try {
      rows = readPage(page);
    } catch (const db::DbError&) {
      return nullptr;  // an unreadable page shows empty; the program goes on
    }
    if (pages_.size() >= kKeptRows / kPage) {
      // Keeps memory bounded on long scrolls: the page farthest away goes;
      // the ones on the screen stay, and their neighbours, from whose edge
      // rows the next page is read onwards.
      const qint64 farthest = *std::max_element(
          pages_.keyBegin(), pages_.keyEnd(),
          [page](qint64 a, qint64 b) { return std::abs(a - page) < std::abs(b - page); });
      pages_.remove(farthest);
    }
    it = pages_.insert(page, std::move(rows));
  }
  const int i = int(setRow % kPage);
  return i < int(it->size()) ? &(*it)[i] : nullptr;
}

// Next to a page already read, the rows are read onwards from its edge row
// by rowid: an offset makes the engine step over every row before it, a
// visible pause on each page deep into a large filtered set.
std::vector<db::Row> RecordSetModel::readPage(qint64 page) const {
  auto before = pages_.constFind(page - 1);
  if (before != pages_.cend() && int(before->size()) == kPage)
    return records_->rowsAfter(before->back().rowid, kPage);
  auto after = pages_.constFind(page + 1);
  if (after != pages_.cend() && !after->empty()) {
    auto rows = records_->rowsBefore(after->front().rowid, kPage);
    if (int(rows.size()) == kPage) return rows;  // else the set changed under the pages
  }
  return records_->page(page * kPage, kPage);
}

qint64 RecordSetModel::rowidAt(int row) const {
  const db::Row* r = rowAt(base_ + row);
  return r ? r->rowid : 0;
}

int RecordSetModel::rowOf(qint64 rowid) const {
  for (auto it = pages_.begin(); it != pages_.end(); ++it)
    for (size_t i = 0; i < it->size(); ++i)
      if ((*it)[i].rowid == rowid) {
        const qint64 row = it.key() * kPage + qint64(i) - base_;
        return row >= 0 && row < count_ ? int(row) : -1;
      }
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
  const db::Row* r = rowAt(base_ + index.row());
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
  const db::Row* r = rowAt(base_ + index.row());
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
    QList<QPair<QString, QString>> values;
    for (auto it = pending_.begin(); it != pending_.end(); ++it)
      values.append({it.key(), it.value()});
    // Through the record set, which knows that no row came or went.
    records_->updateRow(pendingRowid_, values);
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
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // Columns are wider than most grids: the thumb follows the mouse a pixel
  // at a time and stays where it is let go, rather than jumping from column
  // to column.
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The bar over the whole set takes the place of the view's own bar in the
  // frame's scroll-bar column, so that it is the one the user sees, drags
  // and clicks; the view's bar, hidden, goes on scrolling the window's rows.
  bar_ = new QScrollBar(Qt::Vertical);
  addScrollBarWidget(bar_, Qt::AlignTop);
  bar_->hide();
  connect(bar_, &QScrollBar::valueChanged, this, [this](int v) { setScrolled(v); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { viewScrolled(v); });
  connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateSetScrollBar(); });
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
  if (pos >= 0 && pos < model_->total()) {
    moveWindowTo(pos);
    QModelIndex idx =
        model_->index(int(pos - model_->base()), std::max(0, currentIndex().column()));
    setCurrentIndex(idx);
    scrollTo(idx);
  } else {
    setCurrentIndex({});
  }
  syncing_ = false;
  updateSetScrollBar();
}

int RecordGrid::visibleRows() const {
  return std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
}

void RecordGrid::moveWindowTo(qint64 setRow, bool recenter) {
  const QModelIndex current = currentIndex();
  const qint64 currentRow = current.isValid() ? model_->base() + current.row() : -1;
  if (!recenter && setRow >= model_->base() && setRow < model_->base() + model_->rowCount()) return;
  endEditing();  // the open editor's text is kept among the pending cells
  const bool wasSyncing = syncing_, wasScrolling = scrolling_;
  syncing_ = scrolling_ = true;
  movingWindow_ = true;
  model_->placeWindow(setRow, recenter);
  const qint64 row = currentRow - model_->base();
  if (currentRow >= 0 && row >= 0 && row < model_->rowCount())
    setCurrentIndex(model_->index(int(row), current.column()));
  movingWindow_ = false;
  syncing_ = wasSyncing;
  scrolling_ = wasScrolling;
}

void RecordGrid::updateSetScrollBar() {
  const bool windowed = model_->total() > model_->rowCount();
  if (windowed != !bar_->isHidden()) {
    setVerticalScrollBarPolicy(windowed ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setVisible(!windowed);
    bar_->setVisible(windowed);
  }
  if (!windowed) return;
  const int visible = visibleRows();
  scrolling_ = true;
  bar_->setRange(0, int(std::max<qint64>(0, model_->total() - visible)));
  bar_->setPageStep(visible);
  bar_->setValue(int(model_->base() + verticalScrollBar()->value()));
  scrolling_ = false;
}

void RecordGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  updateSetScrollBar();
}

// The table lays out its headers and scroll bars in one pass, and drops a
// pass asked for while one runs. That pass sets the range of the view's
// rows, on which the bar over the whole set gives the view's own bar back
// or takes its place, so the viewport widens or narrows in the middle of
// it and its resize asks in vain for a pass: the headers and the columns'
// scroll bar would keep the old width. The table counts the cells it paints
// in a row by its header's width, so a header narrower than the viewport
// left cells blank (the first column's from the second row on, the one at
// the right edge on the last row), and the columns' bar spanned a scroll
// bar's width more or less than the columns. So the pass runs again while
// it changes the viewport's size.
void RecordGrid::updateGeometries() {
  for (int pass = 0; pass < 3; ++pass) {
    const QSize before = viewport()->size();
    QTableView::updateGeometries();
    if (viewport()->size() == before) break;
  }
}

// Over a set larger than the window the wheel turns the bar over the whole
// set, which moves the window at once when the rows go past its end. With
// Shift held the wheel moves the columns, as it does on the desktop.
void RecordGrid::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  const bool sideways = std::abs(delta.x()) > std::abs(delta.y());
  if (!sideways && (event->modifiers() & Qt::ShiftModifier)) {
    // Without Shift: a scroll bar pages on a Shift wheel.
    QWheelEvent turned(event->position(), event->globalPosition(), event->pixelDelta(), delta,
                       event->buttons(), event->modifiers() & ~Qt::ShiftModifier, event->phase(),
                       event->inverted(), event->source());
    QApplication::sendEvent(horizontalScrollBar(), &turned);
    event->setAccepted(turned.isAccepted());
    return;
  }
  if (bar_->isHidden() || sideways) {
    QTableView::wheelEvent(event);
    return;
  }
  QApplication::sendEvent(bar_, event);
}

// The view scrolled its own rows (wheel, a row made visible): the set's
// scroll bar follows, and near an end of the window with more rows beyond
// it the window moves on. It moves once the event is over, never while the
// view is in the middle of making a row current.
void RecordGrid::viewScrolled(int value) {
  if (scrolling_ || bar_->isHidden()) return;
  scrolling_ = true;
  bar_->setValue(int(model_->base() + value));
  scrolling_ = false;
  if (!recenterQueued_ && nearWindowEnd()) {
    recenterQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          recenterQueued_ = false;
          if (bar_->isHidden() || !nearWindowEnd()) return;
          const qint64 top = model_->base() + verticalScrollBar()->value();
          scrolling_ = true;
          moveWindowTo(top + visibleRows() / 2, true);
          verticalScrollBar()->setValue(int(top - model_->base()));
          scrolling_ = false;
        },
        Qt::QueuedConnection);
  }
}

bool RecordGrid::nearWindowEnd() const {
  const int value = verticalScrollBar()->value();
  const int visible = visibleRows();
  return (value < visible && model_->base() > 0) ||
         (value + 2 * visible > model_->rowCount() &&
          model_->base() + model_->rowCount() < model_->total());
}

// The user moved the scroll bar over the whole set.
void RecordGrid::setScrolled(int value) {
  if (scrolling_) return;
  scrolling_ = true;
  const qint64 top = value;
  const int visible = visibleRows();
  if (top < model_->base() || top + visible > model_->base() + model_->rowCount())
    moveWindowTo(top + visible / 2, true);
  verticalScrollBar()->setValue(int(top - model_->base()));
  scrolling_ = false;
}

// Row moves by key are counted over the whole set, so that they go on past
// the window's rows; the window follows.
QModelIndex RecordGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  if (bar_->isHidden()) return QTableView::moveCursor(action, modifiers);
  const QModelIndex current = currentIndex();
  qint64 row = current.isValid()   ? model_->base() + current.row()
               : model_->records() ? model_->records()->absolutePosition()
                                   : -1;
  if (row < 0) return QTableView::moveCursor(action, modifiers);
  const bool control = modifiers & Qt::ControlModifier;
  switch (action) {
    case MoveUp:
      row -= 1;
      break;
    case MoveDown:
      row += 1;
      break;
    case MovePageUp:
      row -= visibleRows();
      break;
    case MovePageDown:
      row += visibleRows();
      break;
    case MoveHome:
      if (!control) return QTableView::moveCursor(action, modifiers);
      row = 0;
      break;
    case MoveEnd:
      if (!control) return QTableView::moveCursor(action, modifiers);
      row = model_->total() - 1;
      break;
    default:
      return QTableView::moveCursor(action, modifiers);
  }
  row = std::clamp<qint64>(row, 0, model_->total() - 1);
  moveWindowTo(row);
  return model_->index(int(row - model_->base()), std::max(0, current.column()));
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
  // The window moving under the current row is no move of the row.
  if (!movingWindow_ && current.row() != previous.row()) writeEdits();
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
