#include "app/xfsjk.h"

#include <QCheckBox>
#include <QProcess>
#include <QStandardPaths>
#include <map>

#include "app/windows.h"
#include "app/zbd.h"
#include "common/dbfiles.h"
#include "common/programfolder.h"
#include "tests/app/maintenance_fixture.h"
#include "tests/support/damage.h"

namespace hd {
namespace {

const QString kDone = QStringLiteral("已完成数据库的修复工作！");

struct XfsjkTest : test::MaintenanceTest {
  Xfsjk& open() { return show<Xfsjk>(); }
  void repair(const QString& path, bool datedCopy) {
    window->setText("Text1", path);
    window->get<QCheckBox>("Check1")->setChecked(datedCopy);
    click("Command1");
  }
  static QString pragma(const QString& path, const QString& name) {
    return db::Database::open(path)->scalar("pragma " + name);
  }
};

TEST_F(XfsjkTest, OpensWithAnEmptyPathAndTheCopyTicked) {
  Xfsjk& w = open();
  EXPECT_EQ(w.windowTitle(), "修复数据库");
  EXPECT_EQ(w.size(), QSize(px(8565), px(5190)));
  EXPECT_EQ(w.text("Text1"), "");
  EXPECT_TRUE(w.get<QCheckBox>("Check1")->isChecked());
  EXPECT_EQ(w.text("Check1"), "修复前备份数据库");
  EXPECT_EQ(w.text("Label1"), "要修复的数据库");
  dialogs->choosePath(file("x.MDB"));
  click("Command3");
  EXPECT_EQ(w.text("Text1"), file("x.MDB"));
  EXPECT_EQ(dialogs->fileDialogFilters().last(), "*.Mdb");
}

TEST_F(XfsjkTest, ASoundFileIsCompactedWithNothingLostAfterADatedCopy) {
  addLines(dbPath(), 1, 4000);
  db::Database::open(dbPath())->exec("delete from shdmx where rowid > 2 and rowid < 4000");
  ASSERT_GT(pragma(dbPath(), "freelist_count").toInt(), 10);
  const QStringList lines = column(dbPath(), "shdmx", "shdhm");
  const QByteArray before = bytes(dbPath());
  context->picker = new QWidget;

  open();
  repair(dbPath(), true);
  EXPECT_EQ(shown(), QStringList{kDone});
  EXPECT_EQ(lastBox().spec.icon, Icon::None);
  EXPECT_EQ(pragma(dbPath(), "freelist_count"), "0");
  EXPECT_LT(QFileInfo(dbPath()).size(), before.size());
  EXPECT_EQ(column(dbPath(), "shdmx", "shdhm"), lines);
  EXPECT_EQ(column(dbPath(), "khb", "gsmc"), QStringList{"示例客户"});
  // The dated copy: the name without extension, the short date, ".mdb".
  EXPECT_EQ(bytes(file("vreksjk2027-3-2.mdb")), before);
  EXPECT_TRUE(context->picker.isNull());
  ASSERT_EQ(dialogs->progressShown().size(), 1u);
  const ScriptedDialogs::ProgressShown& box = dialogs->progressShown().front();
  EXPECT_EQ(box.labels, (QStringList{"正在备份数据库，请稍候…", "正在检查数据库，请稍候…",
                                     "正在压缩数据库，请稍候…"}));
  EXPECT_TRUE(box.beside);
  EXPECT_EQ(box.steps.back(), before.size());  // the dated copy, byte by byte
}

TEST_F(XfsjkTest, WithoutTheTickNoCopyIsMade) {
  open();
  repair(dbPath(), false);
  EXPECT_EQ(shown(), QStringList{kDone});
  EXPECT_EQ(filesWith("vreksjk"), QStringList{"vreksjk.mdb"});
}

TEST_F(XfsjkTest, ANameWithoutExtensionKeepsItsWholeNameInTheCopy) {
  ASSERT_EQ(backupDatabase(dbPath(), file("data"), folder.path()).kind, CopyOutcome::Copied);
  open();
  repair(file("data"), true);
  EXPECT_EQ(shown(), QStringList{kDone});
  EXPECT_TRUE(QFileInfo::exists(file("data2027-3-2.mdb")));
}

TEST_F(XfsjkTest, ADamagedFileIsRebuiltFromItsReadableRowsAndKept) {
  const QString path = file("copy.mdb");
  addLines(dbPath(), 1, 3000);
  ASSERT_EQ(backupDatabase(dbPath(), path, folder.path()).kind, CopyOutcome::Copied);
  const QStringList all = column(path, "shdmx", "shdhm");
  ASSERT_GT(test::damageMiddleLeaf(path, "shdmx"), 0);
  const QByteArray damaged = bytes(path);

  open();
  repair(path, false);
  ASSERT_EQ(dialogs->shown().size(), 1u);
  const QString message = lastBox().spec.text;
  EXPECT_FALSE(message.contains(kDone)) << message.toStdString();

  EXPECT_EQ(pragma(path, "integrity_check"), "ok");
  const QStringList saved = column(path, "shdmx", "shdhm");
  EXPECT_GT(saved.size(), 2500);
  EXPECT_LT(saved.size(), all.size());
  // What is saved comes in table order, first and last row included.
  EXPECT_EQ(saved.first(), all.first());
  EXPECT_EQ(saved.last(), all.last());
  int at = 0;
  for (const QString& s : saved) {
    at = int(all.indexOf(s, at));
    ASSERT_GE(at, 0) << s.toStdString();
  }
  EXPECT_EQ(column(path, "khb", "gsmc"), QStringList{"示例客户"});
  EXPECT_EQ(column(path, "bssz", "gsmc").size(), 2);
  EXPECT_EQ(column(path, "dytj", "djpzup"), QStringList{"0"});
  for (const QString& line : {QStringLiteral("shdmx：%1 行").arg(saved.size()),
                              QStringLiteral("khb：1 行"), QStringLiteral("bssz：2 行")})
    EXPECT_TRUE(message.contains(line)) << line.toStdString() << "\n" << message.toStdString();
  EXPECT_EQ(bytes(file("copy损坏20270302.mdb")), damaged);
  EXPECT_TRUE(message.contains("copy损坏20270302.mdb")) << message.toStdString();
}

// The rows of every intact page come back, also when the page that leads
// to them is lost.
TEST_F(XfsjkTest, ATableWhoseFirstPageIsDamagedKeepsTheRowsOfItsIntactPages) {
  addLines(dbPath(), 1, 3000);
  const QStringList all = column(dbPath(), "shdmx", "shdhm");
  struct Case {
    const char* name;
    bool leafToo;  // a page of rows is lost as well
  };
  for (const Case c : {Case{"first page", false}, Case{"first page and a page of rows", true}}) {
    SCOPED_TRACE(c.name);
    const QString path = file(QStringLiteral("%1.mdb").arg(c.leafToo));
    ASSERT_EQ(backupDatabase(dbPath(), path, folder.path()).kind, CopyOutcome::Copied);
    if (c.leafToo) {
      ASSERT_GT(test::damageMiddleLeaf(path, "shdmx"), 0);
    }
    ASSERT_GT(test::damageFirstPage(path, "shdmx"), 0);
    dialogs->clear();

    open();
    repair(path, false);
    ASSERT_EQ(dialogs->shown().size(), 1u);
    const QString message = lastBox().spec.text;
    EXPECT_EQ(pragma(path, "integrity_check"), "ok");
    const QStringList saved = column(path, "shdmx", "shdhm");
    if (c.leafToo) {
      EXPECT_GT(saved.size(), 2900);
      EXPECT_LT(saved.size(), all.size());
      int at = 0;
      for (const QString& s : saved) {
        at = int(all.indexOf(s, at));
        ASSERT_GE(at, 0) << s.toStdString();
      }
    } else {
      EXPECT_EQ(saved, all);
    }
    EXPECT_EQ(column(path, "khb", "gsmc"), QStringList{"示例客户"});
    for (const QString& line :
         {QStringLiteral("shdmx：%1 行").arg(saved.size()), QStringLiteral("khb：1 行")})
      EXPECT_TRUE(message.contains(line)) << message.toStdString();
    EXPECT_FALSE(message.contains("lost_and_found")) << message.toStdString();
  }
}

// Rows per table in a database file; none when it does not open.
std::map<QString, qint64> rowsPerTable(const QString& path) {
  std::map<QString, qint64> rows;
  try {
    auto db = db::Database::open(path);
    for (const db::Row& t : db->query("select name from sqlite_master where type = 'table'"))
      rows[t.values[0]] = db->scalar("select count(*) from \"" + t.values[0] + "\"").toLongLong();
  } catch (const db::DbError&) {
  }
  return rows;
}

// What the sqlite3 tool's own ".recover" gets back from a file, through the
// page table the program builds for it.
std::map<QString, qint64> toolRecovers(const QString& damaged, const QString& into) {
  const QString tool = QStandardPaths::findExecutable("sqlite3");
  QProcess reader, writer;
  reader.setStandardOutputProcess(&writer);
  writer.start(tool, {into});
  reader.start(tool, {"-readonly", damaged,
                      ".load '" + QCoreApplication::applicationDirPath() +
                          "/huodan-pagetable.so' sqlite3_pagetable_init",
                      ".recover"});
  reader.waitForFinished(-1);
  writer.waitForFinished(-1);
  return QFileInfo(into).size() > 0 ? rowsPerTable(into) : std::map<QString, qint64>{};
}

// Every row of the program's tables, in table order, its values joined.
std::map<QString, QStringList> contents(const QString& path) {
  std::map<QString, QStringList> rows;
  auto db = db::Database::open(path);
  for (const char* table : {"bssz", "khb", "pmgg", "shdmx", "dytj", "shb", "shbmx"})
    for (const db::Row& r : db->query(QStringLiteral("select * from %1 order by rowid").arg(table)))
      rows[table] << r.values.join(QChar(0x1f));
  return rows;
}

// Each kind of damage a failing disk, a power cut or a careless copy
// leaves, on a file of 3,001 lines: the repair gets back at least the rows
// of every table that the tool's own recovery gets, says how many, puts
// every row into its own table, and where nothing can be read says so and
// leaves the file as it was.
TEST_F(XfsjkTest, EveryKindOfDamageGetsBackAtLeastWhatTheToolsRecoveryGets) {
  if (QStandardPaths::findExecutable("sqlite3").isEmpty()) GTEST_SKIP() << "no sqlite3 tool";
  addLines(dbPath(), 1, 3000);
  const std::map<QString, qint64> all = rowsPerTable(dbPath());
  const std::map<QString, QStringList> sound = contents(dbPath());
  const int pageSize = test::tableStart(dbPath(), "shdmx").pageSize;
  auto cut = [](const QString& path, qint64 size) { QFile(path).resize(size); };
  auto namedPageSize = [](int size) {
    return [size](const QString& p) {
      test::overwrite(p, 16, QByteArray(1, char(size >> 8 & 0xff)) + char(size == 65536 ? 1 : 0));
    };
  };
  struct Case {
    const char* name;
    std::function<void(const QString&)> damage;
    bool everyRow = false;       // the damage loses no row
    bool nothing = false;        // nothing can be read
    bool toolMisplaces = false;  // the tool puts rows into wrong tables: its counts are no measure
  };
  const std::vector<Case> cases{
      {"a leaf page", [](const QString& p) { test::damageMiddleLeaf(p, "shdmx"); }, false, false},
      {"the first page of shdmx", [](const QString& p) { test::damageFirstPage(p, "shdmx"); }, true,
       false},
      {"both",
       [](const QString& p) {
         test::damageMiddleLeaf(p, "shdmx");
         test::damageFirstPage(p, "shdmx");
       },
       false, false},
      {"cut to half", [&](const QString& p) { cut(p, QFileInfo(p).size() / 2); }, false, false},
      {"cut to 1,000 bytes", [&](const QString& p) { cut(p, 1000); }, false, true},
      {"the last three pages cut",
       [&](const QString& p) { cut(p, QFileInfo(p).size() - 3 * pageSize); }, false, false},
      {"the header wiped", [](const QString& p) { test::overwrite(p, 0, QByteArray(100, '\0')); },
       true, false},
      {"emptied", [&](const QString& p) { cut(p, 0); }, false, true},
      {"page size 512 in the header", namedPageSize(512), true, false, true},
      {"page size 1024 in the header", namedPageSize(1024), true, false, true},
      {"page size 8192 in the header", namedPageSize(8192), true, false, true},
      {"page size 65536 in the header", namedPageSize(65536), true, false, true},
      {"the first page random",
       [&](const QString& p) { test::overwrite(p, 0, test::randomBytes(pageSize)); }, true, false},
      {"the first page zeroed",
       [&](const QString& p) { test::overwrite(p, 0, QByteArray(pageSize, '\0')); }, true, false},
      {"the first pages of khb and shdmx swapped in the schema",
       [](const QString& p) {
         auto db = db::Database::open(p);
         const QString khb = db->scalar("select rootpage from sqlite_master where name = 'khb'");
         const QString shdmx =
             db->scalar("select rootpage from sqlite_master where name = 'shdmx'");
         db->exec("pragma writable_schema = on");
         db->exec("update sqlite_master set rootpage = ? where name = 'khb'", {shdmx});
         db->exec("update sqlite_master set rootpage = ? where name = 'shdmx'", {khb});
       },
       true, false, true},
      {"random bytes",
       [&](const QString& p) { test::overwrite(p, 0, test::randomBytes(QFileInfo(p).size())); },
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = file(QStringLiteral("%1.mdb").arg(&c - cases.data()));
    ASSERT_EQ(backupDatabase(dbPath(), path, folder.path()).kind, CopyOutcome::Copied);
    c.damage(path);
    const QByteArray damaged = bytes(path);
    const std::map<QString, qint64> tool = toolRecovers(path, path + ".tool");
    dialogs->clear();

    open();
    repair(path, false);
    ASSERT_EQ(dialogs->shown().size(), 1u);
    const QString message = lastBox().spec.text;
    if (c.nothing) {
      EXPECT_EQ(message, "数据库修复失败：文件中没有能读出的数据，文件未改动。");
      EXPECT_EQ(bytes(path), damaged);
      for (const auto& [table, rows] : tool) EXPECT_EQ(rows, 0) << table.toStdString();
      continue;
    }
    std::map<QString, qint64> repaired = rowsPerTable(path);
    ASSERT_TRUE(repaired.contains("shdmx")) << message.toStdString();
    EXPECT_EQ(pragma(path, "integrity_check"), "ok");
    for (const auto& [table, rows] : tool) {
      if (table == "lost_and_found" || c.toolMisplaces) continue;
      EXPECT_GE(repaired[table], rows) << table.toStdString();
    }
    EXPECT_TRUE(message.startsWith("数据库文件已损坏，已用其中能读出的数据重建。"))
        << message.toStdString();
    for (const char* table : {"bssz", "khb", "pmgg", "shdmx", "dytj"}) {
      EXPECT_TRUE(message.contains(QStringLiteral("%1：%2 行").arg(table).arg(repaired[table])))
          << message.toStdString();
      if (c.everyRow) {
        EXPECT_EQ(repaired[table], all.at(table)) << table;
      }
    }
    if (c.everyRow) {
      EXPECT_EQ(contents(path), sound);
    }
    EXPECT_GT(repaired["shdmx"], 0);
    EXPECT_EQ(bytes(file(QStringLiteral("%1损坏20270302.mdb").arg(&c - cases.data()))), damaged);
  }
}

// Whether every row of `part` is a row of `whole`, in the same order.
bool inOrderWithin(const QStringList& part, const QStringList& whole) {
  qsizetype at = 0;
  for (const QString& row : part)
    if ((at = whole.indexOf(row, at)) < 0) return false;
  return true;
}

// A file cut short within a page passes the engine's check (it reads the
// missing bytes as zeros), but it is damaged: the repair rebuilds it from
// the rows that lie whole in what is left, so that no value comes back with
// bytes the file does not hold, and says that rows may be lost. A cut on a
// page boundary is damage the engine finds itself; the repair says the same
// of it.
TEST_F(XfsjkTest, AFileCutShortKeepsTheRowsThatLieWholeInIt) {
  if (QStandardPaths::findExecutable("sqlite3").isEmpty()) GTEST_SKIP() << "no sqlite3 tool";
  addLines(dbPath(), 1, 3000);
  const int pageSize = test::tableStart(dbPath(), "shdmx").pageSize;
  // The same file and one more customer, whose name runs on over pages of
  // its own, the last ones of the file (its table's page has room for the
  // rest).
  const QString withLong = file("long.mdb");
  const QString longName(3 * pageSize, u'长');
  ASSERT_EQ(copyFileReplacing(dbPath(), withLong, folder.path()), QString());
  db::Database::open(withLong)->exec("insert into khb (gsmc) values (?)", {longName});
  struct Case {
    const char* name;
    int pages, bytes;  // cut off the end
    bool longName = false;
  };
  const Case cases[] = {
      {"5 bytes", 0, 5},
      {"most of a page", 0, 3000},
      {"a page and 5 bytes", 1, 5},
      {"5 bytes of a long name", 0, 5, true},
      {"a whole page", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString original = c.longName ? withLong : dbPath();
    const std::map<QString, QStringList> sound = contents(original);
    const QString path = file(QStringLiteral("%1.mdb").arg(&c - cases));
    ASSERT_EQ(copyFileReplacing(original, path, folder.path()), QString());
    const qint64 cut = qint64(c.pages) * pageSize + c.bytes;
    QFile(path).resize(QFileInfo(path).size() - cut);
    const QByteArray damaged = bytes(path);
    dialogs->clear();

    open();
    repair(path, false);
    ASSERT_EQ(dialogs->shown().size(), 1u);
    const QString message = lastBox().spec.text;
    EXPECT_TRUE(message.startsWith("数据库文件已损坏，已用其中能读出的数据重建。"))
        << message.toStdString();
    // The header counts the pages cut off whole too.
    EXPECT_TRUE(message.contains(QStringLiteral("末尾至少缺少 %1 字节").arg(cut)))
        << message.toStdString();
    EXPECT_TRUE(message.contains("可能有货单丢失")) << message.toStdString();
    EXPECT_EQ(bytes(file(QStringLiteral("%1损坏20270302.mdb").arg(&c - cases))), damaged);

    // Every row kept is an original row, value for value; a line takes
    // more than 100 bytes, so the cut ruins at most one for every 100 bytes
    // and the one it ends within.
    const std::map<QString, QStringList> repaired = contents(path);
    qint64 lost = 0;
    for (const auto& [table, rows] : sound) {
      const QStringList kept = repaired.contains(table) ? repaired.at(table) : QStringList{};
      EXPECT_TRUE(inOrderWithin(kept, rows)) << table.toStdString();
      lost += rows.size() - kept.size();
    }
    EXPECT_LE(lost, cut / 100 + 1);
    if (c.longName) {
      EXPECT_EQ(column(path, "khb", "gsmc").size(), 1);  // the long name is not whole
    }
  }
}

// A file cut by a single byte passes the engine's checks, and a note stored
// into it would write its last page back whole with a zero for the missing
// byte, leaving nothing for a repair to find. So the start reports it as
// damaged, no window stores into it until it is mended, and the repair then
// finds the cut and keeps every line that lies whole in the file.
TEST_F(XfsjkTest, AFileCutByAByteIsNotUsedUntilItIsRepaired) {
  if (QStandardPaths::findExecutable("sqlite3").isEmpty()) GTEST_SKIP() << "no sqlite3 tool";
  addLines(dbPath(), 1, 3000);
  const std::map<QString, QStringList> sound = contents(dbPath());
  QFile(dbPath()).resize(QFileInfo(dbPath()).size() - 1);
  const QByteArray cut = bytes(dbPath());

  QString damaged;
  ASSERT_EQ(prepareProgramFolder(folder.path(), clock->today(), &damaged), "");
  EXPECT_TRUE(damaged.contains("已损坏") && damaged.contains("末尾至少缺少 1 字节"))
      << damaged.toStdString();
  Zbd main(*context);
  main.show();
  const WindowRegistry windows = programWindows();
  for (const char* name : {"svrek1", "khsz1", "hdxg"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(windows.create(name, *context, &main), nullptr);
    EXPECT_TRUE(lastBox().spec.text.contains("已损坏") &&
                lastBox().spec.text.contains("请先用“修复数据库”修复数据库"))
        << lastBox().spec.text.toStdString();
  }
  EXPECT_EQ(bytes(dbPath()), cut);

  open();
  repair(dbPath(), false);
  EXPECT_TRUE(lastBox().spec.text.contains("末尾至少缺少 1 字节"))
      << lastBox().spec.text.toStdString();
  const std::map<QString, QStringList> repaired = contents(dbPath());
  for (const auto& [table, rows] : sound) {
    SCOPED_TRACE(table.toStdString());
    const QStringList kept = repaired.contains(table) ? repaired.at(table) : QStringList{};
    EXPECT_TRUE(inOrderWithin(kept, rows));
    EXPECT_GE(kept.size(), rows.size() - 1);
  }
  std::unique_ptr<QWidget> note(windows.create("svrek1", *context, &main));
  EXPECT_NE(note, nullptr);
}

// Without the sqlite3 tool the rows of a damaged file are read through the
// engine; not those of a file cut short, whose missing bytes it reads as
// zeros: that file is left as it is and the repair says it failed.
TEST_F(XfsjkTest, WithoutTheRecoveryToolAFileCutShortIsLeftAsItIs) {
  addLines(dbPath(), 1, 300);
  const QString path = file("cut.mdb");
  ASSERT_EQ(copyFileReplacing(dbPath(), path, folder.path()), QString());
  QFile(path).resize(QFileInfo(path).size() - 5);
  const QByteArray damaged = bytes(path);
  const QByteArray searchPath = qgetenv("PATH");
  qputenv("PATH", folder.path().toLocal8Bit());  // no sqlite3 there
  open();
  repair(path, false);
  qputenv("PATH", searchPath);
  EXPECT_TRUE(lastBox().spec.text.startsWith("数据库修复失败"))
      << lastBox().spec.text.toStdString();
  EXPECT_EQ(bytes(path), damaged);
  EXPECT_FALSE(QFileInfo::exists(file("cut损坏20270302.mdb")));
}

// A line deleted stays deleted, also when the first page is lost with the
// list of free pages: the engine leaves nothing of a deleted row behind.
TEST_F(XfsjkTest, DeletedLinesStayDeletedWhenTheFirstPageIsLost) {
  addLines(dbPath(), 1, 3000);
  db::Database::open(dbPath())->exec("delete from shdmx where rowid between 1000 and 2500");
  ASSERT_GT(pragma(dbPath(), "freelist_count").toInt(), 10);
  const std::map<QString, QStringList> sound = contents(dbPath());
  const QString path = file("copy.mdb");
  ASSERT_EQ(copyFileReplacing(dbPath(), path, folder.path()), QString());
  test::overwrite(path, 0, QByteArray(test::tableStart(path, "shdmx").pageSize, '\0'));

  open();
  repair(path, false);
  EXPECT_TRUE(lastBox().spec.text.contains("shdmx：1500 行")) << lastBox().spec.text.toStdString();
  EXPECT_EQ(contents(path), sound);
}

TEST_F(XfsjkTest, NothingChangesWhenTheRepairCannotStart) {
  struct Case {
    const char* name;
    std::function<QString(test::Maintenance&)> prepare;  // returns the path to repair
    const char* message;
  };
  const std::vector<Case> cases{
      {"empty path", [](test::Maintenance&) { return QString(); }, "请先选择要修复的数据库文件"},
      {"missing file", [](test::Maintenance& t) { return t.file("没有.mdb"); }, "找不到文件"},
      {"not a database",
       [](test::Maintenance& t) {
         t.writeBytes(t.file("text.mdb"), "plain text, no database");
         return t.file("text.mdb");
       },
       "数据库修复失败"},
      {"another program's database, damaged",
       [](test::Maintenance& t) {
         const QString other = t.file("other.mdb");
         auto db = db::Database::open(other, true);
         db->exec("create table notes (a text, b text)");
         db->exec(
             "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
             "insert into notes select i, hex(zeroblob(40)) from n");
         db.reset();
         test::damageMiddleLeaf(other, "notes");
         return other;
       },
       "数据库已损坏，且读不出本程序的数据表，无法重建"},
      {"dated copy impossible",
       [](test::Maintenance& t) {
         QDir(t.folder.path()).mkdir("vreksjk2027-3-2.mdb");
         return t.dbPath();
       },
       "修复前未能备份数据库，修复没有进行"},
      {"search window open",
       [](test::Maintenance& t) {
         t.context->searchWindow = new QWidget;
         return t.dbPath();
       },
       "请先关闭“送货单查询与统计”窗口，再修复数据库。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Maintenance t;
    t.addLines(t.dbPath(), 1, 500);
    db::Database::open(t.dbPath())->exec("delete from shdmx where rowid > 10");
    t.show<Xfsjk>();
    const QString path = c.prepare(t);
    const QByteArray before = t.bytes(path);
    const QByteArray database = t.bytes(t.dbPath());
    t.window->setText("Text1", path);
    t.click("Command1");
    ASSERT_EQ(t.dialogs->shown().size(), 1u);
    EXPECT_TRUE(t.lastBox().spec.text.contains(c.message)) << t.lastBox().spec.text.toStdString();
    EXPECT_NE(t.lastBox().spec.text, kDone);
    EXPECT_EQ(t.bytes(path), before);
    EXPECT_EQ(t.bytes(t.dbPath()), database);
  }
}

TEST_F(XfsjkTest, ASearchWindowDoesNotStopTheRepairOfAnotherFile) {
  ASSERT_EQ(backupDatabase(dbPath(), file("备份.mdb"), folder.path()).kind, CopyOutcome::Copied);
  context->searchWindow = new QWidget;
  open();
  repair(file("备份.mdb"), false);
  EXPECT_EQ(shown(), QStringList{kDone});
}

TEST_F(XfsjkTest, EnterInThePathBoxOrOnTheTickClosesTheWindow) {
  for (const char* name : {"Text1", "Check1"}) {
    SCOPED_TRACE(name);
    Xfsjk& w = open();
    w.focus(name);
    QTest::keyClick(w.control(name), Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(dialogs->shown().empty());
  }
}

}  // namespace
}  // namespace hd
