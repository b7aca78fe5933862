#pragma once
#include <memory>
#include <vector>

#include "common/recordedit.h"
#include "platform/ui/form.h"

namespace hd {

class AppContext;
class RecordGrid;
namespace db {
class Database;
class RecordSet;
}  // namespace db

// The stored-line correction `hdxg`: one stored note line in eight boxes on
// the record-editing pattern, every line of the window in a grid that can
// also be overwritten in place, a search by note number and deletion.
class Hdxg : public Form {
 public:
  explicit Hdxg(AppContext& context, QWidget* parent = nullptr);
  ~Hdxg() override;

  // False when the database could not be opened (the user has been told).
  bool loaded() const { return lines_ != nullptr; }
  void activate() override;
  RecordGrid* grid() const { return grid_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void showCurrentNoteLine();
  void showEveryLine();
  void narrowToNote(double number);
  void returnToRemembered();
  bool writeGridEdits();
  void edit();
  void cancel();
  void save();
  void remove();
  void findNoteLines();
  void refresh();
  void exit();

  AppContext& context_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<db::RecordSet> lines_;
  std::unique_ptr<RecordEditing> editing_;
  std::vector<FieldCheck> ladder_;
  RecordGrid* grid_ = nullptr;
  qint64 remembered_ = 0;  // rowid
  // The grid was just filled by the constructor: the first activation has
  // nothing to show afresh.
  bool justLoaded_ = true;
};

}  // namespace hd
