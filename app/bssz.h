#pragma once
#include <memory>

#include "common/recordedit.h"
#include "platform/ui/form.h"

namespace hd {

class AppContext;

namespace db {
class Database;
class RecordSet;
}  // namespace db

// The own-company window `bssz`: the firm's details in the two rows of the
// table `bssz`, the first in Chinese and the last in English.
class Bssz : public Form {
 public:
  explicit Bssz(AppContext& context, QWidget* parent = nullptr);
  ~Bssz() override;

  bool editing() const { return editing_.editing(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildWindow();
  void connectEvents();
  void load();

  void showCompanyRecord();
  void showFirstRow();
  void showLastRow();
  void modify();
  void cancel();
  void save();
  // Runs a database step; a failure is shown and false returned.
  bool guarded(const std::function<void()>& step);

  AppContext& context_;
  RecordEditing editing_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<db::RecordSet> records_;
};

}  // namespace hd
