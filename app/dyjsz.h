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
namespace print {
class Printer;
}

// The printer-offset window `dyjsz`: edits the print shifts of the one row of
// `dytj` in millimetres and prints a test mark at the stored shifts.
class Dyjsz : public Form {
 public:
  explicit Dyjsz(AppContext& context, QWidget* parent = nullptr);
  ~Dyjsz() override;

 private:
  void showStored();
  void save();
  void cancel();
  void printTest();
  void drawTestMark(print::Printer& printer) const;
  bool guarded(const std::function<void()>& step);

  AppContext& context_;
  RecordEditing editing_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<db::RecordSet> records_;
};

}  // namespace hd
