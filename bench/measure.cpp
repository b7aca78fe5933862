/*
 * Times benchmark operations and prints each as a table row of time, goal verdict, window-thread
 * stall and memory. A StallProbe runs a 1 ms timer on the window thread for the length of an
 * operation and reports the longest gap between its ticks. row also remembers the longest stall it
 * printed, kept apart while a DamagedFile exists, and printLongestStall reports it at the end.
 * BenchDialogs sends each progress call to both the program's dialog and the scripted one, so
 * either can cancel the work.
 */
#include "bench/measure.h"

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace bench {

// Reads the number after key in /proc/self/status, which is in kB for VmRSS and VmHWM. For
// example, "VmRSS:   5120 kB" is trimmed to "5120 kB" and gives 5120. Returns -1 if the file won't
// open or no line starts with key.
qint64 statusKb(const char* key) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key))
      return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

struct StallProbe::Ticks {
  QTimer timer;
  QElapsedTimer clock;
  qint64 last = 0;
  qint64 longest = 0;
  // Because last starts at 0, the first tick measures the gap from clock start.
  void tick() {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - last);
    last = now;
  }
};

StallProbe::StallProbe() : ticks_(std::make_unique<Ticks>()) {
  ticks_->timer.setTimerType(Qt::PreciseTimer);
  ticks_->timer.setInterval(1);
  // The lambda holds a raw pointer to Ticks; the timer lives inside Ticks, so the connection dies
  // with it.
  QObject::connect(&ticks_->timer, &QTimer::timeout, [t = ticks_.get()] { t->tick(); });
  ticks_->clock.start();
  ticks_->timer.start();
}

StallProbe::~StallProbe() = default;

double StallProbe::longestMs() {
  // This last tick adds the gap from the final timer tick to now, so work that lets no event
  // through stalls for its whole length.
  ticks_->tick();
  return double(ticks_->longest) / 1e6;
}

namespace {

struct Longest {
  double ms = -1;
  QByteArray what;
  void take(double stall, const char* where) {
    // The comparison is strict, so on a tie the earlier row keeps the title.
    if (stall > ms) *this = {stall, where};
  }
};
Longest longestStall;    // work a user meets
Longest longestDamaged;  // files only damage makes
bool damagedFile = false;

}  // namespace

void printHead() {
  std::printf("%-50s %9s  %8s  %-6s %8s %5s %5s  %s\n", "operation", "ms", "goal ms", "",
              "stall ms", "RSS MB", "peak", "result");
}

void row(const char* what, double ms, double goal, const QString& result, double stall) {
  // With goal 200, 150 ms prints "ok" and 250 ms prints "MISSED"; a goal of 0 or less prints no
  // verdict.
  const char* verdict = goal <= 0 ? "" : ms <= goal ? "ok" : "MISSED";
  char goalText[32] = "";
  if (goal > 0) std::snprintf(goalText, sizeof goalText, "< %.0f", goal);
  // kNoStall stays negative, so it prints "-" and is left out of the longest stall.
  if (stall == kStallIsTime) stall = ms;
  char stallText[32] = "-";
  if (stall >= 0) {
    std::snprintf(stallText, sizeof stallText, "%.1f", stall);
    (damagedFile ? longestDamaged : longestStall).take(stall, what);
  }
  std::printf("%-50s %9.1f  %8s  %-6s %8s %5.0f %5.0f  %s\n", what, ms, goalText, verdict,
              stallText, statusKb("VmRSS:") / 1024.0, statusKb("VmHWM:") / 1024.0,
              result.toUtf8().constData());
  // Flushing makes each row appear as soon as it is done, even when output is piped.
  std::fflush(stdout);
}

DamagedFile::DamagedFile() { damagedFile = true; }
DamagedFile::~DamagedFile() { damagedFile = false; }

void printLongestStall() {
  const double ms = longestStall.ms;
  char goalText[32];
  std::snprintf(goalText, sizeof goalText, "< %.0f", kStallGoal);
  std::printf("%-50s %9.1f  %8s  %-6s  (%s)\n", "longest stall of the window thread anywhere", ms,
              goalText, ms < kStallGoal ? "ok" : "MISSED", longestStall.what.constData());
  // This line appears once a row has recorded a stall while a DamagedFile stood; it carries no
  // goal or verdict.
  if (longestDamaged.ms >= 0)
    std::printf("%-50s %9.1f  %8s  %-6s  (%s)\n", "... and on a file only damage makes",
                longestDamaged.ms, "", "", longestDamaged.what.constData());
  std::fflush(stdout);
}

double timed(const std::function<void()>& op) {
  QElapsedTimer t;
  t.start();
  op();
  return msSince(t);
}

void measure(const char* what, double goal, const std::function<void()>& op,
             const std::function<QString()>& result) {
  // The probe starts before op, and result runs after the stall is read, so computing the result
  // is counted in neither the time nor the stall.
  StallProbe probe;
  const double ms = timed(op);
  const double stall = probe.longestMs();
  row(what, ms, goal, result ? result() : QString(), stall);
}

void showNow(QWidget& w) {
  w.show();
  // Processing events here lets the show and paint events run inside the timed operation.
  QApplication::processEvents();
}

std::pair<double, QString> sqliteTool(const QString& path, const QString& sql) {
  QProcess p;
  QElapsedTimer t;
  t.start();
  p.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), path, sql});
  if (!p.waitForFinished(600000)) return {-1, QStringLiteral("sqlite3 did not run")};
  return {msSince(t), QString::fromUtf8(p.readAllStandardOutput()).trimmed()};
}

namespace {

// Drives the program's progress box and the scripted one at once; either's
// 取消 stops the work.
class BothProgress : public hd::Progress {
 public:
  BothProgress(hd::Progress& shown, hd::Progress& scripted) : shown_(shown), scripted_(scripted) {}
  void setLabel(const QString& label) override {
    shown_.setLabel(label);
    scripted_.setLabel(label);
  }
  void setTotal(qint64 total) override {
    shown_.setTotal(total);
    scripted_.setTotal(total);
  }
  bool step(qint64 done) override {
    const bool shown = shown_.step(done);
    // Both boxes are stepped every time, even after the shown one cancels; the work stops if
    // either returns false.
    return scripted_.step(done) && shown;
  }
  bool cancelled() const override { return shown_.cancelled() || scripted_.cancelled(); }

 private:
  hd::Progress& shown_;
  hd::Progress& scripted_;
};

class OwnBothProgress : public BothProgress {
 public:
  OwnBothProgress(std::unique_ptr<hd::Progress> shown, std::unique_ptr<hd::Progress> scripted)
      : BothProgress(*shown, *scripted), shown_(std::move(shown)), scripted_(std::move(scripted)) {}

 private:
  std::unique_ptr<hd::Progress> shown_, scripted_;
};

}  // namespace

std::unique_ptr<hd::Progress> BenchDialogs::showProgress(QWidget* parent,
                                                         const hd::ProgressSpec& spec) {
  return std::make_unique<OwnBothProgress>(shown_.showProgress(parent, spec),
                                           ScriptedDialogs::showProgress(parent, spec));
}

bool BenchDialogs::runWithProgress(QWidget* parent, const hd::ProgressSpec& spec,
                                   const std::function<void(hd::Progress&)>& work) {
  const std::unique_ptr<hd::Progress> scripted = ScriptedDialogs::showProgress(parent, spec);
  const bool ran = shown_.runWithProgress(parent, spec, [&](hd::Progress& shown) {
    BothProgress both(shown, *scripted);
    work(both);
  });
  // Succeeds only if the shown box ran the work and the scripted box was not cancelled.
  return ran && !scripted->cancelled();
}

void onDisk(const QString& path) {
  QFile f(path);
  // If the file cannot be opened, nothing is synced and no error is reported.
  if (f.open(QIODevice::ReadOnly)) ::fsync(f.handle());
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // For an even count this takes the upper middle value, so {1,3,5,7} gives 5; an empty vector
  // gives 0.
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace bench
