// A database found damaged at start: the main window opens, a window that
// needs the database says why it does not open, 修复数据库 rebuilds what can
// be read, and restoring a backup through the main window's 数据恢复 brings
// the windows back.
#include <QCheckBox>

#include "app/sjhf.h"
#include "app/windows.h"
#include "app/xfsjk.h"
#include "app/zbd.h"
#include "common/dbfiles.h"
#include "common/programfolder.h"
#include "tests/app/maintenance_fixture.h"
#include "tests/support/damage.h"

namespace hd {
namespace {

TEST(DamagedStart, WindowsSayWhyTheRepairTriesTheFileAndARestoreBringsThemBack) {
  struct Case {
    const char* what;
    std::function<void(QByteArray&)> damage;
    QString repair;      // part of the repair's message
    bool repaired;       // the repair brings the windows back
  };
  const QString rebuilt = QStringLiteral("数据库文件已损坏，已用其中能读出的数据重建");
  const QString nothing = QStringLiteral("文件中没有能读出的数据，文件未改动");
  const Case cases[] = {
      // The first page no longer reads as a page: the tables are rebuilt
      // from the program's own.
      {"schema page damaged", [](QByteArray& d) { d[100] = char(0xff); }, rebuilt, true},
      // What a power cut, a disk error or a careless copy leaves.
      {"emptied", [](QByteArray& d) { d.clear(); }, nothing, false},
      {"header wiped", [](QByteArray& d) { d.replace(0, 100, QByteArray(100, '\0')); }, rebuilt,
       true},
      {"first page zeroed", [](QByteArray& d) { d.replace(0, 4096, QByteArray(4096, '\0')); },
       rebuilt, true},
      {"first page random", [](QByteArray& d) { d.replace(0, 4096, test::randomBytes(4096)); },
       rebuilt, true},
      {"random bytes", [](QByteArray& d) { d = test::randomBytes(d.size()); }, nothing, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Maintenance t;
    ASSERT_EQ(backupDatabase(t.dbPath(), t.file("备份.mdb"), t.folder.path()).kind,
              CopyOutcome::Copied);
    QByteArray data = t.bytes(t.dbPath());
    c.damage(data);
    t.writeBytes(t.dbPath(), data);

    QString damaged;
    ASSERT_EQ(prepareProgramFolder(t.folder.path(), t.clock->today(), &damaged), "");
    EXPECT_TRUE(damaged.contains("已损坏")) << damaged.toStdString();
    Zbd main(*t.context);
    main.show();
    EXPECT_TRUE(main.isVisible());

    const WindowRegistry windows = programWindows();
    EXPECT_EQ(windows.create("svrek1", *t.context, &main), nullptr);
    EXPECT_TRUE(t.lastBox().spec.text.contains("已损坏"))
        << t.lastBox().spec.text.toStdString();

    t.show<Xfsjk>();
    t.window->setText("Text1", t.dbPath());
    t.window->get<QCheckBox>("Check1")->setChecked(false);
    t.click("Command1");
    EXPECT_TRUE(t.lastBox().spec.text.contains(c.repair)) << t.lastBox().spec.text.toStdString();
    if (c.repaired) {
      std::unique_ptr<QWidget> note(windows.create("svrek1", *t.context, &main));
      EXPECT_NE(note, nullptr);
      continue;
    }
    EXPECT_EQ(t.bytes(t.dbPath()), data);

    t.show<Sjhf>();
    t.dialogs->choosePath(t.file("备份.mdb"));
    t.click("Command1");
    t.click("Command3");
    EXPECT_EQ(t.lastBox().spec.text, "数据恢复完成!!");
    std::unique_ptr<QWidget> note(windows.create("svrek1", *t.context, &main));
    EXPECT_NE(note, nullptr);
  }
}

}  // namespace
}  // namespace hd
