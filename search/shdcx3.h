#pragma once
#include <QDate>
#include <QString>
#include <memory>
#include <vector>

#include "common/productpicker.h"
#include "platform/ui/form.h"
#include "search/statsrows.h"

class QDateEdit;

namespace hd {

namespace print {
class Printer;
}

class AppContext;
class FormCustomerSearchHost;
class SpreadsheetExport;
class RecordGrid;
namespace db {
class Database;
class RecordSet;
}  // namespace db

// `shdcx3`, the note search and statistics window: customers by letter code,
// stored lines by customer, product and date range, their count and total,
// the statistics report and the spreadsheet export. Modeless: the opener
// keeps the one instance; it does not need the main window.
class Shdcx3 : public Form, public PickerReceiver {
 public:
  explicit Shdcx3(AppContext& context, QWidget* parent = nullptr);
  ~Shdcx3() override;

  bool loaded() const { return loaded_; }
  RecordGrid* resultGrid() const { return resultGrid_; }
  RecordGrid* customerGrid() const { return customerGrid_; }
  db::RecordSet* results() const { return results_.get(); }
  db::RecordSet* customers() const { return customers_.get(); }
  QDate startDate() const;
  QDate endDate() const;
  void setDates(const QDate& start, const QDate& end);

  // Resets the dates to today and the save path to the program folder. Runs
  // on first show, after the product picker and when the user comes back
  // from another window of the program.
  void activate() override;

  void findCustomersByLetterCode();
  void showAllCustomers();
  void chooseCustomer();
  void pickProductName();
  void queryPrintedNoteLines();
  void showAllNoteLines();
  void printStatisticsReport();
  void chooseExportFile();
  void exportGridToSpreadsheet();

  bool acceptsTag(const QString& tag) const override;
  void receiveProduct(const QString& tag, const PickedProduct& product) override;

 private:
  class ActivationWatch;
  void load();
  void showCurrentRows();
  // The lines with the kept rowids of a query, or every line when null.
  void showResult(std::shared_ptr<const db::RowidList> kept);
  void guarded(void (Shdcx3::*handler)());
  // Draws the report of the kept lines, under a progress box saying
  // `working`; the last row drawn into *last. False when the user stopped
  // it.
  bool drawStatisticsReport(print::Printer& printer, const QString& working, QStringList* last);

  AppContext& context_;
  std::unique_ptr<FormCustomerSearchHost> customerHost_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<db::RecordSet> results_;
  std::unique_ptr<db::RecordSet> customers_;
  // The rowids of the lines a query kept, which results_ holds; null when
  // it holds every line.
  std::shared_ptr<const db::RowidList> kept_;
  RecordGrid* resultGrid_ = nullptr;
  RecordGrid* customerGrid_ = nullptr;
  QDateEdit* start_ = nullptr;
  QDateEdit* end_ = nullptr;
  std::unique_ptr<SpreadsheetExport> export_;
  bool loaded_ = false;
};

}  // namespace hd
