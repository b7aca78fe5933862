#include "platform/files/temporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

namespace hd::files {

namespace {

// The records, one small file each holding a path, in a hidden folder of
// the program folder. A record is locked while its file may be left; the
// lock goes with the program that holds it, also when it is killed.
QString recordFolder(const QString& records) {
  return QDir(records).filePath(QStringLiteral(".temporaries"));
}

const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kLetterCount = 6;

QString randomLetters() {
  QString s;
  for (int i = 0; i < kLetterCount; ++i)
    s += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
  return s;
}

// The name a temporary file beside `targetName` takes: "." + that name +
// "." + six letters.
QString temporaryNameFor(const QString& targetName) {
  return u'.' + targetName + u'.' + randomLetters();
}

// Whether a file name is one temporaryNameFor gives. A record is only
// followed to a file of such a name: whatever else it names (the database,
// a settings file, a record written by hand) is no temporary of ours.
bool isTemporaryName(const QString& name) {
  const qsizetype dot = name.size() - kLetterCount - 1;
  if (dot < 2 || !name.startsWith(u'.') || name[dot] != u'.') return false;
  const QLatin1String letters(kLetters);
  for (qsizetype i = dot + 1; i < name.size(); ++i)
    if (!letters.contains(name[i])) return false;
  return true;
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

QString journalOf(const QString& path) { return path + QStringLiteral("-journal"); }

// Removes a file and the journal the engine writes beside a database.
void removeWithJournal(const QString& path) {
  ::unlink(encoded(path).constData());
  ::unlink(encoded(journalOf(path)).constData());
}

// Removes a file only when it is a plain file: a directory or a symbolic
// link under a temporary's name is not one we made.
void removeIfPlainFile(const QString& path) {
  const QByteArray name = encoded(path);
  struct stat s {};
  if (::lstat(name.constData(), &s) == 0 && S_ISREG(s.st_mode)) ::unlink(name.constData());
}

// Removes what a record names, when it names a temporary file: an absolute
// path under a temporary's name, and its journal beside it.
void removeRecorded(const QString& path) {
  const QFileInfo f(path);
  if (!f.isAbsolute() || !isTemporaryName(f.fileName())) return;
  removeIfPlainFile(path);
  removeIfPlainFile(journalOf(path));
}

}  // namespace

QString TemporaryFile::create(const QString& target, const QString& records) {
  if (!records.isEmpty()) {
    const QString folder = recordFolder(records);
    if (!QDir().mkpath(folder)) return QStringLiteral("无法创建文件夹 %1").arg(folder);
    for (;;) {
      recordPath_ = QDir(folder).filePath(randomLetters());
      recordFd_ =
          ::open(encoded(recordPath_).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (recordFd_ >= 0) break;
      if (errno != EEXIST) {
        const int error = errno;
        recordPath_.clear();
        return systemError(error);
      }
    }
    ::flock(recordFd_, LOCK_EX);
  }
  const QFileInfo t(target);
  for (;;) {
    const QString path = t.absoluteDir().filePath(temporaryNameFor(t.fileName()));
    // Written down before the file exists: a kill never leaves one unnamed.
    if (recordFd_ >= 0) {
      const QByteArray name = encoded(path);
      if (::ftruncate(recordFd_, 0) != 0 ||
          ::pwrite(recordFd_, name.constData(), size_t(name.size()), 0) != name.size()) {
        const int error = errno;
        dropRecord();
        return systemError(error);
      }
    }
    const int fd = ::open(encoded(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      path_ = path;
      return {};
    }
    if (errno != EEXIST) {
      const int error = errno;
      dropRecord();
      return systemError(error);
    }
  }
}

void TemporaryFile::release() {
  path_.clear();
  dropRecord();
}

void TemporaryFile::remove() {
  if (!path_.isEmpty()) removeWithJournal(path_);
  release();
}

void TemporaryFile::dropRecord() {
  if (recordFd_ < 0) return;
  ::unlink(encoded(recordPath_).constData());
  ::close(recordFd_);
  recordFd_ = -1;
  recordPath_.clear();
}

void removeLeftTemporaries(const QString& records) {
  const QDir dir(recordFolder(records));
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
    const QByteArray record = encoded(dir.filePath(name));
    const int fd = ::open(record.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      QByteArray path(4096, '\0');
      const ssize_t n = ::pread(fd, path.data(), size_t(path.size()), 0);
      if (n > 0) removeRecorded(QFile::decodeName(path.left(n)));
      ::unlink(record.constData());
    }
    ::close(fd);
  }
}

}  // namespace hd::files
