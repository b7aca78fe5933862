/*
 * Tests format three's reprint window through the shared five-line reprint fixture, which gets the
 * window's name, a factory, its settings file and its expected title. The test stores two lines,
 * finds them by number and checks that a declined print records nothing, while confirmed prints
 * repeat one page and change no row.
 */
#include "formats/format3/hdcd3.h"

#include <gtest/gtest.h>

#include "tests/support/fivelinereprint.h"
#include "tests/support/gridpages.h"
#include "tests/support/printers.h"

namespace hd {
namespace {

struct Hdcd3Test : test::FiveLineReprintFixture {
  Hdcd3Test() {
    window = {"hdcd3", [](AppContext& c) { return std::make_unique<Hdcd3>(c); }, "vrek3.ini",
              "货单三(1/3)重打"};
  }
};

TEST_F(Hdcd3Test, PrintsTheFormatThreePageAgainAndChangesNothing) {
  store("0500", "螺丝", "10", "0.5", "5");
  store("0500", "垫片", "3", "1.1", "3.3");
  open();
  // Searching 500 finds the lines stored as 0500, and Text49 keeps showing 0500 afterwards.
  find("500");
  // A No answer records no job and sends focus back to Command8.
  t.dialogs().answer(Answer::No);
  w->button("Command14")->click();
  EXPECT_TRUE(t.printing().jobs().empty());
  EXPECT_EQ(w->focusedName(), "Command8");

  const QStringList before = goods();
  t.dialogs().answer(Answer::Yes);
  w->button("Command14")->click();
  t.dialogs().answer(Answer::Yes);
  w->button("Command14")->click();
  ASSERT_EQ(t.printing().jobs().size(), 2u);
  const QStringList page = print::describe(t.printing().jobs()[0]);
  EXPECT_EQ(print::describe(t.printing().jobs()[1]), page);
  // Amounts 5 and 3.3 give the ￥8.30 total; three rows remain, the first row plus the two stored
  // lines.
  const test::GridPageLayout format3{5, 1026, 1425, 4617, 5016, 5586, 5928, "合计金额(大写)"};
  EXPECT_EQ(page,
            test::expectedGridPage(format3, before, {"0500", "捌元叁角整", "￥8.30", ""}, 16));
  EXPECT_EQ(goods(), before);
  EXPECT_EQ(w->text("Text49"), "0500");
  EXPECT_EQ(db->scalar("select count(*) from shdmx").toInt(), 3);
}

}  // namespace
}  // namespace hd
