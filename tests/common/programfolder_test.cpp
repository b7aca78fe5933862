/*
 * Checks how the program folder is prepared at start and how that folder is found. On the first
 * start `prepareProgramFolder` creates the database with every table and its default rows, plus
 * the settings files. On later starts it keeps every file that already exists. It tells a foreign,
 * damaged or locked database apart. It returns an empty string when the start may go on and a
 * message otherwise, and the optional out-parameter receives a damage notice instead.
 * `resolveProgramFolder` picks the folder from the arguments, then the environment, then the home
 * folder.
 */
#include "common/programfolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <functional>

#include "common/tables.h"
#include "platform/db/database.h"
#include "platform/ini/inifile.h"
#include "tests/support/damage.h"
#include "tests/support/filefaults.h"
#include "tests/support/printers.h"
#include "tests/support/tempfolder.h"

namespace hd {
namespace {

// Reads a whole file so a test can prove the start left it unchanged byte for byte; the open
// result is not checked.
QByteArray bytes(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

TEST(ProgramFolder, FirstStartDeliversEveryTableAndTheDefaultRows) {
  test::TempFolder t;
  // A folder two levels below the temp root, so the first start must create it as well.
  const QString folder = t.file("data/inner");
  ASSERT_EQ(prepareProgramFolder(folder, QDate(2027, 3, 2)), "");
  auto db = db::Database::open(folder + "/vreksjk.mdb");
  // Compares whole column lists, so order and names must match each table definition.
  for (const TableDef& def : allTables())
    EXPECT_EQ(db->columns(def.name), def.columns) << def.name.toStdString();
  // Pins the column counts, so a change to the definitions also shows up here.
  EXPECT_EQ(kShdmxColumns.size(), 34);
  EXPECT_EQ(kKhbColumns.size(), 19);
  EXPECT_EQ(kPmggColumns.size(), 20);
  EXPECT_EQ(kBsszColumns.size(), 18);
  EXPECT_EQ(db->columns("shb").size(), 60);

  struct Count {
    const char* table;
    int rows;
  };
  // The first start seeds `bssz` with two rows and one row in each lookup table, while `shb` and
  // `shbmx` start empty.
  for (Count c : {Count{"bssz", 2},
                  {"khb", 1},
                  {"pmgg", 1},
                  {"shdmx", 1},
                  {"dytj", 1},
                  {"shb", 0},
                  {"shbmx", 0}})
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from %1").arg(c.table)).toInt(), c.rows)
        << c.table;

  auto line = db->query("select shdhm, rq, shdzt from shdmx");
  // The default line has number "0", an empty date and the printed state.
  EXPECT_EQ(line[0].values, (QStringList{"0", "", kStatePrinted}));
  EXPECT_EQ(db->scalar("select gsmczmjc from khb"), "SLKH");
  // The start date is stored without leading zeros: 2 March 2027 becomes "2027-3-2".
  EXPECT_EQ(db->scalar("select lrsj from pmgg"), "2027-3-2");
  EXPECT_EQ(db->scalar("select gsmc from bssz order by rowid limit 1"), "示例贸易有限公司");

  // Each read's default is the key itself, so a missing key shows its own name; an expected ""
  // therefore proves the key exists with an empty value.
  for (const char* name : {"vrek1.ini", "vrek3.ini", "vrek4.ini"}) {
    const QString ini = folder + "/" + name;
    EXPECT_EQ(IniFile::read(ini, "Myapp", "gs4text35", "gs4text35"), "0") << name;
    EXPECT_EQ(IniFile::read(ini, "Myapp", "gs4text68", "gs4text68"), "0") << name;
    EXPECT_EQ(IniFile::read(ini, "Myapp", "gs4text110", "gs4text110"), "16") << name;
    EXPECT_EQ(IniFile::read(ini, "Myapp", "gs4text36", "gs4text36"), "") << name;
    EXPECT_EQ(IniFile::read(ini, "Myapp", "gs4text37", "gs4text37"), "1") << name;
  }
  EXPECT_EQ(IniFile::read(folder + "/vrek4.ini", "Myapp", "gs4text105", "gs4text105"), "");
  // Format 4's three copies need the sheet 10 mm higher up to fit on A4.
  for (auto [name, y] : {std::pair{"vrek1.ini", "0"}, {"vrek3.ini", "0"}, {"vrek4.ini", "-570"}})
    EXPECT_EQ(IniFile::read(folder + "/" + name, "Myapp", "gs4text39", "gs4text39"), y) << name;
  const QString overlay = folder + "/vrektd.ini";
  for (const char* key : {"text57", "text77", "text97"})
    EXPECT_EQ(IniFile::read(overlay, "Myapp", key, key), "0") << key;
  EXPECT_EQ(IniFile::read(overlay, "Myapp", "text105", "text105"), "1");
  EXPECT_EQ(IniFile::read(overlay, "Myapp", "text106", "text106"), "");
}

TEST(ProgramFolder, ExistingFilesAreNeverReplaced) {
  test::TempFolder t;
  ASSERT_EQ(prepareProgramFolder(t.path(), QDate(2027, 3, 2)), "");
  {
    // The inner scope closes this connection before the second start opens the folder.
    auto db = db::Database::open(t.file("vreksjk.mdb"));
    db->exec("update khb set gsmc = ?", {"自己的客户"});
  }
  // These are written under "MyApp" and read back below under "Myapp", so the checks rely on
  // section names matching regardless of case.
  ASSERT_TRUE(IniFile::write(t.file("vrek1.ini"), "MyApp", "gs4text35", "570"));
  ASSERT_TRUE(IniFile::write(t.file("vrek4.ini"), "MyApp", "gs4text39", "0"));
  // A second start on a later date must keep the edited customer and both edited settings.
  ASSERT_EQ(prepareProgramFolder(t.path(), QDate(2027, 3, 3)), "");
  auto db = db::Database::open(t.file("vreksjk.mdb"));
  EXPECT_EQ(db->scalar("select gsmc from khb"), "自己的客户");
  EXPECT_EQ(IniFile::read(t.file("vrek1.ini"), "Myapp", "gs4text35", ""), "570");
  EXPECT_EQ(IniFile::read(t.file("vrek4.ini"), "Myapp", "gs4text39", ""), "0");
}

TEST(ProgramFolder, AForeignDatabaseIsReportedAndLeftAlone) {
  struct Case {
    const char* what;
    std::function<void(const QString&)> make;
  };
  // Two databases the start cannot use: one lacks tables, one has every table but too few columns
  // in `shdmx`.
  const Case cases[] = {
      {"missing tables",
       [](const QString& p) {
         auto db = db::Database::open(p, true);
         db->exec("create table khb (gsmc text)");
       }},
      {"missing columns",
       [](const QString& p) {
         auto db = db::Database::open(p, true);
         // Creates every table, then replaces `shdmx` with a one-column table, so only columns are
         // missing.
         for (const TableDef& d : allTables()) db->exec(createTableSql(d));
         db->exec("drop table shdmx");
         db->exec("create table shdmx (shdhm text)");
       }},
  };
  for (const Case& c : cases) {
    test::TempFolder t;
    const QString p = t.file("vreksjk.mdb");
    c.make(p);
    const QByteArray before = bytes(p);
    QString message = prepareProgramFolder(t.path(), QDate(2027, 3, 2));
    // Both cases stop the start with the "not this program's database" message, and the file stays
    // untouched.
    EXPECT_TRUE(message.contains("不是本程序的数据库")) << c.what << ": " << message.toStdString();
    EXPECT_EQ(bytes(p), before) << c.what;
  }
}

// A database file the start cannot use as it is: each cause is named, and
// only a damaged one lets the program go on (to restore or repair it).
TEST(ProgramFolder, ALockedOrDamagedDatabaseIsNamedForWhatItIs) {
  struct Case {
    const char* what;
    std::function<void(const QString&)> make;
    const char* fatal;    // part of the message that stops the start, or ""
    const char* damaged;  // part of the message the start goes on with, or ""
  };
  // Every damaged case stops nothing: `fatal` is empty, and the notice goes to `damaged`. The
  // read-only file yields neither a message nor a notice.
  const Case cases[] = {
      {"schema page damaged", [](const QString& p) { test::overwrite(p, 100, "\xff"); }, "",
       "已损坏"},
      {"header damaged",
       [](const QString& p) { test::overwrite(p, 16, QByteArray("\x00\x03", 2)); }, "", "已损坏"},
      // What a power cut or a disk error leaves.
      {"emptied", [](const QString& p) { QFile(p).resize(0); }, "", "已损坏"},
      {"header wiped", [](const QString& p) { test::overwrite(p, 0, QByteArray(100, '\0')); }, "",
       "已损坏"},
      {"header overwritten", [](const QString& p) { test::overwrite(p, 0, QByteArray(100, 'x')); },
       "", "已损坏"},
      {"cut to half", [](const QString& p) { QFile(p).resize(QFileInfo(p).size() / 2); }, "",
       "已损坏"},
      {"cut by a byte", [](const QString& p) { QFile(p).resize(QFileInfo(p).size() - 1); }, "",
       "末尾至少缺少 1 字节"},
      // What a failing disk or a careless copy leaves: no database can be
      // read from it, so it is not another program's either.
      {"first page random",
       [](const QString& p) { test::overwrite(p, 0, test::randomBytes(4096)); }, "", "已损坏"},
      {"first page zeroed", [](const QString& p) { test::overwrite(p, 0, QByteArray(4096, '\0')); },
       "", "已损坏"},
      {"random bytes",
       [](const QString& p) { test::overwrite(p, 0, test::randomBytes(QFileInfo(p).size())); }, "",
       "已损坏"},
      {"text",
       [](const QString& p) {
         // Emptied first, so the file ends up as exactly 4096 bytes of 'x' instead of text over
         // the start of a database.
         QFile(p).resize(0);
         test::overwrite(p, 0, QByteArray(4096, 'x'));
       },
       "", "已损坏"},
      {"read-only file", [](const QString& p) { QFile::setPermissions(p, QFile::ReadOwner); }, "",
       ""},
  };
  for (const Case& c : cases) {
    test::TempFolder t;
    ASSERT_EQ(prepareProgramFolder(t.path(), QDate(2027, 3, 2)), "");
    const QString p = t.file("vreksjk.mdb");
    // Removing a settings file shows whether the start went on, since only a start that goes on
    // delivers it again.
    QFile::remove(t.file("vrek1.ini"));
    c.make(p);
    const QByteArray before = bytes(p);
    QString damaged, message;
    {
      test::PermissionsHold hold;
      // Passing `&damaged` lets a damaged file be reported there instead of stopping the start.
      message = prepareProgramFolder(t.path(), QDate(2027, 3, 2), &damaged);
    }
    // An empty `fatal` means the start must succeed with an empty message.
    EXPECT_TRUE(*c.fatal ? message.contains(c.fatal) : message.isEmpty())
        << c.what << ": " << message.toStdString();
    EXPECT_TRUE(*c.damaged ? damaged.contains(c.damaged) : damaged.isEmpty())
        << c.what << ": " << damaged.toStdString();
    // No damaged or unreadable file may be taken for another program's database.
    EXPECT_FALSE(message.contains("不是本程序的数据库")) << c.what;
    EXPECT_EQ(bytes(p), before) << c.what;
    // The start went on: the missing settings file is delivered again.
    EXPECT_EQ(QFile::exists(t.file("vrek1.ini")), message.isEmpty()) << c.what;
    // Without a place for the notice, a damaged file stops the start.
    if (*c.damaged) {
      EXPECT_TRUE(prepareProgramFolder(t.path(), QDate(2027, 3, 2)).contains(c.damaged));
    }
  }
}

TEST(ProgramFolder, ADatabaseInUseByAnotherProgramStopsTheStartAndSaysSo) {
  test::TempFolder t;
  ASSERT_EQ(prepareProgramFolder(t.path(), QDate(2027, 3, 2)), "");
  auto other = db::Database::open(t.file("vreksjk.mdb"));
  // The other connection takes and keeps an exclusive lock until the rollback below.
  other->exec("pragma locking_mode = exclusive; begin exclusive;");
  QString damaged;
  const QString message = prepareProgramFolder(t.path(), QDate(2027, 3, 2), &damaged);
  EXPECT_TRUE(message.contains("正被其他程序使用，请关闭该程序后再启动本程序"))
      << message.toStdString();
  // A locked database is not reported as damaged.
  EXPECT_EQ(damaged, "");
  other->exec("rollback");
}

TEST(ProgramFolder, FolderFromArgumentsEnvironmentOrHome) {
  // `--dir` is accepted both as a separate argument and joined with "=".
  EXPECT_EQ(resolveProgramFolder({"huodan", "--dir", "/tmp/a"}), "/tmp/a");
  EXPECT_EQ(resolveProgramFolder({"huodan", "--dir=/tmp/b"}), "/tmp/b");
  // `HUODAN_DIR` counts only when no `--dir` is given; once it is unset, the folder falls back to
  // one under the home folder.
  qputenv("HUODAN_DIR", "/tmp/c");
  EXPECT_EQ(resolveProgramFolder({"huodan"}), "/tmp/c");
  qunsetenv("HUODAN_DIR");
  EXPECT_TRUE(resolveProgramFolder({"huodan"}).endsWith("/.local/share/huodan"));
}

}  // namespace
}  // namespace hd
