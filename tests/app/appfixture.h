#pragma once
// A context over a fresh program folder, with a fixed clock, scripted
// dialogs, a recording printer and a recording shell.
#include <QApplication>
#include <memory>

#include "common/context.h"
#include "common/programfolder.h"
#include "tests/support/tempfolder.h"

namespace hd::test {

struct AppFixture {
  AppFixture() {
    prepareProgramFolder(folder.path(), QDate(2027, 3, 2));
    auto c = std::make_unique<FixedClock>(QDateTime(QDate(2027, 3, 2), QTime(9, 5, 3)));
    auto d = std::make_unique<ScriptedDialogs>();
    auto s = std::make_unique<RecordingShell>();
    clock = c.get();
    dialogs = d.get();
    shell = s.get();
    context = std::make_unique<AppContext>(folder.path(), std::move(c), std::move(d),
                                           std::make_unique<print::RecordingPrintService>(),
                                           std::move(s));
    // Closing a test's window must not end the test program.
    QApplication::setQuitOnLastWindowClosed(false);
  }
  ~AppFixture() {
    delete context->searchWindow.data();
    delete context->picker.data();
  }

  TempFolder folder;
  FixedClock* clock = nullptr;
  ScriptedDialogs* dialogs = nullptr;
  RecordingShell* shell = nullptr;
  std::unique_ptr<AppContext> context;
};

}  // namespace hd::test
