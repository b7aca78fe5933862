// A note's life across windows: printed in format 1, found by the
// statistics, voided (gone from them), restored (back), reprinted.
#include <gtest/gtest.h>

#include "app/bssz.h"
#include "formats/format1/hdcd1.h"
#include "formats/format1/svrek1.h"
#include "products/picker.h"
#include "products/pmgg1.h"
#include "products/pmggxz.h"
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

namespace hd {
namespace {

// What the record windows save reaches the next note: the own company's
// name as its title, a product added in the catalogue through the picker.
TEST(NoteLife, SavedCompanyAndAddedProductReachTheNextNote) {
  test::TestContext t;
  t.context().openProductPicker = [&](QWidget* caller, const QString& tag) {
    pickProduct(t.context(), caller, tag);
  };
  {
    Bssz company(t.context());
    company.show();
    company.button("Command1")->click();
    company.setText("Text1", "新名称商行");
    company.button("Command4")->click();
  }
  {
    Pmgg1 add(t.context());
    add.show();
    const std::pair<int, const char*> boxes[] = {
        {1, "H-9"}, {2, "垫圈"}, {3, "M8"}, {4, "个"}, {5, "0.2"}};
    for (auto [i, v] : boxes) add.setText(QStringLiteral("Text1(%1)").arg(i), v);
    t.dialogs().answer(Answer::Yes);
    add.button("Command1")->click();
  }
  Svrek1 note(t.context());
  note.show();
  EXPECT_EQ(note.text("Text25"), "新名称商行");
  t.dialogs().onModal([](QWidget* w) {
    auto* picker = static_cast<Pmggxz*>(w);
    picker->setText("Text5", "DQ");
    picker->button("Command2")->click();
    picker->button("Command1")->click();
  });
  note.button("Command6")->click();  // line 3's picker button
  EXPECT_EQ(note.text("Text21"), "H-9");
  EXPECT_EQ(note.text("Text22"), "垫圈M8");
  EXPECT_EQ(note.text("Text24"), "0.2");
  ASSERT_NE(note.focusWidget(), nullptr);
  EXPECT_EQ(note.focusWidget()->objectName(), "Text23");
}

}  // namespace
}  // namespace hd
