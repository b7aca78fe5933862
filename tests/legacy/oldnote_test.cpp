// The old note display, filled alike in both windows.
#include <gtest/gtest.h>

#include <QLabel>

#include "legacy/abhcx.h"
#include "legacy/shdcx.h"
#include "tests/legacy/shbfixture.h"

namespace hd {
namespace {

using test::legacy::ShbFixture;

// Line k's boxes for hh, pmgg, dw, sl, dj, je, bz.
const QStringList kLines[7] = {
    {"Text6", "Text8", "Text67", "Text9", "Text10", "Text11", "Text12"},
    {"Text14", "Text15", "Text100", "Text16", "Text17", "Text18", "Text19"},
    {"Text21", "Text22", "Text101", "Text23", "Text24", "Text26", "Text27"},
    {"Text31", "Text70", "Text102", "Text71", "Text72", "Text75", "Text76"},
    {"Text78", "Text79", "Text104", "Text80", "Text81", "Text82", "Text83"},
    {"Text85", "Text86", "Text106", "Text87", "Text88", "Text89", "Text90"},
    {"Text92", "Text93", "Text107", "Text94", "Text95", "Text96", "Text97"},
};

// What the display shows for note 12: as stored, nothing recomputed, the
// date in the short form.
std::vector<std::pair<QString, QString>> expectedNote12() {
  std::vector<std::pair<QString, QString>> e{
      {"Text3", "华南公司"},  {"Text30", "广州市天河路1号"}, {"Text42", "12"},
      {"Text32", "2024-3-1"}, {"Text98", "壹佰元整"},        {"Text99", "1234.5"},
      {"Text36", "留言一"},   {"Text37", "留言二"},          {"Text38", "留言三"},
      {"Text103", "李四"},    {"Label4", kStatePrinted}};
  const QStringList prefix{"H", "螺丝M", "个", "2", "1.5", "9", "备注"};
  for (int k = 0; k < 7; ++k)
    for (int c = 0; c < 7; ++c) e.push_back({kLines[k][c], prefix[c] + QString::number(k + 1)});
  return e;
}

struct OldNoteDisplayTest : ::testing::Test, ShbFixture {
  QStringList company() {
    const db::Row first = db->query("select gsmc, dzh, dh, chzh from bssz order by rowid").front();
    return first.values;
  }
  QStringList letterhead(Form& w) {
    return {w.text("Text25"), w.text("Text2"), w.text("Text4"), w.text("Text5")};
  }
};

TEST_F(OldNoteDisplayTest, ShdcxShowsTheFirstNoteAtLoadAndTheChosenRowBoxByBox) {
  auto w = open<Shdcx>();
  EXPECT_EQ(w->text("Text42"), "112");
  EXPECT_EQ(w->text("Text32"), "2024-3-31");
  EXPECT_EQ(w->text("Text30"), "");  // NULL
  EXPECT_EQ(letterhead(*w), company());
  EXPECT_FALSE(w->box("Text25")->isVisible());

  // Typing into the display changes nothing stored and is overwritten.
  w->setText("Text99", "999");
  clickRow(w->grid(), 1);
  for (const auto& [box, value] : expectedNote12())
    EXPECT_EQ(w->text(box), value) << box.toStdString();
  EXPECT_EQ(letterhead(*w), company());
}

TEST_F(OldNoteDisplayTest, AbhcxShowsTheFirstNoteBoxByBoxUnderAVisibleLetterhead) {
  db->exec("delete from shb where shdhm = '112'");
  auto w = open<Abhcx>();
  for (const auto& [box, value] : expectedNote12())
    EXPECT_EQ(w->text(box), value) << box.toStdString();
  EXPECT_EQ(letterhead(*w), company());
  EXPECT_TRUE(w->box("Text25")->isVisible());
  // The note area stands 240 left and 600 up of shdcx's; the state label
  // and the letterhead have their own places.
  EXPECT_EQ(w->box("Text3")->geometry(), twipsRect(1560, 2160, 2970, 375));
  EXPECT_EQ(w->label("Label4")->geometry(), twipsRect(8400, 1560, 1335, 495));
  EXPECT_EQ(w->box("Text25")->geometry(), twipsRect(3000, 600, 3930, 375));
}

TEST_F(OldNoteDisplayTest, AnEmptyTableOpensWithAnEmptyDisplay) {
  db->exec("delete from shb");
  auto s = open<Shdcx>();
  auto a = open<Abhcx>();
  for (Form* w : {static_cast<Form*>(s.get()), static_cast<Form*>(a.get())}) {
    EXPECT_EQ(w->text("Text42"), "");
    EXPECT_EQ(w->text("Label4"), "");
    EXPECT_EQ(w->text("Text25"), "");
  }
  EXPECT_TRUE(t.dialogs().shown().empty());
}

}  // namespace
}  // namespace hd
