#pragma once
#include <memory>

#include "platform/ui/form.h"

namespace hd {

class AppContext;
namespace db {
class Database;
class RecordSet;
}  // namespace db

// The product-add window `pmgg1`: new products one after another, each with
// the next running number, the own contact as operator and today's date.
class Pmgg1 : public Form {
 public:
  explicit Pmgg1(AppContext& context, QWidget* parent = nullptr);
  ~Pmgg1() override;

  void activate() override;

 private:
  void load();
  void save();
  void onBoxKey(int index, int key);

  AppContext& context_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<db::RecordSet> products_;
};

}  // namespace hd
