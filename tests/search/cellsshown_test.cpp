// The stored-line grids over more lines than a grid holds at once, read
// from their pictures on screen as a user reads them: after a search that
// narrows them to a note whose lines fit, a void, a restore and a return
// to every line, each cell shows its text, wherever the columns were scrolled, and
// the columns' scroll bar spans the columns as they show.
#include <gtest/gtest.h>

#include <QTest>

#include "search/hdxg.h"
#include "search/shdzf.h"
#include "tests/search/hdxgfixture.h"
#include "tests/support/gridpicture.h"
#include "tests/support/thumbdrag.h"

namespace hd {
namespace {

struct CellsShownTest : ::testing::Test, test::hdxg::StoredLinesFixture {
  void SetUp() override {
    // 3,000 lines, nine to a note but the last (334), which has three; every
    // column the grids show filled.
    db->exec(
        "with recursive c(x) as (select 0 union all select x + 1 from c where x < 2999) "
        "insert into shdmx (shdhm, khmc, rq, hh, pm, gg, dw, sl, dj, je, shr, shdzt) "
        "select x / 9 + 1, '杭州' || (x / 9) || '贸易有限公司', '2020-1-2', x % 9 + 1, "
        "'品名' || x, '规格' || x, '件', x + 1, '0.50', '3.00', '张三', ? from c",
        {kStatePrinted});
  }

  // Takes the columns' thumb and lets it go at a share of its track.
  static void scrollColumnsTo(RecordGrid* grid, double share) {
    if (share == 0) return;
    test::ThumbDrag drag(grid, Qt::Horizontal);
    ASSERT_TRUE(drag.taken()) << "the columns' thumb taken";
    drag.moveToShare(share);
    drag.release();
    QApplication::processEvents();
    ASSERT_GT(grid->horizontalScrollBar()->value(), 0);
  }
  static void click(Form* w, const QString& button) {
    test::UserMouse mouse(w);
    QWidget* b = w->button(button);
    mouse.click(b->mapToGlobal(b->rect().center()));
    QApplication::processEvents();
  }
  static void typeAndClick(Form* w, const QString& box, const QString& typed,
                           const QString& button) {
    w->setText(box, QString());
    QTest::keyClicks(w->box(box), typed);
    click(w, button);
  }
  // Every cell with text shows it, and the columns stand where their bar says.
  static void expectEveryCellShown(RecordGrid* grid, const char* after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(test::cellsShownBlank(grid), QStringList());
    test::expectColumnsFrom(grid, grid->horizontalScrollBar()->value());
  }
};

TEST_F(CellsShownTest, VoidingAndRestoringShowsEveryCellOfTheFoundNote) {
  for (const double scrolled : {0.0, 0.5, 1.0}) {
    SCOPED_TRACE(testing::Message() << "the columns scrolled to " << scrolled << " of their bar");
    auto w = open<Shdzf>();
    RecordGrid* grid = w->grid();
    QApplication::processEvents();
    ASSERT_TRUE(grid->setScrollBar()->isVisible());
    expectEveryCellShown(grid, "every line, as the window opens");
    scrollColumnsTo(grid, scrolled);
    expectEveryCellShown(grid, "every line, the columns scrolled");

    typeAndClick(w.get(), "Text1", "2", "Command2");
    ASSERT_EQ(grid->model()->rowCount(), 9);
    EXPECT_FALSE(grid->setScrollBar()->isVisible());
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible()) << "the nine lines fit";
    expectEveryCellShown(grid, "the lines of note 2");
    scrollColumnsTo(grid, scrolled);
    expectEveryCellShown(grid, "the lines of note 2, the columns scrolled");

    for (const auto& [button, state] :
         {std::pair{"Command5", kStateVoided}, {"Command1", kStatePrinted}}) {
      SCOPED_TRACE(state.toStdString());
      t.dialogs().answer(Answer::Yes);
      click(w.get(), button);
      EXPECT_EQ(gridColumn(grid, 11).count(state), 9);
      expectEveryCellShown(grid, "note 2 switched");
    }

    // A number not found, asked again: every line comes back.
    t.dialogs().answer(Answer::Yes);
    typeAndClick(w.get(), "Text1", "9999", "Command2");
    ASSERT_TRUE(grid->setScrollBar()->isVisible());
    expectEveryCellShown(grid, "every line again");
    t.dialogs().clear();
  }
}

TEST_F(CellsShownTest, CorrectingShowsEveryCellOfAFoundNoteAndOfEveryLineAfterARefresh) {
  auto w = open<Hdxg>();
  RecordGrid* grid = w->grid();
  QApplication::processEvents();
  ASSERT_TRUE(grid->setScrollBar()->isVisible());
  scrollColumnsTo(grid, 1);
  // Three lines fit in this smaller grid.
  typeAndClick(w.get(), "Text21", "334", "Command9");
  ASSERT_EQ(grid->model()->rowCount(), 3);
  EXPECT_FALSE(grid->verticalScrollBar()->isVisible()) << "the three lines fit";
  expectEveryCellShown(grid, "the lines of note 334");
  click(w.get(), "Command6");
  ASSERT_TRUE(grid->setScrollBar()->isVisible());
  expectEveryCellShown(grid, "every line after 刷新");
}

}  // namespace
}  // namespace hd
