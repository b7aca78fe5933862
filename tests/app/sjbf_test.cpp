/*
 * Drives the backup window through its buttons with scripted dialogs: Command2 asks the file
 * dialog for the target path and Command3 starts the copy. Each test then reads the message box,
 * the progress box records and the files left in the folder. A successful copy is checked by size
 * and table by table. A failure must leave the target's bytes and the folder's listing as they
 * were, and its message must name the reason.
 */
#include "app/sjbf.h"

#include "tests/app/maintenance_fixture.h"
#include "tests/support/filedialog.h"

namespace hd {
namespace {

// choosePath sets what the scripted file dialog will return, so it has to come before the click
// that opens the dialog.
void backUpTo(test::Maintenance& t, const QString& target) {
  t.dialogs->choosePath(target);
  t.click("Command2");
  t.click("Command3");
}

using SjbfTest = test::MaintenanceTest;

TEST_F(SjbfTest, OpensWithTheStartButtonDisabled) {
  Sjbf& w = show<Sjbf>();
  EXPECT_EQ(w.windowTitle(), "数据备份");
  EXPECT_EQ(w.size(), QSize(px(9570), px(7650)));
  EXPECT_EQ(w.text("Label2"), "选择备份文件路径");
  EXPECT_EQ(w.text("Label4"), "备份时文件名需为vreksjk");
  EXPECT_EQ(w.text("Command3"), "开始备份");
  EXPECT_FALSE(w.control("Command3")->isEnabled());
}

TEST_F(SjbfTest, TheFileDialogFillsTheBoxAndACancelKeepsItsLastName) {
  Sjbf& w = show<Sjbf>();
  w.setText("Text2", "typed");
  // A cancel before any pick empties the box yet still enables the start button; a cancel after a
  // pick keeps the picked name.
  dialogs->choosePath("");
  click("Command2");
  EXPECT_EQ(w.text("Text2"), "");
  EXPECT_TRUE(w.control("Command3")->isEnabled());
  dialogs->choosePath(file("a.mdb"));
  click("Command2");
  dialogs->choosePath("");
  click("Command2");
  EXPECT_EQ(w.text("Text2"), file("a.mdb"));
}

TEST_F(SjbfTest, TheRealFileDialogShowsTheWindowsFilterAndListsMdbInAnyCase) {
  show<Sjbf>();
  click("Command2");
  // The filter the window passed is reused with the real QtDialogs, so the Qt file dialog itself
  // can be inspected.
  const QString filter = dialogs->fileDialogFilters().last();
  EXPECT_EQ(filter, "文本文件(*.mdb);;Txt文件(*.Txt);;ALL File(*)");

  const QString pick = file("pick");
  ASSERT_TRUE(QDir().mkpath(pick));
  // Of the four files only the two .mdb names should be listed, whatever their letter case.
  for (const char* name : {"X.MDB", "a.mdb", "b.txt", "c.xls"})
    writeBytes(QDir(pick).filePath(name), "x");
  QStringList types;
  QStringList listed;
  test::onNextFileDialog([&](QFileDialog& dialog) {
    types = test::fileTypes(dialog);
    listed = test::names(test::listedFiles(dialog, "a.mdb"));
    // Rejecting the dialog makes saveFile return an empty path, as the first expectation below
    // checks.
    dialog.reject();
  });
  EXPECT_EQ(QtDialogs().saveFile(nullptr, {}, pick, filter), "");
  EXPECT_EQ(types, QStringList({"文本文件(*.mdb)", "Txt文件(*.Txt)", "ALL File(*)"}));
  EXPECT_EQ(listed, QStringList({"a.mdb", "X.MDB"}));
}

TEST_F(SjbfTest, CopiesTheDatabaseWholeOverALongerFile) {
  show<Sjbf>();
  const QString target = file("备份.mdb");
  // 3 << 20 is 3,145,728 bytes, more than the database holds; equal sizes afterwards show that the
  // longer file was replaced, not overwritten only at its start.
  writeBytes(target, QByteArray(3 << 20, 'x'));
  backUpTo(*this, target);
  EXPECT_EQ(lastBox().spec.text, "数据备份完成!!");
  EXPECT_EQ(lastBox().spec.title, "墨汀货单打印");
  EXPECT_EQ(lastBox().spec.icon, Icon::None);
  EXPECT_EQ(QFileInfo(target).size(), QFileInfo(dbPath()).size());
  EXPECT_EQ(column(target, "khb", "gsmc"), column(dbPath(), "khb", "gsmc"));
  EXPECT_EQ(column(target, "shdmx", "shdhm"), column(dbPath(), "shdmx", "shdhm"));
  EXPECT_EQ(window->text("Command3"), "开始备份");
  EXPECT_TRUE(window->control("Command3")->isEnabled());
  // Only the target itself has this name in it, so no hidden temporary copy stayed beside it.
  EXPECT_EQ(filesWith("备份"), QStringList{"备份.mdb"});
}

TEST_F(SjbfTest, CopiesAFewMegabytesAtATimeBesideTheWindowThread) {
  // 40000 lines make the file big enough that the copy reports more than one step.
  addLines(dbPath(), 1, 40000);
  show<Sjbf>();
  backUpTo(*this, file("备份.mdb"));
  EXPECT_EQ(lastBox().spec.text, "数据备份完成!!");
  ASSERT_EQ(dialogs->progressShown().size(), 1u);
  const ScriptedDialogs::ProgressShown& box = dialogs->progressShown().front();
  EXPECT_EQ(box.labels, QStringList{"正在备份数据，请稍候…"});
  EXPECT_TRUE(box.beside);
  EXPECT_GT(box.steps.size(), 1u);
  EXPECT_EQ(box.steps.back(), box.total);
  EXPECT_EQ(column(file("备份.mdb"), "shdmx", "shdhm"), column(dbPath(), "shdmx", "shdhm"));
}

TEST_F(SjbfTest, TheCopyLeavesOutAWriteNotYetCommitted) {
  show<Sjbf>();
  auto writer = db::Database::open(dbPath());
  // The open immediate transaction holds an uncommitted insert while the backup runs; the copy
  // must show only the committed row.
  writer->exec("begin immediate");
  writer->exec("insert into khb (gsmc) values ('未提交')");
  backUpTo(*this, file("备份.mdb"));
  writer->exec("rollback");
  EXPECT_EQ(lastBox().spec.text, "数据备份完成!!");
  EXPECT_EQ(column(file("备份.mdb"), "khb", "gsmc"), QStringList{"示例客户"});
}

struct FailedBackup {
  const char* name;
  std::function<QString(test::Maintenance&)> prepare;  // returns the target
  const char* reason;                                  // part of the message
};

TEST(SjbfFailures, AFailedCopyLeavesTheTargetAsItWasAndSaysWhy) {
  const std::vector<FailedBackup> cases{
      {"missing database",
       [](test::Maintenance& t) {
         t.writeBytes(t.file("备份.mdb"), "older backup");
         QFile::remove(t.dbPath());
         return t.file("备份.mdb");
       },
       "找不到数据库文件"},
      {"parent is a file",
       [](test::Maintenance& t) {
         t.writeBytes(t.file("plain"), "x");
         return t.file("plain/备份.mdb");
       },
       "无法在文件夹"},
      {"target is a folder",
       [](test::Maintenance& t) {
         QDir(t.folder.path()).mkdir("备份.mdb");
         return t.file("备份.mdb");
       },
       "是一个文件夹"},
      {"empty path", [](test::Maintenance&) { return QString(); }, "请先选择备份文件的路径"},
      // Where the copy under way is written down: never through a link.
      {"records folder a link",
       [](test::Maintenance& t) {
         QDir(t.folder.path()).mkdir("链接到");
         QFile::link(t.file("链接到"), t.file(".temporaries"));
         return t.file("备份.mdb");
       },
       "/.temporaries 不是文件夹（是符号链接或文件），程序不能在其中记录临时文件"},
  };
  for (const FailedBackup& c : cases) {
    SCOPED_TRACE(c.name);
    test::Maintenance t;
    t.show<Sjbf>();
    const QString target = c.prepare(t);
    const QByteArray before = t.bytes(target);
    // Taken after prepare, so the comparison counts only files that the backup itself would leave.
    const QStringList filesBefore = t.filesWith("");
    backUpTo(t, target);
    const QString message = t.lastBox().spec.text;
    EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
    EXPECT_NE(message, "数据备份完成!!");
    EXPECT_EQ(t.bytes(target), before);
    EXPECT_EQ(t.filesWith(""), filesBefore);
  }
}

TEST_F(SjbfTest, BackingUpOntoTheDatabaseItselfChangesNothing) {
  show<Sjbf>();
  const QByteArray before = bytes(dbPath());
  backUpTo(*this, dbPath());
  EXPECT_EQ(lastBox().spec.text, "数据备份完成!!");
  EXPECT_EQ(bytes(dbPath()), before);
}

}  // namespace
}  // namespace hd
