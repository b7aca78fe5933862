#include "formats/format5/svrek5.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTest>

#include "common/recordgrid.h"
#include "common/tables.h"
#include "platform/ini/inifile.h"
#include "platform/print/printer.h"
#include "tests/support/notelines.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// The five-line overlay note: its settings page of positions, the preparer
// flag, the remark, its Enter path and its line arithmetic.
struct Svrek5Test : ::testing::Test {
  void open() {
    w = std::make_unique<Svrek5>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
  }
  QString ini() const { return t.folder().file("vrektd.ini"); }
  void setKey(const char* key, const QString& value) { IniFile::write(ini(), "MyApp", key, value); }
  QString key(const QString& key) const { return IniFile::read(ini(), "Myapp", key, "missing"); }
  void type(const QString& box, const QString& text) { test::typeInto(*w, box, text); }
  void enter(const QString& box) { QTest::keyClick(w->control(box), Qt::Key_Return); }
  test::TestContext t;
  std::unique_ptr<Svrek5> w;
};

// The page's millimetre boxes, in the order of the keys they save to.
const char* const kEditors[] = {"Text33", "Text34", "Text1",  "Text4",  "Text5",  "Text13",
                                "Text20", "Text28", "Text30", "Text35", "Text43", "Text44",
                                "Text54", "Text55", "Text45", "Text46", "Text47", "Text49",
                                "Text50", "Text51", "Text52", "Text53", "Text37", "Text38",
                                "Text39", "Text40", "Text56", "Text41"};

TEST_F(Svrek5Test, OpensWithTheNextNumberTheHeaderAndTheDeliveredSettings) {
  t.db()->exec("insert into shdmx (shdhm) values ('2041')");
  open();
  ASSERT_TRUE(w->loaded());
  EXPECT_EQ(w->windowTitle(), "送货单打印格式五");
  const std::pair<const char*, const char*> shown[] = {
      {"Text42", "2042"},    {"Text2", "2041"},
      {"Text3", "示例客户"}, {"Text25", "示例贸易有限公司"},
      {"Text103", "张三"},   {"Text32", "2027-3-2"},
      {"Text36", ""},        {"Text48", ""},
      {"Text74", "1"},       {"Text33", "0"},
      {"Text41", "0"},       {"Text120", ""},
  };
  for (auto [box, text] : shown) EXPECT_EQ(w->text(box), text) << box;
  for (const NoteLine& l : w->lines()) EXPECT_EQ(w->text(l.nameHolder), "");
  for (const char* b : kEditors) EXPECT_FALSE(w->control(b)->isEnabled()) << b;
  for (const char* b : {"Text48", "Text74"}) EXPECT_FALSE(w->control(b)->isEnabled()) << b;
  EXPECT_FALSE(w->get<QAbstractButton>("Option1")->isChecked());
  EXPECT_FALSE(w->get<QAbstractButton>("Option2")->isChecked());
}

TEST_F(Svrek5Test, WithoutTheFileTheBoxesShowZeroAndSavingWritesAllThirtyKeysInTwips) {
  QFile::remove(ini());
  open();
  for (const char* b : kEditors) EXPECT_EQ(w->text(b), "0") << b;
  EXPECT_EQ(w->text("Text48"), "");  // a key's own name shows nothing
  EXPECT_EQ(w->text("Text74"), "");
  EXPECT_EQ(w->text("Text36"), "");  // the key's own name is no remark
  EXPECT_EQ(w->text("Text103"), "");

  w->button("Command10")->click();
  for (const char* b : kEditors) EXPECT_TRUE(w->control(b)->isEnabled()) << b;
  const std::pair<const char*, const char*> entries[] = {
      {"Text33", "2"}, {"Text34", "-1.5"}, {"Text1", "0.1"}, {"Text53", "12abc"}, {"Text41", ""}};
  for (auto [box, mm] : entries) w->setText(box, mm);
  w->button("Command11")->click();
  const std::pair<const char*, const char*> saved[] = {
      {"text57", "114"}, {"text58", "-85.5"}, {"text59", "5.7"},      {"text91", "684"},
      {"text97", "0"},   {"text60", "0"},     {"text105", "text105"}, {"text106", "text106"}};
  for (auto [k, twips] : saved) EXPECT_EQ(key(k), twips) << k;
  for (const char* b : kEditors) EXPECT_FALSE(w->control(b)->isEnabled()) << b;
  EXPECT_EQ(w->text("Text53"), "12abc");  // shown as typed until the next opening
  // The holders the print reads take the saved twips at once.
  EXPECT_EQ(w->text("Text57"), "114");
  EXPECT_EQ(w->text("Text91"), "684");
}

TEST_F(Svrek5Test, SavingStoresWhatTheBoxShowsAndKeepsOtherKeysAndSections) {
  setKey("text59", "100");
  setKey("text60", "6");
  setKey("other", "kept");
  IniFile::write(ini(), "Else", "text59", "9");
  open();
  EXPECT_EQ(w->text("Text1"), "1.75");
  w->button("Command11")->click();  // no 修改 needed
  EXPECT_EQ(key("text59"), "100");
  EXPECT_EQ(key("text60"), "6.00000000000001");  // the product of the shown text
  EXPECT_EQ(key("other"), "kept");
  EXPECT_EQ(IniFile::read(ini(), "Else", "text59", ""), "9");
}

TEST_F(Svrek5Test, TheRemarkFollowsTheSavedKeyFromTheNextActivation) {
  setKey("text106", "货物当面点清");
  open();
  EXPECT_EQ(w->text("Text36"), "货物当面点清");
  w->button("Command10")->click();
  w->setText("Text48", "新备注");
  w->button("Command11")->click();
  EXPECT_EQ(w->text("Text36"), "货物当面点清");
  EXPECT_EQ(key("text106"), "新备注");
  w->activate();
  EXPECT_EQ(w->text("Text36"), "新备注");
  // An activation locks edits that were not saved and keeps their text.
  w->button("Command10")->click();
  w->setText("Text33", "3");
  w->activate();
  EXPECT_FALSE(w->control("Text33")->isEnabled());
  EXPECT_EQ(w->text("Text33"), "3");
}

// The flag decides the preparer at every refill of the header, over what
// was typed, and the options change it only through "保存".
TEST_F(Svrek5Test, ThePreparerFollowsTheSavedFlagAtEveryHeaderRefill) {
  t.db()->exec("insert into khb (gsmc, gsmczmjc) values ('第二客户', 'DEKH')");
  struct Case {
    const char* flag;  // nullptr: the key is missing
    const char* preparer;
  };
  for (Case c :
       {Case{"1", "张三"}, Case{"1.0", "张三"}, Case{"0", ""}, Case{nullptr, ""}, Case{"2", ""}}) {
    SCOPED_TRACE(c.flag ? c.flag : "missing");
    QFile::remove(ini());
    if (c.flag) setKey("text105", c.flag);
    open();
    EXPECT_EQ(w->text("Text103"), c.preparer);
    auto refills = std::vector<std::function<void()>>{
        [&] {
          w->customerGrid()->setFocus();
          QTest::keyClick(w->customerGrid(), Qt::Key_Down);
        },
        [&] { w->button("Command4")->click(); },
        [&] {
          w->setText("Text29", "第二");
          w->button("Command5")->click();
        },
        [&] {
          w->setText("Text29", "dekh");
          w->button("Command8")->click();
        },
    };
    for (auto& refill : refills) {
      w->setText("Text103", "手写");
      refill();
      EXPECT_EQ(w->text("Text103"), c.preparer);
    }
  }

  // An option alone changes nothing; saved, it decides the next refill.
  w->get<QAbstractButton>("Option1")->click();
  EXPECT_EQ(w->text("Text74"), "1");
  EXPECT_EQ(w->text("Text105"), "2");
  EXPECT_EQ(w->text("Text103"), "");
  w->button("Command11")->click();
  EXPECT_EQ(key("text105"), "1");
  w->button("Command4")->click();
  EXPECT_EQ(w->text("Text103"), "张三");
}

TEST_F(Svrek5Test, EnterWalksTheLinesToPrintingAndStaysElsewhere) {
  open();
  const std::pair<const char*, const char*> moves[] = {
      {"Text29", "Command8"},
      {"Text6", "Command1"},
      {"Text8", "Text67"},
      {"Text67", "Text9"},
      {"Text9", "Text10"},
      {"Text10", "Command3"},
      {"Text14", "Command3"},
      {"Text17", "Command6"},
      {"Text24", "Command9"},
      {"Text31", "Command9"},
      {"Text70", "Text102"},
      {"Text102", "Text71"},
      {"Text72", "Command15"},
      {"Text78", "Command15"},
      {"Text79", "Text104"},
      {"Text104", "Text80"},
      {"Text80", "Text81"},
      {"Text81", "Command14"},
      // Amounts, remarks and the settings page keep the focus.
      {"Text11", "Text11"},
      {"Text12", "Text12"},
      {"Text83", "Text83"},
      {"Text36", "Text36"},
  };
  for (auto [from, to] : moves) {
    w->focus(from);
    enter(from);
    EXPECT_EQ(w->focusedName(), to) << from;
  }
  w->findChild<QTabBar*>()->setCurrentIndex(1);
  w->button("Command10")->click();
  for (const char* b : {"Text1", "Text13", "Text20", "Text28", "Text48"}) {
    w->focus(b);
    enter(b);
    EXPECT_EQ(w->focusedName(), b);
  }
}

TEST_F(Svrek5Test, EveryKeyAndLeavingRecomputesTheLineAndTheTotalCapitalsFirst) {
  open();
  w->setText("Text24", "2.5");
  w->focus("Text23");
  QTest::keyClick(w->control("Text23"), '1');
  EXPECT_EQ(w->text("Text26"), "0");  // the key saw the box before the 1
  QTest::keyClick(w->control("Text23"), '2');
  EXPECT_EQ(w->text("Text26"), "2.5");
  w->focus("Text42");
  EXPECT_EQ(w->text("Text26"), "30");
  EXPECT_EQ(w->text("Text99"), "30");
  EXPECT_EQ(w->text("Text120"), "￥30.00");
  EXPECT_EQ(w->text("Text98"), "叁拾元整");

  struct Case {
    const char *qty, *price, *amount, *figure;
  };
  for (Case c : {Case{"3", "0.125", "0.375", "￥30.38"}, Case{"-2", "5", "-10", "￥20.00"},
                 Case{"12kg", "1", "12", "￥42.00"}, Case{"", "7", "0", "￥30.00"}}) {
    SCOPED_TRACE(c.qty);
    w->setText("Text80", c.qty);
    w->setText("Text81", c.price);
    w->focus("Text81");
    w->focus("Text42");
    EXPECT_EQ(w->text("Text82"), c.amount);
    EXPECT_EQ(w->text("Text120"), c.figure);
  }
  // A typed figure stays until an amount changes; an amount typed by hand
  // counts at once.
  w->setText("Text120", "手写");
  w->focus("Text81");
  w->focus("Text42");
  EXPECT_EQ(w->text("Text120"), "手写");
  w->setText("Text11", "5");
  EXPECT_EQ(w->text("Text99"), "35");
  EXPECT_EQ(w->text("Text120"), "￥35.00");
  EXPECT_EQ(w->text("Text98"), "叁拾伍元整");
}

// Where each printed text landed, in print order.
struct Placed {
  QString text;
  double x, y;
};
std::vector<Placed> placed(const std::vector<print::Op>& ops) {
  std::vector<Placed> out;
  for (const print::Op& op : ops) {
    if (op.kind != print::Op::Text) continue;
    EXPECT_EQ(op.font.size, 12) << op.text.toStdString();
    out.push_back({op.text, op.x, op.y});
  }
  return out;
}

struct Svrek5PageTest : Svrek5Test {
  // Every printed box holds its own name, the quantities aside, which hold
  // the line number so that every line is stored; the total's boxes are
  // named after the amounts, which would write them.
  void fillEveryBox() {
    for (int k = 0; k < 5; ++k) {
      const NoteLine& l = w->lines()[k];
      for (const QString& b : l.shown()) w->setText(b, b == l.sl ? QString::number(k + 1) : b);
    }
    for (const char* b : {"Text42", "Text3", "Text32", "Text98", "Text120", "Text36", "Text103"})
      w->setText(b, b);
  }
  std::vector<Placed> print(const char* button) {
    fillEveryBox();
    t.dialogs().answer(Answer::Yes);
    w->button(button)->click();
    return placed(t.printing().lastJob());
  }
  // The page of a fresh window over the settings file as it stands.
  std::vector<Placed> pageWith(const char* key, const QString& value, const char* button) {
    if (key) setKey(key, value);
    open();
    return print(button);
  }
};

TEST_F(Svrek5PageTest, WithoutTheFileEveryValuePrintsAtItsBase) {
  QFile::remove(ini());
  const std::vector<Placed> page = pageWith(nullptr, {}, "Command14");
  ASSERT_EQ(page.size(), 42u);
  struct Case {
    const char* text;
    double x, y;
  };
  const Case spots[] = {{"Text42", 9291, 1368}, {"Text3", 1767, 1767},  {"Text32", 9291, 1767},
                        {"Text6", 456, 2565},   {"1", 5985, 2565},      {"Text12", 9120, 2565},
                        {"3", 5985, 3363},      {"4", 6099, 3762},      {"5", 6099, 4161},
                        {"Text79", 2109, 4161}, {"Text98", 1539, 4560}, {"Text120", 8550, 4560},
                        {"Text36", 1140, 4959}, {"Text103", 9633, 5358}};
  for (const Case& c : spots) {
    auto it =
        std::find_if(page.begin(), page.end(), [&](const Placed& p) { return p.text == c.text; });
    ASSERT_NE(it, page.end()) << c.text;
    EXPECT_EQ(it->x, c.x) << c.text;
    EXPECT_EQ(it->y, c.y) << c.text;
  }
  // Line after line, cell by cell, between the date and the totals.
  EXPECT_EQ(page[3].text, "Text6");
  EXPECT_EQ(page[10].text, "Text14");
  EXPECT_EQ(page[37].text, "Text83");
  EXPECT_EQ(page[41].text, "Text103");
}

// Each setting moves exactly its items, by exactly its value.
TEST_F(Svrek5PageTest, EachSettingMovesItsOwnItemsAndTheNumberlessPageLeavesTheNumberOut) {
  const std::vector<Placed> base = pageWith(nullptr, {}, "Command14");
  const QStringList line2{"Text14", "Text15", "Text100", "2", "Text17", "Text18", "Text19"};
  const QStringList quantities{"1", "2", "3", "4", "5"};
  struct Case {
    const char* key;
    const char* value;
    std::function<std::pair<double, double>(const Placed&)> move;
  };
  const Case cases[] = {
      {"text57", "57",
       [](const Placed&) {
         return std::pair{57.0, 0.0};
       }},
      {"text58", "-1.5e1",
       [](const Placed&) {
         return std::pair{0.0, -15.0};
       }},
      {"text68", "-114",
       [&](const Placed& p) {
         return std::pair{0.0, line2.contains(p.text) ? -114.0 : 0.0};
       }},
      {"text94", "28.5",
       [&](const Placed& p) {
         return std::pair{quantities.contains(p.text) ? 28.5 : 0.0, 0.0};
       }},
      {"text91", "12abc",
       [](const Placed& p) {
         return std::pair{0.0, p.text == "Text103" ? 12.0 : 0.0};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::vector<Placed> moved = pageWith(c.key, c.value, "Command14");
    ASSERT_EQ(moved.size(), base.size());
    for (size_t i = 0; i < base.size(); ++i) {
      EXPECT_EQ(moved[i].text, base[i].text);
      const auto [dx, dy] = c.move(base[i]);
      EXPECT_EQ(moved[i].x, base[i].x + dx) << base[i].text.toStdString();
      EXPECT_EQ(moved[i].y, base[i].y + dy) << base[i].text.toStdString();
    }
    setKey(c.key, "0");
  }

  // Without the number the page is the same, whatever the number's shift.
  const std::vector<Placed> numberless = pageWith("text59", "5000", "Command2");
  ASSERT_EQ(numberless.size(), 41u);
  for (size_t i = 0; i < numberless.size(); ++i) {
    EXPECT_EQ(numberless[i].text, base[i + 1].text);
    EXPECT_EQ(numberless[i].x, base[i + 1].x);
    EXPECT_EQ(numberless[i].y, base[i + 1].y);
  }
}

struct Svrek5StoreTest : Svrek5Test {
  // The rows stored since the window opened.
  std::vector<db::Row> stored() {
    return t.db()->query("select * from shdmx where rowid > ? order by rowid", {before});
  }
  void openCounting() {
    before = t.db()->scalar("select max(rowid) from shdmx");
    open();
  }
  QString before;
  void fill(const QStringList& quantities) {
    for (int k = 0; k < quantities.size(); ++k) {
      const NoteLine& l = w->lines()[k];
      w->setText(l.name, QStringLiteral("货物%1").arg(k + 1));
      w->setText(l.sl, quantities[k]);
      w->setText(l.dj, "2");
      w->recalcLine(k);
    }
  }
};

TEST_F(Svrek5StoreTest, TheNumberlessCommandStoresTheNumberAsSystemNumberAndGoesOn) {
  t.db()->exec("insert into shdmx (shdhm) values ('2040')");
  openCounting();
  w->setText("Text36", "当面点清");
  w->receiveProduct("货单格式五1", {"0007", "螺丝", "M6", "个", "0.5", "镀锌"});
  w->setText("Text9", "4");
  w->recalcLine(0);
  ASSERT_EQ(w->text("Text42"), "2041");
  t.dialogs().answer(Answer::Yes);
  w->button("Command2")->click();
  const std::vector<db::Row> rows = stored();
  ASSERT_EQ(rows.size(), 1u);
  const QStringList expected{"2041", "2041", "示例客户",    "2027-3-2", "dz",   "shch", "fkfs",
                             "lxr",  "hthm", "shfs",        "lxdh",     "0007", "螺丝", "M6",
                             "个",   "4",    "0.5",         "2",        "镀锌", "cbj",  "ys",
                             "zk",   "张三", kStatePrinted, "by1",      "by2",  "by3",  "by4",
                             "by5",  "by6",  "by7",         "by8",      "by9",  "by10"};
  EXPECT_EQ(rows[0].values, expected);
  EXPECT_EQ(w->text("Text42"), "2042");
  EXPECT_EQ(w->text("Text119"), "");  // no moment taken
  // The lines, their holders and the total go; the rest stays for the next note.
  for (const char* b : {"Text6", "Text8", "Text107", "Text108", "Text9", "Text11", "Text99"})
    EXPECT_EQ(w->text(b), "") << b;
  EXPECT_EQ(w->text("Text98"), "整");
  for (auto [b, v] : {std::pair{"Text3", "示例客户"},
                      {"Text32", "2027-3-2"},
                      {"Text36", "当面点清"},
                      {"Text103", "张三"}})
    EXPECT_EQ(w->text(b), v) << b;

  // A line typed by hand is stored as it was printed; the number as typed.
  w->setText("Text42", "0099");
  w->setText("Text8", "手写货物");
  t.dialogs().answer(Answer::Yes);
  w->button("Command2")->click();  // no quantity needed here
  const db::Row typed = stored().back();
  EXPECT_EQ(typed.values.mid(0, 2), (QStringList{"0099", "0099"}));
  EXPECT_EQ(typed.values.mid(12, 2), (QStringList{"手写货物", ""}));
  EXPECT_EQ(typed.values[15], "");
  EXPECT_EQ(w->text("Text42"), "100");
}

TEST_F(Svrek5StoreTest, PrintStoresTheMomentAndOnlyTheLinesBeforeTheFirstZeroQuantity) {
  openCounting();
  // Only the print with the number needs line 1's quantity.
  w->button("Command14")->click();
  EXPECT_EQ(t.dialogs().lastText(), "请输入数量");
  EXPECT_EQ(w->focusedName(), "Text9");
  EXPECT_TRUE(t.printing().jobs().empty());

  fill({"3", "2", "", "5", "1"});
  t.dialogs().answer(Answer::Yes);  // lines 4 and 5 will not be stored
  t.dialogs().answer(Answer::Yes);
  w->button("Command14")->click();
  EXPECT_EQ(t.dialogs().texts().mid(1),
            (QStringList{"第3行及以后的货物不会保存，是否继续打印？", "是否确认打印？"}));
  EXPECT_EQ(placed(t.printing().lastJob()).size(), 42u);
  const std::vector<db::Row> rows = stored();
  ASSERT_EQ(rows.size(), 2u);
  for (const db::Row& r : rows) {
    EXPECT_EQ(r.values[0], "20270302090503");
    EXPECT_EQ(r.values[1], "1");
  }
  EXPECT_EQ(rows[1].values[15], "2");
  EXPECT_EQ(w->text("Text119"), "20270302090503");
  EXPECT_EQ(w->text("Text42"), "2");
  for (const NoteLine& l : w->lines()) EXPECT_EQ(w->text(l.sl), "");

  // No to the question: nothing printed, the focus on the letter-code search.
  fill({"1"});
  t.dialogs().answer(Answer::No);
  w->button("Command2")->click();
  EXPECT_EQ(t.printing().jobs().size(), 1u);
  EXPECT_EQ(w->focusedName(), "Command8");
  EXPECT_EQ(w->text("Text9"), "1");
}

}  // namespace
}  // namespace hd
