#pragma once
// The searches of the program's windows: a record set narrowed to the rows
// whose column contains the typed text. The customer search of the note
// windows and the product letter-code search are built on it.
#include <QString>
#include <functional>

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

// The condition "column contains the bound text": a LIKE pattern with "%"
// on both sides, so that "%" and "_" in the text still match as wildcards.
QString containsCondition(const QString& column);

// The searches' question when nothing matched; true when the user will
// search again.
bool askSearchAgain(QWidget* parent, Dialogs& dialogs);

class Form;
class RecordGrid;

// A host made of a window's own controls: the search box, the control that
// takes the focus after "no" to searching again, the customers' record set
// and grid, and what shows the chosen customer in the window.
class FormCustomerSearchHost : public CustomerSearchHost {
 public:
  FormCustomerSearchHost(Form& form, QString searchBox, QString afterGiveUp,
                         std::function<db::RecordSet&()> records, RecordGrid* grid,
                         std::function<void()> showChosen);
  QWidget* searchWindow() override;
  db::RecordSet& customerRecords() override { return records_(); }
  QString searchText() override;
  void setSearchText(const QString& text) override;
  void focusSearchBox() override;
  void focusExitButton() override;
  void fillHeaderFromRecordsets() override { showChosen_(); }
  void rebindCustomerGrid() override;

 private:
  Form& form_;
  QString searchBox_, afterGiveUp_;
  std::function<db::RecordSet&()> records_;
  RecordGrid* grid_;
  std::function<void()> showChosen_;
};

enum class SearchOutcome {
  NothingTyped,  // emptyMessage was shown
  Found,
  SearchAgain,  // nothing matched, and the user will type again
  GiveUp,       // nothing matched, and the user will not
};

// Narrows records to the rows whose column contains typed (trimmed; "%" and
// "_" in it still match as wildcards, as in every contains-search of the
// program). afterFilter runs once the rows are narrowed, before any
// question. When nothing matches the records keep the empty filter: the
// caller shows what it shows then.
SearchOutcome searchContaining(QWidget* parent, Dialogs& dialogs, db::RecordSet& records,
                               const QString& column, const QString& typed,
                               const QString& emptyMessage,
                               const std::function<void()>& afterFilter = {});

enum class CustomerSearchBy { Name, Initials };

void findCustomer(CustomerSearchHost& host, Dialogs& dialogs, CustomerSearchBy by);
void resetCustomerSearch(CustomerSearchHost& host);

}  // namespace hd
