/*
 * Wraps window handlers so that a db::DbError becomes a message box and a false return instead of
 * propagating; other exceptions pass through. openingDatabase builds on reportingDbErrors: it runs
 * giveUp first, then adds repair advice for a damaged file before the critical message.
 */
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
        } catch (const db::DbError& e) {
          // giveUp runs before the rethrow, so what open took is released before the message
          // shows.
          if (giveUp) giveUp();
          // Nothing may be read from or stored into a damaged file until it
          // is mended: the user is told how.
          if (e.cause() == db::DbError::Cause::Damaged ||
              e.cause() == db::DbError::Cause::NotADatabase)
            throw db::DbError(e.message() + QStringLiteral("\n请先用“修复数据库”修复数据库，"
                                                           "或用“数据恢复”恢复备份。"),
                              e.cause());
          // Other failures are rethrown unchanged and shown by reportingDbErrors as a critical
          // message.
          throw;
        }
      },
      kProgramTitle, Icon::Critical);
}

}  // namespace hd
