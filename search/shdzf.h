#pragma once
#include <memory>
#include <optional>

#include "platform/ui/form.h"

namespace hd {

class AppContext;
class RecordGrid;
namespace db {
class Database;
class RecordSet;
}  // namespace db

// The window `shdzf`: finds the stored lines of one note number and voids
// or restores them, from the grid's current line to the last.
class Shdzf : public Form {
 public:
  explicit Shdzf(AppContext& context, QWidget* parent = nullptr);
  ~Shdzf() override;

  // False when the database could not be opened (the user has been told).
  bool loaded() const { return lines_ != nullptr; }
  void activate() override;
  RecordGrid* grid() const { return grid_; }

 private:
  void findNoteLines();
  void switchState(const QString& question, const QString& state);
  void showEveryLine();
  void exit();

  AppContext& context_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<db::RecordSet> lines_;
  RecordGrid* grid_ = nullptr;
  // The number whose lines the grid shows; nothing while it shows every
  // stored line, so that one click never switches the whole table.
  std::optional<double> found_;
};

}  // namespace hd
