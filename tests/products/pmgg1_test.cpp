/*
 * Drives the product-add window against a test database and checks the running number it proposes,
 * what a confirmed add writes to the pmgg table, the order in which required boxes are checked,
 * the unit options and the keyboard walk. Every test shares the fixture's db and scripted dialogs,
 * which record each message box and answer its question. setNumbers rewrites the table before a
 * window is built, because the proposed number is already in box 0 on a freshly constructed
 * window.
 */
#include "products/pmgg1.h"

#include <QTest>

#include "common/rules/pinyin.h"
#include "tests/products/fixture.h"

namespace hd {
namespace {

// Boxes form an array indexed from 0. Index 0 holds the proposed number, 1 to 6 the typed fields,
// 7 the contact and 8 the date, as the tests below use them.
QString box(int i) { return QStringLiteral("Text1(%1)").arg(i); }

struct Pmgg1Test : test::ProductsFixture {
  // The catalogue with these running numbers, in stored order.
  void setNumbers(const QStringList& numbers) {
    // Only pmggbh and pm are set, so each case starts from exactly the listed numbers in that
    // order.
    db->exec("delete from pmgg");
    for (const QString& n : numbers)
      db->exec("insert into pmgg (pmggbh, pm) values (?, '旧')", {n});
  }
  std::unique_ptr<Pmgg1> open() {
    auto w = std::make_unique<Pmgg1>(*context);
    test::showWindow(*w, *dialogs);
    return w;
  }
  // Fills boxes from 1 upward, so a shorter list leaves the higher boxes as they were; the unit
  // test relies on this.
  void type(Pmgg1& w, const QStringList& sixBoxes) {
    for (int i = 0; i < sixBoxes.size(); ++i) w.setText(box(i + 1), sixBoxes[i]);
  }
};

TEST_F(Pmgg1Test, ProposesTheNumberAfterTheLastStoredRow) {
  struct Case {
    QStringList stored;
    QString proposed;
  };
  // For {5, 9, 7} the last row is 7, so 8 is proposed. 12.5 gives 13.5, so the number is taken as
  // a decimal plus one. A non-numeric or empty last value, or no rows at all, restarts at 1.
  const Case cases[] = {
      {{"5", "9", "7"}, "8"},  // the last row decides, not the largest
      {{"12"}, "13"},
      {{"12.5"}, "13.5"},
      {{"A7"}, "1"},
      {{""}, "1"},
      {{}, "1"},  // an empty catalogue starts at 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.join(',').toStdString());
    setNumbers(c.stored);
    Pmgg1 w(*context);
    EXPECT_EQ(w.text(box(0)), c.proposed);
  }
}

TEST_F(Pmgg1Test, SavesNumberedRowsOneAfterAnother) {
  setNumbers({"12"});
  auto w = open();
  EXPECT_EQ(w->focusedName(), box(1));
  EXPECT_EQ(w->text(box(7)), "张三");  // the own contact
  EXPECT_EQ(w->text(box(8)), "2027-3-2");

  type(*w, {"H-1", "螺丝", " M6 ", "个", "", ""});
  w->button("Command1")->click();
  EXPECT_EQ(dialogs->texts(), QStringList{"是否确认添加？"});
  EXPECT_EQ(dialogs->shown()[0].spec.title, "品名规格添加");
  EXPECT_EQ(dialogs->shown()[0].spec.icon, Icon::Question);
  auto rows = db->query("select * from pmgg order by rowid");
  ASSERT_EQ(rows.size(), 2u);
  // Column order: the number, the six typed fields with the empty price and remark stored as the
  // placeholder, the contact, the date, the name's letter code, then ten fixed remark columns. The
  // spec keeps its blanks.
  EXPECT_EQ(rows[1].values,
            (QStringList{"13",     "H-1",    "螺丝",   " M6 ",     "个",
                         "暂无",   "暂无",   "张三",   "2027-3-2", pinyinInitials(u"螺丝"),
                         "备注一", "备注二", "备注三", "备注四",   "备注五",
                         "备注六", "备注七", "备注八", "备注九",   "备注十"}));
  // The typed boxes are cleared but the contact stays, and the next number follows the row just
  // written.
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(w->text(box(i)), "") << i;
  EXPECT_EQ(w->text(box(0)), "14");
  EXPECT_EQ(w->text(box(7)), "张三");
  EXPECT_EQ(w->focusedName(), box(1));

  type(*w, {"H-2", "螺母", "M8", "只", "0.3", "镀锌"});
  w->button("Command1")->click();
  EXPECT_EQ(w->text(box(0)), "15");
  EXPECT_EQ(columnOfAll("pmggbh"), (QStringList{"12", "13", "14"}));
  EXPECT_EQ(column(3, "dj"), "0.3");
  EXPECT_EQ(column(3, "bz"), "镀锌");
}

TEST_F(Pmgg1Test, NoToTheQuestionChangesNothing) {
  auto w = open();
  type(*w, {"H-1", "", "", "", "", ""});
  // Answering no keeps the table at its single fixture row and leaves both the typing and the
  // proposal in place.
  dialogs->answer(Answer::No);
  w->button("Command1")->click();
  EXPECT_EQ(dialogs->texts(), QStringList{"是否确认添加？"});
  EXPECT_EQ(productCount(), 1);
  EXPECT_EQ(w->text(box(1)), "H-1");
  EXPECT_EQ(w->text(box(0)), "2");
}

TEST_F(Pmgg1Test, RequiredBoxesAreTestedInOrder) {
  struct Case {
    QStringList boxes;
    QString message, title;
    int focus;
  };
  // Each case fills every box before the empty one, so only the first failure is reported. The
  // spec check has a title of its own. The question comes before any check, so it is always the
  // first recorded text.
  const Case cases[] = {
      {{"", "", "M6", "个"}, "请输入货号", "内件名称添加", 1},  // only the first failure
      {{"H", "", "M6", "个"}, "请输入品名", "内件名称添加", 2},
      {{"H", "螺丝", "", "个"}, "请输入规格", "规格添加", 3},
      {{"H", "螺丝", "M6", ""}, "请输入单位", "内件名称添加", 4},
  };
  auto w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    dialogs->clear();
    // Pads to six entries so a price or remark from an earlier case never lingers.
    type(*w, c.boxes + QStringList{"", ""});
    w->button("Command1")->click();
    ASSERT_EQ(dialogs->texts(), (QStringList{"是否确认添加？", c.message}));
    EXPECT_EQ(dialogs->shown()[1].spec.title, c.title);
    EXPECT_EQ(dialogs->shown()[1].spec.icon, Icon::Information);
    EXPECT_EQ(w->focusedName(), box(c.focus));
    EXPECT_EQ(productCount(), 1);
  }
}

TEST_F(Pmgg1Test, UnitOptionWritesItsCaptionAndTheBoxStaysEditable) {
  auto w = open();
  qobject_cast<QAbstractButton*>(w->control("Option6"))->click();
  EXPECT_EQ(w->text(box(4)), "千克");
  qobject_cast<QAbstractButton*>(w->control("Option2"))->click();
  EXPECT_EQ(w->text(box(4)), "只");  // replaces, not appends
  w->focus(box(4));
  QTest::keyClick(w->control(box(4)), Qt::Key_End);
  QTest::keyClicks(w->control(box(4)), "/10");
  // Box 4 is not among the three typed, so the unit edited by key survives into the save.
  type(*w, {"H", "螺丝", "   "});
  w->button("Command1")->click();
  EXPECT_EQ(column(2, "dw"), "只/10");
  EXPECT_EQ(column(2, "gg"), "   ");  // blanks are content
}

// Return moves from box i to box i+1, and from box 8 to the add button. Down moves one box back,
// and it stays put on box 0 and on box 8.
TEST_F(Pmgg1Test, EnterWalksDownAndDownKeyMovesUp) {
  auto w = open();
  w->focus(box(0));
  for (int i = 1; i <= 8; ++i) {
    QTest::keyClick(w->control(w->focusedName()), Qt::Key_Return);
    EXPECT_EQ(w->focusedName(), box(i));
  }
  QTest::keyClick(w->control(box(8)), Qt::Key_Return);
  EXPECT_EQ(w->focusedName(), "Command1");

  struct Case {
    int from, to;
  };
  for (Case c : {Case{1, 0}, Case{7, 6}, Case{0, 0}, Case{8, 8}}) {
    w->focus(box(c.from));
    QTest::keyClick(w->control(box(c.from)), Qt::Key_Down);
    EXPECT_EQ(w->focusedName(), box(c.to)) << c.from;
  }
}

}  // namespace
}  // namespace hd
