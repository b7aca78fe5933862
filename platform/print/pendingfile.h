#pragma once
// A file written whole before anyone sees it: the bytes go into a temporary
// file beside the final name, every write checked for its full length, then
// synced, and the size on disk compared with the bytes handed in. Only then
// can the file take its final name, and only when the caller keeps it: a
// PDF whose note could not be stored never appears under a note's name.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace hd::print {

// Writes bytes to an open file as write(2) does: how many it took (a disk
// that is nearly full takes fewer than asked), or -1 with errno set.
using WriteCall = std::function<long(int fd, const char* data, long size)>;

class PendingFile {
 public:
  // Opens the temporary file for finalPath. Empty on success, else why not.
  QString open(const QString& finalPath);
  // Writes the whole file with `write` (write(2) when empty). Empty on
  // success, else why not, for the user; the temporary file is gone then.
  QString write(const QByteArray& bytes, const WriteCall& write = {});
  // Writes `label` beside the written file, by which a start after the
  // program was killed tells whether the file is to take its final name
  // (see settleAbandonedFiles). False when it could not be written.
  bool label(const QString& label);
  // Gives the written file its final name. Empty on success, else why not;
  // the temporary file is gone then.
  QString keep();
  // Removes the temporary file, unless it was kept.
  ~PendingFile();

  const QString& finalPath() const { return finalPath_; }
  static QString temporaryPath(const QString& finalPath);
  static QString labelPath(const QString& finalPath);

 private:
  void discard();
  int fd_ = -1;
  QString finalPath_;
  QString tempPath_;
};

// What becomes of a file whose writer is gone, told from its label: kept
// under its final name (true), removed (false), or left to wait for a later
// start (nothing) when it cannot be told now.
using LabelDecision = std::function<std::optional<bool>(const QString& label)>;

// Settles the temporary files in a folder whose writer is gone (a program
// killed while a job was written or waited for its note to be stored): one
// whose label `decide` says to keep takes its final name, or a free name
// like it ("-2" added) when another file has taken that; any other is
// removed. A file still held by a running program is left.
void settleAbandonedFiles(const QString& folder, const LabelDecision& decide);

}  // namespace hd::print
