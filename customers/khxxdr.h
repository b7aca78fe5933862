#pragma once
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/ui/form.h"

namespace hd {

class AppContext;
class RecordGrid;
namespace db {
class Database;
class RecordSet;
}  // namespace db

// The data rows of the worksheet "sheet1" of a customer workbook: the first
// thirteen cells of every row under the title row, each as text.
struct CustomerSheet {
  struct Row {
    int number = 0;  // the row's number in the sheet (the title row is 1)
    QStringList cells;
  };
  std::vector<Row> rows;
  QString error;  // why the workbook cannot be imported; empty when it can
};

// Reads an Excel 97-2003 workbook, in the separate reader process, so that a
// damaged file only ever yields an error; the sheet is found by its name in
// any letter case. A number cell reads as the program writes numbers
// ("13800138000", "100080"), never in exponent form or with ".0"; a formula
// cell as the result the workbook keeps for it, as the user sees it. A cell
// of a customer's row whose value cannot be read (an error value such as
// #DIV/0!, a formula without its result) is an error naming its place.
CustomerSheet readCustomerSheet(const QString& path);

// The khb columns, by position, that a sheet row becomes: "无" for every
// empty field, the postcode split into its six one-character columns, the
// letter code of the name.
QStringList customerFromSheetRow(const QStringList& cells);

// The customer-import window `khxxdr`: appends the customers of `khb.xls` in
// the program folder to the customer table.
class Khxxdr : public Form {
 public:
  explicit Khxxdr(AppContext& context, QWidget* parent = nullptr);
  ~Khxxdr() override;

  void activate() override;
  RecordGrid* grid() const { return grid_; }

 private:
  bool loadSheet();
  void import();
  void showAllCustomers();

  AppContext& context_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<db::RecordSet> records_;
  RecordGrid* grid_ = nullptr;
  CustomerSheet sheet_;
  bool sheetLoaded_ = false;
};

}  // namespace hd
