#pragma once
#include <QDate>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/form.h"

class QDateEdit;
class QTableWidget;

namespace hd {

class AppContext;
class FormCustomerSearchHost;
class SpreadsheetExport;
class RecordGrid;
namespace db {
class Database;
class RecordSet;
}  // namespace db

// `shdcx2`: lists and totals the printed old notes of a customer in a date
// range, prints them as a report and exports them to a spreadsheet. No
// control of the program opens it.
class Shdcx2 : public Form {
 public:
  explicit Shdcx2(AppContext& context, QWidget* parent = nullptr);
  ~Shdcx2() override;

  bool loaded() const { return customers_ != nullptr; }
  QTableWidget* reportGrid() const { return grid_; }
  RecordGrid* customerGrid() const { return customerGrid_; }
  QDate startDate() const;
  QDate endDate() const;
  void setDates(const QDate& start, const QDate& end);

  // The save path to the program folder, both dates to today.
  void activate() override;

  void findCustomersByLetterCode();
  void showSelectedCustomer();
  void findNotesWithTotal();
  void findNotesForExport();
  void printReport();
  void exportNotes();

 private:
  void findNotes();
  void setUpGrid();

  AppContext& context_;
  std::unique_ptr<FormCustomerSearchHost> customerHost_;
  std::unique_ptr<SpreadsheetExport> export_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<db::RecordSet> customers_;
  RecordGrid* customerGrid_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QDateEdit* start_ = nullptr;
  QDateEdit* end_ = nullptr;
  // The notes of the last note search, which the export writes; none before
  // the first search.
  std::optional<std::vector<QStringList>> lastFound_;
};

}  // namespace hd
