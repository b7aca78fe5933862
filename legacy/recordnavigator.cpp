/*
 * A framed row of four tool buttons, with a stretching caption label in the middle, steps a bound
 * record set's current row. Every step does nothing while no set is bound or the set is empty.
 * After a step, the function given to onMoved runs so the owner can show the new row. bind must be
 * called before the buttons have any effect.
 */
#include "legacy/recordnavigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "platform/db/database.h"

namespace hd {

RecordNavigator::RecordNavigator(const QString& caption, QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::Box);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(0);
  // Each button calls its move method through a member pointer; NoFocus keeps keyboard focus where
  // it was when the button is clicked.
  auto add = [&](const QString& name, const QString& arrow, void (RecordNavigator::*move)()) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(arrow);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [this, move] { (this->*move)(); });
    row->addWidget(b);
  };
  add(QStringLiteral("first"), QStringLiteral("|◀"), &RecordNavigator::moveFirst);
  add(QStringLiteral("previous"), QStringLiteral("◀"), &RecordNavigator::movePrevious);
  auto* label = new QLabel(caption, this);
  label->setAlignment(Qt::AlignCenter);
  row->addWidget(label, 1);
  add(QStringLiteral("next"), QStringLiteral("▶"), &RecordNavigator::moveNext);
  add(QStringLiteral("last"), QStringLiteral("▶|"), &RecordNavigator::moveLast);
}

// The bar never leaves the set past either end: a step beyond the first or
// the last row stays on it.
void RecordNavigator::moveFirst() {
  if (!records_ || records_->isEmpty()) return;
  records_->moveFirst();
  moved();
}

void RecordNavigator::movePrevious() {
  if (!records_ || records_->isEmpty()) return;
  records_->movePrevious();
  // Stepping back from the first row leaves the set at bof rather than failing, and this check
  // catches only that case.
  if (records_->bof()) records_->moveFirst();
  moved();
}

void RecordNavigator::moveNext() {
  if (!records_ || records_->isEmpty()) return;
  records_->moveNext();
  // moveNext leaves the set at eof after the last row, and only that case is undone here.
  if (records_->eof()) records_->moveLast();
  moved();
}

void RecordNavigator::moveLast() {
  if (!records_ || records_->isEmpty()) return;
  records_->moveLast();
  moved();
}

void RecordNavigator::moved() {
  if (moved_) moved_();
}

}  // namespace hd
