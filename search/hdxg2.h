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

// The browsing window `hdxg2`: every stored note line in one grid, eight of
// its columns overwritten in place; a changed line is written when another
// line becomes current or the window closes.
class Hdxg2 : public Form {
 public:
  explicit Hdxg2(AppContext& context, QWidget* parent = nullptr);
  ~Hdxg2() override;

  // False when the database could not be opened (the user has been told).
  bool loaded() const { return lines_ != nullptr; }
  RecordGrid* grid() const { return grid_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void exit();

  AppContext& context_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<db::RecordSet> lines_;
  RecordGrid* grid_ = nullptr;
};

}  // namespace hd
