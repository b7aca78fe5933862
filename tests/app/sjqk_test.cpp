/*
 * Tests the clearing window, which shows the customer table khb and the note-line table shdmx in
 * two grids and clears either one down to its first row. Each test seeds the database through the
 * maintenance fixture, queues dialog answers and clicks buttons by name. It then checks both the
 * stored columns and what the grids list. A table that holds a single row gets a warning instead
 * of the Yes/No question. A timing test clears a million lines while following the progress bar.
 */
#include "app/sjqk.h"

#include <QElapsedTimer>

#include "common/recordgrid.h"
#include "tests/app/maintenance_fixture.h"

namespace hd {
namespace {

struct SjqkTest : test::MaintenanceTest {
  // Replaces every khb row with the given names, in order, so each case starts from a known
  // customer list whatever the previous case left.
  void setCustomers(const QStringList& names) {
    auto db = db::Database::open(dbPath());
    db->exec("delete from khb");
    for (const QString& n : names) db->exec("insert into khb (gsmc) values (?)", {n});
  }
  // Reads column 0 of every model row, the text the grid shows first for each record.
  static QStringList listed(RecordGrid* g) {
    QStringList out;
    QAbstractItemModel* m = g->model();
    for (int r = 0; r < m->rowCount(); ++r) out << m->data(m->index(r, 0)).toString();
    return out;
  }
  Sjqk& sjqk() { return static_cast<Sjqk&>(*window); }
};

TEST_F(SjqkTest, ShowsBothTablesInTheirGrids) {
  addLines(dbPath(), 1, 2);
  Sjqk& w = show<Sjqk>();
  EXPECT_EQ(w.windowTitle(), "清空数据");
  EXPECT_EQ(w.size(), QSize(px(9060), px(5715)));
  EXPECT_EQ(listed(w.customerGrid()), QStringList{"示例客户"});
  EXPECT_EQ(listed(w.lineGrid()), (QStringList{"0", "1", "2"}));
  QAbstractItemModel* m = w.customerGrid()->model();
  EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "客户名称");
  EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "公司地址");
  EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "联系人");
  EXPECT_EQ(w.lineGrid()->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
            "送货单号码");
}

struct Clearing {
  const char* name;
  const char* button;
  QStringList customers;
  int extraLines;  // note lines added after the delivered one (number 0)
  Answer answer;
  QStringList customersAfter;
  QStringList linesAfter;
  QStringList messages;
};

TEST_F(SjqkTest, ClearsDownToTheFirstRowOnlyWhenAskedTo) {
  const QStringList two{"甲", "乙"};
  const std::vector<Clearing> cases{
      {"two customers, yes",
       "Command2",
       two,
       0,
       Answer::Yes,
       {"甲"},
       {"0"},
       {"是否确认清空客户所有数据?"}},
      {"customers, no", "Command2", two, 0, Answer::No, two, {"0"}, {"是否确认清空客户所有数据?"}},
      {"one customer",
       "Command2",
       {"甲"},
       3,
       Answer::Yes,
       {"甲"},
       {"0", "1", "2", "3"},
       {"客户数据库不可为空"}},
      {"note lines, yes",
       "Command1",
       {"甲"},
       3,
       Answer::Yes,
       {"甲"},
       {"0"},
       {"是否确认清空送货单所有数据?"}},
      {"note lines, no",
       "Command1",
       two,
       3,
       Answer::No,
       two,
       {"0", "1", "2", "3"},
       {"是否确认清空送货单所有数据?"}},
      {"one note line", "Command1", two, 0, Answer::Yes, two, {"0"}, {"客户数据库不可为空"}},
  };
  for (const Clearing& c : cases) {
    SCOPED_TRACE(c.name);
    setCustomers(c.customers);
    // Trims shdmx back to its first row (number "0"), so that addLines with extraLines 3 yields
    // exactly 0, 1, 2, 3.
    db::Database::open(dbPath())->exec("delete from shdmx where rowid > 1");
    if (c.extraLines) addLines(dbPath(), 1, c.extraLines);
    dialogs->clear();
    Sjqk& w = show<Sjqk>();
    // Only a case whose first message is a question queues an answer; a single-row table shows the
    // warning and asks nothing.
    const bool asks = c.messages.value(0) != "客户数据库不可为空";
    if (asks) dialogs->answer(c.answer);
    // Focus is placed on the clicked button first, so the focus check afterwards shows where the
    // window moves it.
    w.focus(c.button);
    click(c.button);
    EXPECT_EQ(shown(), c.messages);
    EXPECT_EQ(column(dbPath(), "khb", "gsmc"), c.customersAfter);
    EXPECT_EQ(column(dbPath(), "shdmx", "shdhm"), c.linesAfter);
    EXPECT_EQ(listed(w.customerGrid()), c.customersAfter);
    EXPECT_EQ(listed(w.lineGrid()), c.linesAfter);
    // After a No, focus is expected on Command2 even when Command1 was the button clicked.
    if (asks && c.answer == Answer::No) {
      EXPECT_EQ(w.focusedName(), "Command2");
    }
  }
}

TEST_F(SjqkTest, TheQuestionsAndTheWarningHaveTheirForm) {
  setCustomers({"甲", "乙"});
  show<Sjqk>();
  click("Command2");  // no answer queued: the default answer, No
  EXPECT_EQ(lastBox().spec.title, "清空客户数据");
  EXPECT_EQ(lastBox().spec.icon, Icon::Warning);
  EXPECT_EQ(lastBox().spec.buttons, Buttons::YesNo);
  EXPECT_EQ(lastBox().spec.defaultAnswer, Answer::No);
  EXPECT_EQ(column(dbPath(), "khb", "gsmc"), (QStringList{"甲", "乙"}));
  // The note table still holds only its first line, so this click warns instead of asking.
  click("Command1");
  EXPECT_EQ(lastBox().spec.text, "客户数据库不可为空");
  EXPECT_EQ(lastBox().spec.title, "警告");
  EXPECT_EQ(lastBox().spec.icon, Icon::None);
  EXPECT_EQ(lastBox().spec.buttons, Buttons::Ok);
}

TEST_F(SjqkTest, ClearsAMillionNoteLinesInSeconds) {
  addLines(dbPath(), 1, 1000000);
  show<Sjqk>();
  dialogs->answer(Answer::Yes);
  QElapsedTimer timer;
  timer.start();
  click("Command1");
  // The whole clearing, one million rows, must take under 30000 ms.
  EXPECT_LT(timer.elapsed(), 30000);
  EXPECT_EQ(column(dbPath(), "shdmx", "shdhm"), QStringList{"0"});
  // A range of rowids at a time, the bar following.
  ASSERT_EQ(dialogs->progressShown().size(), 1u);
  const ScriptedDialogs::ProgressShown& box = dialogs->progressShown().front();
  EXPECT_EQ(box.labels, QStringList{"正在清空数据，请稍候…"});
  EXPECT_TRUE(box.beside);
  // The bar counts rows, so its total is the million lines added; more than ten steps and a last
  // step at the total show it advanced in ranges to the end.
  EXPECT_EQ(box.total, 1000000);
  EXPECT_GT(box.steps.size(), 10u);
  EXPECT_EQ(box.steps.back(), box.total);
}

}  // namespace
}  // namespace hd
