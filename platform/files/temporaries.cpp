#include "platform/files/temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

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
// A record holds one path; anything longer is no record of ours.
constexpr qsizetype kLongestPath = PATH_MAX - 1;

QString randomLetters() {
  QString s;
  for (int i = 0; i < kLetterCount; ++i)
    s += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
  return s;
}

bool isLetter(char c) { return c != '\0' && std::strchr(kLetters, c); }

// The name a temporary file beside `targetName` takes: "." + that name +
// "." + six letters.
QString temporaryNameFor(const QString& targetName) {
  return u'.' + targetName + u'.' + randomLetters();
}

// Whether a file name (as the bytes the file system has) is one
// temporaryNameFor gives. A record is only followed to a file of such a
// name: whatever else it names (the database, a settings file, a record
// written by hand) is no temporary of ours.
bool isTemporaryName(QByteArrayView name) {
  const qsizetype dot = name.size() - kLetterCount - 1;
  if (dot < 2 || name.front() != '.' || name[dot] != '.') return false;
  return std::all_of(name.begin() + dot + 1, name.end(), isLetter);
}

// The name of a record file: six letters, as randomLetters gives. Nothing
// else in the records' folder is the program's.
bool isRecordName(QByteArrayView name) {
  return name.size() == kLetterCount && std::all_of(name.begin(), name.end(), isLetter);
}

// Whether a record's bytes, exactly as they are, name a temporary file: one
// absolute path without a NUL or another control character (the system
// would stop at a NUL, and nothing the program writes holds one), whose
// last part is a temporary's name. The bytes are never decoded: a path
// that is not UTF-8 would name another file once decoded and encoded again.
bool namesTemporary(const QByteArray& path) {
  if (path.isEmpty() || path.size() > kLongestPath || path.front() != '/') return false;
  if (std::any_of(path.begin(), path.end(), [](char c) { return uchar(c) < 0x20 || c == 0x7f; }))
    return false;
  return isTemporaryName(QByteArrayView(path).sliced(path.lastIndexOf('/') + 1));
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

const char kJournal[] = "-journal";

bool unlinked(const QByteArray& path) { return ::unlink(path.constData()) == 0 || errno == ENOENT; }

// Removes a file and the journal the engine writes beside a database; false
// when either is still there.
bool removeWithJournal(const QString& path) {
  const QByteArray name = encoded(path);
  const bool file = unlinked(name);
  return unlinked(name + kJournal) && file;
}

// Removes a file only when it is a plain file: a directory or a symbolic
// link under a temporary's name is not one we made, and stays. False when a
// plain file is still there.
bool removeIfPlainFile(const QByteArray& path) {
  struct stat s {};
  return ::lstat(path.constData(), &s) != 0 || !S_ISREG(s.st_mode) || unlinked(path);
}

// Removes what a record names, when it names a temporary file, and its
// journal beside it. False while one of them is still there: the record
// stays for a later start.
bool removeRecorded(const QByteArray& path) {
  if (!namesTemporary(path)) return true;
  const bool file = removeIfPlainFile(path);
  return removeIfPlainFile(path + kJournal) && file;
}

// Opens the records' folder when it is a folder of its own: not a symbolic
// link (which could lead anywhere) and not a file. -1 with errno otherwise.
int openRecordFolder(const QString& folder) {
  return ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

QString TemporaryFile::create(const QString& target, const QString& records) {
  if (!records.isEmpty()) {
    const QString folder = recordFolder(records);
    QDir().mkpath(records);
    ::mkdir(encoded(folder).constData(), 0700);
    folderFd_ = openRecordFolder(folder);
    // A link or a file in the folder's place is no folder of the program's:
    // said, and nothing is written. A folder that cannot be written (a
    // read-only disk, another user's) only means that a kill would leave
    // the file behind: the work goes on without a record.
    if (folderFd_ < 0 && (errno == ELOOP || errno == ENOTDIR))
      return QStringLiteral(
                 "%1 不是文件夹（是符号链接或文件），程序不能在其中记录临时文件；"
                 "请移走它后再试")
          .arg(QDir::toNativeSeparators(folder));
    while (folderFd_ >= 0) {
      recordName_ = encoded(randomLetters());
      recordFd_ = ::openat(folderFd_, recordName_.constData(),
                           O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (recordFd_ >= 0) {
        ::flock(recordFd_, LOCK_EX);
        break;
      }
      if (errno != EEXIST) dropRecord();
    }
  }
  const QFileInfo t(target);
  const auto cannotWrite = [&t](int error) {
    return QStringLiteral("无法在文件夹 %1 中写入文件（%2）")
        .arg(QDir::toNativeSeparators(t.absolutePath()), systemError(error));
  };
  for (;;) {
    const QString path = t.absoluteDir().filePath(temporaryNameFor(t.fileName()));
    // Written down before the file exists: a kill never leaves one unnamed
    // while there is a record.
    if (recordFd_ >= 0) {
      const QByteArray name = encoded(path);
      if (::ftruncate(recordFd_, 0) != 0 ||
          ::pwrite(recordFd_, name.constData(), size_t(name.size()), 0) != name.size())
        dropRecord();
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
      return cannotWrite(error);
    }
  }
}

void TemporaryFile::release() {
  path_.clear();
  dropRecord();
}

void TemporaryFile::remove() {
  // A file that stays (its folder turned read-only) keeps its record, for
  // a later start to remove it.
  const bool gone = path_.isEmpty() || removeWithJournal(path_);
  path_.clear();
  dropRecord(gone);
}

void TemporaryFile::dropRecord(bool unlinkRecord) {
  if (recordFd_ >= 0) {
    if (unlinkRecord) ::unlinkat(folderFd_, recordName_.constData(), 0);
    ::close(recordFd_);
    recordFd_ = -1;
  }
  if (folderFd_ >= 0) ::close(folderFd_);
  folderFd_ = -1;
  recordName_.clear();
}

void removeLeftTemporaries(const QString& records) {
  // Through a link or in a file nothing is removed: only a folder of the
  // program's own holds its records.
  const int folderFd = openRecordFolder(recordFolder(records));
  if (folderFd < 0) return;
  DIR* dir = ::fdopendir(folderFd);  // takes the descriptor
  if (!dir) {
    ::close(folderFd);
    return;
  }
  const int folder = ::dirfd(dir);
  // Names first: the folder is not changed while it is read.
  std::vector<QByteArray> names;
  while (const dirent* entry = ::readdir(dir))
    if (isRecordName(entry->d_name)) names.emplace_back(entry->d_name);
  for (const QByteArray& name : names) {
    const int fd =
        ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat s {};
    if (::fstat(fd, &s) == 0 && S_ISREG(s.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      QByteArray path(kLongestPath + 1, '\0');
      const ssize_t n = ::pread(fd, path.data(), size_t(path.size()), 0);
      if (n <= 0 || removeRecorded(path.left(n))) ::unlinkat(folder, name.constData(), 0);
    }
    ::close(fd);
  }
  ::closedir(dir);
}

}  // namespace hd::files
