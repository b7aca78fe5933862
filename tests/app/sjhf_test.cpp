/*
 * Drives the restore window: Command1 picks the backup through the scripted file dialog and
 * Command3 replaces the program's database with it. Tests check the message, the restored rows,
 * that vreksjk.mdb is the only file with that name left, and the labels of the progress box. The
 * refusals are driven by a table: each case prepares a source and gives a message that must match
 * outright or appear after the failure prefix, while the database stays the same byte for byte.
 */
#include "app/sjhf.h"

#include "common/dbfiles.h"
#include "tests/app/maintenance_fixture.h"

namespace hd {
namespace {

// The path is set before Command1, since the click opens the dialog that returns it.
void restoreFrom(test::Maintenance& t, const QString& source) {
  t.dialogs->choosePath(source);
  t.click("Command1");
  t.click("Command3");
}

using SjhfTest = test::MaintenanceTest;

TEST_F(SjhfTest, OpensWithTheStartButtonDisabled) {
  Sjhf& w = show<Sjhf>();
  EXPECT_EQ(w.windowTitle(), "数据恢复");
  EXPECT_EQ(w.size(), QSize(px(9180), px(7350)));
  EXPECT_EQ(w.text("Label1"), "选择恢复的数据");
  EXPECT_EQ(w.text("Label4"), "恢复时文件名需为vreksjk");
  EXPECT_EQ(w.text("Command3"), "开始恢复");
  EXPECT_FALSE(w.control("Command3")->isEnabled());
}

TEST_F(SjhfTest, ABackupRestoredOverAChangedDatabaseBringsTheOldDataBack) {
  // The backup is taken before the changes below, so only its old row can come back.
  ASSERT_EQ(backupDatabase(dbPath(), file("备份.mdb"), folder.path()).kind, CopyOutcome::Copied);
  {
    auto db = db::Database::open(dbPath());
    db->exec("delete from khb");
    db->exec("insert into khb (gsmc) values ('新客户')");
  }
  // A journal left by an interrupted write of the replaced file must go.
  writeBytes(dbPath() + "-journal", QByteArray(4096, 'j'));
  // The hidden product picker holds rows of the old file.
  context->picker = new QWidget;

  show<Sjhf>();
  restoreFrom(*this, file("备份.mdb"));
  EXPECT_EQ(lastBox().spec.text, "数据恢复完成!!");
  EXPECT_EQ(lastBox().spec.icon, Icon::None);
  // Only the backup's row is left; the inserted row went with the replaced file.
  EXPECT_EQ(column(dbPath(), "khb", "gsmc"), QStringList{"示例客户"});
  EXPECT_FALSE(QFileInfo::exists(dbPath() + "-journal"));
  // The pointer reads null afterwards, so the picker that held rows of the old file is no longer
  // kept.
  EXPECT_TRUE(context->picker.isNull());
  EXPECT_EQ(filesWith("vreksjk"), QStringList{"vreksjk.mdb"});
  EXPECT_EQ(window->text("Command3"), "开始恢复");
  ASSERT_EQ(dialogs->progressShown().size(), 1u);
  const ScriptedDialogs::ProgressShown& box = dialogs->progressShown().front();
  // Checking the source comes first and the copy second, both in the one box.
  EXPECT_EQ(box.labels, (QStringList{"正在检查要恢复的数据，请稍候…", "正在恢复数据，请稍候…"}));
  EXPECT_TRUE(box.beside);
  EXPECT_EQ(box.steps.back(), box.total);
}

TEST_F(SjhfTest, RestoringTheDatabaseItselfChangesNothing) {
  show<Sjhf>();
  const QByteArray before = bytes(dbPath());
  restoreFrom(*this, dbPath());
  EXPECT_EQ(lastBox().spec.text, "数据恢复完成!!");
  EXPECT_EQ(bytes(dbPath()), before);
}

struct RefusedRestore {
  const char* name;
  std::function<QString(test::Maintenance&)> prepare;  // returns the source
  const char* message;                                 // the message, or a part of it
};

TEST(SjhfRefusals, TheDatabaseStaysWhenTheSourceCannotBeUsed) {
  const std::vector<RefusedRestore> cases{
      {"text file",
       [](test::Maintenance& t) {
         t.writeBytes(t.file("备份.mdb"), "not a database at all");
         return t.file("备份.mdb");
       },
       "不是本程序的数据库文件"},
      {"empty file",
       [](test::Maintenance& t) {
         t.writeBytes(t.file("备份.mdb"), "");
         return t.file("备份.mdb");
       },
       "不是本程序的数据库文件"},
      {"another program's database",
       [](test::Maintenance& t) {
         // A database with a khb table but none of the program's other tables still counts as
         // foreign.
         db::Database::open(t.file("其他.mdb"), true)->exec("create table khb (gsmc text)");
         return t.file("其他.mdb");
       },
       "不是本程序的数据库文件"},
      {"missing file", [](test::Maintenance& t) { return t.file("没有.mdb"); }, "找不到文件"},
      {"damaged backup",
       [](test::Maintenance& t) {
         t.addLines(t.dbPath(), 1, 3000);
         backupDatabase(t.dbPath(), t.file("备份.mdb"), t.folder.path());
         // Deleting rows after the backup makes the live file differ from it, so a restore that
         // went ahead anyway would show in the byte comparison.
         db::Database::open(t.dbPath())->exec("delete from shdmx where rowid > 1");
         // Damaging a leaf in the middle leaves the header and the table's first page readable, so
         // only a check of the rows finds it.
         test::damageMiddleLeaf(t.file("备份.mdb"), "shdmx");
         return t.file("备份.mdb");
       },
       "已损坏"},
      // Cut by a byte, it passes the engine's checks.
      {"backup cut by a byte",
       [](test::Maintenance& t) {
         t.addLines(t.dbPath(), 1, 3000);
         backupDatabase(t.dbPath(), t.file("备份.mdb"), t.folder.path());
         QFile(t.file("备份.mdb")).resize(QFileInfo(t.file("备份.mdb")).size() - 1);
         return t.file("备份.mdb");
       },
       "不完整（末尾至少缺少 1 字节），已损坏，请先修复它再恢复"},
      {"search window open",
       [](test::Maintenance& t) {
         backupDatabase(t.dbPath(), t.file("备份.mdb"), t.folder.path());
         // Any non-null search window counts as open and blocks the restore.
         t.context->searchWindow = new QWidget;
         return t.file("备份.mdb");
       },
       "请先关闭“送货单查询与统计”窗口，再恢复数据。"},
  };
  for (const RefusedRestore& c : cases) {
    SCOPED_TRACE(c.name);
    test::Maintenance t;
    t.show<Sjhf>();
    const QString source = c.prepare(t);
    const QByteArray before = t.bytes(t.dbPath());
    restoreFrom(t, source);
    const QString message = t.lastBox().spec.text;
    // Some cases give the whole message, others only the part after the failure prefix.
    EXPECT_TRUE(message == c.message ||
                (message.startsWith(QString("数据恢复失败：")) && message.contains(c.message)))
        << message.toStdString();
    EXPECT_EQ(t.bytes(t.dbPath()), before);
    EXPECT_EQ(t.filesWith("vreksjk"), QStringList{"vreksjk.mdb"});
  }
}

}  // namespace
}  // namespace hd
