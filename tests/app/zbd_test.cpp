/*
 * Tests the main window's panel, buttons, menus, exit question and clock. The fixture registers a
 * stub factory for every window name a button or entry opens. Each factory records its name in
 * `created` and returns a bare top-level widget named after it, so tests can tell which window
 * opened and over which parent. Mouse helpers send real move and click events to whatever widget
 * lies on top. Hovering a caption moves the highlight `Label2` there, and clicking the highlight
 * acts on that entry, showing its group's buttons or opening a window.
 */
#include "app/zbd.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include "app/tools.h"
#include "tests/app/appfixture.h"
#include "tests/support/printers.h"

namespace hd {
namespace {

// Text of the exit question; every close route must ask exactly this, with Yes and No buttons.
const QString kQuestion = QStringLiteral("是否退出〖墨汀货单打印〗？");
// Shown with an information icon when the registry has no factory for a button's window.
const QString kNotProvided = QStringLiteral("该功能尚未提供。");

// What each button opens; the two outside tools have their own test.
const std::vector<std::pair<QString, QString>> kButtonWindows{
    {"Command2", "khsz1"},   {"Command3", "khsz2"},   {"Command34", "khsz3"},
    {"Command4", "svrek1"},  {"Command22", "svrek2"}, {"Command29", "svrek3"},
    {"Command30", "svrek4"}, {"Command11", "svrek5"}, {"Command17", "svrek6"},
    {"Command16", "svrek7"}, {"Command5", "svrek8"},  {"Command25", "svrek9"},
    {"Command1", "hdcd1"},   {"Command8", "hdcd2"},   {"Command23", "hdcd3"},
    {"Command20", "hdcd4"},  {"Command19", "hdcd5"},  {"Command24", "hdcd6"},
    {"Command14", "hdcd7"},  {"Command6", "hdcd8"},   {"Command10", "shdzf"},
    {"Command7", "sjbf"},    {"Command15", "sjhf"},   {"Command41", "khxxdr"},
    {"Command28", "sjqk"},   {"Command21", "hdxg"},   {"Command18", "hdxg2"},
    {"Command26", "xfsjk"},  {"Command36", "pmgg1"},  {"Command37", "pmgg2"},
};

// Each panel caption with the buttons it shows. Tests index this by position (1 is 货单打印, 2 is
// 数据操作, 4 is 墨汀应用), so the order matters. Command9 and Command12/13 appear only here, not in the
// button map above.
const std::vector<std::pair<QString, QSet<QString>>> kGroups{
    {"客户设置", {"Command2", "Command3", "Command34"}},
    {"货单打印",
     {"Command4", "Command22", "Command29", "Command30", "Command11", "Command17", "Command16",
      "Command5", "Command25"}},
    {"数据操作",
     {"Command1", "Command8", "Command23", "Command20", "Command19", "Command24", "Command14",
      "Command6", "Command10", "Command9", "Command7", "Command15", "Command41", "Command28",
      "Command21", "Command18", "Command26"}},
    {"品名规格", {"Command36", "Command37"}},
    {"墨汀应用", {"Command12", "Command13"}},
};

// Concatenates every group's set: 3 + 9 + 17 + 2 + 2 = 33 names. QSet order is unspecified, so
// callers must not rely on the order of the result.
QStringList allButtons() {
  QStringList out;
  for (const auto& [group, names] : kGroups) out += names.values();
  return out;
}

// A panel entry's caption and the top, in twips, that the highlight moves to when the entry is
// hovered.
struct Entry {
  QString caption;
  double highlightTop;
};
// The position in this array is the index of the entry's `Label1(i)` control. Captions with four
// blanks must match the window's text exactly.
const Entry kEntries[] = {{"本司设置", 1750}, {"客户设置", 2160}, {"货单打印", 2600},
                          {"数据操作", 3050}, {"品名规格", 3480}, {"帮    助", 3900},
                          {"关    于", 4320}, {"更多软件", 4750}, {"墨汀应用", 5590},
                          {"退出系统", 6000}};

// Linear search by caption; an unknown caption gives -1.
int entryIndex(const QString& caption) {
  for (int i = 0; i < int(std::size(kEntries)); ++i)
    if (kEntries[i].caption == caption) return i;
  return -1;
}

class ZbdTest : public ::testing::Test {
 public:
  // Extra names beyond the button map are the entries' own windows and the search window. Zbd is
  // built only after every factory is added, so it sees them all.
  void SetUp() override {
    QStringList names{"bssz", "about", "shdcx3"};
    for (const auto& [button, window] : kButtonWindows) names << window;
    for (const QString& n : names)
      registry.add(n, [this, n](AppContext&, QWidget* parent) {
        created << n;
        auto* w = new QWidget(parent, Qt::Window);
        w->setObjectName(n);
        return w;
      });
    zbd = std::make_unique<Zbd>(*app.context, registry);
    zbd->show();
  }

  // The widget on top at the centre of w, as the mouse would find it.
  QWidget* topmostAt(QWidget* w) {
    // childAt returns the deepest visible child at that point, so a widget laid over `w` is found
    // instead of `w`.
    const QPoint p = w->mapTo(zbd.get(), w->rect().center());
    return zbd->childAt(p);
  }
  void hover(QWidget* w) {
    QWidget* target = topmostAt(w);
    // The point is re-expressed in the target's coordinates because the event goes to the widget
    // on top, as a real mouse move would.
    const QPoint local = target->mapFrom(zbd.get(), w->mapTo(zbd.get(), w->rect().center()));
    QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
  }
  void hover(const QString& caption) {
    // Entries are reached through the `Label1` control array, indexed by `entryIndex`.
    hover(zbd->control(QStringLiteral("Label1(%1)").arg(entryIndex(caption))));
  }
  // A click on the highlight, wherever it stands.
  void clickHighlight() {
    // If a cover lies over `Label2`, the click lands on the cover instead, as at start-up.
    QWidget* target = topmostAt(zbd->control("Label2"));
    QTest::mouseClick(target, Qt::LeftButton);
  }
  void choose(const QString& caption) {
    hover(caption);
    clickHighlight();
  }
  // isVisibleTo(zbd) judges visibility relative to the main window only.
  QSet<QString> visibleButtons() const {
    QSet<QString> out;
    for (const QString& b : allButtons())
      if (zbd->control(b)->isVisibleTo(zbd.get())) out << b;
    return out;
  }
  // Looks the action up by object name; null when absent, which callers assert against.
  QAction* menuAction(const QString& name) { return zbd->findChild<QAction*>(name); }

  test::AppFixture app;
  WindowRegistry registry;
  QStringList created;
  std::unique_ptr<Zbd> zbd;
};

TEST_F(ZbdTest, StartsWithNoButtonTheNoticeAndTheHighlightUnderItsCover) {
  EXPECT_EQ(zbd->windowTitle(), "墨汀货单打印");
  EXPECT_TRUE(visibleButtons().isEmpty());
  EXPECT_FALSE(zbd->statusText(1).isEmpty());
  EXPECT_EQ(zbd->statusText(2), "");
  // Before any hover, the highlight still shows its placeholder text and stands at 320, 6440
  // twips.
  EXPECT_EQ(zbd->text("Label2"), "Label2");
  EXPECT_EQ(zbd->control("Picture1")->pos(), twipsRect(320, 6440, 0, 0).topLeft());
  // At start-up Picture2 covers the highlight, so the click below reaches Picture2 and does
  // nothing.
  EXPECT_EQ(topmostAt(zbd->control("Label2")), zbd->control("Picture2"));

  clickHighlight();
  EXPECT_TRUE(visibleButtons().isEmpty());
  EXPECT_TRUE(app.dialogs->shown().empty());
  EXPECT_TRUE(created.isEmpty());
}

TEST_F(ZbdTest, ButtonsNeverOverlapAndStayAboveTheStatusBar) {
  // The client area is 11910 by 8220 twips, less the 375 twips of the status bar, in pixels.
  const QRect client(0, 0, px(11910), px(8220 - 375));
  const QStringList names = allButtons();
  EXPECT_EQ(names.size(), 33);
  for (int i = 0; i < names.size(); ++i) {
    const QRect r = zbd->control(names[i])->geometry();
    EXPECT_EQ(r.height(), px(615));
    EXPECT_TRUE(client.contains(r)) << names[i].toStdString();
    // Checks each pair once: 33 × 32 / 2 = 528 pairs.
    for (int j = i + 1; j < names.size(); ++j)
      EXPECT_FALSE(r.intersects(zbd->control(names[j])->geometry()))
          << names[i].toStdString() << " " << names[j].toStdString();
  }
}

TEST_F(ZbdTest, TheHighlightFollowsTheMouseOverTheCaptions) {
  for (const Entry& e : kEntries) {
    SCOPED_TRACE(e.caption.toStdString());
    hover(e.caption);
    EXPECT_EQ(zbd->text("Label2"), e.caption);
    // Hovering moves the highlight to x = 280 twips and the entry's own top, e.g. 1750 for 本司设置.
    EXPECT_EQ(zbd->control("Picture1")->pos(), twipsRect(280, e.highlightTop, 0, 0).topLeft());
    // The highlight lies above its entry's caption, where the next click lands.
    EXPECT_EQ(topmostAt(zbd->control("Label2")), zbd->control("Label2"));
  }
  // Elsewhere the highlight stays where it is.
  hover(zbd->control("Command4"));
  // Neither a button nor the cover is a caption, so the text stays at the loop's last entry.
  hover(zbd->control("Picture2"));
  EXPECT_EQ(zbd->text("Label2"), "退出系统");
  EXPECT_TRUE(app.dialogs->shown().empty());
}

TEST_F(ZbdTest, EachGroupEntryShowsExactlyItsButtons) {
  // Every group after every other: a group replaces the one before.
  for (const auto& [before, unused] : kGroups) {
    for (const auto& [group, buttons] : kGroups) {
      SCOPED_TRACE((before + " -> " + group).toStdString());
      choose(before);
      choose(group);
      EXPECT_EQ(visibleButtons(), buttons);
    }
  }
  // A second click on the same entry's highlight keeps its buttons shown and opens no window.
  choose("数据操作");
  clickHighlight();
  EXPECT_TRUE(zbd->control("Command18")->isVisible());
  EXPECT_TRUE(created.isEmpty());
}

TEST_F(ZbdTest, EntriesThatActHideEveryButtonFirst) {
  struct Case {
    QString caption;
    QString window;  // opened modally
    QString url;     // or opened in the browser
  };
  const Case cases[] = {{"本司设置", "bssz", ""},
                        {"关    于", "about", ""},
                        {"帮    助", "", links::kHelpPage},
                        {"更多软件", "", links::kProductsPage}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption.toStdString());
    created.clear();
    app.shell->urls.clear();
    choose("数据操作");
    // Stays -1 unless the modal hook ran, so a window that never opened modally is caught.
    int visibleWhileOpen = -1;
    if (!c.window.isEmpty()) {
      // Runs while the window is modal; records the buttons shown then and closes the window so
      // `choose` returns.
      app.dialogs->onModal([&](QWidget* w) {
        visibleWhileOpen = int(visibleButtons().size());
        w->close();
      });
    }
    choose(c.caption);
    EXPECT_TRUE(visibleButtons().isEmpty());
    if (!c.window.isEmpty()) {
      EXPECT_EQ(created, QStringList{c.window});
      EXPECT_EQ(app.dialogs->modalWindows().back()->objectName(), c.window);
      EXPECT_EQ(visibleWhileOpen, 0);
    } else {
      EXPECT_EQ(app.shell->urls, QStringList{c.url});
      EXPECT_TRUE(created.isEmpty());
    }
  }
}

TEST_F(ZbdTest, GoingFromACaptionToAButtonLeavesTheHighlightThere) {
  choose("货单打印");
  hover(zbd->control("Command4"));
  QTest::mouseClick(zbd->button("Command4"), Qt::LeftButton);
  EXPECT_EQ(zbd->text("Label2"), "货单打印");
  EXPECT_EQ(created, QStringList{"svrek1"});
  EXPECT_EQ(visibleButtons(), kGroups[1].second);
}

TEST_F(ZbdTest, EveryButtonOpensItsWindowModallyOverTheMainWindow) {
  for (const auto& [button, window] : kButtonWindows) {
    SCOPED_TRACE(button.toStdString());
    created.clear();
    // Closes each window as soon as it opens modally, so the loop goes on.
    app.dialogs->onModal([](QWidget* w) { w->close(); });
    zbd->button(button)->click();
    ASSERT_EQ(created, QStringList{window});
    QWidget* opened = app.dialogs->modalWindows().back();
    EXPECT_EQ(opened->objectName(), window);
    EXPECT_EQ(opened->parentWidget(), zbd.get());
  }
  // A closed window is gone; the next click creates and loads it afresh.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(zbd->findChildren<QWidget*>("svrek1", Qt::FindDirectChildrenOnly).size(), 0);
  created.clear();
  zbd->button("Command4")->click();
  zbd->button("Command4")->click();  // still open: the same window again
  EXPECT_EQ(created, QStringList{"svrek1"});
  // The last two modal entries are the same widget, so the second click created nothing.
  EXPECT_EQ(app.dialogs->modalWindows().rbegin()[0], app.dialogs->modalWindows().rbegin()[1]);
}

TEST_F(ZbdTest, TheSearchWindowIsModelessSingleAndOutlivesTheMainWindow) {
  // Taken first, to show that the search window adds no modal entry.
  const size_t modalsBefore = app.dialogs->modalWindows().size();
  zbd->button("Command9")->click();
  zbd->button("Command9")->click();
  EXPECT_EQ(created, QStringList{"shdcx3"});
  EXPECT_EQ(app.dialogs->modalWindows().size(), modalsBefore);
  QWidget* search = app.context->searchWindow;
  ASSERT_NE(search, nullptr);
  EXPECT_TRUE(search->isVisible());
  EXPECT_EQ(search->parentWidget(), nullptr);

  // Yes lets the close go through; destroying zbd must not take the parentless search window with
  // it.
  app.dialogs->answer(Answer::Yes);
  zbd->close();
  zbd.reset();
  ASSERT_NE(app.context->searchWindow, nullptr);
  EXPECT_TRUE(app.context->searchWindow->isVisible());

  // Closing it removes it, and the next opening creates a new one.
  app.context->searchWindow->close();
  // After the deferred deletion, the context's pointer reads null, so a new search window would be
  // made.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(app.context->searchWindow, nullptr);
}

TEST_F(ZbdTest, WindowsNotYetProvidedSaySoAndOpenNothing) {
  // An empty registry has no factory for any name.
  zbd = std::make_unique<Zbd>(*app.context, WindowRegistry());
  for (const QString& button : QStringList{"Command4", "Command9"}) {
    app.dialogs->clear();
    zbd->button(button)->click();
    ASSERT_EQ(app.dialogs->shown().size(), 1u);
    EXPECT_EQ(app.dialogs->shown()[0].spec.text, kNotProvided);
    EXPECT_EQ(app.dialogs->shown()[0].spec.icon, Icon::Information);
  }
  EXPECT_TRUE(app.dialogs->modalWindows().empty());
  EXPECT_EQ(app.context->searchWindow, nullptr);
}

TEST_F(ZbdTest, MenuEntriesActWhateverGroupIsVisible) {
  QStringList titles;
  for (QAction* a : zbd->menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{"【本司设置】", "【客户设置】", "【数据操作】", "【品名规格】",
                                 "【帮助关于】", "【墨汀应用】", "【退出系统】"}));

  struct Case {
    QString action, caption, menu;
    QString window;  // opened modally
    QString url;     // or opened in the browser
    bool calculator;
  };
  const Case cases[] = {
      {"bssz01", "【本司设置】", "", "bssz", "", false},
      {"khszc1", "客户添加", "khsz00", "khsz1", "", false},
      {"khszc2", "客户管理", "khsz00", "khsz2", "", false},
      {"kfszc3", "客户查询", "khsz00", "khsz3", "", false},
      {"sjcz01", "数据备份", "sjcz00", "sjbf", "", false},
      {"sjcz02", "数据恢复", "sjcz00", "sjhf", "", false},
      {"njsz01", "品名规格添加", "njsz00", "pmgg1", "", false},
      {"njsz02", "品名规格管理", "njsz00", "pmgg2", "", false},
      {"xtbzc1", "帮助", "xtbz00", "", links::kHelpPage, false},
      {"xtbzc2", "关于", "xtbz00", "about", "", false},
      {"mtyyc01", "计算器", "mtyyc00", "", "", true},
      {"mtyyc02", "墨汀导航", "mtyyc00", "", links::kNavigationPage, false},
      {"mtyyc03", "墨汀直播", "mtyyc00", "", links::kLiveStreamPage, false},
  };
  // A group is shown first, so each case can check that a menu action leaves group 1's buttons as
  // they were.
  choose("货单打印");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action.toStdString());
    created.clear();
    app.shell->urls.clear();
    // Counters are reset so each case counts only its own action.
    app.shell->calculatorStarts = 0;
    QAction* a = menuAction(c.action);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), c.caption);
    if (!c.menu.isEmpty()) {
      EXPECT_EQ(a->parent(), zbd->findChild<QMenu*>(c.menu));
    }
    app.dialogs->onModal([](QWidget* w) { w->close(); });
    a->trigger();
    EXPECT_EQ(created, c.window.isEmpty() ? QStringList{} : QStringList{c.window});
    EXPECT_EQ(app.shell->urls, c.url.isEmpty() ? QStringList{} : QStringList{c.url});
    EXPECT_EQ(app.shell->calculatorStarts, c.calculator ? 1 : 0);
    EXPECT_EQ(visibleButtons(), kGroups[1].second);
  }
  EXPECT_TRUE(app.dialogs->shown().empty());
}

TEST_F(ZbdTest, TheApplicationButtonsStartTheOutsideTools) {
  choose("墨汀应用");
  zbd->button("Command12")->click();
  zbd->button("Command13")->click();
  EXPECT_EQ(app.shell->calculatorStarts, 1);
  EXPECT_EQ(app.shell->urls, QStringList{links::kNavigationPage});
  EXPECT_TRUE(app.dialogs->shown().empty());

  // A failure is reported and the window goes on.
  app.shell->succeed = false;
  zbd->button("Command12")->click();
  menuAction("mtyyc03")->trigger();
  ASSERT_EQ(app.dialogs->shown().size(), 2u);
  EXPECT_EQ(app.dialogs->shown()[0].spec.icon, Icon::Warning);
  EXPECT_TRUE(app.dialogs->shown()[1].spec.text.contains(links::kLiveStreamPage));
  EXPECT_TRUE(zbd->isVisible());
  // kGroups[4] is 墨汀应用, still shown after the failures.
  EXPECT_EQ(visibleButtons(), kGroups[4].second);
}

TEST_F(ZbdTest, TheExitQuestionIsAskedHoweverTheWindowCloses) {
  // Window close box, panel entry, menu action and session end: each must ask the same question.
  const std::pair<const char*, std::function<void(ZbdTest&)>> routes[] = {
      {"close box", [](ZbdTest& t) { t.zbd->close(); }},
      {"panel", [](ZbdTest& t) { t.choose("退出系统"); }},
      {"menu", [](ZbdTest& t) { t.menuAction("tcxt00")->trigger(); }},
      {"session end", [](ZbdTest& t) { t.zbd->endSession(); }},
  };
  for (const auto& [route, closeIt] : routes) {
    for (Answer answer : {Answer::No, Answer::Yes}) {
      SCOPED_TRACE(std::string(route) + (answer == Answer::Yes ? " yes" : " no"));
      // A fresh window per route and answer, since Yes closes the previous one.
      zbd = std::make_unique<Zbd>(*app.context, registry);
      zbd->show();
      // All routes start from the same state, so the checks below show that No leaves the panel
      // and highlight as they were.
      choose("数据操作");
      hover("退出系统");
      app.dialogs->clear();
      app.dialogs->answer(answer);
      closeIt(*this);

      ASSERT_EQ(app.dialogs->shown().size(), 1u);
      const MessageSpec& asked = app.dialogs->shown()[0].spec;
      EXPECT_EQ(asked.text, kQuestion);
      EXPECT_EQ(asked.title, "墨汀货单打印");
      EXPECT_EQ(asked.icon, Icon::Question);
      EXPECT_EQ(asked.buttons, Buttons::YesNo);
      // The window stays visible only when the answer is No.
      EXPECT_EQ(zbd->isVisible(), answer == Answer::No);
      EXPECT_EQ(visibleButtons(), kGroups[2].second);
      EXPECT_EQ(zbd->text("Label2"), "退出系统");
    }
  }
}

TEST_F(ZbdTest, TheClockShowsTheLongDateFourBlanksAndTheTime) {
  // The first tick can take up to two seconds. The fixture clock starts at 2027-03-02 09:05:03,
  // and the hour is shown without a leading zero.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !zbd->statusText(2).isEmpty(); }, 2000));
  EXPECT_EQ(zbd->statusText(2), "2027年3月2日    9:05:03");

  app.clock->set(QDateTime(QDate(2027, 12, 31), QTime(23, 59, 59)));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return zbd->statusText(2) == "2027年12月31日    23:59:59"; }, 2000));

  // It keeps running while the exit question is answered No.
  app.dialogs->answer(Answer::No);
  zbd->close();
  // One second after 23:59:59 rolls the date into the next year, with the hour shown as 0.
  app.clock->advanceSeconds(1);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return zbd->statusText(2) == "2028年1月1日    0:00:00"; }, 2000));
}

TEST_F(ZbdTest, TheProgramsOwnAboutBoxOpensFromTheMenu) {
  // Uses the real window registry instead of stubs, so the program's own about box is built.
  zbd = std::make_unique<Zbd>(*app.context, programWindows());
  app.dialogs->onModal([](QWidget* w) {
    EXPECT_EQ(w->objectName(), "about");
    EXPECT_EQ(w->windowTitle(), "关于墨汀货单打印");
    w->close();
  });
  menuAction("xtbzc2")->trigger();
  // Exactly one window opened modally: the about box checked in the hook.
  ASSERT_EQ(app.dialogs->modalWindows().size(), 1u);
}

}  // namespace
}  // namespace hd
