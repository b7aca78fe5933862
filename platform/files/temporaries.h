#pragma once
// Temporary files that the program writes beside their final names (a copy
// of the database under way, a workbook being packed) and renames onto them
// when whole. While one exists, its path is written down in the program
// folder, so that a start after the program was killed finds and removes
// what it left, wherever that was.
#include <QByteArray>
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
  // `records` (nothing is written down when it is empty, or when the
  // records' folder cannot be written). Empty on success, else a message for
  // the user that says what failed: the file beside the target, or a link
  // or a file in the records' folder's place. Records are only written into
  // a folder of their own, never through a symbolic link.
  QString create(const QString& target, const QString& records);
  const QString& path() const { return path_; }
  // The file took its final name: it is no longer removed, and its record
  // goes.
  void release();
  // Removes the file now, and its record once the file is gone.
  void remove();

 private:
  void dropRecord(bool unlinkRecord = true);
  QString path_;
  int folderFd_ = -1;      // the records' folder, while a record is there
  QByteArray recordName_;  // in that folder
  int recordFd_ = -1;      // locked while the file may still be left behind
};

// Removes the files written down in the program folder `records` by a
// program that is gone (killed, or its machine stopped), and their records;
// a record stays while what it names cannot be removed.
// A file that a running program still writes is left. A record is taken as
// the bytes it holds and followed only when they are one absolute path,
// without a NUL or another control character, to a plain file under a
// temporary file's name (and its journal): a record naming anything else
// (the database, a settings file, a folder, a symbolic link) goes and leaves
// what it names as it is. Only the program's own record files are removed
// from the records' folder, and nothing when that is a symbolic link or a
// file.
void removeLeftTemporaries(const QString& records);

}  // namespace hd::files
