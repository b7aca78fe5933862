#include "search/statsprogress.h"

#include <QProgressDialog>

#include "platform/ui/dialogs.h"

namespace hd {

StatsProgress::StatsProgress(QWidget* parent, const QString& label, qint64 total)
    : dialog_(std::make_unique<QProgressDialog>(label, QString(), 0, 1000, parent)),
      total_(std::max<qint64>(total, 1)) {
  // While rows are walked no other window may change them.
  dialog_->setWindowModality(Qt::ApplicationModal);
  dialog_->setWindowTitle(kProgramTitle);
  dialog_->setMinimumDuration(800);
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setValue(0);
}

StatsProgress::~StatsProgress() { dialog_->hide(); }

void StatsProgress::step(qint64 done) {
  // Thousandths keep the box's int range whatever the row count.
  const int v = int(std::min<qint64>(1000, done * 1000 / total_));
  if (v == shown_) return;
  shown_ = v;
  dialog_->setValue(v);
}

}  // namespace hd
