/*
 * Owns the services every window gets, each handed in as a unique_ptr at construction, and builds
 * paths inside the one folder it is given. It also keeps the open picker receivers in the order
 * they registered, so that a lookup by tag can prefer the newest.
 */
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
  return db::Database::open(databasePath(), false, folder_);
}

void AppContext::registerPickerReceiver(PickerReceiver* r) {
  // Removing the receiver first means one registered twice is held once and moves to the end, so
  // it becomes the first to answer.
  unregisterPickerReceiver(r);
  receivers_.push_back(r);
}

// Removes every entry equal to r; does nothing when r is not held.
void AppContext::unregisterPickerReceiver(PickerReceiver* r) { std::erase(receivers_, r); }

PickerReceiver* AppContext::pickerReceiverFor(const QString& tag) const {
  // The window opened last answers first.
  for (auto it = receivers_.rbegin(); it != receivers_.rend(); ++it)
    if ((*it)->acceptsTag(tag)) return *it;
  return nullptr;
}

}  // namespace hd
