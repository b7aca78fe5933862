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
#include <QHash>
#include <QKeyEvent>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "app/startup.h"
#include "app/windows.h"
#include "bench/measure.h"
#include "bench/paging.h"
#include "bench/waits.h"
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
// note in fifty voided, 25,000 notes (125,000 lines) a year over eight years
// (at more lines the years come round again; at fewer than 1,000,000 an
// eighth of the notes a year, so that every year holds lines). Every note
// names a customer of the register; one note in four goes to one of twenty
// regular customers, so that a customer's statistics over years find
// thousands of lines. The lines of kEverySizeYear are of every size:
// remarks from none to longer than a page of the file, amounts from cents
// to hundreds of millions.
constexpr int kEverySizeYear = 2022;
qint64 notesPerYear(qint64 lines) { return std::clamp<qint64>(lines / 5 / 8, 1, 25000); }
const QString kRegularCustomer = QStringLiteral("杭州7贸易有限公司");

QString customerOfNote(const QString& n) {
  return QStringLiteral("(CASE WHEN %1 % 4 = 0 THEN %1 / 4 % 20 ELSE %1 % 100000 END)").arg(n);
}

void generate(Database& db, qint64 lines) {
  hd::db::Transaction tx(db);
  for (const hd::TableDef& t : hd::allTables()) db.exec(hd::createTableSql(t));
  const QString customer = customerOfNote(QStringLiteral("(x / 5)"));
  // A year's notes go through the twelve months twelve and a half times, a
  // day to 70 notes of 25,000.
  const qint64 perYear = notesPerYear(lines);
  const QString everySize =
      QStringLiteral("x / 5 / %1 % 8 = %2").arg(perYear).arg(kEverySizeYear - 2020);
  // In the year of every size the unit price runs from cents to millions.
  const QString price = QStringLiteral(
                            "(x % 997 / 10.0 * CASE WHEN %1 THEN substr('1000000', 1, 1 + x % 7)"
                            " ELSE 1 END)")
                            .arg(everySize);
  fill(db, QStringLiteral("shdmx"), lines,
       QStringList{"printf('%d', 20270101000000 + x / 5)", "x / 5 + 1",
                   "'杭州' || " + customer + " || '贸易有限公司'",
                   QStringLiteral("printf('%d-%d-%d', 2020 + x / 5 / %1 % 8, 1 + x / 5 / %2 % 12,"
                                  " 1 + x / 5 / %3 % 28)")
                       .arg(perYear)
                       .arg(std::max<qint64>(1, perYear * 2 / 25))
                       .arg(std::max<qint64>(1, perYear * 7 / 2500)),
                   "'地址' || " + customer} +
           quotedNames({"shch", "fkfs", "lxr", "hthm", "shfs"}) +
           QStringList{"'0571-88888888'", "x % 5 + 1", "'品名' || (x % 100000)",
                       "'规格' || (x % 40)", "'件'", "x % 20 + 1", "printf('%.2f', " + price + ")",
                       "printf('%.2f', (x % 20 + 1) * " + price + ")",
                       // 0 to 29 characters; one line in 97 up to 4,900.
                       "CASE WHEN " + everySize +
                           " THEN replace(hex(zeroblob(CASE WHEN x % 97 = 0 THEN x / 97 % 50 * 100"
                           " ELSE x % 30 END)), '00', '注') ELSE '' END"} +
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
    // Data of an earlier shape (customers not of the register, no year of
    // every size) is made again.
    const qint64 longRemark = 5 * notesPerYear(lines) * (kEverySizeYear - 2020) / 97 * 97 + 97 * 2;
    return db->hasTable(QStringLiteral("shdmx")) &&
           db->scalar(QStringLiteral("SELECT max(rowid) FROM shdmx")).toLongLong() >= lines &&
           db->scalar(QStringLiteral("SELECT count(*) FROM khb")).toLongLong() == kCustomers &&
           db->scalar(QStringLiteral("SELECT khmc FROM shdmx WHERE rowid = 1")) ==
               QStringLiteral("杭州0贸易有限公司") &&
           (lines <= longRemark ||
            db->scalar(QStringLiteral("SELECT length(bz) FROM shdmx WHERE rowid = ?"),
                       {longRemark + 1})
                    .toLongLong() > 100);
  } catch (const hd::db::DbError&) {
    return false;
  }
}

// The settings files of the data folder as they were, put back when the
// object goes: one the benchmark made is removed, one it changed written
// again as it was.
class SettingsFilesKept {
 public:
  explicit SettingsFilesKept(const QString& folder) : dir_(folder) {
    for (const QString& name : names()) {
      QFile f(dir_.filePath(name));
      if (f.open(QIODevice::ReadOnly)) files_.insert(name, f.readAll());
    }
  }
  ~SettingsFilesKept() {
    for (const QString& name : names())
      if (!files_.contains(name)) QFile::remove(dir_.filePath(name));
    for (auto it = files_.cbegin(); it != files_.cend(); ++it) {
      QFile f(dir_.filePath(it.key()));
      if (f.open(QIODevice::ReadOnly) && f.readAll() == it.value()) continue;
      f.close();
      if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(it.value());
    }
  }
  SettingsFilesKept(const SettingsFilesKept&) = delete;
  SettingsFilesKept& operator=(const SettingsFilesKept&) = delete;

 private:
  QStringList names() const {
    return dir_.entryList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden);
  }
  QDir dir_;
  QHash<QString, QByteArray> files_;
};

// Statistics in the search window, the whole operation as the user sees
// it (the query, the count and total in their boxes, the grid's first rows
// painted), against the sqlite3 tool computing the same count and total on
// the same file. The two take turns, several times, so that the load of a
// shared machine falls on both alike; the figures are the medians and the
// median of the ratios of each turn.
struct StatisticsCase {
  const char* what;
  QDate from, to;
  QString company;
  const char* toolWhat;
  QString toolSql;
  const char* ratioWhat;
  // Run once by the tool, for comparison: what and how.
  std::vector<std::pair<const char*, QString>> more;
};

// The tool tests what the program tests with the engine's own functions:
// the state, the two columns an empty search text asks for (a customer name
// it matches by a pattern), and the lines without a month key. The day
// itself it cannot read as the program does (whether a stored day exists);
// for whole years the month key already holds the lines of those years,
// and this data has no impossible days. A line without a month key it
// takes when its text starts with one of the years.
QString toolTests(const QString& company) {
  return QStringLiteral("shdzt = '已打印' AND %1 AND pm IS NOT NULL")
      .arg(company.isEmpty() ? QStringLiteral("khmc IS NOT NULL")
                             : QStringLiteral("khmc LIKE '%%1%'").arg(company));
}

QString undatedInYears(int from, int to) {
  return QStringLiteral("substr(ltrim(rq), 1, 4) BETWEEN '%1' AND '%2'").arg(from).arg(to);
}

// Through the month-key index.
QString toolByMonths(int from, int to, const QString& company) {
  return QStringLiteral(
             "SELECT count(*), total(je) FROM (SELECT je FROM shdmx WHERE %1 BETWEEN %2 AND %3 "
             "AND %4 UNION ALL SELECT je FROM shdmx WHERE %1 IS NULL AND %4 AND %5);")
      .arg(hd::kNoteMonthKey)
      .arg(from * 100 + 1)
      .arg(to * 100 + 12)
      .arg(toolTests(company), undatedInYears(from, to));
}

// Through the customer index: each stored customer name once, then the
// lines of the names that match.
QString toolByCustomer(int from, int to, const QString& company) {
  return QStringLiteral(
             "WITH RECURSIVE names(k) AS (SELECT (SELECT khmc FROM shdmx INDEXED BY shdmx_kh_key "
             "WHERE khmc IS NOT NULL ORDER BY khmc LIMIT 1) UNION ALL SELECT (SELECT khmc FROM "
             "shdmx INDEXED BY shdmx_kh_key WHERE khmc > k ORDER BY khmc LIMIT 1) FROM names "
             "WHERE k IS NOT NULL), wanted(k) AS MATERIALIZED (SELECT k FROM names WHERE k LIKE "
             "'%%6%') SELECT count(*), total(je) FROM (SELECT je FROM wanted, shdmx INDEXED BY "
             "shdmx_kh_key WHERE khmc = wanted.k AND %1 BETWEEN %2 AND %3 AND %4 UNION ALL "
             "SELECT je FROM wanted, shdmx INDEXED BY shdmx_kh_key WHERE khmc = wanted.k AND %1 "
             "IS NULL AND %4 AND %5);")
      .arg(hd::kNoteMonthKey)
      .arg(from * 100 + 1)
      .arg(to * 100 + 12)
      .arg(toolTests(company), undatedInYears(from, to), company);
}

QString spread(const std::vector<double>& v) {
  return QStringLiteral("median of %1; %2 .. %3")
      .arg(v.size())
      .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 1)
      .arg(*std::max_element(v.begin(), v.end()), 0, 'f', 1);
}

void timeStatistics(hd::Shdcx3& window, const QString& path, const StatisticsCase& c) {
  auto statistics = [&] {
    window.setText(QStringLiteral("Text7"), c.company);
    window.setDates(c.from, c.to);
    window.queryPrintedNoteLines();
    window.repaint();
  };
  constexpr int kTurns = 7;
  std::vector<double> program, tool, ratios;
  double stall = 0;
  QString toolFound;
  for (int turn = 0; turn < kTurns; ++turn) {
    StallProbe probe;
    program.push_back(timed(statistics));
    stall = std::max(stall, probe.longestMs());
    const auto [ms, out] = sqliteTool(path, c.toolSql);
    tool.push_back(ms);
    toolFound = out;
    if (ms > 0) ratios.push_back(program.back() / ms);
  }
  const QString found =
      QStringLiteral("%1 lines, total %2")
          .arg(window.text(QStringLiteral("Text18")), window.text(QStringLiteral("Text13")));
  row(c.what, median(program), 300, QStringLiteral("%1 (%2)").arg(found, spread(program)), stall);
  row(c.toolWhat, median(tool), 0, QStringLiteral("%1 (%2)").arg(toolFound, spread(tool)),
      kNoStall);
  for (const auto& [what, sql] : c.more) {
    const auto [ms, out] = sqliteTool(path, sql);
    row(what, ms, 0, out, kNoStall);
  }
  const double ratio = median(ratios);
  std::printf("%-50s %9.2f  %8s  %-6s\n", c.ratioWhat, ratio, "< 1.5",
              ratio > 0 && ratio <= 1.5 ? "ok" : "MISSED");
  std::fflush(stdout);
  window.setText(QStringLiteral("Text7"), QString());
}

void timeStatistics(hd::Shdcx3& window, const QString& path) {
  const QString scan = QStringLiteral(
      "SELECT count(*), total(je) FROM shdmx WHERE shdzt = '已打印' AND rq LIKE '2021-%';");
  timeStatistics(window, path,
                 {"shdcx3: statistics over one year (on screen)",
                  QDate(2021, 1, 1),
                  QDate(2021, 12, 31),
                  {},
                  "sqlite3 tool: the same lines by the month-key index",
                  toolByMonths(2021, 2021, {}),
                  "statistics: program / sqlite3 tool (median)",
                  {{"sqlite3 tool: the same statistics by a scan", scan}}});
  const int y = kEverySizeYear;
  timeStatistics(window, path,
                 {"shdcx3: statistics, a year of lines of every size",
                  QDate(y, 1, 1),
                  QDate(y, 12, 31),
                  {},
                  "sqlite3 tool: the same lines by the month-key index",
                  toolByMonths(y, y, {}),
                  "lines of every size: program / sqlite3 tool",
                  {}});
  timeStatistics(window, path,
                 {"shdcx3: statistics, five years, one customer",
                  QDate(2021, 1, 1),
                  QDate(2025, 12, 31),
                  kRegularCustomer,
                  "sqlite3 tool: the same lines by the customer index",
                  toolByCustomer(2021, 2025, kRegularCustomer),
                  "five years, one customer: program / sqlite3 tool",
                  {{"sqlite3 tool: the same lines by the month-key index",
                    toolByMonths(2021, 2025, kRegularCustomer)}}});
}

void pressCtrlEnd(QTableView* grid) {
  grid->setFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
  QApplication::sendEvent(grid, &press);
  grid->viewport()->repaint();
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

// Every other window the main window opens, through the program's own
// list of them, so that none is left out.
void openTheOthers(hd::AppContext& context, double goal,
                   std::vector<std::unique_ptr<QWidget>>& open) {
  const hd::WindowRegistry windows = hd::programWindows();
  QStringList names = windows.names();
  names.sort();
  for (const QString& name : names) {
    if (std::any_of(open.begin(), open.end(),
                    [&](const auto& w) { return w->objectName() == name; }))
      continue;
    std::unique_ptr<QWidget> w;
    measure(qPrintable(name + QStringLiteral(": open")), goal, [&] {
      w.reset(windows.create(name, context, nullptr));
      if (w) showNow(*w);
    });
    if (w) open.push_back(std::move(w));
  }
}

void timeWindows(const QString& folder, qint64 lines) {
  auto dialogs = std::make_unique<BenchDialogs>();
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
  timeNoteWindow<hd::Svrek9>("svrek9", 200, context, open, *script, 200);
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
  timeStatistics(*shdcx3, context.databasePath());

  openTimed<hd::Khsz2>("khsz2: open", openGoal, context, open);
  measure("pmggxz: open", openGoal, [&] { showNow(hd::productPicker(context)); });

  const qint64 peakKb = statusKb("VmHWM:");
  std::printf("%-50s %9.1f  %8s  %-6s (now %.1f MB)\n", "peak memory, every window open (MB)",
              peakKb / 1024.0, "< 100", peakKb / 1024.0 < 100 ? "ok" : "MISSED",
              statusKb("VmRSS:") / 1024.0);
  timeExport(*shdcx3, *script, QDate(2021, 1, 1), QDate(2021, 12, 31));
  openTheOthers(context, openGoal, open);
  open.clear();

  // A settings file of 100 MB whose keys come last in their section: the
  // window reads it once, not once per key.
  {
    const SettingsFilesKept kept(folder);
    QFile ini(QDir(folder).filePath(QStringLiteral("vrek1.ini")));
    if (ini.open(QIODevice::WriteOnly)) {
      ini.write("[MyApp]\r\n");
      QByteArray filler;
      for (int i = 0; i < 100000; ++i)
        filler += "filler" + QByteArray::number(i) + "=0123456789\r\n";
      while (ini.size() < 100 * 1024 * 1024) ini.write(filler);
      ini.write("gs4text35=570\r\ngs4text110=18\r\n");
      ini.close();
      std::unique_ptr<hd::Svrek1> big;
      const DamagedFile damaged;
      measure(
          "svrek1: open with a 100 MB settings file", 0,
          [&] {
            big = std::make_unique<hd::Svrek1>(context);
            big->show();
          },
          [&] {
            return QStringLiteral("x offset %1 twips").arg(big->text(QStringLiteral("gs4Text35")));
          });
    }
  }
  delete context.picker.data();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  hd::Application app(argc, argv);
  qint64 lines = 1000000;
  QString folder;
  const QStringList args = app.arguments().mid(1);
  for (int i = 0; i < args.size(); ++i) {
    bool number = true;
    if (args[i] == QStringLiteral("--lines") && i + 1 < args.size())
      lines = args[++i].toLongLong(&number);
    else if (!args[i].startsWith(u'-') && folder.isEmpty())
      folder = args[i];
    else
      number = false;
    if (!number || lines < 1) {
      std::fprintf(stderr, "usage: huodan_bench [--lines N] [folder]\n");
      return 2;
    }
  }
  QTemporaryDir temp;
  if (folder.isEmpty()) folder = temp.path();
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath(hd::kDatabaseFileName);

  try {
    std::printf("%s, %lld stored lines\n\n", path.toUtf8().constData(), lines);
    printHead();
    // The benchmark's own preparations: no user waits for them.
    if (!holdsLines(path, lines)) {
      QFile::remove(path);
      auto db = Database::open(path, true);
      row("generate the tables", timed([&] { generate(*db, lines); }), 0,
          QStringLiteral("%1 / %2 / %3 rows").arg(lines).arg(kCustomers).arg(kProducts), kNoStall);
    }
    {
      // Once for a file written by an earlier version or another program.
      auto db = Database::open(path);
      row("bring the note lookup indexes up to date", timed([&] { hd::ensureNoteLookup(*db); }), 0,
          {}, kNoStall);
    }
    {
      const SettingsFilesKept kept(folder);
      timeWindows(folder, lines);
    }
    timePaging(folder, lines);
    timeFirstOpen(app, path);
    printLongestStall();
  } catch (const hd::db::DbError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
