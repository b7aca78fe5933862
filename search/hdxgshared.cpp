/*
 * Thin helpers shared by the stored-lines windows: one passes the window's look straight to the
 * form, the other runs a handler and turns a database error into a warning.
 */
#include "search/hdxgshared.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"

namespace hd {

void styleStoredLinesWindow(Form& form, const QString& caption, double widthTwips,
                            double heightTwips, double fontPoints, bool white) {
  form.setFixedWindow(caption, widthTwips, heightTwips, fontPoints, white);
}

// Only db::DbError is caught here; any other exception passes on to the caller.
void runReportingDbErrors(Form& form, Dialogs& dialogs, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const db::DbError& e) {
    dialogs.warning(&form, e.message());
  }
}

}  // namespace hd
