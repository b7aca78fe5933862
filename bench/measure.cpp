#include "bench/measure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace bench {

qint64 statusKb(const char* key) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key))
      return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

void row(const char* what, double ms, double goal, const QString& result) {
  const char* verdict = goal <= 0 ? "" : ms <= goal ? "ok" : "MISSED";
  char goalText[32] = "";
  if (goal > 0) std::snprintf(goalText, sizeof goalText, "< %.0f", goal);
  std::printf("%-50s %9.1f  %8s  %-6s %5.0f %5.0f  %s\n", what, ms, goalText, verdict,
              statusKb("VmRSS:") / 1024.0, statusKb("VmHWM:") / 1024.0,
              result.toUtf8().constData());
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
  const double ms = timed(op);
  row(what, ms, goal, result ? result() : QString());
}

void showNow(QWidget& w) {
  w.show();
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

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace bench
