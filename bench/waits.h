#pragma once
// Long work as the user meets it: a year's lines exported, whole and
// stopped half-way, and the program started on a file without its indexes.
#include <QDate>
#include <QString>

namespace hd {
class Application;
class ScriptedDialogs;
class Shdcx3;
}  // namespace hd

namespace bench {

// Exports the lines the window finds from `from` to `to`, whole and then
// stopped half-way (which must leave no file).
void timeExport(hd::Shdcx3& window, hd::ScriptedDialogs& script, const QDate& from,
                const QDate& to);

// Starts the program through its own start routine on a copy of the
// database without the note lookup indexes, opens 货单一 from the main
// window at once, and ends the program when that window stands.
void timeFirstOpen(hd::Application& app, const QString& databasePath);

}  // namespace bench
