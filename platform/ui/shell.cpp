/*
 * DesktopShell opens pages through the desktop's URL handler and starts calculators by trying the
 * listed program names in order on the executable search path.
 */
#include "platform/ui/shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace hd {

QStringList DesktopShell::calculatorPrograms() {
  return {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"};
}

bool DesktopShell::openUrl(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }

bool DesktopShell::startCalculator() {
  for (const QString& p : calculatorPrograms()) {
    QString path = QStandardPaths::findExecutable(p);
    // A program that is found but fails to start passes on to the next name.
    if (!path.isEmpty() && QProcess::startDetached(path, {})) return true;
  }
  return false;
}

}  // namespace hd
