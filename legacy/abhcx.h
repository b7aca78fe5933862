#pragma once
#include <memory>

#include "platform/ui/form.h"

namespace hd {

class AppContext;
namespace db {
class Database;
class RecordSet;
}  // namespace db

// `abhcx`: finds an old note by a part of its number, shows it in the old
// note display under the letterhead, and switches its state between printed
// and voided. No control of the program opens it.
class Abhcx : public Form {
 public:
  explicit Abhcx(AppContext& context, QWidget* parent = nullptr);
  ~Abhcx() override;

  // False when the database could not be opened (the user has been told).
  bool loaded() const { return notes_ != nullptr; }
  db::RecordSet* notes() const { return notes_.get(); }

  void findNoteByNumber();
  void setShownState(const QString& state);

 private:
  void showCurrentNote();

  AppContext& context_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<db::RecordSet> notes_;
  std::unique_ptr<db::RecordSet> company_;
  // The note on display, which the state buttons change; 0 while none is.
  qint64 shown_ = 0;
};

}  // namespace hd
