#pragma once
// "Now" for the whole program, so that tests can fix it.
#include <QDateTime>

namespace hd {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime now() const = 0;
  QDate today() const { return now().date(); }
};

class SystemClock : public Clock {
 public:
  QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(QDateTime t) : t_(std::move(t)) {}
  QDateTime now() const override { return t_; }
  void set(const QDateTime& t) { t_ = t; }
  void advanceSeconds(int s) { t_ = t_.addSecs(s); }

 private:
  QDateTime t_;
};

}  // namespace hd
