#pragma once
// What every benchmark figure is measured and printed with.
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/dialogs.h"

class QWidget;
class QElapsedTimer;

namespace hd {
class AppContext;
}

namespace bench {

qint64 statusKb(const char* key);
double msSince(const QElapsedTimer& t);

// The longest time the window thread did not answer while the probe ran: a
// timer on the thread ticks every millisecond, and the longest gap between
// two ticks (or between the start and the first, or the last and now) is
// the stall. Work that lets no event through stalls for its whole time.
class StallProbe {
 public:
  StallProbe();
  ~StallProbe();
  double longestMs();

 private:
  struct Ticks;
  std::unique_ptr<Ticks> ticks_;
};

// What a row shows as the window thread's longest stall: the time itself
// (work that lets no event through), or none (the sqlite3 tool, which runs
// in a process of its own, and the benchmark's own preparations).
constexpr double kStallIsTime = -1;
constexpr double kNoStall = -2;
// The goal for the longest stall anywhere.
constexpr double kStallGoal = 200;

// One line of the table: what, how long, the goal (0: none), the longest
// stall of the window thread meanwhile, the memory now and the peak so far
// (a step that holds much for a moment shows in the peak only), the result.
void row(const char* what, double ms, double goal, const QString& result = {},
         double stall = kStallIsTime);
double timed(const std::function<void()>& op);
// Times op under a stall probe, then reads its result.
void measure(const char* what, double goal, const std::function<void()>& op,
             const std::function<QString()>& result = {});
// The table's head line.
void printHead();
// While one stands, rows time work on a file that only damage makes (a
// settings file of 100 MB): their stalls are shown, and summed up apart
// from the goal, which is for the work a user meets.
class DamagedFile {
 public:
  DamagedFile();
  ~DamagedFile();
  DamagedFile(const DamagedFile&) = delete;
  DamagedFile& operator=(const DamagedFile&) = delete;
};
// The longest stall of any row, and where, beside its goal.
void printLongestStall();
// Shows a window and lets it paint, as the user sees it open.
void showNow(QWidget& w);

// Opens and shows a window as the user would, timed; it stays open in `open`.
template <class W>
W* openTimed(const char* what, double goal, hd::AppContext& context,
             std::vector<std::unique_ptr<QWidget>>& open) {
  std::unique_ptr<W> w;
  measure(what, goal, [&] {
    w = std::make_unique<W>(context);
    showNow(*w);
  });
  W* shown = w.get();
  // Named as the main window knows it, for openTheOthers.
  if (shown->objectName().isEmpty())
    shown->setObjectName(QString::fromLatin1(what).section(u':', 0, 0));
  open.push_back(std::move(w));
  return shown;
}

// The scripted dialogs of the benchmark with the program's own progress
// boxes: long work lets the window thread answer as in the program, and the
// benchmark can still press 取消.
class BenchDialogs : public hd::ScriptedDialogs {
 public:
  std::unique_ptr<hd::Progress> showProgress(QWidget* parent,
                                             const hd::ProgressSpec& spec) override;
  bool runWithProgress(QWidget* parent, const hd::ProgressSpec& spec,
                       const std::function<void(hd::Progress&)>& work) override;

 private:
  hd::QtDialogs shown_;
};

// Writes a file the benchmark just made (a copy of the database) to the
// disk before anything is timed on it: else the program's first sync of a
// file of its own waits for the gigabyte the benchmark wrote.
void onDisk(const QString& path);

// A statement run by the sqlite3 tool on the same file: wall time of the
// whole run, and what it printed.
std::pair<double, QString> sqliteTool(const QString& path, const QString& sql);
double median(std::vector<double> v);

}  // namespace bench
