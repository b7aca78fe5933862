#pragma once
#include <memory>

#include "platform/ui/form.h"

namespace hd {

class AppContext;
class RecordGrid;
namespace db {
class Database;
class RecordSet;
}  // namespace db

// The customer-search window `khsz3`: finds customers by a part of the
// name or of its letter code, or by the end of the contact, area code,
// phone or mobile. It writes nothing.
class Khsz3 : public Form {
 public:
  explicit Khsz3(AppContext& context, QWidget* parent = nullptr);
  ~Khsz3() override;

  void activate() override;
  RecordGrid* grid() const { return grid_; }

 private:
  void showCurrentCustomer();
  void showAllCustomers();
  void search();
  void searchByLetterCode();
  void searchAgain();
  void exit();

  AppContext& context_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<db::RecordSet> records_;
  RecordGrid* grid_ = nullptr;
};

}  // namespace hd
