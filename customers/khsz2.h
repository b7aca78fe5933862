#pragma once
#include <memory>
#include <vector>

#include "common/recordedit.h"
#include "platform/ui/form.h"

namespace hd {

class AppContext;
class RecordGrid;
namespace db {
class Database;
class RecordSet;
}  // namespace db

// The customer-management window `khsz2`: a grid of all customers, the
// current one in boxes, corrected with 修改/保存 and deleted with 删除.
class Khsz2 : public Form {
 public:
  explicit Khsz2(AppContext& context, QWidget* parent = nullptr);
  ~Khsz2() override;

  void activate() override;
  RecordGrid* grid() const { return grid_; }

 private:
  void showCurrentCustomer();
  void returnToRemembered();
  void edit();
  void cancel();
  void save();
  void remove();
  void exit();

  AppContext& context_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<db::RecordSet> records_;
  RecordGrid* grid_ = nullptr;
  std::unique_ptr<RecordEditing> editing_;
  std::vector<FieldCheck> ladder_;
  qint64 remembered_ = 0;  // rowid of the row 取消, 保存 and 删除 come back to
};

}  // namespace hd
