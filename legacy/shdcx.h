#pragma once
#include <QDate>
#include <memory>

#include "platform/ui/form.h"

class QDateEdit;

namespace hd {

class AppContext;
class RecordGrid;
class RecordNavigator;
namespace db {
class Database;
class RecordSet;
}  // namespace db

// `shdcx`: finds the printed old notes of a customer in a date range, lists
// them, shows the chosen one in the old note display and prints it again as
// the old seven-line page. No control of the program opens it.
class Shdcx : public Form {
 public:
  explicit Shdcx(AppContext& context, QWidget* parent = nullptr);
  ~Shdcx() override;

  // False when the database could not be opened (the user has been told).
  bool loaded() const { return notes_ != nullptr; }
  RecordGrid* grid() const { return grid_; }
  RecordNavigator* navigator() const { return navigator_; }
  db::RecordSet* notes() const { return notes_.get(); }
  QDate startDate() const;
  QDate endDate() const;
  void setDates(const QDate& start, const QDate& end);

  // Both date pickers to today.
  void activate() override;

  void findPrintedNotes();
  void showChosenNote();
  void reprintNote();

 private:
  AppContext& context_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<db::RecordSet> notes_;
  std::unique_ptr<db::RecordSet> company_;
  RecordGrid* grid_ = nullptr;
  RecordNavigator* navigator_ = nullptr;
  QDateEdit* start_ = nullptr;
  QDateEdit* end_ = nullptr;
};

}  // namespace hd
