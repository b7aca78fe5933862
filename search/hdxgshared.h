#pragma once
// What the windows over the stored note lines share: their look and the
// guarded run of a handler.
#include <QString>
#include <functional>

namespace hd {

class Form;
class Dialogs;

// Caption, size in twips, 宋体 at the given size, centred on the screen,
// no minimise or maximise button; white when asked.
void styleStoredLinesWindow(Form& form, const QString& caption, double widthTwips,
                            double heightTwips, double fontPoints, bool white);

// Runs a handler; a database failure is told to the user instead of leaving
// the handler half done.
void runReportingDbErrors(Form& form, Dialogs& dialogs, const std::function<void()>& handler);

}  // namespace hd
