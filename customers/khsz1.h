#pragma once
#include <memory>
#include <vector>

#include "common/recordedit.h"
#include "platform/ui/form.h"

namespace hd {

class AppContext;
namespace db {
class Database;
}

// The customer-add window `khsz1`: a customer is added by its name alone;
// every other column gets a fixed text until the customer is corrected in
// the management window.
class Khsz1 : public Form {
 public:
  explicit Khsz1(AppContext& context, QWidget* parent = nullptr);
  ~Khsz1() override;

  // `Text1(i)`: box i holds the column at position i of khb.
  static QString boxName(int i);

  void activate() override;

 private:
  void save();
  void clearBoxes();

  AppContext& context_;
  std::unique_ptr<db::Database> db_;
  std::vector<FieldCheck> ladder_;
};

}  // namespace hd
