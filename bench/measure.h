#pragma once
// What every benchmark figure is measured and printed with.
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QWidget;
class QElapsedTimer;

namespace bench {

qint64 statusKb(const char* key);
double msSince(const QElapsedTimer& t);
// One line of the table: what, how long, the goal (0: none), the memory
// now and the peak so far (a step that holds much for a moment shows in
// the peak only), the result.
void row(const char* what, double ms, double goal, const QString& result = {});
double timed(const std::function<void()>& op);
// Times op, then reads its result.
void measure(const char* what, double goal, const std::function<void()>& op,
             const std::function<QString()>& result = {});
// Shows a window and lets it paint, as the user sees it open.
void showNow(QWidget& w);
// A statement run by the sqlite3 tool on the same file: wall time of the
// whole run, and what it printed.
std::pair<double, QString> sqliteTool(const QString& path, const QString& sql);
double median(std::vector<double> v);

}  // namespace bench
