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
  try {
    open();
    return true;
  } catch (const db::DbError& e) {
    if (giveUp) giveUp();
    dialogs.message(window, {e.message(), kProgramTitle, Icon::Critical, Buttons::Ok, Answer::Ok});
    return false;
  }
}

}  // namespace hd
