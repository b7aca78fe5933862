/*
 * Drives Form, whose controls are built from a table of twip positions and addressed by name, with
 * real key events and checks which handlers run and in what order. The tests cover key, focus-loss
 * and click handlers, the Enter chain, activation after modal windows, changes against the user's
 * own edits, and reports of unknown names. FormTest shows and activates the form before each test,
 * so activate has already run once and keys reach the focused control. ScriptedDialogs and the
 * twips-to-pixels helpers are checked too.
 */
#include "platform/ui/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "platform/ui/dialogs.h"
#include "tests/support/printers.h"

namespace hd {
namespace {

class TestForm : public Form {
 public:
  TestForm() {
    // Each row gives kind, name, caption, then left, top, width and height in twips; Text3 also
    // carries kHidden. The button's &P makes Alt+P its access key.
    build({{Kind::TextBox, "Text1", "", 0, 0, 1500, 300},
           {Kind::TextBox, "Text2", "", 0, 400, 1500, 300},
           {Kind::Button, "Command1", "打印(&P)", 0, 800, 1500, 400},
           {Kind::TextBox, "Text3", "", 0, 1300, 1500, 300, kHidden}});
    setClientSizeTwips(3000, 2000);
  }
  int activations = 0;
  // Counting activate calls lets tests tell the first show apart from returns from modal windows.
  void activate() override { ++activations; }
};

struct FormTest : ::testing::Test {
  void SetUp() override {
    f.show();
    QApplication::setActiveWindow(&f);
    f.activateWindow();
  }
  TestForm f;
};

TEST_F(FormTest, KeyHandlerSeesTextBeforeTheKey) {
  QStringList seen;
  // The handler runs before the key changes the box, so typing 2, 5 then Backspace records "", "2"
  // and "25", while the box ends with "2".
  f.onKeyDown("Text1", [&](int, Qt::KeyboardModifiers) { seen << f.text("Text1"); });
  f.focus("Text1");
  QTest::keyClicks(f.box("Text1"), "25");
  QTest::keyClick(f.box("Text1"), Qt::Key_Backspace);
  EXPECT_EQ(seen, (QStringList{"", "2", "25"}));
  EXPECT_EQ(f.text("Text1"), "2");
}

TEST_F(FormTest, EnterRunsKeyHandlerThenLeavesThenMoves) {
  QStringList order;
  f.onKeyDown("Text1", [&](int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Return) order << "key";
  });
  f.onLostFocus("Text1", [&] { order << "left"; });
  f.setEnterChain({{"Text1", "Text2"}, {"Text2", "Command1"}});
  f.focus("Text1");
  // Shift+Return still follows the chain. The key handler runs first, then the focus-loss handler,
  // and then focus moves to Text2. The keypad's Key_Enter moves on as well.
  QTest::keyClick(f.box("Text1"), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(order, (QStringList{"key", "left"}));
  EXPECT_EQ(f.focusedName(), "Text2");
  QTest::keyClick(f.box("Text2"), Qt::Key_Enter);
  EXPECT_EQ(f.focusedName(), "Command1");
}

TEST_F(FormTest, EnterOnFocusedButtonPressesIt) {
  int clicks = 0;
  f.onClick("Command1", [&] { ++clicks; });
  f.focus("Command1");
  QTest::keyClick(f.button("Command1"), Qt::Key_Return);
  EXPECT_EQ(clicks, 1);
}

TEST_F(FormTest, AccessKeyLeavesTheBoxBeforeTheClick) {
  QStringList order;
  f.onLostFocus("Text1", [&] { order << "left"; });
  f.onClick("Command1", [&] { order << "click"; });
  f.focus("Text1");
  // Alt+P reaches Command1 through its caption's &P, and Text1's focus-loss handler runs before
  // the click handler.
  QTest::keyClick(&f, Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(order, (QStringList{"left", "click"}));
}

TEST_F(FormTest, ActivateRunsOnFirstShowAndAfterAModalWindow) {
  EXPECT_EQ(f.activations, 1);
  f.hide();
  f.show();
  EXPECT_EQ(f.activations, 1);  // showing again is not a return from a window
  ScriptedDialogs dialogs;
  QWidget child;
  bool driven = false;
  dialogs.onModal([&](QWidget* w) { driven = (w == &child); });
  // runModal hands the child to the dialogs' onModal hook, and activate runs again once that
  // returns.
  f.runModal(&child, dialogs);
  EXPECT_TRUE(driven);
  EXPECT_EQ(f.activations, 2);
  // A message box is not a return from a window.
  dialogs.info(&f, "x");
  EXPECT_EQ(f.activations, 2);
}

TEST_F(FormTest, SettingTheSameTextRaisesNoChange) {
  int changes = 0;
  f.onChange("Text1", [&] { ++changes; });
  f.setText("Text1", "a");
  // The second setText with the same text raises no change, so changes stays at 1.
  f.setText("Text1", "a");
  EXPECT_EQ(changes, 1);
}

TEST_F(FormTest, OnlyTheUsersOwnEditsAreEdits) {
  int edits = 0;
  f.onEdited("Text1", [&] { ++edits; });
  f.setText("Text1", "set by the program");
  EXPECT_EQ(edits, 0);
  f.focus("Text1");
  // Moving the caret is no edit. Each typed character and the Backspace count, three edits in all,
  // leaving "a" appended to the text the program set.
  QTest::keyClick(f.control("Text1"), Qt::Key_End);
  EXPECT_EQ(edits, 0);
  QTest::keyClicks(f.control("Text1"), "ab");
  QTest::keyClick(f.control("Text1"), Qt::Key_Backspace);
  EXPECT_EQ(edits, 3);
  EXPECT_EQ(f.text("Text1"), "set by the programa");
}

// Captures the reports of unknown control names while it lives, instead of
// letting them fail the test.
struct NameReports {
  // The handler it replaces is kept and put back by the destructor. seen is static because a
  // message handler is a plain function.
  NameReports() { previous = qInstallMessageHandler(capture); }
  ~NameReports() { qInstallMessageHandler(previous); }
  static void capture(QtMsgType type, const QMessageLogContext& c, const QString& m) {
    // Messages of any other type or category are neither kept nor passed on to the previous
    // handler.
    if (type == QtCriticalMsg && QByteArray(c.category) == "hd.form.names") seen << m;
  }
  static inline QStringList seen;
  QtMessageHandler previous;
};

TEST_F(FormTest, AnUnknownControlNameIsReportedWhereverItIsUsed) {
  NameReports reports;
  NameReports::seen.clear();
  f.setObjectName("testform");
  const std::vector<std::function<void()>> uses{
      [&] { f.text("Text9"); },
      [&] { f.setText("Text9", "x"); },
      [&] { f.focus("Text9"); },
      [&] { f.onKeyDown("Text9", [](int, Qt::KeyboardModifiers) {}); },
      [&] { f.onLostFocus("Text9", [] {}); },
      [&] { f.onChange("Text9", [] {}); },
      [&] { f.onEdited("Text9", [] {}); },
      [&] {
        // An unknown name is reported on either side of a chain link.
        f.setEnterChain({{"Text1", "Text9"}});
      },
      [&] {
        f.setEnterChain({{"Text9", "Text1"}});
      },
  };
  // seen is cleared before each use, so each use must report exactly once, prefixed with the
  // form's object name; the streamed index names the failing use.
  for (size_t i = 0; i < uses.size(); ++i) {
    NameReports::seen.clear();
    uses[i]();
    EXPECT_EQ(NameReports::seen, QStringList{"testform: no control named \"Text9\""}) << i;
  }
  // An empty name is no control, and a question is not a use.
  NameReports::seen.clear();
  // An empty name and a findControl lookup make no report; findControl answers null for an unknown
  // name.
  EXPECT_EQ(f.text(""), "");
  EXPECT_EQ(f.findControl("Text9"), nullptr);
  EXPECT_NE(f.findControl("Text1"), nullptr);
  EXPECT_TRUE(NameReports::seen.isEmpty());
}

TEST(ScriptedDialogs, AnswersFromTheQueueAndRecordsEveryBox) {
  ScriptedDialogs d;
  d.answer(Answer::No);
  EXPECT_FALSE(d.askYesNo(nullptr, "是否确认打印？", "打印"));
  EXPECT_TRUE(d.askYesNo(nullptr, "again?"));  // nothing queued: the default, Yes
  d.info(nullptr, "请输入数量", "信息提示");
  // Every box is recorded in order: both questions and the info.
  ASSERT_EQ(d.shown().size(), 3u);
  EXPECT_EQ(d.shown()[0].spec.title, "打印");
  EXPECT_EQ(d.shown()[2].spec.icon, Icon::Information);
  EXPECT_EQ(d.lastText(), "请输入数量");
  d.choosePath("/tmp/x.mdb");
  EXPECT_EQ(d.openFile(nullptr, "打开", "", "*.mdb"), "/tmp/x.mdb");
  // The chosen path is not returned by the saveFile that follows, which gives an empty string.
  EXPECT_EQ(d.saveFile(nullptr, "保存", "", "*.xlsx"), "");
}

TEST(Twips, FifteenTwipsMakeOnePixel) {
  EXPECT_EQ(px(1500), 100);
  // Dividing 150, 300, 1500 and 450 twips by 15 gives 10, 20, 100 and 30 pixels.
  EXPECT_EQ(twipsRect(150, 300, 1500, 450), QRect(10, 20, 100, 30));
}

}  // namespace
}  // namespace hd

namespace hd {
namespace {

TEST_F(FormTest, AnAltLetterWhoseButtonIsDisabledTypesNothing) {
  f.button("Command1")->setEnabled(false);
  f.focus("Text1");
  QTest::keyClicks(f.box("Text1"), "ab");
  // With Command1 disabled, Alt+P clicks nothing and types no p into the box.
  QTest::keyClick(f.box("Text1"), Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(f.text("Text1"), "ab");
}

}  // namespace
}  // namespace hd
