/*
 * Times two long tasks as the user meets them and prints each as a row through the measure
 * helpers. timeExport drives a search window through its named boxes: it clears Text7, sets the
 * dates, runs the query, and reads the line count from Text18. It then exports to a temporary
 * spreadsheet twice, once whole and once with the scripted dialogs cancelling the progress at half
 * the lines. timeFirstOpen points HUODAN_DIR at a copy of the database without three indexes and
 * runs the program's start routine. Meanwhile a 1 ms timer watches the top-level windows, clicks
 * through to the first note window and then ends the event loop.
 */
#include "bench/waits.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/startup.h"
#include "app/zbd.h"
#include "bench/measure.h"
#include "formats/format1/svrek1.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "search/shdcx3.h"

namespace bench {

void timeExport(hd::Shdcx3& window, hd::ScriptedDialogs& script, const QDate& from,
                const QDate& to) {
  window.setText(QStringLiteral("Text7"), QString());
  window.setDates(from, to);
  window.queryPrintedNoteLines();
  // The count found by the query is both reported and used as the cancel point: with 10000 lines
  // the second export is stopped at step 5000.
  const qint64 lines = window.text(QStringLiteral("Text18")).toLongLong();
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath(QStringLiteral("year.xlsx"));
  window.setText(QStringLiteral("Text15"), file);
  measure(
      "shdcx3: export a year's lines", 0, [&] { window.exportGridToSpreadsheet(); },
      [&] {
        return QStringLiteral("%1 lines, %2 MB: %3")
            .arg(lines)
            .arg(double(QFileInfo(file).size()) / 1e6, 0, 'f', 1)
            .arg(script.lastText());
      });
  // The first export's file goes, so the check after the stopped export sees only what that export
  // left.
  QFile::remove(file);
  // Cleared so that the first run's last message cannot show up again.
  script.clear();
  script.cancelProgressAt(lines / 2);
  measure(
      "shdcx3: export a year's lines, stopped half-way", 0,
      [&] { window.exportGridToSpreadsheet(); },
      [&] {
        // Hidden files are listed too, so a hidden file left by the stopped export still counts as
        // left.
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        return left.isEmpty() ? QStringLiteral("no file left")
                              : QStringLiteral("FILES LEFT: ") + left.join(u' ');
      });
}

void timeFirstOpen(hd::Application& app, const QString& databasePath) {
  // A copy beside the data, without the indexes an older version lacked.
  QTemporaryDir copy(QFileInfo(databasePath).absolutePath() + QStringLiteral("/first-open-XXXXXX"));
  // The copy keeps the database's file name inside its own temporary folder, which HUODAN_DIR then
  // names.
  const QString copied = QDir(copy.path()).filePath(QFileInfo(databasePath).fileName());
  row("copy the database, drop its lookup indexes", timed([&] {
        QFile::copy(databasePath, copied);
        auto db = hd::db::Database::open(copied);
        for (const char* index : {"shdmx_hm_key", "shdmx_rq_key", "shdmx_kh_key"})
          db->exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(index)));
        db.reset();
        onDisk(copied);
      }),
      0, {}, kNoStall);
  qputenv("HUODAN_DIR", QFile::encodeName(copy.path()));

  // As soon as the main window stands and takes input (the progress box of
  // the index build is gone) the user opens 货单一; once that window stands
  // the program is left. A message box is noted and closed.
  QElapsedTimer clock;
  // -1 means not seen yet; a window that never appears is reported as -1.
  double mainShown = -1, firstUsable = -1;
  bool clicked = false;
  QString said;
  // A progress box stands from the start of the work (shown only after a
  // moment), and input waits meanwhile.
  auto busy = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QProgressDialog*>(w)) return true;
    return false;
  };
  QTimer watch;
  watch.setInterval(1);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        said += box->text() + u' ';
        box->done(0);
      } else if (auto* main = dynamic_cast<hd::Zbd*>(w); main && !clicked) {
        if (mainShown < 0) mainShown = msSince(clock);
        if (busy()) continue;
        // Set before the click is queued so that later ticks of the timer queue no second click.
        clicked = true;
        // The click is queued so that the window it opens appears after this pass of the timer,
        // not inside it.
        QTimer::singleShot(0, main, [main] { main->button(QStringLiteral("Command4"))->click(); });
      } else if (dynamic_cast<hd::Svrek1*>(w) && firstUsable < 0) {
        firstUsable = msSince(clock);
        // Makes the event loop that runProgram is running return, so the program ends as soon as
        // the note window stands.
        QCoreApplication::exit(0);
      }
    }
  });
  StallProbe probe;
  clock.start();
  watch.start();
  hd::runProgram(app);
  watch.stop();
  // The longest stall the probe saw while the program ran goes into the row.
  const double stall = probe.longestMs();
  row("first start without the indexes: 货单一 usable", firstUsable, 0,
      QStringLiteral("main window after %1 ms%2")
          .arg(mainShown, 0, 'f', 1)
          .arg(said.isEmpty() ? QString() : QStringLiteral("; said: ") + said),
      stall);
  // Unset so that later runs in this process use the usual folder.
  qunsetenv("HUODAN_DIR");
}

}  // namespace bench
