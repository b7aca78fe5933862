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

// The recipient picker `xzgsmc`: lists the companies of another program's
// database `qormsjk.mdb` in the program folder and shows the current one's
// name. It writes nothing, and its confirm button has no window to serve.
class Xzgsmc : public Form {
 public:
  explicit Xzgsmc(AppContext& context, QWidget* parent = nullptr);
  ~Xzgsmc() override;

  void activate() override;
  RecordGrid* grid() const { return grid_; }

 private:
  void showSelectedCustomer();

  AppContext& context_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<db::RecordSet> records_;
  RecordGrid* grid_ = nullptr;
};

}  // namespace hd
