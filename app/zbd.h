#pragma once
#include <QHash>
#include <QPointer>

#include "app/windows.h"
#include "platform/ui/form.h"

class QLabel;
class QMenuBar;
class QSessionManager;
class QTimer;

namespace hd {

class AppContext;

// The main window `zbd`: the navigation panel with its highlight, the
// command buttons in five groups, the menu bar, the status-bar clock and the
// exit question.
class Zbd : public Form {
 public:
  Zbd(AppContext& context, WindowRegistry windows, QWidget* parent = nullptr);
  explicit Zbd(AppContext& context) : Zbd(context, programWindows()) {}

  QMenuBar* menuBar() const { return menuBar_; }
  // Status panel 1 (the notice) or 2 (the clock).
  QString statusText(int panel) const;

  // What the main window does when the desktop session ends: asks the exit
  // question and closes on Yes. False when the user said No.
  bool endSession();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWindow();
  void buildMenus();
  void connectEvents();
  void load();

  void moveHighlight(int entry);
  void actOnHighlight();
  void showGroup(const QString& group);
  void hideAllButtons();

  void openWindow(const QString& name);
  void openSearchWindow();
  void showClock();
  bool confirmExit();
  void onSessionEnd(QSessionManager& manager);

  AppContext& context_;
  WindowRegistry windows_;
  QHash<QString, QPointer<QWidget>> open_;  // windows created and not yet closed
  QWidget* client_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QLabel* panel1_ = nullptr;
  QLabel* panel2_ = nullptr;
  QTimer* timer_ = nullptr;
  bool exitConfirmed_ = false;
  bool ignoreNextRelease_ = false;
};

}  // namespace hd
