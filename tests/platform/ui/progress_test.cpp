// The progress of long work: what the scripted service records for tests,
// and that Qt's box keeps the window thread answering and the other windows
// out of reach while the work runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/ui/dialogs.h"

namespace hd {
namespace {

// Counts four steps, asking to go on after each; says where it stopped.
qint64 fourSteps(Progress& p) {
  p.setTotal(4);
  for (qint64 i = 1; i <= 4; ++i) {
    if (i == 3) p.setLabel(QStringLiteral("第二段"));
    if (!p.step(i)) return i;
  }
  return 4;
}

TEST(ScriptedProgress, RecordsWhatTheWorkShowsAndCancelsWhereScripted) {
  struct Case {
    bool beside;
    bool cancellable;
    qint64 cancelAt;  // -1: no cancel scripted
    qint64 stoppedAt;
  };
  for (const Case c :
       {Case{true, false, -1, 4}, Case{false, false, -1, 4}, Case{true, true, 2, 2},
        Case{false, true, 2, 2}, Case{true, false, 2, 4}}) {  // no 取消: the work runs on
    SCOPED_TRACE(testing::Message() << c.beside << c.cancellable << c.cancelAt);
    ScriptedDialogs d;
    if (c.cancelAt >= 0) d.cancelProgressAt(c.cancelAt);
    const ProgressSpec spec{QStringLiteral("正在工作"), 0, c.cancellable};
    qint64 stopped = 0;
    bool completed = true;
    std::thread::id workThread;
    if (c.beside) {
      completed = d.runWithProgress(nullptr, spec, [&](Progress& p) {
        workThread = std::this_thread::get_id();
        stopped = fourSteps(p);
      });
      EXPECT_NE(workThread, std::this_thread::get_id());
    } else {
      stopped = fourSteps(*d.showProgress(nullptr, spec));
      completed = stopped == 4;
    }
    EXPECT_EQ(stopped, c.stoppedAt);
    EXPECT_EQ(completed, stopped == 4);
    ASSERT_EQ(d.progressShown().size(), 1u);
    const ScriptedDialogs::ProgressShown& shown = d.progressShown().front();
    EXPECT_EQ(shown.beside, c.beside);
    EXPECT_EQ(shown.cancellable, c.cancellable);
    EXPECT_EQ(shown.cancelled, stopped != 4);
    EXPECT_EQ(shown.total, 4);
    EXPECT_EQ(shown.steps.back(), stopped);
    EXPECT_EQ(shown.labels.first(), QStringLiteral("正在工作"));
    EXPECT_EQ(shown.labels.size(), stopped >= 3 ? 2 : 1);
    EXPECT_EQ(d.progressLabels(), QStringList{QStringLiteral("正在工作")});
  }
}

TEST(ScriptedProgress, WorkThatFailsFailsTheCall) {
  ScriptedDialogs d;
  EXPECT_THROW(d.runWithProgress(nullptr, {QStringLiteral("正在工作")},
                                 [](Progress&) { throw std::runtime_error("磁盘已满"); }),
               std::runtime_error);
}

// The visible progress box, if any.
QProgressDialog* shownBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->isVisible()) return box;
  return nullptr;
}

// Waits on the work's thread until `done` holds; false after a long while
// (a hang guard, not a measure).
bool waitFor(const std::atomic<bool>& done) {
  const QDeadlineTimer deadline(10000);
  while (!done && !deadline.hasExpired()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return done;
}

TEST(QtProgress, WindowThreadAnswersAndOtherWindowsTakeNoInputWhileWorkRunsBeside) {
  QtDialogs d;
  QPushButton other(QStringLiteral("其他窗口"));
  other.show();
  int clicks = 0;
  QObject::connect(&other, &QPushButton::clicked, [&] { ++clicks; });

  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel);
    std::atomic<bool> boxSeen = false, finishedSteps = false;
    QString label;
    // The window thread, while the work runs: finds the box, clicks the other
    // window, and stops the work where asked.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      QProgressDialog* box = shownBox();
      if (!box || boxSeen) return;
      label = box->labelText();
      QTest::mouseClick(&other, Qt::LeftButton);
      if (cancel) {
        auto* button = box->findChild<QPushButton*>();
        ASSERT_NE(button, nullptr);
        button->click();
      }
      boxSeen = true;
    });
    watch.start(10);
    bool sawCancel = false;
    const bool completed = d.runWithProgress(
        nullptr, {QStringLiteral("正在整理数据，请稍候…"), 10, cancel}, [&](Progress& p) {
          if (!waitFor(boxSeen)) return;
          for (int i = 1; i <= 10; ++i) {
            if (!p.step(i)) {
              sawCancel = true;
              return;
            }
          }
          finishedSteps = true;
        });
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(label, QStringLiteral("正在整理数据，请稍候…"));
    EXPECT_EQ(completed, !cancel);
    EXPECT_EQ(sawCancel, cancel);
    EXPECT_EQ(bool(finishedSteps), !cancel);
    EXPECT_EQ(shownBox(), nullptr);
  }
  EXPECT_EQ(clicks, 0);
  QTest::mouseClick(&other, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

// Work that needs a while to stop after 取消 (a workbook still being
// packed) leaves the box up until it has, saying so, with nothing more to
// press.
TEST(QtProgress, WorkThatTakesAWhileToStopSaysSo) {
  QtDialogs d;
  std::atomic<bool> cancelled = false, stoppingSeen = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QProgressDialog* box = shownBox();
    if (!box) return;
    if (!cancelled) {
      auto* button = box->findChild<QPushButton*>();
      ASSERT_NE(button, nullptr);
      button->click();
      cancelled = true;
    } else if (box->labelText() == kStopping) {
      // Esc neither stops it again nor takes the box away.
      QTest::keyClick(box, Qt::Key_Escape);
      const auto* button = box->findChild<QPushButton*>();
      stoppingSeen = box->isVisible() && (!button || !button->isVisible());
    }
  });
  watch.start(10);
  const bool completed =
      d.runWithProgress(nullptr, {QStringLiteral("正在保存文件……"), 0, true}, [&](Progress& p) {
        if (!waitFor(cancelled)) return;
        EXPECT_TRUE(p.cancelled());
        waitFor(stoppingSeen);  // still busy, as a workbook being packed
      });
  EXPECT_FALSE(completed);
  EXPECT_TRUE(stoppingSeen);
  EXPECT_EQ(shownBox(), nullptr);
}

TEST(QtProgress, WorkOnTheWindowThreadShowsTheBoxAndStopsAtCancel) {
  QtDialogs d;
  auto progress = d.showProgress(nullptr, {QStringLiteral("正在导出数据……"), 1000, true});
  const QDeadlineTimer deadline(10000);
  qint64 done = 0;
  while (!shownBox() && !deadline.hasExpired()) progress->step(++done % 1000);
  QProgressDialog* box = shownBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->labelText(), QStringLiteral("正在导出数据……"));
  QTimer::singleShot(0, box->findChild<QPushButton*>(), &QPushButton::click);
  while (progress->step(++done % 1000) && !deadline.hasExpired()) {
  }
  EXPECT_TRUE(progress->cancelled());
  progress.reset();
  EXPECT_EQ(shownBox(), nullptr);
}

}  // namespace
}  // namespace hd
