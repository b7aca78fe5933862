#pragma once
#include <QApplication>
#include <functional>

namespace hd {

// The application object. A database failure that a window did not handle
// itself (a file that went away, a lock held too long) is reported through
// the handler instead of ending the program in the middle of a user's work.
class Application : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
  std::function<void(const QString& message)> onUnhandledError;
};

// Prepares the program folder, builds the application's context and shows
// the main window; returns the exit code.
int runProgram(Application& app);

}  // namespace hd
