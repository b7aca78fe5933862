/*
 * Checks the note helpers: the number proposed after the last stored note, the fourteen-digit
 * system number, how many entered lines get stored, which name and spec a line keeps, and how a
 * line's amount and the note total are recalculated from the boxes. NoteWriter then runs against a
 * freshly prepared database whose shdmx table already holds one line. Rows that are appended and
 * committed go in together, in line order. A writer dropped without commit, or stopped by a
 * refused row, leaves the table as it was.
 */
#include "common/notes.h"

#include <gtest/gtest.h>

#include "common/programfolder.h"
#include "common/rules/lines.h"
#include "common/tables.h"
#include "platform/db/database.h"
#include "tests/support/printers.h"
#include "tests/support/tempfolder.h"

namespace hd {
namespace {

TEST(Numbering, ProposalAndAdvance) {
  struct Case {
    const char* in;
    const char* next;     // proposal from a last stored number
    const char* advance;  // after a note stored under that number
  };
  // A number is read from its leading figures: "12A" reads 12 and proposes 13, "A12" reads 0 and
  // proposes 1, and the spaces in " 13 " are skipped; in every case the proposal and the advance
  // agree.
  const Case cases[] = {
      {"0012", "13", "13"}, {"12.5", "13.5", "13.5"}, {"12A", "13", "13"},  {"A12", "1", "1"},
      {"", "1", "1"},       {" 13 ", "14", "14"},     {"99", "100", "100"}, {"-1", "0", "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nextNoteNumber(c.in), c.next) << c.in;
    EXPECT_EQ(advanceNoteNumber(c.in), c.advance) << c.in;
  }
}

TEST(Numbering, SystemNumberIsTheMomentInFourteenDigits) {
  EXPECT_EQ(makeSystemNumber(QDateTime(QDate(2027, 3, 2), QTime(9, 5, 3))), "20270302090503");
}

TEST(StoredLines, StopAtTheFirstLineWhoseTestCountsZero) {
  struct Case {
    QStringList tests;
    int stored;
  };
  // The first line is stored whatever its test holds; after it, a test that counts zero ends the
  // note, so {"x","2","","4"} stores 2 lines. "-2", " 2 5" and "1e3" count, while "暂无" and "0.00"
  // count zero.
  const Case cases[] = {
      {{"", "2", "3"}, 3},       {{"0", "0", "5"}, 1},      {{"x", "2", "", "4"}, 2},
      {{"x", "-2"}, 2},          {{"x", "0.00", "9"}, 1},   {{"x", "暂无"}, 1},
      {{"x", "1", "1", "1"}, 4}, {{"x", " 2 5", "1e3"}, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(storedLineCount(c.tests), c.stored) << c.tests.join('|').toStdString();
}

TEST(StoredLines, PickedNameAndSpecOnlyWhileTheVisibleTextIsUnchanged) {
  using P = std::pair<QString, QString>;
  // The picked name and spec survive only while the visible text is exactly their join; once it is
  // edited, the whole text becomes the name and the spec is dropped.
  EXPECT_EQ(storedNameAndSpec("螺丝M6", "螺丝", "M6"), P("螺丝", "M6"));
  EXPECT_EQ(storedNameAndSpec("螺丝M8", "螺丝", "M6"), P("螺丝M8", ""));
  EXPECT_EQ(storedNameAndSpec("手写货物", "", ""), P("手写货物", ""));
  EXPECT_EQ(storedNameAndSpec("", "", ""), P("", ""));
}

TEST(LineArithmetic, AmountAndTotalFromTheBoxes) {
  const QStringList amounts{"", "7", "", "hand 2"};
  struct Case {
    const char* qty;
    const char* price;
    int line;
    const char* amount;
    const char* total;
  };
  // Figures are read leniently: trailing units are dropped, thousands commas ignored, and
  // full-width digits, signs and a leading currency mark accepted. A product beyond a double's
  // range leaves the amount empty and adds nothing, and large results are written in exponent
  // form.
  const Case cases[] = {
      {"3", "1.1", 0, "3.3", "10.3"}, {"12.5kg", "2", 0, "25", "32"},
      {"1,200", "4", 0, "4800", "4807"}, {"-2", "3", 0, "-6", "1"},
      // Figures as a Chinese keyboard types them.
      {"４", "2.5", 0, "10", "17"},   {"１２．５", "￥2", 0, "25", "32"},
      {"－２", "３", 0, "-6", "1"},     {"3箱", "¥1,000", 0, "3000", "3007"},
      {"", "4", 0, "0", "7"},         {"1E6", "1E9", 2, "1E+15", "1.00000000000001E+15"},
      {"2", "3", 1, "6", "6"},        {"1e200", "1e200", 0, "", "7"},
  };
  for (const Case& c : cases) {
    LineTotals r = recalcLineAndTotal(c.qty, c.price, amounts, c.line);
    EXPECT_EQ(r.amount, c.amount) << c.qty << "*" << c.price;
    EXPECT_EQ(r.total, c.total) << c.qty << "*" << c.price;
  }
  // Beyond a double's range a product or sum stays empty (and counts 0).
  const LineTotals big = recalcLineAndTotal("1e308", "1", {"1e308", ""}, 1);
  EXPECT_EQ(big.amount, "1E+308");
  EXPECT_EQ(big.total, "");
}

// Builds a full shdmx row of placeholders c0, c1, …, with the note number at position 1 and the
// line number at position 11, which the checks read back as shdhm and hh.
QStringList row(const QString& number, const QString& line) {
  QStringList r;
  for (int i = 0; i < kShdmxColumns.size(); ++i) r << QStringLiteral("c%1").arg(i);
  r[1] = number;
  r[11] = line;
  return r;
}

struct NoteWriterTest : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(prepareProgramFolder(folder.path(), QDate(2027, 3, 2)), "");
    db = db::Database::open(folder.file(kDatabaseFileName));
  }
  int rows() { return db->scalar("select count(*) from shdmx").toInt(); }
  test::TempFolder folder;
  std::unique_ptr<db::Database> db;
};

TEST_F(NoteWriterTest, AppendsInLineOrderAndFeedsTheNextProposal) {
  {
    NoteWriter w(*db);
    w.append({row(" 13 ", "1"), row(" 13 ", "2"), row(" 13 ", "3")});
    w.commit();
  }
  // Four: the prepared folder's own line plus the three appended.
  EXPECT_EQ(rows(), 4);
  auto stored = db->query("select shdhm, hh from shdmx order by rowid");
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored[1].values, (QStringList{" 13 ", "1"}));
  EXPECT_EQ(stored[3].values, (QStringList{" 13 ", "3"}));
  // The padded " 13 " is stored as typed yet still leads to 14, and SQL val finds all three lines
  // under 13.
  EXPECT_EQ(nextNoteNumber(lastStoredNoteNumber(*db)), "14");
  EXPECT_EQ(db->query("select * from shdmx where val(shdhm) = ?", {13}).size(), 3u);
}

TEST_F(NoteWriterTest, NothingIsStoredWithoutCommitOrWhenARowIsRefused) {
  {
    NoteWriter w(*db);
    // The writer goes out of scope without commit, so its row is not kept.
    w.append({row("5", "1")});
  }
  EXPECT_EQ(rows(), 1);
  // The trigger refuses the third line, so the whole note, its first two lines included, is not
  // stored and the error reaches the caller.
  db->exec(
      "create trigger refuse before insert on shdmx when new.hh = '3' "
      "begin select raise(abort, 'refused'); end");
  EXPECT_THROW(
      {
        NoteWriter w(*db);
        w.append({row("6", "1"), row("6", "2"), row("6", "3")});
        w.commit();
      },
      db::DbError);
  EXPECT_EQ(rows(), 1);
}

TEST_F(NoteWriterTest, AnEmptyTableProposesOne) {
  db->exec("delete from shdmx");
  EXPECT_EQ(nextNoteNumber(lastStoredNoteNumber(*db)), "1");
}

}  // namespace
}  // namespace hd
