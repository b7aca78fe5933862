#include "common/recordgrid.h"

#include <gtest/gtest.h>

#include <QTest>

#include "common/recordedit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "tests/support/printers.h"
#include "tests/support/tempfolder.h"

namespace hd {
namespace {

struct RecordGridTest : ::testing::Test {
  void SetUp() override {
    db = db::Database::open(folder.file("t.db"), true);
    db->exec("create table t (a text, b text)");
    for (int i = 1; i <= 500; ++i) db->exec("insert into t values (?, ?)", {QString::number(i), "same"});
    records = std::make_unique<db::RecordSet>(*db, "t");
    grid.bind(records.get(), {{"a", "A"}, {"b", "B"}});
    grid.onRowChosen([&] { shown << records->field("a"); });
    grid.resize(300, 200);
    grid.show();
  }
  test::TempFolder folder;
  std::unique_ptr<db::Database> db;
  std::unique_ptr<db::RecordSet> records;
  RecordGrid grid;
  QStringList shown;
};

TEST_F(RecordGridTest, KeyboardAndMouseMoveTheRecordSetLikeAClick) {
  EXPECT_EQ(grid.currentIndex().row(), 0);
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Down);
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(shown, (QStringList{"2", "3"}));
  EXPECT_EQ(records->field("a"), "3");
  QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(records->field("a"), "500");
  EXPECT_LT(records->rowsFetched(), 450);  // only the pages shown were read
}

TEST_F(RecordGridTest, RebindShowsANarrowedSetAndItsCurrentRow) {
  records->setFilter("cast(a as integer) % 100 = 0");
  grid.rebind();
  EXPECT_EQ(grid.model()->rowCount(), 5);
  EXPECT_EQ(grid.currentIndex().row(), 0);
  records->moveLast();
  grid.showCurrent();
  EXPECT_EQ(grid.currentIndex().row(), 4);
  EXPECT_TRUE(shown.isEmpty());  // the program moving the set is not a user's choice
}

TEST(Ladder, FirstFailureStopsWithItsMessageAndFocus) {
  Form f;
  f.build({{Kind::TextBox, "Text1", "", 0, 0, 900, 300}, {Kind::TextBox, "Text2", "", 0, 400, 900, 300},
           {Kind::TextBox, "Text3", "", 0, 800, 900, 300}});
  f.show();
  QApplication::setActiveWindow(&f);
  const std::vector<FieldCheck> ladder{
      {"Text1", 2, "太长1", "T", FieldCheck::WhenEmpty::Message, "请输入1", "T"},
      {"Text2", -1, "", "", FieldCheck::WhenEmpty::FillAndGoOn, "", ""},
      {"Text3", 3, "太长3", "T", FieldCheck::WhenEmpty::Ask, "三暂不输入？", "警告"},
  };
  ScriptedDialogs d;
  EXPECT_FALSE(runLadder(f, d, ladder));
  EXPECT_EQ(d.lastText(), "请输入1");
  EXPECT_EQ(f.focusedName(), "Text1");

  f.setText("Text1", "abc");
  EXPECT_FALSE(runLadder(f, d, ladder));
  EXPECT_EQ(d.lastText(), "太长1");

  f.setText("Text1", "ab");
  d.answer(Answer::No);
  EXPECT_FALSE(runLadder(f, d, ladder));
  EXPECT_EQ(f.text("Text2"), "暂无");  // filled silently, and the ladder went on
  EXPECT_EQ(d.lastText(), "三暂不输入？");
  EXPECT_EQ(f.text("Text3"), "");
  EXPECT_EQ(f.focusedName(), "Text3");

  EXPECT_FALSE(runLadder(f, d, ladder));  // Yes (the default) fills and still stops
  EXPECT_EQ(f.text("Text3"), "暂无");
  EXPECT_TRUE(runLadder(f, d, ladder));

  f.setText("Text1", QStringLiteral("a𠮷"));  // a character beyond the basic plane counts one
  EXPECT_TRUE(runLadder(f, d, ladder));
}

}  // namespace
}  // namespace hd
