#pragma once
#include <memory>

#include "common/recordedit.h"
#include "platform/ui/form.h"

class QDateEdit;

namespace hd {

class AppContext;
class RecordGrid;
namespace db {
class Database;
class RecordSet;
}  // namespace db

// The product management window `pmgg2`: the catalogue in a grid, a
// letter-code search, and the current product corrected or deleted under
// the record-editing pattern.
class Pmgg2 : public Form {
 public:
  explicit Pmgg2(AppContext& context, QWidget* parent = nullptr);
  ~Pmgg2() override;

  void activate() override;
  RecordGrid* grid() const { return grid_; }
  QDateEdit* datePicker() const { return datePicker_; }
  db::RecordSet* records() const { return records_.get(); }

 private:
  void showCurrentProduct();
  void showWholeCatalogue();
  void returnToRemembered();
  void modify();
  void cancel();
  void save();
  void remove();
  void refresh();
  void search();
  // Runs an action on the database, reporting a failure.
  template <class F>
  void guarded(F f);

  AppContext& context_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<db::RecordSet> records_;
  RecordGrid* grid_ = nullptr;
  QDateEdit* datePicker_ = nullptr;
  RecordEditing editing_;
  qint64 remembered_ = 0;  // rowid of the remembered row
  qint64 shown_ = 0;       // rowid of the product in the boxes
};

}  // namespace hd
