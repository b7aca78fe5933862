#pragma once
// Temporary files that the program writes beside their final names (a copy
// of the database under way, a workbook being packed) and renames onto them
// when whole. While one exists, its path is written down in the program
// folder, so that a start after the program was killed finds and removes
// what it left, wherever that was.
#include <QString>

namespace hd::files {

class TemporaryFile {
 public:
  TemporaryFile() = default;
  // Removes the file, and a journal the database engine left beside it,
  // unless it was released; then the record goes.
  ~TemporaryFile() { remove(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Makes a new empty file beside `target`, named "." + its name + "." +
  // six letters, after writing its path down in the program folder
  // `records` (nothing is written down when it is empty). Empty on success,
  // else why not.
  QString create(const QString& target, const QString& records);
  const QString& path() const { return path_; }
  // The file took its final name: it is no longer removed, and its record
  // goes.
  void release();
  // Removes the file now, and its record.
  void remove();

 private:
  void dropRecord();
  QString path_;
  QString recordPath_;
  int recordFd_ = -1;  // locked while the file may still be left behind
};

// Removes the files written down in the program folder `records` by a
// program that is gone (killed, or its machine stopped), and their records.
// A file that a running program still writes is left. A record is followed
// only to a plain file under a temporary file's name (and its journal): a
// record naming anything else (the database, a settings file, a folder, a
// symbolic link) goes and leaves what it names as it is.
void removeLeftTemporaries(const QString& records);

}  // namespace hd::files
