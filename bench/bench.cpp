// Times the windows over tables of the sizes a long-used installation
// reaches, and prints each figure beside its goal. Not part of the test run.
//   huodan_bench [--lines N] [folder]
// N stored note lines (default 1000000), 100,000 customers and products. A
// folder that already holds a database of that size is used as it is, so a
// large run is generated once and timed again and again; without a folder a
// temporary one is used and removed at the end.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "bench/measure.h"
#include "common/context.h"
#include "common/notelookup.h"
#include "common/recordgrid.h"
#include "common/tables.h"
#include "customers/khsz2.h"
#include "formats/format1/hdcd1.h"
#include "formats/format1/svrek1.h"
#include "formats/format3/hdcd3.h"
#include "formats/format3/svrek3.h"
#include "formats/format4/hdcd4.h"
#include "formats/format4/svrek4.h"
#include "formats/format5/hdcd5.h"
#include "formats/format5/svrek5.h"
#include "formats/format6/hdcd6.h"
#include "formats/format6/svrek6.h"
#include "formats/format7/hdcd7.h"
#include "formats/format7/svrek7.h"
#include "formats/format8/hdcd8.h"
#include "formats/format8/svrek8.h"
#include "formats/format9/svrek9.h"
#include "platform/db/database.h"
#include "products/picker.h"
#include "products/pmggxz.h"
#include "search/hdxg.h"
#include "search/hdxg2.h"
#include "search/shdcx3.h"
#include "search/shdzf.h"

using hd::db::Database;
using namespace bench;

namespace {

constexpr qint64 kCustomers = 100000;
constexpr qint64 kProducts = 100000;

QStringList numbered(const QString& stem, int n) {
  QStringList names;
  for (int i = 1; i <= n; ++i) names << stem + QString::number(i);
  return names;
}

// Appends rows x = 0 .. count-1, one SQL expression of x per column.
void fill(Database& db, const QString& table, qint64 count, const QStringList& expressions) {
  db.exec(QStringLiteral(
              "WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ? - 1) "
              "INSERT INTO %1 SELECT %2 FROM c")
              .arg(table, expressions.join(QStringLiteral(", "))),
          {count});
}

QStringList quotedNames(const QStringList& names) {
  QStringList out;
  for (const auto& n : names) out << u'\'' + n + u'\'';
  return out;
}

// The tables as the program keeps them, filled: five lines per note, one
// note in fifty voided, 25,000 notes (125,000 lines) a year over eight years.
void generate(Database& db, qint64 lines) {
  hd::db::Transaction tx(db);
  for (const hd::TableDef& t : hd::allTables()) db.exec(hd::createTableSql(t));
  fill(
      db, QStringLiteral("shdmx"), lines,
      QStringList{"printf('%d', 20270101000000 + x / 5)", "x / 5 + 1", "'客户' || (x / 5 % 100000)",
                  "printf('%d-%d-%d', 2020 + x / 5 / 25000 % 8, 1 + x / 5 / 2000 % 12, 1 + x / 5 / "
                  "70 % 28)",
                  "'地址' || (x / 5 % 100000)"} +
          quotedNames({"shch", "fkfs", "lxr", "hthm", "shfs"}) +
          QStringList{"'0571-88888888'", "x % 5 + 1", "'品名' || (x % 100000)",
                      "'规格' || (x % 40)", "'件'", "x % 20 + 1", "printf('%.2f', x % 997 / 10.0)",
                      "printf('%.2f', (x % 20 + 1) * (x % 997 / 10.0))", "''"} +
          quotedNames({"cbj", "ys", "zk"}) +
          QStringList{"'张三'", "CASE WHEN x / 5 % 50 = 0 THEN '已作废' ELSE '已打印' END"} +
          quotedNames(numbered("by", 10)));
  fill(db, QStringLiteral("khb"), kCustomers,
       QStringList{"'杭州' || x || '贸易有限公司'", "'0571'", "printf('%08d', x)", "'地址' || x",
                   "'浙江'", "'杭州'", "'联系人' || (x % 100)", "''", "printf('13%09d', x)"} +
           QStringList{"'3'", "'1'", "'0'", "'0'", "'0'", "'0'"} +
           QStringList{"'c' || x || '@example.com'", "''", "'86'", "'HZ' || x || 'MYYXGS'"});
  fill(db, QStringLiteral("pmgg"), kProducts,
       QStringList{"x + 1", "x % 5 + 1", "'品名' || x", "'规格' || (x % 40)", "'件'",
                   "printf('%.2f', x % 997 / 10.0)", "''", "'张三'", "'2027-3-2'", "'PM' || x"} +
           quotedNames(numbered("by", 10)));
  tx.commit();
}

bool holdsLines(const QString& path, qint64 lines) {
  if (!QFile::exists(path)) return false;
  try {
    auto db = Database::open(path);
    return db->hasTable(QStringLiteral("shdmx")) &&
           db->scalar(QStringLiteral("SELECT max(rowid) FROM shdmx")).toLongLong() >= lines &&
           db->scalar(QStringLiteral("SELECT count(*) FROM khb")).toLongLong() == kCustomers;
  } catch (const hd::db::DbError&) {
    return false;
  }
}

// A year of statistics in the search window, the whole operation as the
// user sees it (the query, the count and total in their boxes, the grid's
// first rows painted), against the sqlite3 tool computing the same count
// and total on the same file. The two take turns, several times, so that
// the load of a shared machine falls on both alike; the figures are the
// medians and the median of the ratios of each turn.
void timeStatistics(hd::Shdcx3& window, const QString& path, qint64 lines) {
  window.setDates(QDate(2021, 1, 1), QDate(2021, 12, 31));
  auto statistics = [&] {
    window.queryPrintedNoteLines();
    window.repaint();
  };
  // The tool reaches the same lines through the program's month-key index
  // and tests what the program tests with the engine's own functions: the
  // state, the two columns an empty search text asks for, and the lines
  // without a month key. The day itself it cannot read as the program does
  // (whether a stored day exists); for a whole year the month key already
  // holds the lines of that year, and this data has no impossible days. A
  // line without a month key it takes when its text starts with the year.
  const QString tests = QStringLiteral("shdzt = '已打印' AND khmc IS NOT NULL AND pm IS NOT NULL");
  const QString sameLines =
      QStringLiteral(
          "SELECT count(*), total(je) FROM (SELECT je FROM shdmx WHERE %1 BETWEEN 202101 AND "
          "202112 AND %2 UNION ALL SELECT je FROM shdmx WHERE %1 IS NULL AND %2 AND ltrim(rq) "
          "LIKE '2021%');")
          .arg(hd::kNoteMonthKey, tests);
  const QString scan = QStringLiteral(
      "SELECT count(*), total(je) FROM shdmx WHERE shdzt = '已打印' AND rq LIKE '2021-%';");

  constexpr int kTurns = 7;
  std::vector<double> program, tool, ratios;
  QString found, toolFound;
  for (int turn = 0; turn < kTurns; ++turn) {
    program.push_back(timed(statistics));
    const auto [ms, out] = sqliteTool(path, sameLines);
    tool.push_back(ms);
    toolFound = out;
    if (ms > 0) ratios.push_back(program.back() / ms);
  }
  found = QStringLiteral("%1 lines, total %2")
              .arg(window.text(QStringLiteral("Text18")), window.text(QStringLiteral("Text13")));
  row("shdcx3: statistics over one year (on screen)", median(program), lines <= 1000000 ? 300 : 0,
      QStringLiteral("%1 (median of %2; %3 .. %4)")
          .arg(found)
          .arg(kTurns)
          .arg(*std::min_element(program.begin(), program.end()), 0, 'f', 1)
          .arg(*std::max_element(program.begin(), program.end()), 0, 'f', 1));
  row("sqlite3 tool: the same lines by the month-key index", median(tool), 0,
      QStringLiteral("%1 (median of %2; %3 .. %4)")
          .arg(toolFound)
          .arg(kTurns)
          .arg(*std::min_element(tool.begin(), tool.end()), 0, 'f', 1)
          .arg(*std::max_element(tool.begin(), tool.end()), 0, 'f', 1));
  const auto [scanMs, scanOut] = sqliteTool(path, scan);
  row("sqlite3 tool: the same statistics by a scan", scanMs, 0, scanOut);
  const double ratio = median(ratios);
  std::printf("%-50s %9.2f  %8s  %-6s\n", "statistics: program / sqlite3 tool (median)", ratio,
              "< 1.5", ratio > 0 && ratio <= 1.5 ? "ok" : "MISSED");
  std::fflush(stdout);
}

void pressCtrlEnd(QTableView* grid) {
  grid->setFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
  QApplication::sendEvent(grid, &press);
  grid->viewport()->repaint();
}

// Opens and shows a window as the user would, timed; it stays open in `open`.
template <class W>
W* openTimed(const char* what, double goal, hd::AppContext& context,
             std::vector<std::unique_ptr<QWidget>>& open) {
  std::unique_ptr<W> w;
  measure(what, goal, [&] {
    w = std::make_unique<W>(context);
    showNow(*w);
  });
  W* shown = w.get();
  open.push_back(std::move(w));
  return shown;
}

// Opens a note window, then prints and stores a three-line note in it.
template <class W>
void timeNoteWindow(const char* name, double openGoal, hd::AppContext& context,
                    std::vector<std::unique_ptr<QWidget>>& open, hd::ScriptedDialogs& script,
                    double printGoal = 0) {
  const QString prefix = QString::fromLatin1(name) + QStringLiteral(": ");
  W* note = openTimed<W>(qPrintable(prefix + QStringLiteral("open")), openGoal, context, open);
  measure(
      qPrintable(prefix + QStringLiteral("print and store a three-line note")), printGoal,
      [&] {
        for (int k = 0; k < 3; ++k) {
          const hd::NoteLine& l = note->lines()[k];
          note->setText(l.name, QStringLiteral("货物"));
          note->setText(l.sl, QStringLiteral("2"));
          note->setText(l.dj, QStringLiteral("3"));
          note->recalcLine(k);
        }
        script.answer(hd::Answer::Yes);
        note->printAndStoreNote();
      },
      [&] {
        return QStringLiteral("next number ") + note->text(note->description().entry.header.number);
      });
}

void timeWindows(const QString& folder, qint64 lines) {
  auto dialogs = std::make_unique<hd::ScriptedDialogs>();
  hd::ScriptedDialogs* script = dialogs.get();
  hd::AppContext context(folder, std::make_unique<hd::SystemClock>(), std::move(dialogs),
                         std::make_unique<hd::print::RecordingPrintService>(),
                         std::make_unique<hd::RecordingShell>());
  const double openGoal = lines <= 1000000 ? 100 : 200;
  const double lookupGoal = 20;
  const QString middleNote = QString::number(lines / 5 / 2);
  // Every window stays open to the end, for the memory figure.
  std::vector<std::unique_ptr<QWidget>> open;

  // Types a number into the window's box and clicks its find button.
  auto lookUp = [&](const char* what, hd::Form* w, const char* box, const char* button,
                    std::function<QString()> result) {
    measure(
        what, lookupGoal,
        [&] {
          w->setText(QString::fromLatin1(box), middleNote);
          w->button(QString::fromLatin1(button))->click();
        },
        std::move(result));
  };
  auto shownLines = [](hd::RecordGrid* g) {
    return [g] { return QStringLiteral("%1 lines").arg(g->model()->rowCount()); };
  };

  timeNoteWindow<hd::Svrek1>("svrek1", openGoal, context, open, *script);
  timeNoteWindow<hd::Svrek3>("svrek3", openGoal, context, open, *script);
  timeNoteWindow<hd::Svrek4>("svrek4", openGoal, context, open, *script);
  timeNoteWindow<hd::Svrek6>("svrek6", openGoal, context, open, *script);

  timeNoteWindow<hd::Svrek5>("svrek5", openGoal, context, open, *script);
  openTimed<hd::Svrek7>("svrek7: open", openGoal, context, open);
  timeNoteWindow<hd::Svrek8>("svrek8", openGoal, context, open, *script, 200);
  timeNoteWindow<hd::Svrek9>("svrek9", lines <= 1000000 ? 200 : 0, context, open, *script, 200);
  hd::Hdcd7* hdcd7 = openTimed<hd::Hdcd7>("hdcd7: open", openGoal, context, open);
  lookUp("hdcd7: look up a note by number", hdcd7, "Text29", "Command5",
         [&] { return QStringLiteral("total ") + hdcd7->text(QStringLiteral("Text99")); });

  hd::Hdcd8* hdcd8 = openTimed<hd::Hdcd8>("hdcd8: open", openGoal, context, open);
  lookUp("hdcd8: look up a note by number", hdcd8, "Text29", "Command5",
         [&] { return QStringLiteral("total ") + hdcd8->text(QStringLiteral("Text99")); });

  hd::Hdcd1* hdcd1 = openTimed<hd::Hdcd1>("hdcd1: open", openGoal, context, open);
  lookUp("hdcd1: look up a note by number", hdcd1, "Text29", "Command5",
         [&] { return QStringLiteral("total ") + hdcd1->text(QStringLiteral("Text99")); });

  hd::Hdcd5* hdcd5 = openTimed<hd::Hdcd5>("hdcd5: open", openGoal, context, open);
  lookUp("hdcd5: look up a note by number", hdcd5, "Text29", "Command5",
         [&] { return QStringLiteral("total ") + hdcd5->text(QStringLiteral("Text99")); });

  hd::Hdcd6* hdcd6 = openTimed<hd::Hdcd6>("hdcd6: open", openGoal, context, open);
  lookUp("hdcd6: look up a note by number", hdcd6, "Text29", "Command5",
         [&] { return QStringLiteral("total ") + hdcd6->text(QStringLiteral("Text99")); });

  hd::Hdcd3* hdcd3 = openTimed<hd::Hdcd3>("hdcd3: open", openGoal, context, open);
  lookUp("hdcd3: look up a note by number", hdcd3, "Text29", "Command8",
         [&] { return QStringLiteral("total ") + hdcd3->text(QStringLiteral("Text99")); });

  hd::Hdcd4* hdcd4 = openTimed<hd::Hdcd4>("hdcd4: open", openGoal, context, open);
  lookUp("hdcd4: look up a note by number", hdcd4, "Text29", "Command8",
         [&] { return QStringLiteral("total ") + hdcd4->text(QStringLiteral("Text99")); });

  hd::Shdzf* shdzf = openTimed<hd::Shdzf>("shdzf: open", openGoal, context, open);
  lookUp("shdzf: look up a note by number", shdzf, "Text1", "Command2", shownLines(shdzf->grid()));
  auto lastBox = [script] { return [script] { return script->lastText(); }; };
  script->answer(hd::Answer::Yes);
  measure(
      "shdzf: void the note", lookupGoal,
      [&] { shdzf->button(QStringLiteral("Command5"))->click(); }, lastBox());
  script->answer(hd::Answer::Yes);
  measure(
      "shdzf: restore the note", lookupGoal,
      [&] { shdzf->button(QStringLiteral("Command1"))->click(); }, lastBox());

  hd::Hdxg* hdxg = openTimed<hd::Hdxg>("hdxg: open", openGoal, context, open);
  lookUp("hdxg: look up a note by number", hdxg, "Text21", "Command9", shownLines(hdxg->grid()));

  hd::Hdxg2* hdxg2 = openTimed<hd::Hdxg2>("hdxg2: open", openGoal, context, open);
  hd::RecordGrid* browse = hdxg2->findChild<hd::RecordGrid*>(QStringLiteral("DataGrid1"));
  measure(
      "hdxg2: jump to the last row (Ctrl+End)", lookupGoal, [&] { pressCtrlEnd(browse); },
      [&] {
        return QStringLiteral("row %1, number %2")
            .arg(browse->recordModel()->base() + browse->currentIndex().row() + 1)
            .arg(browse->currentIndex().data().toString());
      });

  hd::Shdcx3* shdcx3 = openTimed<hd::Shdcx3>("shdcx3: open", openGoal, context, open);
  timeStatistics(*shdcx3, context.databasePath(), lines);

  openTimed<hd::Khsz2>("khsz2: open", openGoal, context, open);
  measure("pmggxz: open", openGoal, [&] { showNow(hd::productPicker(context)); });

  const qint64 peakKb = statusKb("VmHWM:");
  std::printf("%-50s %9.1f  %8s  %-6s (now %.1f MB)\n", "peak memory, every window open (MB)",
              peakKb / 1024.0, "< 100", peakKb / 1024.0 < 100 ? "ok" : "MISSED",
              statusKb("VmRSS:") / 1024.0);
  open.clear();

  // A settings file of 100 MB whose keys come last in their section: the
  // window reads it once, not once per key.
  QFile ini(QDir(folder).filePath(QStringLiteral("vrek1.ini")));
  const QByteArray kept = ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
  ini.close();
  if (ini.open(QIODevice::WriteOnly)) {
    ini.write("[MyApp]\r\n");
    QByteArray filler;
    for (int i = 0; i < 100000; ++i) filler += "filler" + QByteArray::number(i) + "=0123456789\r\n";
    while (ini.size() < 100 * 1024 * 1024) ini.write(filler);
    ini.write("gs4text35=570\r\ngs4text110=18\r\n");
    ini.close();
    std::unique_ptr<hd::Svrek1> big;
    measure(
        "svrek1: open with a 100 MB settings file", 0,
        [&] {
          big = std::make_unique<hd::Svrek1>(context);
          big->show();
        },
        [&] {
          return QStringLiteral("x offset %1 twips").arg(big->text(QStringLiteral("gs4Text35")));
        });
    big.reset();
    if (ini.open(QIODevice::WriteOnly)) ini.write(kept);
  }
  delete context.picker.data();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  qint64 lines = 1000000;
  QString folder;
  const QStringList args = app.arguments().mid(1);
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QStringLiteral("--lines") && i + 1 < args.size())
      lines = args[++i].toLongLong();
    else
      folder = args[i];
  }
  QTemporaryDir temp;
  if (folder.isEmpty()) folder = temp.path();
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath(hd::kDatabaseFileName);

  try {
    std::printf("%s, %lld stored lines\n\n%-50s %9s  %8s  %-6s %5s %5s  %s\n",
                path.toUtf8().constData(), lines, "operation", "ms", "goal ms", "", "RSS MB",
                "peak", "result");
    if (!holdsLines(path, lines)) {
      QFile::remove(path);
      auto db = Database::open(path, true);
      measure(
          "generate the tables", 0, [&] { generate(*db, lines); },
          [&] {
            return QStringLiteral("%1 / %2 / %3 rows").arg(lines).arg(kCustomers).arg(kProducts);
          });
    }
    {
      // Once for a file written by an earlier version or another program.
      auto db = Database::open(path);
      measure("bring the note lookup indexes up to date", 0, [&] { hd::ensureNoteLookup(*db); });
    }
    timeWindows(folder, lines);
  } catch (const hd::db::DbError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
