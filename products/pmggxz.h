#pragma once
#include <memory>

#include "common/productpicker.h"
#include "platform/ui/form.h"

namespace hd {

class AppContext;
class RecordGrid;
namespace db {
class Database;
class RecordSet;
}  // namespace db

// The product picker `pmggxz`: lists the catalogue, narrows it by letter
// code or spec, and hands the product in its six boxes to the
// window that the tag in `Label1` names. It hides after a hand-over and
// keeps its list, current row and search text until it is closed.
class Pmggxz : public Form {
 public:
  explicit Pmggxz(AppContext& context, QWidget* parent = nullptr);
  ~Pmggxz() override;

  void setTag(const QString& tag) { setText(QStringLiteral("Label1"), tag); }
  RecordGrid* grid() const { return grid_; }
  db::RecordSet* records() const { return records_.get(); }
  PickedProduct product() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showCurrentProduct();
  void search(const QString& column, const QString& emptyMessage, const QString& button);
  void refresh();
  void showWholeCatalogue();
  void confirm();

  AppContext& context_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<db::RecordSet> records_;
  RecordGrid* grid_ = nullptr;
};

}  // namespace hd
