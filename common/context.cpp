#include "common/context.h"

#include <QDir>

#include "common/tables.h"
#include "platform/db/database.h"

namespace hd {

AppContext::AppContext(QString folder, std::unique_ptr<Clock> clock,
                       std::unique_ptr<Dialogs> dialogs,
                       std::unique_ptr<print::PrintService> printing, std::unique_ptr<Shell> shell)
    : folder_(std::move(folder)),
      clock_(std::move(clock)),
      dialogs_(std::move(dialogs)),
      printing_(std::move(printing)),
      shell_(std::move(shell)) {}

AppContext::~AppContext() = default;

QString AppContext::path(const QString& fileName) const { return QDir(folder_).filePath(fileName); }

QString AppContext::databasePath() const { return path(kDatabaseFileName); }

std::unique_ptr<db::Database> AppContext::openDatabase() const {
  return db::Database::open(databasePath());
}

}  // namespace hd
