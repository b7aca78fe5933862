// Times the record-set operations the windows rely on, over tables of the
// sizes a long-used installation reaches. Not part of the test run.
//   huodan_bench [folder]   (default: a temporary folder, removed at the end)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

#include "common/context.h"
#include "common/tables.h"
#include "customers/khsz2.h"
#include "formats/format1/hdcd1.h"
#include "formats/format1/svrek1.h"
#include "platform/db/database.h"
#include "products/picker.h"
#include "products/pmggxz.h"
#include "search/hdxg2.h"
#include "search/shdcx3.h"

using hd::db::Database;
using hd::db::RecordSet;

namespace {

constexpr qint64 kNoteLines = 1000000;
constexpr qint64 kCustomers = 100000;
constexpr qint64 kProducts = 100000;

QStringList numbered(const QString& stem, int n) {
  QStringList names;
  for (int i = 1; i <= n; ++i) names << stem + QString::number(i);
  return names;
}

// The tables as the program keeps them: every column text, in this order.
void createSchema(Database& db) {
  for (const hd::TableDef& t : hd::allTables()) db.exec(hd::createTableSql(t));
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

void fillTables(Database& db) {
  hd::db::Transaction tx(db);
  // Five lines per note; one note in fifty voided.
  fill(
      db, QStringLiteral("shdmx"), kNoteLines,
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

void report(const char* what, const std::function<QString()>& op) {
  QElapsedTimer t;
  t.start();
  QString result = op();
  std::printf("%-52s %9.1f   %s\n", what, double(t.nsecsElapsed()) / 1e6,
              result.toUtf8().constData());
}

QString pageText(RecordSet& rs, qint64 offset, qint64 count) {
  auto rows = rs.page(offset, count);
  return QStringLiteral("%1 rows, fetched %2").arg(rows.size()).arg(rs.rowsFetched());
}

}  // namespace

// Opens the windows over the big tables and times what the user waits for.
void timeWindows(const QString& folder) {
  auto dialogs = std::make_unique<hd::ScriptedDialogs>();
  hd::ScriptedDialogs* script = dialogs.get();
  hd::AppContext context(folder, std::make_unique<hd::SystemClock>(), std::move(dialogs),
                         std::make_unique<hd::print::RecordingPrintService>(),
                         std::make_unique<hd::RecordingShell>());
  std::unique_ptr<hd::Svrek1> note;
  report("svrek1: open", [&] {
    note = std::make_unique<hd::Svrek1>(context);
    note->show();
    return note->text(QStringLiteral("Text42"));
  });
  report("svrek1: print and store a three-line note", [&] {
    for (int k = 0; k < 3; ++k) {
      const hd::NoteLine& l = note->lines()[k];
      note->setText(l.name, QStringLiteral("货物"));
      note->setText(l.sl, QStringLiteral("2"));
      note->setText(l.dj, QStringLiteral("3"));
      note->recalcLine(k);
    }
    script->answer(hd::Answer::Yes);
    note->printAndStoreNote();
    return note->text(QStringLiteral("Text42"));
  });
  report("hdcd1: open + look up a note", [&] {
    hd::Hdcd1 reprint(context);
    reprint.setText(QStringLiteral("Text29"), QString::number(kNoteLines / 5 / 2));
    reprint.findNoteByNumber();
    return reprint.text(QStringLiteral("Text99"));
  });
  report("shdcx3: open + statistics over a year", [&] {
    hd::Shdcx3 search(context);
    search.show();
    search.setDates(QDate(2021, 1, 1), QDate(2021, 12, 31));
    search.queryPrintedNoteLines();
    return search.text(QStringLiteral("Text17"));
  });
  report("hdxg2: open over every stored line", [&] {
    hd::Hdxg2 browse(context);
    browse.show();
    return QStringLiteral("shown");
  });
  report("khsz2: open", [&] {
    hd::Khsz2 customers(context);
    customers.show();
    return QStringLiteral("shown");
  });
  report("pmggxz: open", [&] {
    hd::productPicker(context).show();
    return QStringLiteral("shown");
  });
  report("svrek1: open with a 100 MB settings file", [&] {
    // Its keys come last, after 100 MB of other keys in their section.
    QFile ini(QDir(folder).filePath(QStringLiteral("vrek1.ini")));
    if (!ini.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write vrek1.ini");
    ini.write("[MyApp]\r\n");
    QByteArray filler;
    for (int i = 0; i < 100000; ++i) filler += "filler" + QByteArray::number(i) + "=0123456789\r\n";
    while (ini.size() < 100 * 1024 * 1024) ini.write(filler);
    ini.write("gs4text35=570\r\ngs4text110=18\r\n");
    ini.close();
    QElapsedTimer t;
    t.start();
    hd::Svrek1 big(context);
    big.show();
    const QString result = QStringLiteral("x offset %1 twips, %2 ms")
                               .arg(big.text(QStringLiteral("gs4Text35")))
                               .arg(t.elapsed());
    ini.remove();
    return result;
  });
  delete context.picker.data();
}

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir temp;
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
  const QString path = QDir(folder).filePath(hd::kDatabaseFileName);
  QFile::remove(path);

  try {
    auto db = Database::open(path, true);
    std::printf("%s\n\n%-52s %9s   %s\n", path.toUtf8().constData(), "operation", "ms", "result");
    report("create schema + fill tables", [&] {
      createSchema(*db);
      fillTables(*db);
      return QStringLiteral("%1 / %2 / %3 rows").arg(kNoteLines).arg(kCustomers).arg(kProducts);
    });

    std::unique_ptr<RecordSet> notes;
    report("shdmx: open record set + moveLast", [&] {
      notes = std::make_unique<RecordSet>(*db, QStringLiteral("shdmx"));
      notes->moveLast();
      return QStringLiteral("fetched %1").arg(notes->rowsFetched());
    });
    report("shdmx: recordCount", [&] { return QString::number(notes->recordCount()); });
    report("shdmx: moveToPosition(count - 30)", [&] {
      notes->moveToPosition(kNoteLines - 30);
      return notes->field(QStringLiteral("shdxtbh"));
    });
    report("shdmx: note lookup val(shdhm) = ? + read its lines", [&] {
      RecordSet note(*db, QStringLiteral("shdmx"), QStringLiteral("val(shdhm) = ?"),
                     {kNoteLines / 5 / 2});
      int lines = 0;
      for (; !note.eof(); note.moveNext()) ++lines;
      return QStringLiteral("%1 lines").arg(lines);
    });
    report("shdmx: statistics sum(val(je)) by state and date", [&] {
      return db->scalar(
          QStringLiteral(
              "SELECT sum(val(je)) FROM shdmx WHERE shdzt = ? AND textdate(rq) BETWEEN ? AND ?"),
          {QStringLiteral("已打印"), QStringLiteral("2021-01-01"), QStringLiteral("2021-12-31")});
    });
    report("khb: gsmc like '%' || ? || '%' + page of 30", [&] {
      RecordSet rs(*db, QStringLiteral("khb"), QStringLiteral("gsmc LIKE '%' || ? || '%'"),
                   {QStringLiteral("9999")});
      return pageText(rs, 0, 30);
    });
    report("khb: gsmczmjc like '%' || ? || '%' + page of 30", [&] {
      RecordSet rs(*db, QStringLiteral("khb"), QStringLiteral("gsmczmjc LIKE '%' || ? || '%'"),
                   {QStringLiteral("9999")});
      return pageText(rs, 0, 30);
    });
    report("pmgg: open record set + page of 30", [&] {
      RecordSet rs(*db, QStringLiteral("pmgg"));
      return pageText(rs, 0, 30);
    });
    db.reset();
    timeWindows(folder);
  } catch (const hd::db::DbError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
