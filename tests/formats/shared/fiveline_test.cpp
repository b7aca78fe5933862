#include <gtest/gtest.h>

#include "common/recordgrid.h"
#include "formats/format3/hdcd3.h"
#include "formats/format4/hdcd4.h"
#include "platform/ini/inifile.h"
#include "tests/support/fivelinereprint.h"
#include "tests/support/printers.h"

// The five-line reprint of formats 3 and 4: one suite over both windows,
// which run the same lookup and editing.
namespace hd {
namespace {

using test::FiveLineReprint;

const FiveLineReprint kHdcd3{"hdcd3", [](AppContext& c) { return std::make_unique<Hdcd3>(c); },
                             "vrek3.ini", "货单三(1/3)重打"};
const FiveLineReprint kHdcd4{"hdcd4", [](AppContext& c) { return std::make_unique<Hdcd4>(c); },
                             "vrek4.ini", "货单四(1/3)重打"};

struct FiveLineReprintTest : test::FiveLineReprintFixture,
                             ::testing::WithParamInterface<FiveLineReprint> {
  FiveLineReprintTest() { window = GetParam(); }
};

TEST_P(FiveLineReprintTest, OpensOnTheFirstStoredLineWithEmptyLinesAndTheDefaultRemark) {
  IniFile::write(t.folder().file(window.settingsFile), "MyApp", "gs4text36", "货物当面点清");
  store("0012", "钢管", "1", "2", "2", "第一客户");
  open();
  ASSERT_TRUE(w->loaded());
  EXPECT_EQ(w->windowTitle(), window.caption);
  EXPECT_EQ(w->text("Text25"), "示例贸易有限公司");
  EXPECT_EQ(w->text("Text49"), "0");  // the table's first row, delivered with it
  EXPECT_EQ(w->text("Text36"), "货物当面点清");
  EXPECT_EQ(goods(), QStringList(35, QString()));
  for (const char* b : {"Text99", "Text98", "Text13", "Text103"}) EXPECT_EQ(w->text(b), "") << b;
  EXPECT_EQ(w->noteGrid()->model()->rowCount(), 2);
}

TEST_P(FiveLineReprintTest, LookupFillsTheLinesFromTheStoredRows) {
  store("0012", "钢管", "2", "3", "6");
  store("12", "角钢", "1", "0.5", "0.5", "示例客户", "李四", kStateVoided);
  store("7", "扁钢", "4", "2.5", "99");
  for (int i = 1; i <= 5; ++i) store("5", QString("货%1").arg(i), "1", "1", "1");
  for (int i = 1; i <= 7; ++i) store("70", QString("件%1").arg(i), "1", "2", "2");
  const QStringList five{"货1M6", "货2M6", "货3M6", "货4M6", "货5M6"};
  struct Case {
    const char* typed;
    QStringList names;
    const char* total;
    const char* number;  // the header shows the last row placed
    const char* preparer;
    const char* message;
  } cases[] = {
      // Numbers compare by value, blanks around them allowed; a voided row
      // is found and merged; the preparer is the last row's.
      {" 12 ", {"钢管M6", "角钢M6", "", "", ""}, "6.5", "12", "李四", nullptr},
      {"5", five, "5", "5", "张三", nullptr},
      // A one-row note shows quantity times price, not the stored amount.
      {"7", {"扁钢M6", "", "", "", ""}, "10", "7", "张三", nullptr},
      // More rows than lines: the first five, and a word about the rest.
      {"70",
       {"件1M6", "件2M6", "件3M6", "件4M6", "件5M6"},
       "10",
       "70",
       "张三",
       "该单号共有7行货物，本窗口只能显示前5行。"},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    t.dialogs().clear();
    find(c.typed);
    EXPECT_EQ(names(), c.names);
    EXPECT_EQ(w->text("Text99"), c.total);
    EXPECT_EQ(w->text("Text49"), c.number);
    EXPECT_EQ(w->text("Text103"), c.preparer);
    EXPECT_EQ(t.dialogs().lastText(), c.message ? c.message : "");
    EXPECT_EQ(w->focusedName(), "Text29");
  }
  find("7");
  EXPECT_EQ(w->text("Text11"), "10");
  EXPECT_EQ(w->text("Text73"), "1");
  EXPECT_EQ(w->text("Text98"), "壹拾元整");
  EXPECT_EQ(w->text("Text13"), "￥10.00");

  find("12");  // two to five rows keep the stored amounts
  EXPECT_EQ(goods().mid(0, 14),
            (QStringList{"H钢管", "钢管M6", "个", "2", "3", "6", "备钢管", "H角钢", "角钢M6", "个",
                         "1", "0.5", "0.5", "备角钢"}));
  EXPECT_EQ(w->noteGrid()->model()->rowCount(), 2);
}

TEST_P(FiveLineReprintTest, ANumberThatIsNotANumberIsNeverLookedUp) {
  store("1", "钢管", "1", "1", "1");
  open();
  find("1");
  for (const char* typed : {"", "   ", "1 or 1=1", "abc", "12abc"}) {
    SCOPED_TRACE(typed);
    t.dialogs().clear();
    find(typed);
    // An empty box asks for a number; anything else is told it is none.
    EXPECT_EQ(t.dialogs().texts(), QStringList{QString(typed).trimmed().isEmpty()
                                                   ? "请输入送货单单号！"
                                                   : "送货单单号只能是数字，请重新输入。"});
    EXPECT_EQ(t.dialogs().shown().back().spec.title, "信息提示");
    EXPECT_EQ(w->focusedName(), "Text29");
    EXPECT_EQ(w->text("Text8"), "钢管M6");  // nothing ran
    EXPECT_EQ(w->noteGrid()->model()->rowCount(), 1);
  }
}

TEST_P(FiveLineReprintTest, NotFoundYesTypesAgainNoShowsTheFirstStoredLine) {
  store("3", "钢管", "1", "1", "1");
  open();
  find("3");
  t.dialogs().answer(Answer::Yes);
  find("99");
  EXPECT_EQ(t.dialogs().lastText(), "没有查询到您所要的送货单，是否重新查询？");
  EXPECT_EQ(t.dialogs().shown().back().spec.title, "送货单查询");
  EXPECT_EQ(w->text("Text29"), "");
  EXPECT_EQ(w->focusedName(), "Text29");
  EXPECT_EQ(w->text("Text49"), "3");
  EXPECT_EQ(w->text("Text8"), "钢管M6");
  EXPECT_EQ(w->noteGrid()->model()->rowCount(), 2);

  // The header of another note empties the lines of note 3 with it.
  t.dialogs().answer(Answer::No);
  find("99");
  EXPECT_EQ(w->text("Text49"), "0");
  EXPECT_EQ(w->text("Text8"), "");
  EXPECT_EQ(w->text("Text103"), "");
  EXPECT_EQ(w->focusedName(), "Command7");
  EXPECT_EQ(w->noteGrid()->model()->rowCount(), 2);
}

TEST_P(FiveLineReprintTest, AGridRowChangesTheHeaderButNotTheLinesTotalOrPreparer) {
  store("4", "钢管", "1", "1", "1", "甲客户", "张三");
  store("4", "角钢", "1", "2", "2", "乙客户", "李四");
  open();
  find("4");
  EXPECT_EQ(w->text("Text3"), "乙客户");
  RecordGrid* grid = w->noteGrid();
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Up);
  EXPECT_EQ(w->text("Text3"), "甲客户");
  EXPECT_EQ(w->text("Text37"), "钢管");
  EXPECT_EQ(w->text("Text103"), "李四");
  EXPECT_EQ(names(), (QStringList{"钢管M6", "角钢M6", "", "", ""}));
  EXPECT_EQ(w->text("Text99"), "3");
}

TEST_P(FiveLineReprintTest, EnterRunsWithinALineAndTheTotalShowsInWordsAtEveryChange) {
  store("6", "钢管", "2", "3", "6");
  store("6", "角钢", "1", "1", "1");
  open();
  find("6");
  const struct {
    const char* box;
    const char* next;
  } enter[] = {{"Text15", "Text100"}, {"Text100", "Text16"}, {"Text16", "Text17"},
               {"Text17", "Text17"},  {"Text14", "Text14"},  {"Text13", "Text14"},
               {"Text18", "Text18"},  {"Text19", "Text19"},  {"Text29", "Command8"}};
  for (const auto& e : enter) {
    key(e.box, Qt::Key_Return);
    EXPECT_EQ(w->focusedName(), e.next) << e.box;
  }

  // The key sees the box before it changes; leaving recomputes as well.
  w->setText("Text9", "");
  key("Text9", '5');
  EXPECT_EQ(w->text("Text11"), "0");
  w->focus("Text49");
  EXPECT_EQ(w->text("Text11"), "15");
  EXPECT_EQ(w->text("Text99"), "16");
  EXPECT_EQ(w->text("Text98"), "壹拾陆元整");
  EXPECT_EQ(w->text("Text13"), "￥16.00");
  key("Text49", '9');  // the number has no arithmetic
  EXPECT_EQ(w->text("Text99"), "16");

  w->focus("Text99");
  w->setText("Text99", "");
  QTest::keyClicks(w->control("Text99"), "88");
  EXPECT_EQ(w->text("Text98"), "捌拾捌元整");
  EXPECT_EQ(w->text("Text13"), "￥88.00");
  w->setText("Text99", "");
  EXPECT_EQ(w->text("Text98"), "整");
  EXPECT_EQ(w->text("Text13"), "");
}

INSTANTIATE_TEST_SUITE_P(Windows, FiveLineReprintTest, ::testing::Values(kHdcd3, kHdcd4),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hd
