// A file without the note lookup indexes (from an older version, an older
// backup, a rebuild): no window builds them on its thread; the start, a
// restore and a repair of the program's database build them beside the
// window thread behind the progress box.
#include <QCheckBox>

#include "app/sjhf.h"
#include "app/windows.h"
#include "app/xfsjk.h"
#include "common/dbfiles.h"
#include "common/notelookup.h"
#include "tests/app/maintenance_fixture.h"

namespace hd {
namespace {

// Drops the three note lookup indexes so the file looks like one from before they existed; each
// index is named without "if exists", so all three must be there first.
void dropNoteLookup(const QString& path) {
  db::Database::open(path)->exec(
      "drop index shdmx_hm_key; drop index shdmx_rq_key; drop index shdmx_kh_key");
}

// Opens a new connection on each call, so the answer comes from the file on disk and not from the
// context's own connection.
bool noteLookupIn(const QString& path) { return noteLookupInPlace(*db::Database::open(path)); }

TEST(NoteLookupStart, NoWindowBuildsTheIndexes) {
  test::Maintenance t;
  ASSERT_TRUE(noteLookupIn(t.dbPath()));  // the delivered file comes with them
  dropNoteLookup(t.dbPath());
  // Creates and shows every registered window with no parent; each one is destroyed at the end of
  // its loop pass, before the next is made.
  const WindowRegistry windows = programWindows();
  for (const QString& name : windows.names()) {
    SCOPED_TRACE(name.toStdString());
    std::unique_ptr<QWidget> w(windows.create(name, *t.context, nullptr));
    ASSERT_NE(w, nullptr);
    w->show();
  }
  // The file and the progress labels are both checked, so a window that built the indexes without
  // the box, or showed the box, fails here.
  EXPECT_FALSE(noteLookupIn(t.dbPath()));
  EXPECT_FALSE(t.dialogs->progressLabels().contains(kBuildingNoteLookup));
}

TEST(NoteLookupStart, StartRestoreAndRepairBuildThemBesideTheWindowThread) {
  struct Case {
    const char* name;
    std::function<void(test::Maintenance&)> run;
  };
  const std::vector<Case> cases{
      {"start", [](test::Maintenance& t) { prepareNoteLookup(*t.context, nullptr); }},
      {"restore of an older backup",
       [](test::Maintenance& t) {
         // The loop drops the indexes before calling run, so this backup is taken from a file
         // without them and restoring it brings that file back.
         ASSERT_EQ(backupDatabase(t.dbPath(), t.file("备份.mdb"), t.folder.path()).kind,
                   CopyOutcome::Copied);
         t.show<Sjhf>();
         t.dialogs->choosePath(t.file("备份.mdb"));
         t.click("Command1");
         t.click("Command3");
         EXPECT_EQ(t.lastBox().spec.text, "数据恢复完成!!");
       }},
      {"repair of a sound file",
       [](test::Maintenance& t) {
         t.show<Xfsjk>();
         t.window->setText("Text1", t.dbPath());
         t.window->get<QCheckBox>("Check1")->setChecked(false);
         t.click("Command1");
         EXPECT_EQ(t.lastBox().spec.text, "已完成数据库的修复工作！");
       }},
      {"rebuild of a damaged file",
       [](test::Maintenance& t) {
         // Zeroing the first 100 bytes wipes the database header, so the repair cannot open the
         // file as it is and has to rebuild from what it can read.
         QByteArray data = t.bytes(t.dbPath());
         data.replace(0, 100, QByteArray(100, '\0'));
         t.writeBytes(t.dbPath(), data);
         t.show<Xfsjk>();
         t.window->setText("Text1", t.dbPath());
         t.window->get<QCheckBox>("Check1")->setChecked(false);
         t.click("Command1");
         EXPECT_TRUE(t.lastBox().spec.text.contains("已用其中能读出的数据重建"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Maintenance t;
    // 3000 added lines make the build long enough to report steps; with the one row the file
    // already holds they give the 3001 counted at the end.
    t.addLines(t.dbPath(), 1, 3000);
    dropNoteLookup(t.dbPath());
    c.run(t);
    EXPECT_TRUE(noteLookupIn(t.dbPath()));
    ASSERT_FALSE(t.dialogs->progressShown().empty());
    const ScriptedDialogs::ProgressShown& box = t.dialogs->progressShown().back();
    // The box runs beside the window thread, cannot be cancelled, ends on the building label, and
    // its last step reaches the total.
    EXPECT_TRUE(box.beside);
    EXPECT_FALSE(box.cancellable);
    EXPECT_EQ(box.labels.last(), kBuildingNoteLookup);
    ASSERT_FALSE(box.steps.empty());
    EXPECT_EQ(box.steps.back(), box.total);
    EXPECT_EQ(t.column(t.dbPath(), "shdmx", "count(*)"), QStringList{"3001"});
  }
}

TEST(NoteLookupStart, AFileWithTheIndexesStartsWithoutABox) {
  test::Maintenance t;
  // Here the fixture's file still has its indexes, so the start finds nothing to build and shows
  // no box at all.
  prepareNoteLookup(*t.context, nullptr);
  EXPECT_TRUE(t.dialogs->progressShown().empty());
}

}  // namespace
}  // namespace hd
