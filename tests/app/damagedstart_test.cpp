// A database found damaged at start: the main window opens, a window that
// needs the database says why it does not open, and restoring a backup
// through the main window's 数据恢复 brings the windows back.
#include "app/sjhf.h"
#include "app/windows.h"
#include "app/zbd.h"
#include "common/dbfiles.h"
#include "common/programfolder.h"
#include "tests/app/maintenance_fixture.h"

namespace hd {
namespace {

using DamagedStart = test::MaintenanceTest;

TEST_F(DamagedStart, WindowsSayWhyAndARestoreBringsThemBack) {
  ASSERT_EQ(backupDatabase(dbPath(), file("备份.mdb")).kind, CopyOutcome::Copied);
  QByteArray data = bytes(dbPath());
  data[100] = char(0xff);  // the schema page no longer reads as a page
  writeBytes(dbPath(), data);

  QString damaged;
  ASSERT_EQ(prepareProgramFolder(folder.path(), clock->today(), &damaged), "");
  EXPECT_TRUE(damaged.contains("已损坏")) << damaged.toStdString();
  Zbd main(*context);
  main.show();
  EXPECT_TRUE(main.isVisible());

  const WindowRegistry windows = programWindows();
  EXPECT_EQ(windows.create("svrek1", *context, &main), nullptr);
  EXPECT_TRUE(lastBox().spec.text.contains("数据库文件已损坏"))
      << lastBox().spec.text.toStdString();

  show<Sjhf>();
  dialogs->choosePath(file("备份.mdb"));
  click("Command1");
  click("Command3");
  EXPECT_EQ(lastBox().spec.text, "数据恢复完成!!");
  std::unique_ptr<QWidget> note(windows.create("svrek1", *context, &main));
  EXPECT_NE(note, nullptr);
}

}  // namespace
}  // namespace hd
