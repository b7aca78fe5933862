#include "bench/paging.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

#include "bench/measure.h"
#include "common/context.h"
#include "common/recordgrid.h"
#include "common/tables.h"
#include "platform/db/database.h"
#include "search/hdxg.h"
#include "search/hdxg2.h"
#include "tests/support/usermouse.h"

namespace bench {
namespace {

using hd::db::Database;

constexpr double kGoal = 20;
constexpr int kPageRows = 200;  // a page of many screens

// Every tenth line, and three runs of lines, as deleting lines in 货单修改
// leaves a long-used table.
QString deletedLines(qint64 lines) {
  QString runs;
  for (const auto& [at, length] : {std::pair{0.25, 1000}, {0.5, 5000}, {0.8, 20000}})
    runs += QStringLiteral(" OR rowid BETWEEN %1 AND %2")
                .arg(qint64(double(lines) * at))
                .arg(qint64(double(lines) * at) + length - 1);
  return QStringLiteral("rowid % 10 = 0") + runs;
}

bool holdsGaps(const QString& path, qint64 lines) {
  if (!QFile::exists(path)) return false;
  try {
    auto db = Database::open(path);
    const qint64 last = db->scalar(QStringLiteral("SELECT max(rowid) FROM shdmx")).toLongLong();
    const qint64 count = db->scalar(QStringLiteral("SELECT count(*) FROM shdmx")).toLongLong();
    return last >= lines && count < last - lines / 11;
  } catch (const hd::db::DbError&) {
    return false;
  }
}

void makeGaps(const QString& from, const QString& to, qint64 lines) {
  QFile::remove(to);
  if (!QFile::copy(from, to)) throw hd::db::DbError(QStringLiteral("cannot copy ") + from);
  auto db = Database::open(to);
  hd::db::Transaction tx(*db);
  db->exec(QStringLiteral("DELETE FROM shdmx WHERE ") + deletedLines(lines));
  tx.commit();
  db.reset();
  onDisk(to);
}

QString verdict(bool right) { return right ? QStringLiteral("right") : QStringLiteral("WRONG"); }

// The rowid at a position, counted by the engine itself: the truth the
// grid's rows are checked against.
qint64 rowidAt(Database& db, qint64 position) {
  return db
      .scalar(QStringLiteral("SELECT rowid FROM shdmx ORDER BY rowid LIMIT 1 OFFSET ?"), {position})
      .toLongLong();
}

struct Steps {
  std::vector<double> ms;
  double worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
  QString summary() const {
    const double mean =
        ms.empty() ? 0 : std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
    return QStringLiteral("%1 steps, mean %2, median %3 ms")
        .arg(ms.size())
        .arg(mean, 0, 'f', 1)
        .arg(median(ms), 0, 'f', 1);
  }
};

// Counts the paint events of a widget.
class Paints : public QObject {
 public:
  explicit Paints(QWidget* w) : w_(w) { w_->installEventFilter(this); }
  ~Paints() override { w_->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }

 private:
  QWidget* w_;
};

// The user takes the thumb of the scroll bar at the grid's right edge, as
// the mouse finds it there, and moves the mouse down a pixel at a time; a
// step is the window thread's work on the move, until the grid has painted
// the rows the bar now points at (painted at the end of the step when the
// events it handled did not paint). With a pause the user moves slowly,
// and whatever waited for the window thread runs between the steps.
Steps drag(hd::RecordGrid* grid, int pixels, int pauseMs) {
  grid->viewport()->repaint();
  hd::test::ThumbDrag thumb(grid);
  Steps steps;
  if (!thumb.taken()) return steps;
  for (int i = 0; i < pixels; ++i) {
    steps.ms.push_back(timed([&] {
      Paints painted(grid->viewport());
      thumb.moveBy(1);
      QApplication::processEvents();
      if (painted.count == 0) grid->viewport()->repaint();
    }));
    if (pauseMs > 0) {
      QThread::msleep(pauseMs);
      QApplication::processEvents();
    }
  }
  thumb.release();
  return steps;
}

// The bar the user sees, and the grid's top row is the row it points at.
// (At the very end the view lines the last row up with its bottom edge,
// and the row above the top one may show in part.)
bool showsBarRow(hd::RecordGrid* grid, Database& db) {
  QApplication::processEvents();
  const QScrollBar* bar = hd::test::scrollBarAtRightEdge(grid).bar;
  const int top = grid->verticalScrollBar()->value();
  return bar && bar->maximum() >= grid->recordModel()->total() - 100 &&
         grid->recordModel()->base() + top == bar->value() &&
         grid->recordModel()->rowidAt(top) == rowidAt(db, bar->value());
}

void timeGrid(const char* name, hd::RecordGrid* grid, Database& db) {
  const QString prefix = QString::fromLatin1(name) + QStringLiteral(" (gaps): ");
  auto label = [&](const char* what) { return (prefix + QLatin1String(what)).toUtf8(); };
  hd::db::RecordSet* rs = grid->recordModel()->records();
  const qint64 total = rs->recordCount();

  // At once after opening, before anything else asked for a far page.
  std::vector<hd::db::Row> rows;
  const double first = timed([&] { rows = rs->page(total / 2, kPageRows); });
  row(label("a page in the middle, at once after opening").constData(), first, 0,
      verdict(!rows.empty() && rows.front().rowid == rowidAt(db, total / 2)));
  measure(label("a page in the middle").constData(), kGoal,
          [&] { rows = rs->page(total / 2 + 777, kPageRows); });

  // Pages and positions spread over the set, the far ends included.
  constexpr int kPlaces = 12;
  std::vector<qint64> offsets, rowids;
  for (int k = 0; k < kPlaces; ++k) offsets.push_back((total - kPageRows) * k / (kPlaces - 1));
  std::vector<double> pageMs, positionMs;
  bool right = true;
  for (const qint64 offset : offsets) {
    pageMs.push_back(timed([&] { rows = rs->page(offset, kPageRows); }));
    right = right && !rows.empty() && rows.front().rowid == rowidAt(db, offset);
    rowids.push_back(rows.empty() ? 0 : rows.front().rowid);
  }
  row(label("a page anywhere (worst of 12)").constData(),
      *std::max_element(pageMs.begin(), pageMs.end()), kGoal,
      verdict(right) + QStringLiteral(", median %1 ms").arg(median(pageMs), 0, 'f', 1));
  right = true;
  for (size_t k = 0; k < offsets.size(); ++k) {
    qint64 position = -1;
    positionMs.push_back(timed([&] {
      rs->moveToRowid(rowids[k]);
      position = rs->absolutePosition();
    }));
    right = right && position == offsets[k];
  }
  row(label("a position anywhere (worst of 12)").constData(),
      *std::max_element(positionMs.begin(), positionMs.end()), kGoal,
      verdict(right) + QStringLiteral(", median %1 ms").arg(median(positionMs), 0, 'f', 1));
  rs->moveFirst();
  grid->showCurrent();

  const int track = hd::test::scrollBarAtRightEdge(grid).track();
  const Steps whole = drag(grid, track, 0);
  row(label("drag the scroll bar over the whole set (worst step)").constData(), whole.worst(),
      kGoal,
      verdict(!whole.ms.empty() && showsBarRow(grid, db)) + QStringLiteral(", ") + whole.summary());
  {
    // Back to a third of the way down, then slowly on from there.
    hd::test::ThumbDrag back(grid);
    back.moveTo(track / 3);
  }
  const Steps slow = drag(grid, 60, 30);
  const QScrollBar* bar = hd::test::scrollBarAtRightEdge(grid).bar;
  row(label("slow drag, a pixel every 30 ms (worst step)").constData(), slow.worst(), kGoal,
      verdict(!slow.ms.empty() && showsBarRow(grid, db)) + QStringLiteral(", ") + slow.summary() +
          QStringLiteral(", %1 rows a pixel").arg(bar ? bar->maximum() / std::max(1, track) : 0));
}

template <class W>
void timeWindow(const char* name, hd::AppContext& context, Database& db, double openGoal) {
  std::vector<std::unique_ptr<QWidget>> open;
  W* w = openTimed<W>(
      (QString::fromLatin1(name) + QStringLiteral(" (gaps): open")).toUtf8().constData(), openGoal,
      context, open);
  timeGrid(name, w->grid(), db);
}

}  // namespace

void timePaging(const QString& folder, qint64 lines) {
  const QString gapsFolder = QDir(folder).filePath(QStringLiteral("gaps"));
  QDir().mkpath(gapsFolder);
  hd::AppContext context(
      gapsFolder, std::make_unique<hd::SystemClock>(), std::make_unique<hd::ScriptedDialogs>(),
      std::make_unique<hd::print::RecordingPrintService>(), std::make_unique<hd::RecordingShell>());
  const QString path = context.databasePath();
  if (!holdsGaps(path, lines))
    row("copy the database, a tenth of its lines deleted",
        timed([&] { makeGaps(QDir(folder).filePath(hd::kDatabaseFileName), path, lines); }), 0, {},
        kNoStall);
  auto db = Database::open(path);
  const double openGoal = lines <= 1000000 ? 100 : 200;
  timeWindow<hd::Hdxg2>("hdxg2", context, *db, openGoal);
  timeWindow<hd::Hdxg>("hdxg", context, *db, openGoal);
}

}  // namespace bench
