#pragma once
// A window's handler run so that a database failure (a locked or vanished
// file) is told to the user instead of leaving the handler half done.
#include <QString>
#include <functional>

#include "platform/ui/dialogs.h"

class QWidget;

namespace hd {

// Runs the handler; on a database failure shows its message (a warning with
// the program title unless said otherwise) and returns false.
bool reportingDbErrors(QWidget* window, Dialogs& dialogs, const std::function<void()>& handler,
                       const QString& title = kProgramTitle, Icon icon = Icon::Warning);

// Opens what a window loads (its connection and record sets) through open.
// On a database failure it runs giveUp, which lets go of what open took so
// that nothing holds the file while the message waits, then tells why as a
// critical message with the program title, and returns false.
bool openingDatabase(QWidget* window, Dialogs& dialogs, const std::function<void()>& open,
                     const std::function<void()>& giveUp = {});

}  // namespace hd
