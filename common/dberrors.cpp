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

}  // namespace hd
