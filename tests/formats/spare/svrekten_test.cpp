#include "formats/spare/svrekten.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "formats/format2/svrek2.h"
#include "formats/format3/format3.h"
#include "platform/ini/inifile.h"
#include "products/picker.h"
#include "products/pmggxz.h"
#include "tests/support/printers.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// The spare note window, opened directly as no control of the program
// opens it: its picks, Enter moves, totals and the settings it shares with
// format 2.
struct SvrektenTest : ::testing::Test {
  void open() {
    w = std::make_unique<Svrekten>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
  }
  QString ini() const { return t.folder().file("vrek2.ini"); }
  void setKey(const char* key, const QString& value) { IniFile::write(ini(), "MyApp", key, value); }
  QString key(const char* key) const { return IniFile::read(ini(), "Myapp", key, "missing"); }
  void enter(const QString& box) { QTest::keyClick(w->control(box), Qt::Key_Return); }
  // Every line button goes through the real picker, confirmed at once with
  // this product.
  void pickThroughThePicker() {
    t.context().openProductPicker = [this](QWidget* caller, const QString& tag) {
      Pmggxz& picker = productPicker(t.context());
      const std::pair<const char*, const char*> product[] = {{"Text1", "H-7"}, {"Text2", "螺丝"},
                                                             {"Text7", "M6"},  {"Text3", "个"},
                                                             {"Text4", "0.5"}, {"Text6", "镀锌"}};
      for (const auto& [box, value] : product) picker.setText(box, value);
      t.dialogs().onModal(
          [](QWidget* p) { static_cast<Pmggxz*>(p)->button("Command1")->click(); });
      pickProduct(t.context(), caller, tag);
    };
  }
  test::TestContext t;
  std::unique_ptr<Svrekten> w;
};

TEST_F(SvrektenTest, APickFillsItsOwnLineAndNeverFormatFoursWindow) {
  Svrek4 four(t.context());
  four.show();
  auto boxesOfFour = [&four] {
    QHash<QString, QString> texts;
    for (QLineEdit* e : four.findChildren<QLineEdit*>()) texts.insert(e->objectName(), e->text());
    return texts;
  };
  const QHash<QString, QString> before = boxesOfFour();
  open();
  pickThroughThePicker();
  for (int k : {0, 6, 9}) {
    const NoteLine& l = w->lines()[k];
    SCOPED_TRACE(l.tag.toStdString());
    w->focus("Text42");
    w->button(l.button)->click();
    const std::pair<QString, const char*> filled[] = {
        {l.hh, "H-7"}, {l.name, "螺丝M6"}, {l.nameHolder, "螺丝"}, {l.specHolder, "M6"},
        {l.dw, "个"},  {l.dj, "0.5"},      {l.bz, "镀锌"},        {l.sl, ""}};
    for (const auto& [box, text] : filled) EXPECT_EQ(w->text(box), text) << box.toStdString();
    EXPECT_EQ(w->focusedName(), l.sl);
  }
  EXPECT_EQ(w->lines()[9].tag, "货单格式十十");
  EXPECT_EQ(boxesOfFour(), before);
  EXPECT_EQ(four.text("Text8"), "");
}

TEST_F(SvrektenTest, EnterGoesFromTheFirstItemNumberThroughAPickToPrinting) {
  open();
  pickThroughThePicker();
  w->focus("Text6");
  enter("Text6");
  ASSERT_EQ(w->focusedName(), "Command1");
  QTest::keyClick(w->control("Command1"), Qt::Key_Return);  // presses it: the pick
  EXPECT_EQ(w->text("Text8"), "螺丝M6");
  ASSERT_EQ(w->focusedName(), "Text9");
  QTest::keyClicks(w->control("Text9"), "4");
  enter("Text9");
  EXPECT_EQ(w->focusedName(), "Text10");
  enter("Text10");
  EXPECT_EQ(w->focusedName(), "Command3");
  EXPECT_EQ(w->text("Text11"), "2");
  EXPECT_EQ(w->text("Text99"), "2");

  const std::pair<const char*, const char*> moves[] = {
      // The lines go on as format 1's: price to the next line's button,
      // the last price and the last remark to printing.
      {"Text41", "Command13"},
      {"Text96", "Command14"},
      {"Text105", "Command14"},
      {"Text84", "Text85"},
      {"Text91", "Text92"},
      {"Text86", "Text87"},
      {"Text94", "Text95"},
      // Legend lines 1, 4, 5 and 6 lead into the lines; the others stay.
      {"Text1", "Text6"},
      {"Text13", "Text14"},
      {"Text20", "Text21"},
      {"Text28", "Text31"},
      {"Text4", "Text4"},
      {"Text35", "Text35"},
      {"Text29", "Command8"},
      {"Text97", "Text97"},
  };
  for (auto [from, to] : moves) {
    w->focus(from);
    enter(from);
    EXPECT_EQ(w->focusedName(), to) << "from " << from;
  }
}

TEST_F(SvrektenTest, LeavingAQuantityOrPriceOrAKeyInTheLastPriceUpdatesTheTotals) {
  open();
  w->setText("Text95", "3");
  w->focus("Text96");
  QTest::keyClick(w->control("Text96"), '4');
  EXPECT_EQ(w->text("Text97"), "0");  // the key sees the box before the "4"
  QTest::keyClick(w->control("Text96"), Qt::Key_Tab);
  EXPECT_EQ(w->text("Text97"), "12");
  EXPECT_EQ(w->text("Text99"), "12");
  EXPECT_EQ(w->text("Text98"), "壹拾贰元整");

  w->setText("Text41", "0.5");
  w->focus("Text40");
  w->setText("Text40", "3");
  w->focus("Text42");  // leaving the quantity
  EXPECT_EQ(w->text("Text43"), "1.5");
  EXPECT_EQ(w->text("Text99"), "13.5");  // the plain total, no figure
  EXPECT_EQ(w->text("Text98"), "壹拾叁元伍角整");
  w->setText("Text99", "");
  EXPECT_EQ(w->text("Text98"), "整");
}

TEST_F(SvrektenTest, SavingHereChangesFormatTwosSharedKeysAndLeavesItsOwnAlone) {
  setKey("text69", "甲");
  setKey("text65", "乙");
  setKey("text66", "1");
  open();
  EXPECT_EQ(w->windowTitle(), "Form1");
  EXPECT_EQ(w->text("Text69"), "甲");
  EXPECT_FALSE(w->control("Text51")->isEnabled());
  w->button("Command10")->click();
  const std::pair<const char*, const char*> typed[] = {
      {"Combo1", "20"}, {"Text52", "1"},          {"Text33", "2"},      {"Text34", "-1"},
      {"Text48", "当面点清"}, {"Text51", "第一联"}, {"Text64", "第八联"}};
  for (auto [box, text] : typed) w->setText(box, text);
  w->button("Command11")->click();
  EXPECT_FALSE(w->control("Text51")->isEnabled());
  EXPECT_EQ(w->text("Text1"), "第一联");  // the note shows them at once
  EXPECT_EQ(w->text("Text35"), "第八联");
  EXPECT_EQ(w->text("Text36"), "当面点清");
  const std::pair<const char*, const char*> written[] = {
      {"gs4text110", "20"},      {"gs4text68", "57"},       {"gs4text35", "114"},
      {"gs4text39", "-57"},      {"gs4text36", "当面点清"}, {"gs4text37", "1"},
      {"gs4text41", "第一联"},   {"gs4text105", "第八联"},  {"gs4text43", "gs4text43"},
      {"text69", "甲"},          {"text65", "乙"},          {"text66", "1"}};
  for (auto [k, value] : written) EXPECT_EQ(key(k), value) << k;

  Svrek2 two(t.context());
  const std::pair<const char*, const char*> shown[] = {
      {"Combo1", "20"}, {"Text52", "1"}, {"Text33", "2"}, {"Text34", "-1"}, {"Text48", "当面点清"}};
  for (auto [box, text] : shown) EXPECT_EQ(two.text(box), text) << box;
}

TEST_F(SvrektenTest, MissingKeysShowTheirNamesInTheSettingsAndNothingOnTheNote) {
  QFile::remove(ini());
  open();
  const std::pair<const char*, const char*> editors[] = {
      {"Combo1", "gs4text110"}, {"Text51", "gs4text41"}, {"Text64", "gs4text105"},
      {"Text48", "gs4text36"},  {"Text33", "0"},         {"Text52", "0"}};
  for (auto [editor, shown] : editors) EXPECT_EQ(w->text(editor), shown) << editor;
  for (const char* box : {"Text1", "Text5", "Text35", "Text36"}) EXPECT_EQ(w->text(box), "") << box;
  EXPECT_EQ(w->get<QComboBox>("Combo1")->count(), 16);

  // Only the exact key name reads as missing.
  setKey("gs4text41", "gs4text41");
  setKey("gs4text43", "GS4TEXT43");
  w = nullptr;
  open();
  EXPECT_EQ(w->text("Text1"), "");
  EXPECT_EQ(w->text("Text4"), "GS4TEXT43");
}

TEST_F(SvrektenTest, AnActivationAfterAPickRestoresTheLegendAndTheRemark) {
  setKey("gs4text41", "第一联");
  setKey("gs4text105", "第八联");
  setKey("gs4text36", "当面点清");
  open();
  const std::pair<const char*, const char*> typed[] = {
      {"Text1", "改过"}, {"Text35", "改过"}, {"Text36", "改过"}, {"Text32", "2020-1-1"}};
  for (auto [box, text] : typed) w->setText(box, text);
  pickThroughThePicker();
  w->button("Command13")->click();
  const std::pair<const char*, const char*> back[] = {
      {"Text1", "第一联"}, {"Text35", "第八联"}, {"Text36", "当面点清"}, {"Text32", "2027-3-2"}};
  for (auto [box, text] : back) EXPECT_EQ(w->text(box), text) << box;
  EXPECT_EQ(w->focusedName(), "Text49");  // line 7's quantity, after the pick
}

}  // namespace
}  // namespace hd
