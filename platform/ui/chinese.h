#pragma once
// The program speaks Simplified Chinese on any machine, whatever its locale:
// also where Qt draws its own texts (file dialogs, context menus, the
// calendar), and in a face that draws Chinese, letters and digits evenly.
#include <QFont>

class QApplication;
class QCoreApplication;
class QTranslator;

namespace hd {

// Installs Qt's own Simplified Chinese translations into app and returns the
// translator (owned by app), or nullptr when they are not installed.
QTranslator* installQtTranslations(QCoreApplication& app);

// The face of the program's windows. One face for Chinese and Latin text, so
// that letters and digits sit evenly beside the Chinese; printed pages map
// their faces on their own (print::installedFace).
QFont screenFont(double points);

// Everything above at start, and China's conventions for the dates Qt
// formats itself (the calendar's month and day names).
void speakChinese(QApplication& app);

}  // namespace hd
