#pragma once
// A program folder with the delivered data and a context over it with a
// fixed clock, scripted dialogs, a recording printer and a recording shell.
#include <QApplication>
#include <memory>

#include "common/context.h"
#include "common/programfolder.h"
#include "platform/db/database.h"
#include "tests/support/tempfolder.h"

namespace hd::test {

class TestContext {
 public:
  explicit TestContext(QDateTime now = QDateTime(QDate(2027, 3, 2), QTime(9, 5, 3))) {
    prepareProgramFolder(folder_.path(), now.date());
    auto clock = std::make_unique<FixedClock>(now);
    auto dialogs = std::make_unique<ScriptedDialogs>();
    auto printing = std::make_unique<print::RecordingPrintService>();
    auto shell = std::make_unique<RecordingShell>();
    clock_ = clock.get();
    dialogs_ = dialogs.get();
    printing_ = printing.get();
    shell_ = shell.get();
    context_ = std::make_unique<AppContext>(folder_.path(), std::move(clock), std::move(dialogs),
                                            std::move(printing), std::move(shell));
    // Closing a test's window must not end the test program.
    QApplication::setQuitOnLastWindowClosed(false);
  }
  ~TestContext() {
    // The windows that live beside the others go before their context.
    delete context_->searchWindow.data();
    delete context_->picker.data();
  }

  AppContext& context() { return *context_; }
  FixedClock& clock() { return *clock_; }
  ScriptedDialogs& dialogs() { return *dialogs_; }
  print::RecordingPrintService& printing() { return *printing_; }
  RecordingShell& shell() { return *shell_; }
  const TempFolder& folder() const { return folder_; }
  std::unique_ptr<db::Database> db() { return context_->openDatabase(); }

 private:
  TempFolder folder_;
  FixedClock* clock_;
  ScriptedDialogs* dialogs_;
  print::RecordingPrintService* printing_;
  RecordingShell* shell_;
  std::unique_ptr<AppContext> context_;
};

}  // namespace hd::test
