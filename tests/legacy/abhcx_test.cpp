/*
 * Exercises the find-by-number window over the five notes of shb, in table order 112, 12, 120, 7
 * and 8. Typing into Text7 and clicking Command2 shows the first note whose number matches.
 * Command1 voids the note on display and Command4 restores it. When nothing is found, the queued
 * answer to the question decides what the display keeps. State changes are checked against every
 * row and column of shb, so a button that touched any other row would fail.
 */
#include "legacy/abhcx.h"

#include <gtest/gtest.h>

#include "legacy/shdcx.h"
#include "tests/legacy/shbfixture.h"

namespace hd {
namespace {

using test::legacy::ShbFixture;

struct AbhcxTest : ::testing::Test, ShbFixture {
  void SetUp() override { w = open<Abhcx>(); }
  // Every search goes through this box and button, so a test queues its dialog answer before
  // calling it.
  void search(const QString& text) {
    w->setText("Text7", text);
    w->button("Command2")->click();
  }
  std::unique_ptr<Abhcx> w;
};

TEST_F(AbhcxTest, FindsTheFirstNoteWhoseNumberContainsTheText) {
  EXPECT_EQ(w->windowTitle(), "按编号查询");
  EXPECT_EQ(w->text("Text41"), "text41");
  // "12" reaches 112 before 12 because 112 comes first, spaces are trimmed, and "1_0" and "%7"
  // reach 120 and 7, so _ and % act as pattern characters.
  const std::vector<std::pair<QString, QString>> cases{{"20", "120"}, {"12", "112"},  {"  8 ", "8"},
                                                       {"", "112"},   {"1_0", "120"}, {"%7", "7"}};
  for (const auto& [typed, shown] : cases) {
    search(typed);
    EXPECT_EQ(w->text("Text42"), shown) << typed.toStdString();
  }
  // Voided notes are found like any other.
  search("120");
  EXPECT_EQ(w->text("Label4"), kStateVoided);
  // No search above asked anything, the voided one included.
  EXPECT_TRUE(t.dialogs().shown().empty());
}

TEST_F(AbhcxTest, NothingFoundAnsweredYesKeepsTheNoteOnDisplayForTheButtons) {
  search("8");
  const QStringList before = shbTable();
  t.dialogs().answer(Answer::Yes);
  search("99");
  EXPECT_EQ(t.dialogs().lastText(), "没有查询到客户，是否重新查询？");
  EXPECT_EQ(w->text("Text7"), "");
  EXPECT_EQ(w->focusedName(), "Text7");
  EXPECT_EQ(w->text("Text42"), "8");
  w->button("Command1")->click();
  EXPECT_EQ(w->text("Label4"), kStateVoided);
  QStringList after = before;
  // Row 4 is note 8, the fifth row the fixture adds.
  after[4].replace(kStatePrinted, kStateVoided);
  EXPECT_EQ(shbTable(), after);
}

TEST_F(AbhcxTest, NothingFoundAnsweredNoShowsTheFirstNoteAgain) {
  search("8");
  t.dialogs().answer(Answer::No);
  search("99");
  EXPECT_EQ(w->text("Text42"), "112");
  EXPECT_EQ(w->text("Text7"), "99");
  EXPECT_EQ(w->focusedName(), "Command2");
}

TEST_F(AbhcxTest, VoidingDropsTheNoteFromTheCompanySearchAndRestoringBringsItBack) {
  auto s = open<Shdcx>();
  auto companySearch = [&] {
    s->setText("Text7", "O'Brien");
    s->setDates(QDate(2024, 3, 1), QDate(2024, 3, 31));
    t.dialogs().answer(Answer::No);
    s->button("Command2")->click();
    return gridColumn(s->grid(), 1);
  };
  ASSERT_EQ(companySearch(), QStringList{"112"});
  const QStringList before = shbTable();

  search("12");
  ASSERT_EQ(w->text("Text42"), "112");
  w->button("Command1")->click();
  EXPECT_EQ(w->text("Label4"), kStateVoided);
  QStringList voided = before;
  voided[0].replace(kStatePrinted, kStateVoided);
  EXPECT_EQ(shbTable(), voided);  // only that row, only its state
  t.dialogs().clear();
  // Five is the whole table, voided 120 included, because the company search falls back to listing
  // every note.
  EXPECT_EQ(companySearch().size(), 5);  // not found: every note listed again
  EXPECT_EQ(t.dialogs().lastText(), "没有查询到客户，是否重新查询？");

  w->button("Command4")->click();
  // A second restore of a note that is already printed must leave the table exactly as before.
  w->button("Command4")->click();
  EXPECT_EQ(w->text("Label4"), kStatePrinted);
  EXPECT_EQ(shbTable(), before);
  EXPECT_EQ(companySearch(), QStringList{"112"});
}

TEST_F(AbhcxTest, WithAnEmptyTableTheStateButtonsChangeNothing) {
  db->exec("delete from shb");
  // Reopened because SetUp opened the window while the rows still existed.
  w = open<Abhcx>();
  w->button("Command1")->click();
  t.dialogs().answer(Answer::No);
  search("1");
  w->button("Command4")->click();
  EXPECT_EQ(w->text("Label4"), "");
  EXPECT_TRUE(shbTable().isEmpty());
}

}  // namespace
}  // namespace hd
