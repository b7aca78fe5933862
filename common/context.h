#pragma once
// What every window gets from the application: the program folder (which is
// also the data folder), the clock, the dialog service, the print service,
// the shell, and the windows that live beside the main window.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "common/productpicker.h"
#include "platform/print/printer.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/shell.h"

namespace hd {

namespace db {
class Database;
}

class AppContext {
 public:
  AppContext(QString folder, std::unique_ptr<Clock> clock, std::unique_ptr<Dialogs> dialogs,
             std::unique_ptr<print::PrintService> printing, std::unique_ptr<Shell> shell);
  ~AppContext();

  const QString& folder() const { return folder_; }
  QString path(const QString& fileName) const;
  QString databasePath() const;

  Clock& clock() const { return *clock_; }
  Dialogs& dialogs() const { return *dialogs_; }
  print::PrintService& printing() const { return *printing_; }
  Shell& shell() const { return *shell_; }

  // A connection of the caller's own to the program's database. Throws
  // db::DbError when it cannot be opened.
  std::unique_ptr<db::Database> openDatabase() const;

  // The windows that outlive the main window's control: the one product
  // picker and the one search window (null when not open).
  QPointer<QWidget> picker;
  QPointer<QWidget> searchWindow;

  // Shows the product picker modally with a tag (set by the application,
  // which knows the picker window).
  std::function<void(QWidget* caller, const QString& tag)> openProductPicker;

  // The open windows that take picked products (see productpicker.h).
  void registerPickerReceiver(PickerReceiver* r);
  void unregisterPickerReceiver(PickerReceiver* r);
  // The receiver of a tag, or null when no open window answers to it.
  PickerReceiver* pickerReceiverFor(const QString& tag) const;

 private:
  QString folder_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Dialogs> dialogs_;
  std::unique_ptr<print::PrintService> printing_;
  std::unique_ptr<Shell> shell_;
  std::vector<PickerReceiver*> receivers_;
};

}  // namespace hd
