#include "formats/format5/svrek5.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTest>

#include "common/recordgrid.h"
#include "platform/ini/inifile.h"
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
  EXPECT_EQ(w->text("Text48"), "text106");
  EXPECT_EQ(w->text("Text74"), "text105");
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
  EXPECT_EQ(w->text("Text1"), "1.75438596491228");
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
  // A typed figure stays until the total changes; an amount typed by hand
  // counts from the next recompute.
  w->setText("Text120", "手写");
  w->setText("Text11", "5");
  EXPECT_EQ(w->text("Text120"), "手写");
  w->focus("Text81");
  w->focus("Text42");
  EXPECT_EQ(w->text("Text99"), "35");
  EXPECT_EQ(w->text("Text120"), "￥35.00");
}

}  // namespace
}  // namespace hd
