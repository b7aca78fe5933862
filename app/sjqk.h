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

// The clearing window `sjqk`: empties the customers `khb` or the stored note
// lines `shdmx` down to their first row.
class Sjqk : public Form {
 public:
  explicit Sjqk(AppContext& context, QWidget* parent = nullptr);
  ~Sjqk() override;

  RecordGrid* customerGrid() const { return customers_.grid; }
  RecordGrid* lineGrid() const { return lines_.grid; }

 private:
  struct Shown {
    QString table;
    std::unique_ptr<db::RecordSet> records;
    RecordGrid* grid = nullptr;
  };
  struct Question {
    QString text;
    QString title;
  };
  void clearKeepingFirst(Shown& shown, const Question& question);

  AppContext& context_;
  std::unique_ptr<db::Database> db_;
  Shown customers_;
  Shown lines_;
};

}  // namespace hd
