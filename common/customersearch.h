#pragma once
// The customer search of the note windows: narrows the window's customer
// record set to the customers whose name or letter code contains the typed
// text, or gives it all customers again.
#include <QString>

class QWidget;

namespace hd {

class Dialogs;
namespace db {
class RecordSet;
}

// What a note window lends the search.
class CustomerSearchHost {
 public:
  virtual ~CustomerSearchHost() = default;
  virtual QWidget* searchWindow() = 0;
  virtual db::RecordSet& customerRecords() = 0;
  virtual QString searchText() = 0;
  virtual void setSearchText(const QString& text) = 0;
  virtual void focusSearchBox() = 0;
  virtual void focusExitButton() = 0;
  // Refills the header boxes from the current rows (the customer included).
  virtual void fillHeaderFromRecordsets() = 0;
  // Shows the customer record set's rows in the grid afresh.
  virtual void rebindCustomerGrid() = 0;
};

enum class CustomerSearchBy { Name, Initials };

void findCustomer(CustomerSearchHost& host, Dialogs& dialogs, CustomerSearchBy by);
void resetCustomerSearch(CustomerSearchHost& host);

}  // namespace hd
