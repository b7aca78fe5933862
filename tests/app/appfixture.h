#pragma once
// A context over a fresh program folder, with a fixed clock, scripted
// dialogs, a recording printer and a recording shell.
#include "tests/support/testcontext.h"

namespace hd::test {

struct AppFixture {
  TestContext t;
  const TempFolder& folder = t.folder();
  FixedClock* clock = &t.clock();
  ScriptedDialogs* dialogs = &t.dialogs();
  RecordingShell* shell = &t.shell();
  AppContext* context = &t.context();
};

}  // namespace hd::test
