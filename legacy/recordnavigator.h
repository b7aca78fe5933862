#pragma once
// The bar of four buttons that moves a record set's current row to the
// first, previous, next or last row, with a caption between them.
#include <QFrame>
#include <functional>

class QLabel;

namespace hd {

namespace db {
class RecordSet;
}

class RecordNavigator : public QFrame {
 public:
  RecordNavigator(const QString& caption, QWidget* parent = nullptr);
  void bind(db::RecordSet* records) { records_ = records; }
  // Runs after the bar moved the current row.
  void onMoved(std::function<void()> f) { moved_ = std::move(f); }

  void moveFirst();
  void movePrevious();
  void moveNext();
  void moveLast();

 private:
  void moved();
  db::RecordSet* records_ = nullptr;
  std::function<void()> moved_;
};

}  // namespace hd
