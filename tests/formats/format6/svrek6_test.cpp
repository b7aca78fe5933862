#include "formats/format6/svrek6.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QTest>

#include "formats/format6/format6.h"
#include "platform/ini/inifile.h"
#include "tests/support/notelines.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// What format 6 does beside the other notes: the twelve lines with the name
// and the 规格 apart, the amount cells, the printed phone and its
// settings file.
struct Svrek6Test : ::testing::Test {
  void open() {
    w = std::make_unique<Svrek6>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
    w->activate();
  }
  void type(const QString& box, const QString& text) { test::typeInto(*w, box, text); }
  void enter(const QString& box) {
    w->focus(box);
    QTest::keyClick(w->control(box), Qt::Key_Return);
  }
  QString cells() const {
    QString s;
    for (const char* c :
         {"Text116", "Text117", "Text118", "Text119", "Text120", "Text121", "Text122", "Text123"}) {
      const QString cell = w->text(c);
      s += cell.isEmpty() ? QStringLiteral("_") : cell;
    }
    return s;
  }
  QString ini(const char* key) {
    return IniFile::read(t.folder().file("vrek6.ini"), "Myapp", key, "missing");
  }
  void addCustomer(const QString& name, const QString& area, const QString& phone,
                   const QString& mobile) {
    t.db()->exec("insert into khb (gsmc, dhqh, dh, sj, dzh, gsmczmjc) values (?, ?, ?, ?, ?, ?)",
                 {name, area, phone, mobile, name + "路", "KH"});
  }
  test::TestContext t;
  std::unique_ptr<Svrek6> w;
};

TEST_F(Svrek6Test, OpensWithTheFirstCustomerItsPhoneAndNothingInTheCells) {
  open();
  ASSERT_TRUE(w->loaded());
  EXPECT_EQ(w->windowTitle(), "货单打印六(套打1/3)");
  EXPECT_EQ(w->text("Text3"), "示例客户");
  EXPECT_EQ(w->text("Text113"), "示例街2号");
  EXPECT_EQ(w->text("Text112"), "010-87654321");
  EXPECT_EQ(w->text("Text52"), "张三");
  EXPECT_EQ(w->text("Text42"), "1");
  EXPECT_EQ(w->text("Text32"), "2027-3-2");
  EXPECT_EQ(cells(), "________");
  EXPECT_EQ(w->text("Text98"), "");
  EXPECT_EQ(w->text("Text124"), "");
  for (const NoteLine& l : w->lines()) EXPECT_EQ(w->text(l.hh), "") << l.hh.toStdString();
  // The settings page: offsets locked, the options unselected, the face
  // list usable.
  EXPECT_EQ(w->text("Text33"), "0");
  EXPECT_FALSE(w->control("Text33")->isEnabled());
  EXPECT_FALSE(w->get<QRadioButton>("Option1")->isChecked());
  EXPECT_FALSE(w->get<QRadioButton>("Option2")->isChecked());
  EXPECT_EQ(w->text("Combo1"), "宋体");
  EXPECT_TRUE(w->control("Combo1")->isEnabled());
  EXPECT_GT(w->get<QComboBox>("Combo1")->count(), 0);
}

TEST_F(Svrek6Test, EnterFollowsTheLinesAndAmountsMoveNothing) {
  open();
  const std::pair<const char*, const char*> moves[] = {
      {"Text6", "Command1"},  {"Text8", "Text67"},     {"Text67", "Text9"},
      {"Text9", "Text10"},    {"Text10", "Command3"},  {"Text12", "Text14"},
      {"Text37", "Command2"}, {"Text38", "Text39"},    {"Text39", "Text40"},
      {"Text44", "Text45"},   {"Text84", "Text85"},    {"Text105", "Text1"},
      {"Text1", "Command19"}, {"Text4", "Text5"},      {"Text20", "Command20"},
      {"Text30", "Text35"},   {"Text35", "Command20"}, {"Text55", "Command14"},
      {"Text59", "Text59"},   {"Text11", "Text11"},    {"Text28", "Text28"},
      {"Text29", "Command8"},
  };
  for (const auto& [from, to] : moves) {
    enter(from);
    EXPECT_EQ(w->focusedName(), to) << from;
  }
  EXPECT_TRUE(t.printing().jobs().empty());  // Enter on line 12's price prints nothing
}

TEST_F(Svrek6Test, EveryLineKeepsItsAmountAndTheTotalFillsTheCells) {
  open();
  const std::vector<NoteLine>& lines = w->lines();
  w->setText(lines[0].dj, "5");
  w->focus(lines[0].sl);
  QTest::keyClick(w->control(lines[0].sl), '1');
  EXPECT_EQ(w->text(lines[0].je), "0");  // computed before the key
  QTest::keyClick(w->control(lines[0].sl), '2');
  EXPECT_EQ(w->text(lines[0].je), "5");
  QTest::keyClick(w->control(lines[0].sl), Qt::Key_Return);
  EXPECT_EQ(w->text(lines[0].je), "60");
  EXPECT_EQ(w->focusedName(), lines[0].dj);
  EXPECT_EQ(cells(), "⊙⊙⊙⊙陆零零零");
  EXPECT_EQ(w->text("Text98"), "60元");
  EXPECT_EQ(w->text("Text124"), "陆零零零");

  // Every quantity box recomputes when left, lines 2, 3 and 7 included, and
  // the total covers all twelve lines.
  for (int k : {1, 2, 6, 11}) {
    w->setText(lines[k].dj, "1.1");
    type(lines[k].sl, "3");
    w->focus("Text42");
    EXPECT_EQ(w->text(lines[k].je), "3.3") << k;
  }
  EXPECT_EQ(w->text("Text99"), "73.2");
  EXPECT_EQ(cells(), "⊙⊙⊙⊙柒叁贰零");
  EXPECT_EQ(w->text("Text98"), "73.2元");

  // A product beyond a double's range leaves its amount empty.
  w->setText(lines[3].dj, "1e300");
  type(lines[3].sl, "1e300");
  w->focus("Text42");
  EXPECT_EQ(w->text(lines[3].je), "");
  EXPECT_EQ(w->text("Text99"), "73.2");

  // The total box takes typing; the cells follow it.
  w->setText("Text99", "-5");
  EXPECT_EQ(cells(), "⊙⊙⊙⊙负伍零零");
  w->setText("Text99", "1000000");
  EXPECT_EQ(cells(), "________");
  EXPECT_EQ(w->text("Text98"), "1000000元");
  w->setText("Text99", "12.345");
  EXPECT_EQ(cells(), "⊙⊙⊙⊙壹贰叁伍");
  EXPECT_EQ(w->text("Text98"), "12.345元");
}

TEST_F(Svrek6Test, APickFillsNameAndSpecApart) {
  open();
  w->setText("gs4Text35", "57");
  w->setText("gs4Text39", "114");
  const NoteLine& l = w->lines()[11];
  w->receiveProduct(l.tag, {"H-7", "螺丝", "M6", "个", "0.5", "镀锌"});
  EXPECT_EQ(w->text("Text111"), "H-7");
  EXPECT_EQ(w->text("Text35"), "螺丝");
  EXPECT_EQ(w->text("Text36"), "M6");
  EXPECT_EQ(w->text("Text51"), "个");
  EXPECT_EQ(w->text("Text55"), "0.5");
  EXPECT_EQ(w->text("Text59"), "镀锌");
  EXPECT_EQ(w->focusedName(), "Text54");
  EXPECT_EQ(w->text("gs4Text35"), "57");
  EXPECT_EQ(w->text("gs4Text39"), "114");
  EXPECT_EQ(w->text("Text99"), "");  // a pick recomputes nothing
}

TEST_F(Svrek6Test, ThePrintedPhoneFollowsTheSavedChoice) {
  addCustomer("无号码", "", "", "");
  addCustomer("有手机", "021", "5555", "13900000000");
  open();
  // A search that refills the header builds the phone by the saved choice 0;
  // with both parts empty the hyphen stands alone.
  w->setText("Text29", "无号码");
  w->button("Command5")->click();
  EXPECT_EQ(w->text("Text3"), "无号码");
  EXPECT_EQ(w->text("Text112"), "-");

  w->setText("Text29", "有手机");
  w->button("Command5")->click();
  EXPECT_EQ(w->text("Text112"), "021-5555");
  // "手机" shows the mobile at once but is not the choice until saved: the
  // next activation (the return from the picker) puts the phone back.
  w->get<QRadioButton>("Option2")->click();
  EXPECT_EQ(w->text("Text112"), "13900000000");
  w->button("Command1")->click();
  EXPECT_EQ(w->text("Text112"), "021-5555");
  EXPECT_EQ(ini("text66"), "0");

  w->get<QRadioButton>("Option2")->click();
  w->button("Command11")->click();
  EXPECT_EQ(ini("text66"), "1");
  w->activate();
  EXPECT_EQ(w->text("Text112"), "13900000000");
  // "刷新(&R)" shows the first customer and its own number, never the
  // previous customer's.
  w->button("Command4")->click();
  EXPECT_EQ(w->text("Text3"), "示例客户");
  EXPECT_EQ(w->text("Text112"), "暂无");
  w->get<QRadioButton>("Option1")->click();
  EXPECT_EQ(w->text("Text112"), "010-87654321");
}

TEST_F(Svrek6Test, SettingsAreSavedInTwipsWithTheChoiceAndTheFace) {
  IniFile::write(t.folder().file("vrek6.ini"), "MyApp", "gs4text35", "100");
  open();
  EXPECT_EQ(w->text("Text33"), "1.75438596491228");
  w->button("Command10")->click();
  EXPECT_TRUE(w->control("Text33")->isEnabled());
  w->setText("Text34", "-3.5");
  w->setText("Combo1", "黑体");
  w->button("Command11")->click();
  EXPECT_EQ(ini("gs4text35"), "100");  // shown as millimetres, saved back as it was
  EXPECT_EQ(ini("gs4text39"), "-199.5");
  EXPECT_EQ(ini("text66"), "0");
  EXPECT_EQ(ini("text125"), "黑体");
  EXPECT_EQ(w->text("gs4Text39"), "-199.5");
  EXPECT_EQ(w->text("Text125"), "黑体");
  EXPECT_FALSE(w->control("Text33")->isEnabled());
  EXPECT_TRUE(w->control("Combo1")->isEnabled());
}

TEST_F(Svrek6Test, WithoutASettingsFileTheOffsetsAreZeroAndTheFaceEmpty) {
  QFile::remove(t.folder().file("vrek6.ini"));
  open();
  EXPECT_EQ(w->text("Text33"), "0");
  EXPECT_EQ(w->text("Text34"), "0");
  EXPECT_EQ(w->text("Text125"), "");
  EXPECT_EQ(w->text("Combo1"), "");
  EXPECT_EQ(w->text("Text112"), "010-87654321");
  w->button("Command11")->click();
  EXPECT_EQ(ini("gs4text35"), "0");
  EXPECT_EQ(ini("gs4text39"), "0");
  EXPECT_EQ(ini("text66"), "text66");  // an untouched choice is written back as read
  EXPECT_EQ(ini("text125"), "");
}

TEST_F(Svrek6Test, ThePrintButtonsSayTheyAreNotThereYetAndTouchNothing) {
  open();
  type(w->lines()[0].sl, "1");
  for (const char* button : {"Command14", "Command12"}) {
    w->button(button)->click();
    EXPECT_EQ(t.dialogs().lastText(), "该功能尚未提供。") << button;
  }
  EXPECT_TRUE(t.printing().jobs().empty());
  EXPECT_EQ(w->text(w->lines()[0].sl), "1");
  EXPECT_EQ(w->text("Text42"), "1");
  EXPECT_EQ(t.db()->query("select * from shdmx").size(), 1u);
}

TEST_F(Svrek6Test, TheDeliveredSettingsFileHoldsZeroOffsetsAndSongti) {
  EXPECT_EQ(ini("gs4text35"), "0");
  EXPECT_EQ(ini("gs4text39"), "0");
  EXPECT_EQ(ini("text66"), "0");
  EXPECT_EQ(ini("text125"), "宋体");
}

}  // namespace
}  // namespace hd
