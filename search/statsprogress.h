#pragma once
// Progress of a long report or export. The box appears only when the work
// runs long and keeps every window of the program from taking input
// meanwhile; it has no event loop of its own (it lets pending events through
// to repaint), so the work and the tests go on without waiting.
#include <QString>
#include <memory>

class QWidget;
class QProgressDialog;

namespace hd {

class StatsProgress {
 public:
  StatsProgress(QWidget* parent, const QString& label, qint64 total);
  ~StatsProgress();
  void step(qint64 done);

 private:
  std::unique_ptr<QProgressDialog> dialog_;
  qint64 total_;
  int shown_ = -1;  // last value given to the box, in thousandths
};

}  // namespace hd
