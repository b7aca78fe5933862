#pragma once
#include <QStringList>

class QApplication;

namespace hd {

// Prepares the program folder, builds the application's context and shows
// the main window; returns the exit code.
int runProgram(QApplication& app);

}  // namespace hd
