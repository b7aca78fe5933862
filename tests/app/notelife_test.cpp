// A note's life across windows: printed in format 1, found by the
// statistics, voided (gone from them), restored (back), reprinted.
#include <gtest/gtest.h>

#include "formats/format1/hdcd1.h"
#include "formats/format1/svrek1.h"
#include "search/shdcx3.h"
#include "search/shdzf.h"
#include "tests/support/printers.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

TEST(NoteLife, VoidedNotesLeaveTheStatisticsAndComeBackWhenRestored) {
  test::TestContext t;
  t.dialogs().answer(Answer::Yes);
  {
    Svrek1 note(t.context());
    note.show();
    note.setText("Text8", "钢管");
    note.setText("Text9", "3");
    note.setText("Text10", "2.5");
    note.recalcLine(0);
    note.setText("Text16", "1");
    note.setText("Text17", "4");
    note.recalcLine(1);
    note.printAndStoreNote();
  }

  Shdcx3 search(t.context());
  search.show();
  search.setDates(QDate(2027, 3, 1), QDate(2027, 3, 31));
  auto total = [&] {
    search.queryPrintedNoteLines();
    return search.text("Text17");
  };
  EXPECT_EQ(total(), "￥11.50");

  Shdzf voiding(t.context());
  voiding.show();
  voiding.setText("Text1", "1");
  voiding.button("Command2")->click();
  t.dialogs().answer(Answer::Yes);
  voiding.button("Command5")->click();  // void from the first line on
  EXPECT_EQ(total(), "");
  t.dialogs().answer(Answer::Yes);
  voiding.button("Command1")->click();  // restore
  EXPECT_EQ(total(), "￥11.50");

  Hdcd1 reprint(t.context());
  reprint.show();
  reprint.setText("Text29", "1");
  reprint.findNoteByNumber();
  EXPECT_EQ(reprint.text("Text1"), "￥11.50");
  EXPECT_EQ(reprint.text("Text17"), "4");
  EXPECT_EQ(reprint.text("Text8"), "钢管");
}

}  // namespace
}  // namespace hd
