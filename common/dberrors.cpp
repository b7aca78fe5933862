#include "common/dberrors.h"

#include "platform/db/database.h"

namespace hd {

bool reportingDbErrors(QWidget* window, Dialogs& dialogs, const std::function<void()>& handler,
                       const QString& title, Icon icon) {
  try {
    handler();
    return true;
  } catch (const db::DbError& e) {
    dialogs.message(window, {e.message(), title, icon, Buttons::Ok, Answer::Ok});
    return false;
  }
}

bool openingDatabase(QWidget* window, Dialogs& dialogs, const std::function<void()>& open,
                     const std::function<void()>& giveUp) {
  return reportingDbErrors(
      window, dialogs,
      [&] {
        try {
          open();
        } catch (const db::DbError&) {
          if (giveUp) giveUp();
          throw;
        }
      },
      kProgramTitle, Icon::Critical);
}

}  // namespace hd
